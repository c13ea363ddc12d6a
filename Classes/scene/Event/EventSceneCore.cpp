#include "scene/Event/EventSceneCore.h"

#include "ApplicationConfig.h"
#include "Animation/AnimationPlayer.h"
#include "CommonGlobal.h"
#include "data/CheckPointData.h"
#include "data/DataPlayerManager.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "scene/Event/EventSceneShared.h"
#include "scene/Event/Layer/PauseGalleryLayer.h"
#include "scene/Event/Layer/PauseLayer.h"
#include "scene/SceneFactories.h"
#include "service/InterstitialDispatcher.h"
#include "service/MovieRewardDispatcher.h"
#include "ui/RPGLabel.h"

// ---- Construction and set-up ------------------------------------------------

EventSceneCore::EventSceneCore(int autoWait, int baseControl, int idle)
    : stepAutoWait(autoWait), stepBaseControl(baseControl), stepIdle(idle) {
    // A new scene starts with fast-forward off, whatever the last one left.
    RPGLabel::setSkipRate(-0.1f);
    eventscene::sceneBuilt();
}

EventSceneCore::~EventSceneCore() {
    for (engine::Node* node : heldChildren) node->release();
    heldChildren.clear();
    // The road players point into the animation data: they go before it.
    removeAllChildren(true);
    RPGLabel::setSkipRate(-0.1f);
    eventscene::sceneGone();
    eventscene::releaseChapterSheets();
    eventscene::releaseAnimationData();
}

bool EventSceneCore::initEventScene(void* arg, bool takeStep, eventscene::SheetFolders sheets) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 255))) return false;
    resumeStep = takeStep && arg ? *static_cast<const int*>(arg) : 0;
    if (resumeStep == 0) resumeStep = 2;
    const ApplicationConfig& config = ApplicationConfig::getInstance();
    dpiScale = config.GetDpiScale();
    dpiScaleX = config.GetDpiScaleX();
    dpiScaleY = config.GetDpiScaleY();
    keepSelectLayer = false;
    schedule([this](float dt) { update(dt); }, 0.016f, "update");
    scenesupport::listenTouches(this, [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); });
    scenesupport::listenKeys(this, [this](engine::KeyCode code, engine::Event* e) { onKeyPressed(code, e); });
    for (const char* sheet : sheets) scenesupport::loadSheet(scenesupport::sheetPlist(sheet), scenesupport::sheetImage(sheet));
    touchEnabled = true;
    stepTimer = 0.0f;
    loadBasicUI();
    return true;
}

void EventSceneCore::loadBasicUI() {
    using scenesupport::addFrameSprite;
    addFrameSprite(this, "bg_game.png", engine::Vec2(160, 492), dpiScale * 1.25f, TagBackgroundTop);
    addFrameSprite(this, "bg_game.png", engine::Vec2(160, 63), dpiScale * 1.25f, TagBackgroundBottom);
    addFrameSprite(this, "btn_skip_0.png", engine::Vec2(20, 409), dpiScale, TagSkip)->setVisible(false);
    addFrameSprite(this, "cp_save.png", engine::Vec2(260, 130), dpiScale, TagAutosave)->setVisible(false);
    if (CommonGlobal::getInstance().galleryReplay) {
        addFrameSprite(this, "btn_gallery_close.png", engine::Vec2(284, 408), dpiScale, TagMenu)
            ->setLocalZOrder(kGalleryCloseZ);
    } else if (getLap() != 4) {
        addFrameSprite(this, "btn_game_menu.png", engine::Vec2(284, 408), dpiScale, TagMenu);
    }
}

void EventSceneCore::createTextend() {
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("btn_next_0.png");
    mark->setPosition(300, 13);
    mark->setScale(dpiScale);
    mark->setVisible(false);
    const engine::Vec2 at = mark->getPosition();
    mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(0.1f, engine::Vec2(at.x, at.y + 5)), engine::DelayTime::create(0.5f),
        engine::MoveTo::create(0.0f, at))));
    mark->pause();
    addChild(mark, TagTextend, TagTextend);
}

void EventSceneCore::onKeyPressed(engine::KeyCode code, engine::Event*) {
    scenesupport::onKeyPressed(code);
}

