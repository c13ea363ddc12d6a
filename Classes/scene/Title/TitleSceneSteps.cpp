// What the title does after its set-up: the per-frame step machine, the
// menu taps, the overlays it opens and its ways out.
#include "CommonGlobal.h"
#include "WebSettings.h"
#include "data/CheckPointData.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Touch.h"
#include "engine/core/Transition.h"
#include "engine/platform/WebViewPlugin.h"
#include "scene/Event/AdvertTimeout.h"
#include "scene/Preparation.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"
#include "scene/Title/OptionLayer.h"
#include "scene/Title/SpeedLayer.h"
#include "scene/Title/TitleScene.h"
#include "scene/front/HowtoScene.h"
#include "service/BannerAdDispatcher.h"
#include "service/CommonDispatcher.h"
#include "service/InterstitialDispatcher.h"
#include "service/MovieRewardDispatcher.h"

namespace {

constexpr const char* kMusicAdvert = "Sound/bgm_select_0.mp3";
// Entries since the last title interstitial before the next one may show.
constexpr int kEntriesPerInterstitial = 2;
// The review question is asked from this title entry of a run on.
constexpr int kReviewEntry = 2;
// Cleared at the end of the third lap: the title then announces it once.
constexpr int kNewChapterCheckpoint = 59;
// The lap the new-chapter notice starts, and the final chapter's lap.
constexpr int kNewChapterLap = 2;
constexpr int kFinalLap = 4;
// The first story step of every event scene.
constexpr int kFirstEventStep = 2;
// The notice ignores taps for this long (its timer runs at double speed).
constexpr float kNoticeGuard = 1.0f;
constexpr float kSlideTime = 0.2f;

DataPlayer& progress() { return *DataPlayerManager::getInstance().getData(0); }
engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

void playMusic(const char* file, bool loop) {
    audio()->preloadBackgroundMusic(file);
    audio()->playBackgroundMusic(file, loop);
}

// A black layer of the window's size over the whole title, whatever the
// title's own position.
engine::LayerColor* addShade(engine::Node* title, uint8_t opacity, int tag) {
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, opacity));
    shade->setPosition(engine::Vec2(0, -title->getPositionY()));
    title->addChild(shade, tag, tag);
    return shade;
}

void setVisibleTags(engine::Node* parent, std::initializer_list<int> tags, bool visible) {
    for (int tag : tags)
        if (engine::Node* child = parent->getChildByTag(tag)) child->setVisible(visible);
}

// The option menu and the text-speed panel slide down from `top` into place,
// then run `then`; they slide back up, hide, run `then` and go.
void slideIn(engine::Node* panel, float top, engine::CallFunc* then) {
    panel->setPosition(engine::Vec2(0, top));
    panel->runAction(engine::Sequence::create(engine::Show::create(),
                                              engine::MoveTo::create(kSlideTime, engine::Vec2(0, 0)), then));
}
void slideOut(engine::Node* panel, float top, engine::CallFunc* then) {
    panel->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideTime, engine::Vec2(0, top)),
                                              engine::Hide::create(), then, engine::RemoveSelf::create()));
}

}  // namespace

void TitleScene::update(float dt) {
    // The ambient loops' cycles that set-up did not need, one a frame.
    buildAmbientAhead();
    titleTimer += dt;
    switch (titleStep) {
        case StepEntry:
            titleStep = StepDecide;
            titleTimer = 0.0f;
            [[fallthrough]];
        case StepDecide:
            decideEntry();
            break;
        case StepAdvertOpen:
            openAdvertPage();
            [[fallthrough]];
        case StepAdvertShown:
            titleTimer += dt;
            break;
        case StepAdvertClose:
            closeAdvertPage();
            break;
        case StepReviewOpen:
            openReview();
            break;
        case StepReviewClose:
            titleStep = StepNewChapter;
            removeChildByTag(TagReviewDim, true);
            setVisibleTags(this, {TagReviewBackground, TagReviewYes, TagReviewNo}, false);
            break;
        case StepInterstitial:
            tryInterstitial();
            if (titleStep != StepInterstitialShown) break;
            [[fallthrough]];
        case StepInterstitialShown:
            if (InterstitialDispatcher::getInstance()->IsClose()) {
                titleStep = StepInterstitialClosed;
                break;
            }
            // A platform that never reports the close must not hold the title.
            advertWait += dt;
            if (advertWait > kAdvertCloseTimeout) {
                engine::log("TitleScene: the interstitial did not close within %.0f s; going on",
                            static_cast<double>(kAdvertCloseTimeout));
                titleStep = StepInterstitialClosed;
            }
            break;
        case StepInterstitialClosed:
            titleStep = StepNewChapter;
            break;
        case StepNewChapter:
            checkNewChapter();
            break;
        case StepPrepareGame:
            prepareGame();
            break;
        case StepEndMusic:
            audio()->stopBackgroundMusic();
            titleStep = StepLeaveForGame;
            titleTimer = 0.0f;
            [[fallthrough]];
        case StepLeaveForGame:
            MovieRewardDispatcher::getInstance()->Load();
            replaceGameScene();
            break;
        case StepMenu:
            // The menu waits for the player: the tables of what the start
            // button leads to are built here, a piece a frame, rather than
            // in a frame of the game.
            askForTablesAhead();
            preparation::buildNext();
            break;
        case StepNoticeOpen:
            openNotice();
            [[fallthrough]];
        case StepNoticeShown:
            // Counted twice a frame: the notice's 1 s guard passes in 0.5 s.
            titleTimer += dt;
            break;
        default:
            break;
    }
}

