/*
 * Shows a paged grid of unlockable pictures and replays the story scene behind a picture the
 * player taps. Set-up loads the sheets, builds one fixed set of slot children and lets updatePhoto
 * refill them from the gallery rows for the current page. Taps wait for the step machine, which
 * moves on once the entry transition has finished and the music has started. A tap on an unlocked
 * picture saves the page, then hands over through a joint scene to a static function that builds
 * the replayed scene. The page lives in the player record, so a later visit opens where this one
 * was left.
 */
#include "scene/front/GalleryScene.h"

#include "ApplicationConfig.h"
#include "CommonGlobal.h"
#include "data/CheckPointData.h"
#include "data/DataPlayerManager.h"
#include "data/GalleryData.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/AudioEngine.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/LabelBMFont.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/core/Touch.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"

namespace {

constexpr const char* kGallerySheet1 = "Image/gallery/gallery1@2x.plist";
constexpr const char* kGalleryImage1 = "Image/gallery/gallery1@2x.png";
constexpr const char* kGallerySheet2 = "Image/gallery/gallery2@2x.plist";
constexpr const char* kGalleryImage2 = "Image/gallery/gallery2@2x.png";
constexpr const char* kFont = "Image/font/title_font.fnt";
constexpr const char* kMusic = "Sound/bgm_story.mp3";
constexpr const char* kLockedName = "？？？";
// The last row is shown only once the game has been completed.
constexpr int kItemsBeforeCompletion = 33;
// Item numbers start at 0, so the extra row is item 33.
constexpr int kItemsAfterCompletion = 34;
// From the replay tap to the joint scene.
constexpr float kReplayDelay = 0.8f;

// Slots run left to right, then down, with y measured from the bottom of a 480-high layout. Slot 0
// lies at (90, 334); slot 5 has column 1 and row 2, so it lies at (230, 110).
engine::Vec2 slotPosition(int slot) {
    const int c = slot % 2;
    const int r = slot / 2;
    return engine::Vec2(90.0f + 140.0f * static_cast<float>(c), 480.0f - static_cast<float>(112 * r + 96 + 50));
}

// The same grid as slotPosition, 53 units lower, so that the name sits under its picture: slot 0
// gives (90, 281).
engine::Vec2 namePosition(int slot) {
    const int c = slot % 2;
    const int r = slot / 2;
    return engine::Vec2(90.0f + 140.0f * static_cast<float>(c), 480.0f - static_cast<float>(112 * r + 149 + 50));
}

// A negative checkpoint, or one past the end of the record's table, counts as not cleared, so a
// short table leaves pictures locked instead of being read out of bounds.
bool isCleared(int checkpoint) {
    const std::vector<int>& cleared = DataPlayerManager::getInstance().getData(0)->checkpointCleared;
    return checkpoint >= 0 && static_cast<size_t>(checkpoint) < cleared.size() && cleared[checkpoint] != 0;
}

engine::LabelBMFont* addNumberLabel(engine::Node* parent, int value, const engine::Vec2& position, float scale,
                                    int tag, engine::TextHAlignment align) {
    engine::LabelBMFont* label = engine::LabelBMFont::create(kFont, engine::format("%d", value), align);
    label->setPosition(position);
    label->setScale(scale);
    label->setColor(engine::Color3B(255, 0, 0));
    parent->addChild(label, tag, tag);
    return label;
}

}  // namespace

engine::Scene* GalleryScene::scene() { return scenesupport::sceneWith<GalleryScene>(); }
engine::Scene* scenes::gallery() { return GalleryScene::scene(); }

GalleryScene* GalleryScene::create() { return engine::createAndInit(new GalleryScene()); }

// The children go first because their sprites use frames of the two gallery sheets. The common
// sheet that init loads is left loaded.
GalleryScene::~GalleryScene() {
    removeAllChildren(true);
    scenesupport::unloadSheet(kGallerySheet1, kGalleryImage1);
    scenesupport::unloadSheet(kGallerySheet2, kGalleryImage2);
}