ss::Player* EventSceneCore::addRoadPlayer(const std::string& animation) {
    // A key already registered answers "" and keeps its set; the data is
    // released with the scene (eventscene::releaseAnimationData).
    ss::ResourceManager::getInstance()->addData(kRoadData, ss::ResourceManager::s_null);
    ss::Player* road = ss::Player::create(nullptr);
    road->setContentScaleEneble(false);
    road->setData("ss_game_scene");
    road->play(animation, 0, 0);
    road->setPosition(160, 240);
    addChild(road, TagRoad, TagRoad);
    return road;
}

// ---- The shared frame of the scenes' step machines --------------------------

bool EventSceneCore::updateFrame(float dt) {
    switch (sceneStep) {
    case 0:
        stepTimer = 0.0f;
        sceneStep = 1;
        [[fallthrough]];
    case 1:
        sceneStep = resumeStep;
        return true;
    default:
        break;
    }
    if (sceneStep == stepBaseControl) {
        EventSceneCore::update(dt);
        return true;
    }
    return sceneStep == stepAutoWait || sceneStep == stepIdle;
}

// ---- Story text and steps -----------------------------------------------------

RPGLabel* EventSceneCore::CreateRPGLabel(LabelKind kind, int tag, const std::string& text, float size) {
    removeChildByTag(tag, true);
    RPGLabel* label = RPGLabel::create(text, "Font/ipam.ttf", size, engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                       engine::TextVAlignment::TOP);
    label->setColor(engine::Color3B(255, 255, 255));
    label->setLineHeight(label->getLineHeight() * 1.5f);
    const char* sound = nullptr;
    bool say = false;
    if (eventscene::voiceOf(kind, &sound, &say)) {
        label->SetSE(sound);
        label->SetSayFlag(say);
    }
    addChild(label, tag, tag);
    return label;
}

engine::CallFunc* EventSceneCore::createFuncAppearTextsend() {
    return engine::CallFunc::create([this] {
        if (engine::Node* mark = getChildByTag(TagTextend)) {
            mark->resume();
            mark->setVisible(true);
        }
    });
}

bool EventSceneCore::IsTextend() const {
    const engine::Node* mark = getChildByTag(TagTextend);
    return mark && mark->isVisible();
}

void EventSceneCore::HideTextend() {
    if (engine::Node* mark = getChildByTag(TagTextend)) {
        mark->pause();
        mark->setVisible(false);
    }
}

void EventSceneCore::autoWaitStep(float delay, int next) {
    InterstitialDispatcher::getInstance()->Load();
    MovieRewardDispatcher::getInstance()->Load();
    sceneStep = stepAutoWait;
    const int32_t step = next;
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, step] { sceneStep = step; })));
}

// ---- Saves ----------------------------------------------------------------------

void EventSceneCore::SaveCheckPoint() {
    if (CommonGlobal::getInstance().galleryReplay) return;
    DataPlayerManager& players = DataPlayerManager::getInstance();
    DataPlayer& record = *players.getData(0);
    const int index = CheckPointData::getInstance().SearchIndex(getCheckPointKind(), getLap(), sceneStep);
    const int current = eventscene::currentCheckpoint(record);
    if (index != current && index >= 0 && index < CheckPointData::kCount) {
        // The checkpoint left behind counts as cleared; row 0 (the intro)
        // is never marked here.
        if (current > 0) eventscene::setFlag(record.checkpointCleared, current);
        record.currentCheckpoint = index;
        const bool isNew = !eventscene::flagSet(record.checkpointReached, index);
        eventscene::setFlag(record.checkpointReached, index);
        appearSignAutosave(isNew);
        players.Save(0);
    }
    CheckSkip();
}

void EventSceneCore::SaveEnding() {
    if (CommonGlobal::getInstance().galleryReplay || endingId < 0 || endingId > 31) return;
    DataPlayerManager& players = DataPlayerManager::getInstance();
    DataPlayer& record = *players.getData(0);
    eventscene::setFlag(record.endingReached, endingId);
    const int current = eventscene::currentCheckpoint(record);
    if (current > 0) eventscene::setFlag(record.checkpointCleared, current);
    players.Save(0);
}