void TitleScene::decideEntry() {
    engine::WebViewPlugin* page = CommonGlobal::getInstance().webView;
    if (page && advert_count == 0) {
        if (page->isLoadSucceeded()) {
            ++advert_count;
            titleStep = StepAdvertOpen;
            return;
        }
        // A page that failed is asked for again; it can show at a later entry.
        if (page->isLoadFinished()) page->loadURL(settings::kWebPanelAddress);
    }

    if (DataSystemManager::getInstance().getData()->reviewState == 0 && title_count >= kReviewEntry) {
        title_count = -10;
        titleStep = StepReviewOpen;
        return;
    }

    titleStep = StepNewChapter;
    int& entries = CommonGlobal::getInstance().titleAdCount;
    if (entries <= kEntriesPerInterstitial) ++entries;
    if (InterstitialDispatcher::getInstance()->IsLoaded() && entries > kEntriesPerInterstitial) {
        entries = 0;
        titleStep = StepInterstitial;
    }
}

void TitleScene::openAdvertPage() {
    BannerAdDispatcher::getInstance()->SetVisible(0);
    playMusic(kMusicAdvert, false);
    scenesupport::loadSheet(kProductionSheet, kProductionImage);
    scenesupport::addFrameSprite(this, "bg_vosquar_app_advert.png", engine::Vec2(160, 25), dpiScale, TagAdvertPage);
    scenesupport::addFrameSprite(this, "btn_advert_close.png", engine::Vec2(160, 23), dpiScale, TagAdvertClose);
    titleStep = StepAdvertShown;
    if (engine::WebViewPlugin* page = CommonGlobal::getInstance().webView) page->setVisible(true);
    titleTimer = 0.0f;
}

void TitleScene::closeAdvertPage() {
    BannerAdDispatcher* banner = BannerAdDispatcher::getInstance();
    banner->SetVisible(1);
    banner->Load();
    audio()->stopBackgroundMusic(true);
    titleStep = StepNewChapter;
    setVisibleTags(this, {TagAdvertPage, TagAdvertClose}, false);
    removeChildByTag(TagAdvertPage, true);
    removeChildByTag(TagAdvertClose, true);
    scenesupport::unloadSheet(kProductionSheet, kProductionImage);
    CommonGlobal& global = CommonGlobal::getInstance();
    if (global.webView) global.webView->setVisible(false);
    global.destroyWebView();
    playMusic(titleState == StateTrueEndOpen ? kMusicEnd : kMusicTitle, true);
}

void TitleScene::openReview() {
    titleStep = StepReviewShown;
    titleTimer = 0.0f;
    addShade(this, 0, TagReviewDim)->runAction(engine::FadeTo::create(0.3f, 255));
    setVisibleTags(this, {TagReviewBackground, TagReviewYes, TagReviewNo}, true);
}

void TitleScene::tryInterstitial() {
    // The advert may cover only a screen the player cannot see yet: the fade
    // into the title before it has revealed the title, or another scene.
    engine::Director* director = engine::Director::getInstance();
    bool show = false;
    if (engine::TransitionScene* fade = director->getRunningTransition()) {
        if (!fade->isInSceneShown()) {
            if (engine::Scene* out = fade->getOutScene()) out->setVisible(false);
            show = true;
        }
    } else {
        engine::Scene* running = director->getRunningScene();
        const bool titleShown = running && dynamic_cast<TitleScene*>(running->getChildByTag(kLayerTag));
        if (!titleShown) {
            if (running) running->setVisible(false);
            show = true;
        }
    }
    if (!show) {
        titleStep = StepNewChapter;
        return;
    }
    titleStep = StepInterstitialShown;
    advertWait = 0.0f;
    InterstitialDispatcher::getInstance()->Display();
    CommonGlobal::getInstance().titleAdCount = 0;
}