bool GalleryScene::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 255))) return false;
    const ApplicationConfig& config = ApplicationConfig::getInstance();
    dpiScale = config.GetDpiScale();
    dpiScaleX = config.GetDpiScaleX();
    dpiScaleY = config.GetDpiScaleY();
    // Taps and music stay off in this step; onEnterTransitionDidFinish moves the scene out of it.
    galleryStep = StepWaitFade;

    schedule([this](float dt) { update(dt); }, 0.016f, "update");
    scenesupport::listenTouches(this, [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    });
    scenesupport::listenBackKey(this);

    scenesupport::preloadEffects({scenesupport::kSoundDecide, scenesupport::kSoundDecideNo});

    // The sheets must be in place before the sprites below look up their frames by name.
    scenesupport::loadSheet(scenesupport::kCommonSheet, scenesupport::kCommonImage);
    scenesupport::loadSheet(kGallerySheet1, kGalleryImage1);
    scenesupport::loadSheet(kGallerySheet2, kGalleryImage2);
    galleryTimer = 0.0f;

    const DataPlayer* record = DataPlayerManager::getInstance().getData(0);
    itemCount = record->gameCompleted != 0 ? kItemsAfterCompletion : kItemsBeforeCompletion;
    page = record->galleryPage;

    // A started page counts as a page, and the result is at least 1, which the modulo in
    // onTouchesBegan depends on. With six slots, 33 items make 5 full pages and a rest of 3, so 6
    // pages; 34 items also make 6.
    const int fullPages = itemCount / kSlots;
    pageCount = fullPages + ((itemCount % kSlots != 0 || fullPages == 0) ? 1 : 0);
    // The stored page may not fit the present page count; such a value falls back to the first
    // page.
    if (page < 0 || page >= pageCount) page = 0;

    const float s = dpiScale;
    scenesupport::addFrameSprite(this, "bg_gallery.png", engine::Vec2(160, 240), s, TagBackground);
    scenesupport::addFrameSprite(this, "btn_menu_close.png", engine::Vec2(160, 22), s, TagClose);
    scenesupport::addFrameSprite(this, "btn_right.png", engine::Vec2(246, 22), s, TagRight);
    scenesupport::addFrameSprite(this, "btn_left.png", engine::Vec2(74, 22), s, TagLeft);
    addNumberLabel(this, DataPlayerManager::getInstance().GetPercent(0), engine::Vec2(263, 408), s * 1.07f,
                   TagPercent, engine::TextHAlignment::LEFT);
    addNumberLabel(this, page + 1, engine::Vec2(103, 408), s * 0.9f, TagPage, engine::TextHAlignment::LEFT);

    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c) {
            // The inverse of the split in slotPosition: row 2, column 1 gives slot 5. The slot is
            // also added to the base tags, which is how updatePhoto and the tap code find these
            // children again.
            const int slot = c + 2 * r;
            scenesupport::addFrameSprite(this, "bg_photo_0.png", slotPosition(slot), s, TagPhotoFrame + slot)
                ->setVisible(false);
            scenesupport::addFrameSprite(this, "gallery_photo_0.png", slotPosition(slot), s, TagPhoto + slot)
                ->setVisible(false);
            engine::Sprite* plate =
                scenesupport::addFrameSprite(this, "bg_photo_name.png", namePosition(slot), s, TagNamePlate + slot);
            plate->setScale(s * 1.3f, s);
            plate->setVisible(false);
            engine::Label* name = engine::Label::createWithTTF(kLockedName, "Font/ipam.ttf", 10.0f, engine::Size::ZERO,
                                                               engine::TextHAlignment::LEFT,
                                                               engine::TextVAlignment::TOP);
            name->setColor(engine::Color3B::WHITE);
            name->setPosition(namePosition(slot));
            name->setVisible(false);
            addChild(name, TagName + slot, TagName + slot);
        }
    }

    // Needs the slot children and the page label above, since it uses several of them without a
    // null check.
    updatePhoto();
    return true;
}

// Refills the existing children instead of making new ones. Everything is hidden first, so slots
// past the last item on a partly filled page stay hidden, and the tap code skips hidden pictures.
void GalleryScene::updatePhoto() {
    for (int slot = 0; slot < kSlots; ++slot) {
        for (int base : {TagPhotoFrame, TagPhoto, TagNamePlate, TagName})
            if (engine::Node* child = getChildByTag(base + slot)) child->setVisible(false);
    }

    for (int slot = 0; slot < kSlots; ++slot) {
        // With six slots, page 5 and slot 3 give item 33, which is skipped while itemCount is 33
        // and shown when it is 34.
        const int item = page * kSlots + slot;
        if (item >= itemCount) continue;
        const GalleryData::_galleryInfo row = GalleryData::getInstance().GetInfo(item);
        const bool unlocked = isCleared(row.checkpoint);

        getChildByTag(TagPhotoFrame + slot)->setVisible(true);
        auto* photo = getChildByTag<engine::Sprite>(TagPhoto + slot);
        photo->setVisible(true);
        // An unlocked picture's frame is named after its item number, so the sheets' frame names
        // and the gallery rows must keep the same order.
        photo->setSpriteFrame(unlocked ? engine::format("gallery_photo_%d.png", item) : std::string("bg_photo_1.png"));
        getChildByTag(TagNamePlate + slot)->setVisible(true);
        auto* name = getChildByTag<engine::Label>(TagName + slot);
        name->setVisible(true);
        name->setString(unlocked ? row.title : std::string(kLockedName));
    }

    getChildByTag<engine::LabelBMFont>(TagPage)->setString(engine::format("%d", page + 1));
}

// Called on closing and on starting a replay. Turning a page alone changes just the member, not
// the record.
void GalleryScene::save() {
    DataPlayerManager& players = DataPlayerManager::getInstance();
    players.getData(0)->galleryPage = page;
    players.Save(0);
}

void GalleryScene::onEnterTransitionDidFinish() {
    engine::LayerColor::onEnterTransitionDidFinish();
    galleryStep = StepStart;
}

