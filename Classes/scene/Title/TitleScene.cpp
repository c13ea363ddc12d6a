#include "scene/Title/TitleScene.h"

#include <vector>

#include "ApplicationConfig.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Animation.h"
#include "engine/platform/AudioEngine.h"
#include "engine/graphics/LabelBMFont.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/graphics/Sprite.h"
#include "scene/SceneSupport.h"
#include "service/InterstitialDispatcher.h"

int TitleScene::title_count = 0;
int TitleScene::advert_count = 0;

bool TitleScene::cleared(const DataPlayer& record, int checkpoint) {
    return checkpoint >= 0 && static_cast<size_t>(checkpoint) < record.checkpointCleared.size() &&
           record.checkpointCleared[checkpoint] != 0;
}

namespace {

constexpr const char* kTitleSheet2 = "Image/title/title2@2x.plist";
constexpr const char* kTitleImage2 = "Image/title/title2@2x.png";
constexpr const char* kFont = "Image/font/title_font.fnt";
constexpr const char* kSoundLight = "Sound/effect/light.mp3";
constexpr const char* kSoundLightQ = "Sound/effect/light_q.mp3";
constexpr const char* kSoundLightS = "Sound/effect/light_s.mp3";

// The checkpoint at the start of the fourth lap.
constexpr int kFourthLapCheckpoint = 92;
// The checkpoint at the end of the opening: the how-to button shows from then on.
constexpr int kOpeningCheckpoint = 1;

const engine::Vec2 kGhostHome(169, 232);
const engine::Vec2 kLogoPosition(265, 310);

// Every draw of the ambient loops is a fresh uniform value in [0, 1); the
// loops draw in the order their cycles are written, one statement a draw.
float roll() { return engine::Random::uniform(); }
// One out of n.
int choice(int n) { return static_cast<int>(roll() * 10000.0f) % n; }

using Actions = std::vector<engine::Action*>;

engine::Action* delay(float seconds) { return engine::DelayTime::create(seconds); }
engine::Action* show() { return engine::Show::create(); }
engine::Action* hide() { return engine::Hide::create(); }
engine::Action* frameTo(engine::Sprite* sprite, const char* frame) {
    return engine::CallFunc::create([sprite, frame] { sprite->setSpriteFrame(frame); });
}
engine::Action* opacityTo(engine::Node* node, uint8_t opacity) {
    return engine::CallFunc::create([node, opacity] { node->setOpacity(opacity); });
}
engine::Action* scaleTo(engine::Node* node, float scale) {
    return engine::CallFunc::create([node, scale] { node->setScale(scale); });
}
engine::Action* sound(const char* file) {
    return engine::CallFunc::create([file] { scenesupport::playEffect(file); });
}
void run(engine::Node* node, const Actions& actions) { node->runAction(engine::Sequence::create(actions)); }

}  // namespace

engine::Scene* TitleScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (TitleScene* layer = TitleScene::create()) scene->addChild(layer, kLayerTag, kLayerTag);
    return scene;
}

TitleScene* TitleScene::create() { return engine::createAndInit(new TitleScene()); }

TitleScene::~TitleScene() {
    // A game scene prepared but never entered (the title replaced first).
    if (gameScene) gameScene->release();
    gameScene = nullptr;
    removeAllChildren(true);
    scenesupport::unloadSheet(scenesupport::kTitleSheet, scenesupport::kTitleImage);
    scenesupport::unloadSheet(kTitleSheet2, kTitleImage2);
    scenesupport::unloadSheet(kProductionSheet, kProductionImage);
}

bool TitleScene::init() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 255))) return false;
    const ApplicationConfig& config = ApplicationConfig::getInstance();
    dpiScale = config.GetDpiScale();
    dpiScaleX = config.GetDpiScaleX();
    dpiScaleY = config.GetDpiScaleY();

    ++title_count;
    InterstitialDispatcher::getInstance()->Load();

    titleStep = 0;
    schedule([this](float dt) { update(dt); }, 0.016f, "update");
    scenesupport::listenTouches(this, [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    });
    scenesupport::listenBackKey(this);

    scenesupport::loadSheet(scenesupport::kCommonSheet, scenesupport::kCommonImage);
    scenesupport::loadSheet(scenesupport::kTitleSheet, scenesupport::kTitleImage);
    scenesupport::loadSheet(kTitleSheet2, kTitleImage2);

    titleTouchEnabled = true;
    titleLeaving = false;

    DataPlayerManager& players = DataPlayerManager::getInstance();
    const DataPlayer& record = *players.getData(0);
    const int percent = players.GetPercent(0);
    const bool fourthLapOpen = cleared(record, kFourthLapCheckpoint);
    if (record.gameCompleted != 0)
        titleState = StateCompleted;
    else if (fourthLapOpen && percent == 100)
        titleState = StateTrueEndOpen;
    else
        titleState = StatePlaying;

    // The review question may open at once only for a completed game; the
    // step machine opens it in its first frame and skips the adverts then.
    const int reviewState = DataSystemManager::getInstance().getData()->reviewState;
    if ((reviewState == 0 || reviewState == 1) && title_count > 0 && titleState == StateCompleted) {
        title_count = -10;
        titleStep = 5;
    }

    addChildren(percent, fourthLapOpen);
    startMusic();

    scenesupport::preloadEffects(
        {kSoundLight, kSoundLightQ, kSoundLightS, scenesupport::kSoundDecide, scenesupport::kSoundDecideNo});
    return true;
}