void TitleScene::checkNewChapter() {
    DataPlayer& record = progress();
    if (record.newChapterChecked == 0) {
        record.newChapterChecked = 1;
        if (cleared(record, kNewChapterCheckpoint)) {
            // Saved with the notice's tap, together with the lap it starts.
            titleStep = StepNoticeOpen;
            return;
        }
        DataPlayerManager::getInstance().Save(0);
    }
    titleStep = StepMenu;
    titleTimer = 0.0f;
}

// What prepareGame() would enter: a first game's opening and first lap, or
// the lap it would continue.
void TitleScene::askForTablesAhead() {
    const DataPlayer& record = progress();
    if (record.checkpointReached.size() < 2 || record.checkpointReached[1] == 0) {
        preparation::ahead(preparation::Tables::Opening);
        preparation::ahead(preparation::Tables::Lap0);
    } else if (titleState == StateTrueEndOpen) {
        preparation::ahead(preparation::ofLap(kFinalLap));
    } else if (titleState == StateCompleted && record.currentLap == kFinalLap) {
        preparation::ahead(preparation::Tables::Lap0);
    } else {
        preparation::ahead(preparation::ofLap(record.currentLap));
    }
}

void TitleScene::prepareGame() {
    titleTimer = 0.0f;
    DataPlayer& record = progress();
    engine::Scene* next = nullptr;
    if (record.checkpointReached.size() < 2 || record.checkpointReached[1] == 0) {
        // A first game: the first how-to page, then the opening.
        next = HowtoScene::scene(HowtoScene::KindOpening, engine::CallFunc::create([] {
                                     scenesupport::fadeTo(scenes::opening());
                                 }));
    } else {
        if (titleState == StateTrueEndOpen) {
            // The final chapter, from its start; not saved until it saves itself.
            record.currentCheckpoint = -1;
            record.currentLap = kFinalLap;
        } else if (titleState == StateCompleted && record.currentLap == kFinalLap) {
            // A completed game begins again.
            record.currentCheckpoint = -1;
            record.currentLap = 0;
            DataPlayerManager::getInstance().Save(0);
        }
        const int lap = record.currentLap;
        int step = 0;
        if (record.currentCheckpoint >= 0) {
            const CheckPointData::_checkpointInfo row = CheckPointData::getInstance().GetInfo(record.currentCheckpoint);
            if (row.sceneKind == CheckPointData::SceneEvent) {
                if (row.lap == lap) {
                    step = row.step;
                } else {
                    // A checkpoint of another lap would start this lap at a
                    // step of that one: start the saved lap from its beginning.
                    engine::log("TitleScene: checkpoint %d belongs to lap %d, not lap %d; starting lap %d at step %d",
                                record.currentCheckpoint, row.lap, lap, lap, kFirstEventStep);
                    step = kFirstEventStep;
                }
            }
        }
        if (record.howtoSeen == 0) {
            next = HowtoScene::scene(HowtoScene::KindEvent, engine::CallFunc::create([lap, step] {
                                         scenesupport::fadeTo(EventSceneUtil::CreateEventScene(lap, step));
                                     }));
        } else {
            next = EventSceneUtil::CreateEventScene(lap, step);
        }
    }
    if (gameScene) gameScene->release();
    gameScene = next;
    if (gameScene) gameScene->retain();
    titleStep = StepEndMusic;
}

void TitleScene::openNotice() {
    titleStep = StepNoticeShown;
    titleTimer = 0.0f;
    audio()->stopBackgroundMusic();
    playMusic(kMusicEnd, true);
    addShade(this, 255, TagNoticeShade);
    scenesupport::addFrameSprite(this, "new_game.png", engine::Vec2(160, 239), dpiScale, TagNotice);
}

void TitleScene::replaceGameScene() {
    if (titleLeaving) return;
    titleStep = StepLeaving;
    titleLeaving = true;
    if (!gameScene) return;
    scenesupport::fadeTo(gameScene);
    gameScene->release();
    gameScene = nullptr;
}

void TitleScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!titleTouchEnabled || titleLeaving) return;
    for (engine::Touch* touch : touches) {
        // An overlay opened by an earlier touch of this event takes the rest.
        if (titleLeaving || !titleTouchEnabled) return;
        const engine::Vec2 at = touch->getLocation();
        switch (titleStep) {
            case StepAdvertShown:
                if (scenesupport::hits(getChildByTag(TagAdvertClose), at)) {
                    scenesupport::playEffect(scenesupport::kSoundDecide);
                    titleStep = StepAdvertClose;
                }
                break;
            case StepReviewShown:
                if (scenesupport::hits(getChildByTag(TagReviewYes), at)) {
                    scenesupport::playEffect(scenesupport::kSoundDecide);
                    CommonDispatcher::getInstance()->UrlOpen(settings::kStorePageAddress);
                    DataSystemManager& system = DataSystemManager::getInstance();
                    system.getData()->reviewState = titleState == StateCompleted ? 2 : 1;
                    system.Save();
                    titleStep = StepReviewClose;
                } else if (scenesupport::hits(getChildByTag(TagReviewNo), at)) {
                    scenesupport::playEffect(scenesupport::kSoundDecide);
                    titleStep = StepReviewClose;
                }
                break;
            case StepNewChapter:
                // Kept as the game has always had it: a tap that arrives while
                // the new-chapter check is still due opens the menu at once,
                // and the check (and its notice) waits for the next entry.
                titleStep = StepMenu;
                [[fallthrough]];
            case StepMenu:
                menuTap(at);
                break;
            case StepNoticeShown:
                if (titleTimer > kNoticeGuard) {
                    DataPlayer& record = progress();
                    record.currentCheckpoint = -1;
                    record.currentLap = kNewChapterLap;
                    DataPlayerManager::getInstance().Save(0);
                    titleStep = StepPrepareGame;
                }
                break;
            default:
                break;
        }
    }
}

void TitleScene::menuTap(const engine::Vec2& at) {
    using scenesupport::hits;
    if (hits(getChildByTag(TagStart), at)) {
        scenesupport::playEffect(scenesupport::kSoundDecide3);
        titleStep = StepPrepareGame;
    } else if (hits(getChildByTag(TagOption), at)) {
        scenesupport::playEffect(scenesupport::kSoundDecide);
        startOption();
    } else if (hits(getChildByTag(TagSpeed), at)) {
        scenesupport::playEffect(scenesupport::kSoundDecide);
        startSpeed();
    } else if (hits(getChildByTag(TagGallery), at)) {
        scenesupport::playEffect(scenesupport::kSoundDecide);
        audio()->stopBackgroundMusic();
        replaceGalleryScene();
    } else if (engine::Node* howto = getChildByTag(TagHowto); howto && howto->isVisible() && hits(howto, at)) {
        scenesupport::playEffect(scenesupport::kSoundDecide);
        audio()->stopBackgroundMusic();
        replaceHowtoScene();
    }
}

void TitleScene::startOption() {
    titleTouchEnabled = false;
    OptionLayer* menu = OptionLayer::create();
    if (!menu) {
        titleTouchEnabled = true;
        return;
    }
    slideIn(menu, 480.0f * dpiScaleY, engine::CallFunc::create([menu] { menu->setOptionTouchEnabled(true); }));
    addChild(menu, TagOptionLayer, TagOptionLayer);
}

void TitleScene::endOption() {
    titleTimer = 0.0f;
    // A close without the overlay (a second close, a stray caller) does nothing.
    engine::Node* menu = getChildByTag(TagOptionLayer);
    if (!menu) {
        engine::log("TitleScene::endOption: no option overlay to close");
        return;
    }
    slideOut(menu, 480.0f * dpiScaleY, engine::CallFunc::create([this] { titleTouchEnabled = true; }));
}

void TitleScene::startSpeed() {
    audio()->pauseBackgroundMusic();
    titleTouchEnabled = false;
    SpeedLayer* panel = SpeedLayer::create();
    if (!panel) {
        titleTouchEnabled = true;
        audio()->resumeBackgroundMusic();
        return;
    }
    slideIn(panel, 480.0f * dpiScaleY, engine::CallFunc::create([panel] {
        panel->setSpeedTouchEnabled(true);
        panel->updateSpeedText();
    }));
    addChild(panel, TagSpeedLayer, TagSpeedLayer);
}

void TitleScene::endSpeed() {
    titleTimer = 0.0f;
    engine::Node* panel = getChildByTag(TagSpeedLayer);
    if (!panel) {
        engine::log("TitleScene::endSpeed: no text-speed panel to close");
        return;
    }
    slideOut(panel, 480.0f * dpiScaleY, engine::CallFunc::create([this] {
        titleTouchEnabled = true;
        audio()->resumeBackgroundMusic();
    }));
}

void TitleScene::replaceGalleryScene() {
    if (titleLeaving) return;
    titleStep = StepLeaving;
    titleLeaving = true;
    scenesupport::fadeTo(scenes::gallery());
}

void TitleScene::replaceHowtoScene() {
    if (titleLeaving) return;
    titleStep = StepLeaving;
    titleLeaving = true;
    scenesupport::fadeTo(HowtoScene::scene(HowtoScene::KindButton, engine::CallFunc::create([] {
                                               scenesupport::fadeTo(TitleScene::scene());
                                           })));
}