void EventSceneCore::appearSignAutosave(bool isNew) {
    engine::Node* sign = getChildByTag(TagAutosave);
    if (!sign) return;
    const float y = isNew ? 130.0f : 13.0f;
    const float hold = isNew ? 1.5f : 0.7f;
    sign->runAction(engine::Sequence::create(
        engine::Place::create(engine::Vec2(360, y)), engine::Show::create(),
        engine::MoveTo::create(0.1f, engine::Vec2(260, y)), engine::DelayTime::create(hold),
        engine::MoveTo::create(0.1f, engine::Vec2(360, y)), engine::Hide::create()));
}

// ---- Skip ------------------------------------------------------------------------

bool EventSceneCore::IsSkip() {
    if (CommonGlobal::getInstance().galleryReplay) return true;
    const DataPlayer& record = *DataPlayerManager::getInstance().getData(0);
    const int current = eventscene::currentCheckpoint(record);
    return record.howtoSeen != 0 && current >= 0 && eventscene::flagSet(record.checkpointCleared, current);
}

void EventSceneCore::SkipOn() {
    if (skipState != 0) return;
    auto* button = getChildByTag<engine::Sprite>(TagSkip);
    if (!button) return;
    button->stopAllActions();
    button->setOpacity(255);
    skipState = 1;
    if (skipAllowed) {
        RPGLabel::setSkipRate(1.0f);
        SkipText();
        button->setSpriteFrame("btn_skip_1.png");
    } else {
        button->setSpriteFrame("btn_skip_2.png");
    }
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::FadeOut::create(1.0f), engine::FadeIn::create(1.0f))));
}

void EventSceneCore::SkipOff() {
    if (skipState != 1) return;
    auto* button = getChildByTag<engine::Sprite>(TagSkip);
    if (!button) return;
    button->stopAllActions();
    button->setOpacity(255);
    RPGLabel::setSkipRate(-0.1f);
    skipState = 0;
    button->setSpriteFrame("btn_skip_0.png");
    button->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeOut::create(1.0f),
                                               engine::Hide::create()));
}

void EventSceneCore::SkipOK() {
    auto* button = getChildByTag<engine::Sprite>(TagSkip);
    if (skipState == 1) {
        RPGLabel::setSkipRate(1.0f);
        if (button) button->setSpriteFrame("btn_skip_1.png");
    } else if (button) {
        button->setSpriteFrame("btn_skip_0.png");
    }
    skipAllowed = true;
}

void EventSceneCore::SkipNG() {
    RPGLabel::setSkipRate(-0.1f);
    if (auto* button = getChildByTag<engine::Sprite>(TagSkip)) button->setSpriteFrame("btn_skip_2.png");
    skipAllowed = false;
}

void EventSceneCore::CheckSkip() {
    if (skipState == 1 && !IsSkip()) SkipOff();
}

void EventSceneCore::SkipText() {
    for (int tag : kLabelTags)
        if (auto* label = getChildByTag<RPGLabel>(tag)) label->Skip();
}

bool EventSceneCore::isToucheBasicUI(const engine::Vec2& point) {
    if (engine::Node* skip = getChildByTag(TagSkip); scenesupport::hits(skip, point)) {
        if (!IsSkip()) return true;  // used up: nothing happens
        if (skip->isVisible()) {
            if (skipState == 0)
                SkipOn();
            else if (skipState == 1)
                SkipOff();
        } else {
            // A flash of the button; a second tap while it shows switches
            // fast-forward on.
            skip->runAction(engine::Sequence::create(engine::FadeTo::create(0.0f, 255), engine::Show::create(),
                                                     engine::DelayTime::create(2.0f), engine::FadeOut::create(1.0f),
                                                     engine::Hide::create()));
        }
        return true;
    }
    if (scenesupport::hits(getChildByTag(TagMenu), point)) {
        startPauseLayer(-1);
        return true;
    }
    return false;
}

// ---- Pause -----------------------------------------------------------------------

void EventSceneCore::startPauseLayer(int lapFilter) {
    if (getChildByTag(TagPause)) return;  // already open
    int filter = lapFilter;  // read by the overlay's init only
    if (CommonGlobal::getInstance().galleryReplay)
        openOverlay(PauseGalleryLayer::create(&filter), false);
    else
        openOverlay(PauseLayer::create(&filter), true);
}