void TitleScene::addChildren(int percent, bool fourthLapOpen) {
    const float s = dpiScale;
    auto add = [this, s](const char* frame, float x, float y, int tag) {
        return scenesupport::addFrameSprite(this, frame, engine::Vec2(x, y), s, tag);
    };

    if (percent > 30) add("title_flower_2.png", 236, 182, TagFlower2);
    if (percent > 60) add("title_flower_1.png", 286, 129, TagFlower1);
    if (percent > 90) add("title_flower_0.png", 69, 147, TagFlower0);

    if (titleState == StateCompleted)
        add("title_picture_1.png", 175, 124, TagPicture);
    else if (fourthLapOpen)
        add("title_picture_0.png", 178, 130, TagPicture);

    if (titleState == StateTrueEndOpen || titleState == StateCompleted) {
        engine::Sprite* butterfly = add("butterfly_0.png", 226, 137, TagButterfly);
        engine::Animation* flight = engine::Animation::createWithFrameNameFormat("butterfly_%d.png", 0, 5, 0.1f);
        butterfly->runAction(engine::RepeatForever::create(engine::Animate::create(flight)));
    }

    add("bg_title.png", 160, 240, TagBackground);
    add(titleState == StateTrueEndOpen ? "btn_gamestart_2.png" : "btn_gamestart.png", 160, 65, TagStart);

    add("title_logo_3.png", kLogoPosition.x, kLogoPosition.y, TagLogoA);
    add("title_logo_4.png", kLogoPosition.x, kLogoPosition.y, TagLogoB);
    add("title_logo_5.png", kLogoPosition.x, kLogoPosition.y, TagLogoC);
    logoBegin();

    engine::Sprite* ghost = add("title_jibako_0.png", kGhostHome.x, kGhostHome.y, TagGhost);
    ghost->setOpacity(0);
    ghost->setVisible(false);
    jibakoBegin();

    add("title_light_on_0.png", 63, 398, TagLight);
    lightBegin();

    add("btn_option.png", 27, 20, TagOption);
    add("btn_gallery.png", 270, 22, TagGallery);
    add("btn_tutorial.png", 69, 20, TagHowto)
        ->setVisible(cleared(*DataPlayerManager::getInstance().getData(0), kOpeningCheckpoint));
    add("btn_speed.png", 275, 87, TagSpeed);

    add("title_percent.png", 183, 16, TagPercentFrame);
    engine::LabelBMFont* label = engine::LabelBMFont::create(kFont, engine::format("%d", percent));
    label->setPosition(engine::Vec2(151, 22));
    label->setScale(s);
    label->setColor(engine::Color3B(255, 0, 0));
    addChild(label, TagPercent, TagPercent);

    const bool completed = titleState == StateCompleted;
    if (completed)
        add("bg_review_2.png", 160, 254, TagReviewBackground)->setVisible(false);
    else
        add("bg_review.png", 160, 267, TagReviewBackground)->setVisible(false);
    add("btn_review_yes.png", completed ? 136 : 133, completed ? 212 : 235, TagReviewYes)->setVisible(false);
    add("btn_review_no.png", completed ? 238 : 236, completed ? 212 : 235, TagReviewNo)->setVisible(false);
}

void TitleScene::startMusic() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (titleState == StateTrueEndOpen) {
        audio->stopBackgroundMusic();
        audio->preloadBackgroundMusic(kMusicEnd);
        audio->playBackgroundMusic(kMusicEnd, true);
    } else if (!audio->isBackgroundMusicPlaying()) {
        // Music already playing (from the gallery, say) goes on.
        audio->preloadBackgroundMusic(kMusicTitle);
        audio->playBackgroundMusic(kMusicTitle, true);
    }
}

