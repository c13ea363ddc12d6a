/*
 * Shows the splash while start-up work is done, then picks the first real scene. init applies the
 * stored volumes and text speed; updateGame then opens the web page, waits for it within a limit
 * and reads title files ahead meanwhile. When the wait ends, replaceScene chooses between the
 * speed choice and whatever introOrTitleScene returns. The settings record and player record 0
 * decide both the waiting and the route.
 */
#include "scene/front/LogoScene.h"

#include "ApplicationConfig.h"
#include "CommonGlobal.h"
#include "WebSettings.h"
#include "data/ConfigData.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "engine/platform/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/WebViewPlugin.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"
#include "scene/Title/TitleScene.h"
#include "service/MovieRewardDispatcher.h"
#include "ui/RPGLabel.h"

engine::Scene* LogoScene::scene() { return scenesupport::sceneWith<LogoScene>(); }

LogoScene* LogoScene::create() { return engine::createAndInit(new LogoScene()); }

LogoScene::LogoScene()
    : dpiScale(ApplicationConfig::getInstance().GetDpiScale()),
      dpiScaleX(ApplicationConfig::getInstance().GetDpiScaleX()),
      systemData(DataSystemManager::getInstance().getData()) {}

LogoScene::~LogoScene() {
    removeAllChildren(true);
    // Done after the sprite is removed; the cache would otherwise keep the splash image for the
    // rest of the run.
    engine::TextureCache::getInstance()->removeTextureForKey(kSplashImage);
}

bool LogoScene::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 0))) return false;

    schedule([this](float dt) { updateGame(dt); }, 0.016f, "updateGame");
    // Taps do nothing here; the back key shows the exit advert.
    scenesupport::listenTouches(this, [](const std::vector<engine::Touch*>&, engine::Event*) {});
    scenesupport::listenBackKey(this);

    logoWaitLimit = kWaitLimit;

    // The splash keeps full colour depth; every later texture is 16-bit.
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA8888);
    engine::Sprite* splash = engine::Sprite::create(kSplashImage);
    splash->setPosition(engine::Vec2(160, 240));
    splash->setScale(dpiScale);
    addChild(splash, 0, kTagSplash);
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA4444);

    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setEffectsVolume(systemData->seVolume);
    audio->setBackgroundMusicVolume(systemData->bgmVolume);
    engine::log("effect volume = %f", static_cast<double>(audio->getEffectsVolume()));
    engine::log("bgm volume = %f", static_cast<double>(audio->getBackgroundMusicVolume()));

    // -1 (never chosen) and any other index outside the table give row 0.
    const int speed = DataPlayerManager::getInstance().getData(0)->textSpeedIndex;
    RPGLabel::setPlayRate(ConfigData::getInstance().GetSpeedInfo(speed).rate);
    return true;
}

void LogoScene::updateGame(float dt) {
    const bool firstLaunch = systemData->firstLaunch != 0;
    switch (logoStep) {
        case 0:
            logoStep = 1;
            // No page is requested on a first launch, which is why step 3 does not wait for one
            // then.
            if (!firstLaunch) CommonGlobal::getInstance().createWebView(settings::webPanelUrl().c_str());
            [[fallthrough]];
        case 1:
            logoStep = 2;
            break;
        case 2:
            logoStep = 3;
            logoTimer = 0.0f;
            // Step 3 runs now, but counts time only from the next frame.
            dt = 0.0f;
            [[fallthrough]];
        case 3: {
            logoTimer += dt;
            // May be null, in which case only the time limit ends the wait.
            const engine::WebViewPlugin* page = CommonGlobal::getInstance().webView;
            // At 0.016 s a frame the limit passes after 94 counted updates (1.504 s). Leaving goes
            // through step 6, so the scene change comes one update later.
            if (firstLaunch || logoTimer > logoWaitLimit || (page && page->isLoadSucceeded())) logoStep = 6;
            // While the page is waited for, the title's files are read ahead,
            // one a frame, until all are (-1): its first frame is this
            // scene's last.
            else if (titleReadAhead >= 0)
                titleReadAhead = TitleScene::readAhead(titleReadAhead) ? titleReadAhead + 1 : -1;
            break;
        }
        case 6:
            // Step 7 matches no case, so the updates that still arrive during the fade do nothing.
            logoStep = 7;
            replaceScene();
            break;
        default:
            break;
    }
}

void LogoScene::replaceScene() {
    // The method is public, so this guard also covers calls that do not come through the step
    // counter.
    if (logoLeaving) return;
    logoLeaving = true;
    MovieRewardDispatcher::getInstance()->Load();
    // Index 0 is a real choice; only a negative index means none was made. An index past the table
    // counts as chosen here, although init plays it at the rate of row 0.
    const bool speedChosen = DataPlayerManager::getInstance().getData(0)->textSpeedIndex >= 0;
    // Only the branch taken is evaluated, so just one scene is built.
    scenesupport::fadeTo(speedChosen ? introOrTitleScene() : scenes::config());
}

// Being static, it has no systemData to use and fetches the settings record itself.
engine::Scene* LogoScene::introOrTitleScene() {
    const bool firstLaunch = DataSystemManager::getInstance().getData()->firstLaunch != 0;
    const DataPlayer& record = *DataPlayerManager::getInstance().getData(0);
    // The empty test comes first because indexing an empty list would read out of bounds; an empty
    // list counts as intro not done.
    const bool introDone = !record.checkpointReached.empty() && record.checkpointReached[0] != 0;
    // The || is evaluated before the ?:, so either condition alone gives the intro. With
    // firstLaunch 0 and a first checkpoint entry of 1, the result is the title.
    return firstLaunch || !introDone ? scenes::intro() : scenes::title();
}