template <class L>
void EventSceneCore::openOverlay(L* overlay, bool slide) {
    if (!overlay) return;
    auto* enable = engine::CallFunc::create([overlay] { overlay->touchEnabled = true; });
    if (slide) {
        overlay->setPosition(0, 480 * dpiScaleY);
        overlay->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, engine::Vec2(0, 0)), enable));
    } else {
        overlay->setPosition(0, 0);
        overlay->runAction(enable);
    }
    overlay->SetEndFunc(engine::CallFunc::create([this] { endPauseLayer(); }));
    addChild(overlay, TagPause, TagPause);
    pauseScene();
    scenesupport::playEffect(scenesupport::kSoundDecide);
}

void EventSceneCore::endPauseLayer() {
    engine::Node* overlay = getChildByTag(TagPause);
    if (!overlay) return;
    auto* resume = engine::CallFunc::create([this] { resumeScene(); });
    if (CommonGlobal::getInstance().galleryReplay)
        overlay->runAction(engine::Sequence::create(engine::Hide::create(), resume, engine::RemoveSelf::create()));
    else
        overlay->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, engine::Vec2(0, 480 * dpiScaleY)),
                                                    engine::Hide::create(), resume, engine::RemoveSelf::create()));
}

void EventSceneCore::pauseScene() {
    // Every child tagged 0 to 50 (all of them where a tag is shared). Nodes
    // the scene had paused itself are not taken, so resumeScene leaves them.
    for (engine::Node* child : getChildren()) {
        if (child->getTag() < 0 || child->getTag() > kLastPausedTag || child->isPaused()) continue;
        child->pause();
        child->retain();
        heldChildren.push_back(child);
    }
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->pauseAllEffects();
    if (audio->isBackgroundMusicPlaying()) {
        bgmWasPlaying = true;
        audio->pauseBackgroundMusic();
    }
    if (!isPaused()) {
        pause();
        heldSelf = true;
    }
    touchEnabled = false;
}

void EventSceneCore::resumeScene() {
    std::vector<engine::Node*> held;
    held.swap(heldChildren);
    for (engine::Node* child : held) {
        if (child->getParent() == this) child->resume();
        child->release();
    }
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->resumeAllEffects();
    if (bgmWasPlaying) {
        bgmWasPlaying = false;
        audio->resumeBackgroundMusic();
    }
    if (heldSelf) {
        heldSelf = false;
        resume();
    }
    touchEnabled = true;
}

// ---- Leaving -----------------------------------------------------------------------

void EventSceneCore::replaceGalleryScene() {
    scenesupport::fadeTo(scenes::gallery());
}

bool EventSceneCore::beginLeaving() {
    if (sceneStep == stepIdle) return false;
    sceneStep = stepIdle;
    touchEnabled = false;
    return true;
}

void EventSceneCore::leaveAtLapEnd(int lap, const std::function<engine::Scene*()>& nextScene, bool lapChange,
                                   float fadeTime, bool haltAudio) {
    if (!beginLeaving()) return;
    if (CommonGlobal::getInstance().galleryReplay) {
        replaceGalleryScene();
        return;
    }
    DataPlayerManager& players = DataPlayerManager::getInstance();
    DataPlayer& record = *players.getData(0);
    // The next lap may offer a video at once: ask for one now.
    if (lapChange) MovieRewardDispatcher::getInstance()->Load();
    record.currentCheckpoint = -1;
    record.currentLap = lap;
    players.Save(0);
    // Nothing of this lap sounds on into the next scene. The title starts
    // its music as it is made, so it is made after the halt; the joint scene
    // of a lap change is silent, and the halt follows the change.
    const auto silence = [] {
        engine::AudioEngine::getInstance()->stopAllEffects();
        engine::AudioEngine::getInstance()->stopBackgroundMusic(false);
    };
    if (haltAudio) silence();
    scenesupport::fadeTo(nextScene(), fadeTime);
    if (lapChange && !haltAudio) silence();
}

void EventSceneCore::leaveForLap(int nextLap) {
    leaveAtLapEnd(nextLap, [nextLap] {
        return scenes::joint(eventscene::enterLapCall(nextLap, 2), engine::Color3B::BLACK);
    }, true);
}

void EventSceneCore::leaveForTitle(float fadeTime, bool haltAudio) {
    leaveAtLapEnd(0, [] { return scenes::title(); }, false, fadeTime, haltAudio);
}