void TitleScene::jibakoBegin() {
    auto* ghost = getChildByTag<engine::Sprite>(TagGhost);
    if (!ghost) return;
    const float s = dpiScale;
    engine::Action* again = engine::CallFunc::create([this] { jibakoBegin(); }, "TitleScene::jibakoBegin");

    const int variant = choice(4);
    if (variant == 0) {
        const float wait = roll() * 7.0f + 4.8f;
        const float a = roll() * 2.0f + 0.8f;
        const float b = roll() * 2.0f + 0.8f;
        const float c = roll() * 2.0f + 0.8f;
        run(ghost, {show(), engine::FadeIn::create(a), delay(b), engine::FadeOut::create(c), hide(), delay(wait), again});
    } else if (variant == 1) {
        const float wait = roll() * 7.0f + 0.8f;
        run(ghost, {show(), frameTo(ghost, "title_jibako_1.png"), engine::FadeTo::create(0.1f, 255),
                    frameTo(ghost, "title_jibako_0.png"), delay(0.1f), frameTo(ghost, "title_jibako_1.png"),
                    engine::FadeTo::create(0.1f, 0), hide(), frameTo(ghost, "title_jibako_0.png"), delay(wait), again});
    } else {
        // A sudden close-up: the ghost jumps at the player for a blink.
        const float wait = roll() * 7.0f + 4.8f;
        const float zoom = variant == 2 ? 4.0f : 6.0f;
        const engine::Vec2 at = variant == 2 ? engine::Vec2(169, 132) : engine::Vec2(169, -470);
        run(ghost, {scaleTo(ghost, s * zoom), engine::Place::create(at), show(), opacityTo(ghost, 255), delay(0.2f),
                    opacityTo(ghost, 0), hide(), engine::Place::create(kGhostHome), scaleTo(ghost, s), delay(wait),
                    again});
    }
}

void TitleScene::logoBegin() {
    auto* a = getChildByTag<engine::Sprite>(TagLogoA);
    auto* b = getChildByTag<engine::Sprite>(TagLogoB);
    auto* c = getChildByTag<engine::Sprite>(TagLogoC);
    if (!a || !b || !c) return;
    const float s = dpiScale;
    engine::Action* again = engine::CallFunc::create([this] { logoBegin(); }, "TitleScene::logoBegin");

    const int mode = choice(2);
    const float d1 = roll() + 0.1f;
    const float d2 = roll() + 0.1f;
    const float d3 = roll() + 0.1f;
    const float d4 = roll() * 3.0f + 0.8f;

    // The three layers start together; only A's sequence re-arms.
    if (mode == 0) {
        const float wait = roll() * 13.0f + 15.8f;
        const bool hideA = roll() * 1000.0f > 500.0f;
        const bool hideC = roll() * 1000.0f > 500.0f;
        Actions first = {show(), delay(d1), frameTo(a, "title_logo_0.png"), delay(d2), delay(d3)};
        if (hideA) first.push_back(hide());
        first.insert(first.end(), {delay(d4), frameTo(a, "title_logo_3.png"), delay(wait), again});
        run(a, first);
        run(b, {delay(d1 + d2), frameTo(b, "title_logo_1.png"), delay(d3), delay(d4), frameTo(b, "title_logo_4.png")});
        Actions third = {show(), delay(d1 + d2 + d3), frameTo(c, "title_logo_2.png"), delay(d4)};
        if (hideC) third.push_back(hide());
        third.push_back(frameTo(c, "title_logo_5.png"));
        run(c, third);
    } else {
        const float wait = roll() * 23.0f + 8.8f;
        const float s1 = roll() * 0.7f + 0.3f;
        const float s2 = roll() * 0.7f + 0.3f;
        const float s3 = roll() * 0.7f + 0.3f;
        run(a, {show(), delay(d1), scaleTo(a, s * s1), delay(d2), delay(d3), delay(d4), scaleTo(a, s), delay(wait),
                again});
        run(b, {delay(d1 + d2), scaleTo(b, s * s2), delay(d3), delay(d4), scaleTo(b, s)});
        run(c, {show(), delay(d1 + d2 + d3), scaleTo(c, s * s3), delay(d4), scaleTo(c, s)});
    }
}

void TitleScene::lightBegin() {
    engine::Node* light = getChildByTag(TagLight);
    if (!light) return;
    engine::Action* again = engine::CallFunc::create([this] { lightBegin(); }, "TitleScene::lightBegin");

    // About 10 % a double flash, 9 % a triple stutter, otherwise one flash.
    int kind = 0;
    if (roll() * 10000.0f > 9000.0f)
        kind = 1;
    else if (roll() * 10000.0f > 9000.0f)
        kind = 2;

    if (kind == 0) {
        const float wait = roll() * 4.0f + 0.8f;
        run(light, {opacityTo(light, 100), sound(kSoundLight), show(), delay(0.1f), hide(), delay(wait),
                    opacityTo(light, 255), again});
    } else if (kind == 1) {
        const float wait = roll() * 4.0f + 4.8f;
        run(light, {sound(kSoundLightS), show(), delay(0.1f), hide(), delay(0.2f), show(), delay(0.4f), hide(),
                    delay(wait), again});
    } else {
        const float wait = roll() * 4.0f + 10.0f;
        Actions actions = {opacityTo(light, 180)};
        for (int i = 0; i < 3; ++i) actions.insert(actions.end(), {sound(kSoundLightQ), show(), delay(0.1f), hide(), delay(0.1f)});
        actions.insert(actions.end(), {delay(wait), opacityTo(light, 255), again});
        run(light, actions);
    }
}