void GalleryScene::update(float dt) {
    switch (galleryStep) {
        case StepStart: {
            // Falls through to step 2, which sets step 3 in the same call; the next call opens the
            // taps. The music therefore starts one update before the first tap can count.
            galleryStep = 2;
            galleryTimer = 0.0f;
            // Back in the gallery: whatever was replayed has ended.
            CommonGlobal::getInstance().galleryReplay = false;
            engine::AudioEngine* audio = engine::AudioEngine::getInstance();
            audio->preloadBackgroundMusic(kMusic);
            audio->playBackgroundMusic(kMusic, true);
            [[fallthrough]];
        }
        case 2:
            galleryTimer += dt;
            galleryStep = 3;
            break;
        case 3:
            galleryStep = StepTaps;
            break;
        default:
            break;
    }
}

void GalleryScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) {
        // Tested again for each touch, because an earlier touch of the same event may already have
        // started an exit.
        if (galleryStep != StepTaps) return;
        const engine::Vec2 point = touch->getLocation();

        if (scenesupport::hits(getChildByTag(TagClose), point)) {
            save();
            scenesupport::playEffect(scenesupport::kSoundDecideNo);
            engine::AudioEngine::getInstance()->stopBackgroundMusic();
            scenesupport::fadeTo(scenes::title());
            galleryStep = StepLeaving;
            continue;
        }
        engine::Node* right = getChildByTag(TagRight);
        engine::Node* left = getChildByTag(TagLeft);
        if (scenesupport::hits(right, point) && right->isVisible()) {
            scenesupport::playEffect(scenesupport::kSoundDecide);
            // Both arrows wrap round: with 6 pages, right from page 5 leads to 0, and left from 0
            // leads to 5.
            page = (page + 1) % pageCount;
            updatePhoto();
        } else if (scenesupport::hits(left, point) && left->isVisible()) {
            scenesupport::playEffect(scenesupport::kSoundDecide);
            page -= 1;
            if (page < 0) page = pageCount - 1;
            updatePhoto();
        }

        for (int slot = 0; slot < kSlots; ++slot) {
            engine::Node* photo = getChildByTag(TagPhoto + slot);
            if (photo && photo->isVisible() && scenesupport::hits(photo, point)) {
                tapPhoto(slot);
                break;
            }
        }
    }
}

// Relies on the caller having found the slot's picture visible, which keeps the item below
// itemCount. A locked picture ignores the tap without a sound, and the gallery stays open.
void GalleryScene::tapPhoto(int slot) {
    const int item = page * kSlots + slot;
    const GalleryData::_galleryInfo row = GalleryData::getInstance().GetInfo(item);
    if (!isCleared(row.checkpoint)) return;
    const CheckPointData::_checkpointInfo checkpoint = CheckPointData::getInstance().GetInfo(row.checkpoint);
    const int step = checkpoint.step;
    const int lap = checkpoint.lap;
    const int kind = checkpoint.sceneKind;

    // Saved here, before startReplay raises the replay flag that stops saving.
    save();
    // The callbacks hold copies of the three numbers and no pointer to this scene, because the
    // inner one is handed to the joint scene and may run after the gallery has gone.
    runAction(engine::Sequence::create(engine::DelayTime::create(kReplayDelay), engine::CallFunc::create([step, lap, kind] {
        engine::CallFunc* start = engine::CallFunc::create([step, lap, kind] { startReplay(step, lap, kind); });
        scenesupport::fadeTo(scenes::joint(start, engine::Color3B::BLACK));
    })));
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Silence comes before the decide sound below; in the other order that sound would be cut off
    // too.
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    CommonGlobal::getInstance().sceneAdCount += 1;
    scenesupport::playEffect(scenesupport::kSoundDecide3);
    // Blocks further taps during the 0.8 s delay, so a second tap cannot queue another replay.
    galleryStep = StepLeaving;
}

// Runs from the joint scene's callback and uses no gallery instance. The lap and step matter for
// event scenes alone; the opening and the intro are built without them.
void GalleryScene::startReplay(int step, int lap, int sceneKind) {
    engine::log("gallery replay: scene kind %d, lap %d, step %d", sceneKind, lap, step);
    // Set before the scene is built: its set-up reads it.
    CommonGlobal::getInstance().galleryReplay = true;
    engine::Scene* next = nullptr;
    switch (sceneKind) {
        case CheckPointData::SceneOpening:
            next = scenes::opening();
            break;
        case CheckPointData::SceneIntro:
            next = scenes::intro();
            break;
        case CheckPointData::SceneEvent:
            next = EventSceneUtil::CreateEventScene(lap, step);
            break;
        default:
            break;
    }
    // Reached for a kind outside the three cases, and also if a factory gave back no scene.
    if (!next) {
        // Leave the joint scene rather than stay on it for ever; nothing is
        // replayed, so the flag that stops saving stays off.
        engine::log("gallery replay: scene kind %d names no scene; back to the title", sceneKind);
        CommonGlobal::getInstance().galleryReplay = false;
        scenesupport::fadeTo(scenes::title());
        return;
    }
    scenesupport::fadeTo(next);
}
