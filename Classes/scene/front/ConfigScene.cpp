#include "scene/front/ConfigScene.h"

#include "ApplicationConfig.h"
#include "engine/core/Touch.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"
#include "scene/Title/SpeedLayer.h"
#include "scene/Title/TitleScene.h"
#include "scene/front/LogoScene.h"
#include "service/MovieRewardDispatcher.h"

engine::Scene* ConfigScene::scene() { return scenesupport::sceneWith<ConfigScene>(); }
engine::Scene* scenes::config() { return ConfigScene::scene(); }

ConfigScene* ConfigScene::create() { return engine::createAndInit(new ConfigScene()); }

// The two sheets stay loaded: the title uses them too.
ConfigScene::~ConfigScene() { removeAllChildren(true); }

bool ConfigScene::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 255))) return false;
    const ApplicationConfig& config = ApplicationConfig::getInstance();
    dpiScale = config.GetDpiScale();
    dpiScaleX = config.GetDpiScaleX();
    dpiScaleY = config.GetDpiScaleY();
    configStep = 0;
    configLeaving = false;

    schedule([this](float dt) { update(dt); }, 0.016f, "update");
    // The panel takes the taps; the scene's own listener only hears them.
    scenesupport::listenTouches(this, [](const std::vector<engine::Touch*>&, engine::Event*) {});
    scenesupport::listenBackKey(this);

    scenesupport::preloadEffects({scenesupport::kSoundDecide, scenesupport::kSoundDecideNo});
    scenesupport::loadSheet(scenesupport::kCommonSheet, scenesupport::kCommonImage);
    scenesupport::loadSheet(scenesupport::kTitleSheet, scenesupport::kTitleImage);
    configTimer = 0.0f;

    SpeedLayer* panel = SpeedLayer::create();
    if (!panel) return false;
    panel->setPosition(engine::Vec2(0, 0));
    panel->setSpeedTouchEnabled(true);
    addChild(panel, 0, kTagSpeedLayer);
    return true;
}

void ConfigScene::onEnterTransitionDidFinish() {
    engine::LayerColor::onEnterTransitionDidFinish();
    configStep = 1;
}

void ConfigScene::update(float dt) {
    switch (configStep) {
        case 1:
            configStep = 2;
            configTimer = 0.0f;
            if (auto* panel = getChildByTag<SpeedLayer>(kTagSpeedLayer)) panel->updateSpeedText();
            [[fallthrough]];
        case 2:
            configTimer += dt;
            configStep = 3;
            break;
        case 3:
            configStep = 4;
            break;
        case 4:
            // The panel waits for the player: the title's files are read
            // ahead, one a frame, until all are (-1).
            if (titleReadAhead >= 0 && !configLeaving)
                titleReadAhead = TitleScene::readAhead(titleReadAhead) ? titleReadAhead + 1 : -1;
            break;
        default:
            break;
    }
}

void ConfigScene::replaceScene() {
    if (configLeaving) return;
    configLeaving = true;
    MovieRewardDispatcher::getInstance()->Load();
    // The same rule as the logo's: the intro until it has been seen to its end.
    scenesupport::fadeTo(LogoScene::introOrTitleScene());
}
