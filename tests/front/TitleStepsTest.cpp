// The title after its set-up: what each entry offers (the maker's advert
// page, the review question, an interstitial while the title is still
// hidden), the new-chapter notice, the menu taps and the start routing.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/FrontTestSupport.h"
#include "support/NotedDisk.h"
#include "WebSettings.h"
#include "data/DataPlayerManager.h"
#include "data/GalleryData.h"
#include "engine/core/Trace.h"
#include "engine/platform/WebViewPlugin.h"
#include "scene/Event/lap0/EventScene.h"
#include "scene/Event/lap1/EventScene2.h"
#include "scene/Event/lap2/EventScene3.h"
#include "scene/Event/lap3/EventScene4.h"
#include "scene/Event/lap4/EventScene5.h"
#include "scene/Event/EventSceneShared.h"
#include "scene/Preparation.h"
#include "scene/Title/OptionLayer.h"
#include "scene/Title/SpeedLayer.h"
#include "scene/front/GalleryScene.h"
#include "scene/front/HowtoScene.h"
#include "scene/story/OpeningScene.h"

namespace {

using T = TitleScene;

const engine::Vec2 kAdvertClose(160, 23);
const engine::Vec2 kYes(133, 235);
const engine::Vec2 kNo(236, 235);
const engine::Vec2 kStart(160, 65);
const engine::Vec2 kOption(27, 20);
const engine::Vec2 kSpeed(275, 87);
const engine::Vec2 kGallery(270, 22);
const engine::Vec2 kHowto(69, 20);
const engine::Vec2 kAnywhereOnTitle(160, 300);

template <class S>
std::string eventScene(const char* name, S* s) {
    return engine::format("%s lap %d step %d", name, s->getLap(), static_cast<int>(s->resumeStep));
}

class TitleStepsTest : public fronttest::FakeServicesTest {
protected:

    T* title() const { return dynamic_cast<T*>(driver->nodeByTags({T::kLayerTag})); }
    // Steps until the title waits for the player: at the advert page, the
    // review question, the menu or the notice.
    T* waitingTitle(int maxFrames = 120) {
        T* t = nullptr;
        driver->stepUntil(
            [&] {
                t = settled() ? title() : nullptr;
                const int s = t ? t->getTitleStep() : -1;
                return s == T::StepAdvertShown || s == T::StepReviewShown || s == T::StepMenu ||
                       s == T::StepNoticeShown;
            },
            maxFrames);
        return t;
    }
    // The title run at once, without a fade.
    T* runTitle() {
        engine::Director::getInstance()->runWithScene(TitleScene::scene());
        return waitingTitle();
    }
    // The layer of the running scene, once no fade runs.
    engine::Node* settledLayer(int maxFrames = 300) {
        engine::Node* layer = nullptr;
        driver->stepUntil(
            [&] {
                engine::Scene* s = settled() ? driver->runningScene() : nullptr;
                layer = s && !s->getChildren().empty() ? s->getChildren()[0] : nullptr;
                return layer != nullptr;
            },
            maxFrames);
        return layer;
    }
    // Fades from a blank scene into a new title, as every caller does, and
    // steps until the fade has ended. The title is made only once the one
    // before it has gone, as in the game: a title's end unloads the sheets.
    void enterTitle() {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        driver->step();
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, TitleScene::scene()));
        driver->step();
        ASSERT_GE(driver->stepUntil([&] { return !driver->isTransition(); }, 60), 0);
    }
    // Where the title's way out leads: each how-to page (tapped through),
    // then the scene it settles on.
    std::string followStart() {
        std::string path;
        driver->stepUntil([&] { return driver->isTransition(); }, 10);
        engine::Node* layer = settledLayer();
        while (auto* howto = dynamic_cast<HowtoScene*>(layer)) {
            driver->step(10);  // the page is shown and its tap guard has passed
            path += "page " + driver->snapshot(howto->getChildByTag(0)).spriteFrameName + ", ";
            tap(kAnywhereOnTitle);
            driver->step();
            layer = settledLayer();
        }
        return path + describe(layer);
    }
    static std::string describe(engine::Node* layer) {
        if (auto* s = dynamic_cast<EventScene*>(layer)) return eventScene("EventScene", s);
        if (auto* s = dynamic_cast<EventScene2*>(layer)) return eventScene("EventScene2", s);
        if (auto* s = dynamic_cast<EventScene3*>(layer)) return eventScene("EventScene3", s);
        if (auto* s = dynamic_cast<EventScene4*>(layer)) return eventScene("EventScene4", s);
        if (auto* s = dynamic_cast<EventScene5*>(layer)) return eventScene("EventScene5", s);
        if (dynamic_cast<OpeningScene*>(layer)) return "OpeningScene";
        if (dynamic_cast<GalleryScene*>(layer)) return "GalleryScene";
        if (dynamic_cast<TitleScene*>(layer)) return "TitleScene";
        return layer ? "something else" : "nothing";
    }
    // Saves the crafted progress record and reads it back as a new run would.
    void saveAndReload() {
        DataPlayerManager::getInstance().Save(0);
        player() = DataPlayer();
        DataPlayerManager::getInstance().load(0);
    }
    static void clearAllPictures() {
        for (int i = 0; i < GalleryData::kCount; ++i)
            player().checkpointCleared[GalleryData::getInstance().GetInfo(i).checkpoint] = 1;
    }
    // The web view's calls, as "op" or "load <url>".
    static std::vector<std::string> webCalls() {
        std::vector<std::string> out;
        for (const engine::TraceRecord& r : engine::trace::recordsOf("web"))
            out.push_back(r.str("op") == "load" ? "load " + r.str("url") : r.str("op"));
        return out;
    }
    // Whether `needles` appear in `haystack` in this order.
    static bool inOrder(const std::vector<std::string>& haystack, const std::vector<std::string>& needles) {
        auto at = haystack.begin();
        for (const std::string& n : needles) {
            at = std::find(at, haystack.end(), n);
            if (at == haystack.end()) return false;
            ++at;
        }
        return true;
    }

};

// One run of the app, entering the title sixteen times with adverts always
// loaded: the maker's page (which failed at the logo and is asked for again)
// shows once, the review question opens at the third entry and, after "no",
// again twelve entries later; in between every third eligible entry shows
// an interstitial, which the title waits for until it closes.
TEST_F(TitleStepsTest, AdvertPageReviewAndInterstitialCadenceOverEntries) {
    services->interstitial->pollsEachDisplay = 3;
    engine::WebViewPlugin::queueOutcome({0.0, false});
    engine::WebViewPlugin::queueOutcome({0.0, true});
    CommonGlobal::getInstance().createWebView(settings::webPanelUrl().c_str());

    struct Entry {
        const char* shown;   // "page", "review", "ad" or "-"
        const char* answer;  // to the review question
        int adCount;         // titleAdCount afterwards
    };
    const std::vector<Entry> entries = {
        {"-", "", 2},      {"page", "", 2}, {"review", "no", 2}, {"ad", "", 0}, {"-", "", 1}, {"-", "", 2},
        {"ad", "", 0},     {"-", "", 1},    {"-", "", 2},        {"ad", "", 0}, {"-", "", 1}, {"-", "", 2},
        {"ad", "", 0},     {"-", "", 1},    {"review", "yes", 1}, {"-", "", 2},
    };
    std::vector<std::string> expected, got;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        expected.push_back(engine::format("entry %zu: %s %d", i + 1, e.shown, e.adCount));
        const int adsBefore = journal().count("Interstitial.Display");
        enterTitle();
        T* t = waitingTitle();
        ASSERT_NE(t, nullptr) << "entry " << i + 1;
        std::string shown = "-";
        if (t->getTitleStep() == T::StepAdvertShown) {
            shown = "page";
            EXPECT_TRUE(CommonGlobal::getInstance().webView->isVisible());
            tap(kAdvertClose);
        } else if (t->getTitleStep() == T::StepReviewShown) {
            shown = "review";
            tap(std::string(e.answer) == "yes" ? kYes : kNo);
        } else if (journal().count("Interstitial.Display") > adsBefore) {
            shown = "ad";
        }
        EXPECT_EQ(waitingTitle(), t);
        EXPECT_EQ(t->getTitleStep(), T::StepMenu);
        got.push_back(engine::format("entry %zu: %s %d", i + 1, shown.c_str(), CommonGlobal::getInstance().titleAdCount));
    }
    EXPECT_EQ(got, expected);

    // The page was asked for again by its bare address, shown once and then
    // destroyed; the banner made way for it and came back.
    EXPECT_EQ(webCalls(), (std::vector<std::string>{"create", "rect", "visible", "load " + settings::webPanelUrl(),
                                                   std::string("load ") + settings::kWebPanelAddress, "visible",
                                                   "visible", "destroy", "delete"}));
    EXPECT_EQ(CommonGlobal::getInstance().webView, nullptr);
    EXPECT_TRUE(inOrder(journal().calls, {"Banner.SetVisible 0", "Banner.SetVisible 1", "Banner.Load"}));
    EXPECT_TRUE(inOrder(audioLog(), {"music play Sound/bgm_select_0.mp3", "music stop Sound/bgm_select_0.mp3",
                                     "music play Sound/bgm_title.mp3"}));
    // "yes" opened the store page and stored the answer.
    EXPECT_EQ(journal().count(std::string("Common.UrlOpen ") + settings::kStorePageAddress), 1);
    EXPECT_EQ(savedSettings().reviewState, 1);
}

// The answer to the review question is kept by the progress: yes before the
// game is completed stores 1, yes after it 2; no stores nothing.
TEST_F(TitleStepsTest, ReviewAnswerIsStoredByProgress) {
    struct Case {
        int completed;
        engine::Vec2 answer;
        int stored;
        int urlsOpened;
    };
    const engine::Vec2 yes2(136, 212), no2(238, 212);
    for (const Case& c : std::vector<Case>{{0, kYes, 1, 1}, {1, yes2, 2, 1}, {1, no2, 0, 0}}) {
        SCOPED_TRACE(c.stored);
        restart();
        player().gameCompleted = c.completed;
        TitleScene::title_count = 1;  // this is the second entry of the run
        T* t = runTitle();
        ASSERT_EQ(t->getTitleStep(), T::StepReviewShown);
        driver->stepSeconds(0.3);
        EXPECT_EQ(t->getChildByTag(T::TagReviewDim)->getOpacity(), 255);
        tap(c.answer);
        EXPECT_EQ(waitingTitle(), t);
        EXPECT_EQ(t->getChildByTag(T::TagReviewDim), nullptr);
        EXPECT_FALSE(t->getChildByTag(T::TagReviewYes)->isVisible());
        EXPECT_EQ(settings().reviewState, c.stored);
        EXPECT_EQ(savedSettings().reviewState, c.stored);
        EXPECT_EQ(journal().count(std::string("Common.UrlOpen ") + settings::kStorePageAddress), c.urlsOpened);
        EXPECT_EQ(TitleScene::title_count, -10);
    }
}

// An eligible entry shows the interstitial only while the player cannot see
// the title yet: during the first half of the fade into it (the scene being
// left is hidden under the advert), or when the running scene holds no
// title. Once the title shows there is none, and the counter has already
// been reset anyway.
TEST_F(TitleStepsTest, InterstitialOnlyWhileTheTitleIsHidden) {
    struct Case {
        const char* name;
        std::function<void()> enter;
        const char* expected;
    };
    auto fadeIn = [](float seconds) {
        return [seconds] {
            engine::Director::getInstance()->runWithScene(engine::Scene::create());
            engine::Director::getInstance()->mainLoop(1.0f / 60);
            engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(seconds, TitleScene::scene()));
        };
    };
    const std::vector<Case> cases = {
        {"a fade of 0.5 s", fadeIn(0.5f), "shown, the other scene hidden"},
        {"a fade that shows the title at once", fadeIn(0.02f), "not shown"},
        {"no fade", [] { engine::Director::getInstance()->runWithScene(TitleScene::scene()); }, "not shown"},
        {"a title layer not under its tag",
         [] {
             engine::Scene* s = engine::Scene::create();
             s->addChild(TitleScene::create(), 0, 1);
             engine::Director::getInstance()->runWithScene(s);
         },
         "shown, the other scene hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        settings().reviewState = 2;
        CommonGlobal::getInstance().titleAdCount = 2;
        c.enter();
        std::string got = "not shown";
        for (int frame = 0; frame < 40 && got == "not shown"; ++frame) {
            driver->step();
            if (journal().count("Interstitial.Display") == 0) continue;
            engine::Scene* other = driver->isTransition() ? driver->outScene() : driver->runningScene();
            got = other && !other->isVisible() ? "shown, the other scene hidden" : "shown";
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(CommonGlobal::getInstance().titleAdCount, 0);
        T* t = nullptr;
        driver->stepUntil([&] { return (t = driver->findNode<T>()) && t->getTitleStep() == T::StepMenu; }, 60);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getTitleStep(), T::StepMenu);
    }
}

// The player looks at the title's menu: while it waits, the tables of the
// lap the start button continues are built a piece a frame (only those),
// and the menu stays as it is.
TEST_F(TitleStepsTest, TheMenuBuildsTheTablesOfTheSavedLapWhileItWaits) {
    DataPlayer& record = *DataPlayerManager::getInstance().getData(0);
    record.checkpointReached.assign(4, 1);
    record.currentLap = 2;
    T* t = runTitle();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->getTitleStep(), T::StepMenu);
    driver->step();
    const std::size_t left = preparation::piecesLeft();
    ASSERT_GT(left, 0u);
    driver->step(static_cast<int>(left));
    EXPECT_EQ(preparation::piecesLeft(), 0u);
    EXPECT_EQ(t->getTitleStep(), T::StepMenu);
    // Asked for and built: nothing more to build for them.
    preparation::ahead(preparation::Tables::Lap2);
    EXPECT_EQ(preparation::piecesLeft(), 0u);
    // Not asked for: still to build.
    preparation::ahead(preparation::Tables::Lap3);
    EXPECT_GT(preparation::piecesLeft(), 0u);
    // A new world has none of the caches the pieces filled: asked again,
    // they are built again.
    while (preparation::buildNext()) {
    }
    restart();
    preparation::ahead(preparation::Tables::Lap2);
    EXPECT_GT(preparation::piecesLeft(), 0u);
}

// A returning player waits on the menu, then taps start: what the lap's
// scene reads as it is made (its sheets and their images, the road's file
// and images) was read while the menu waited, so the tap's frame, which
// makes the scene, reads none of it; what it makes is what it made before.
TEST_F(TitleStepsTest, TheStartTapMakesTheLapWithoutReadingWhatTheMenuReadAhead) {
    for (int lap = 0; lap <= 4; ++lap) {
        SCOPED_TRACE(lap);
        restart();
        settings().reviewState = 2;
        services->interstitial->loaded = false;
        player().checkpointReached[1] = 1;
        player().howtoSeen = 1;
        player().currentLap = lap;
        player().currentCheckpoint = -1;
        saveAndReload();
        testsupport::NotedDisk::Reads reads;
        engine::FileUtils::setSource(std::make_unique<testsupport::NotedDisk>(reads, true));
        T* t = runTitle();
        ASSERT_NE(t, nullptr);
        driver->step();
        ASSERT_GT(preparation::piecesLeft(), 0u);
        ASSERT_GE(driver->stepUntil([] { return preparation::piecesLeft() == 0; }, 600), 0);
        reads.clear();
        tap(kStart);
        ASSERT_EQ(t->getTitleStep(), T::StepEndMusic);
        EXPECT_TRUE(reads.empty()) << ::testing::PrintToString(reads);
        EXPECT_EQ(followStart(), engine::format("%s lap %d step 2", lap == 0 ? "EventScene" : ("EventScene" + std::to_string(lap + 1)).c_str(), lap));
        engine::FileUtils::setSource(nullptr);
    }
}

// An interstitial that never reports its close holds the title only for the
// advert time-out; then the title goes on to its menu with a log line.
TEST_F(TitleStepsTest, AnInterstitialThatNeverClosesIsLeftAfterTheTimeOut) {
    settings().reviewState = 2;
    CommonGlobal::getInstance().titleAdCount = 2;
    services->interstitial->pollsEachDisplay = 1 << 30;
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    driver->step();
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, TitleScene::scene()));
    driver->step(3);
    T* t = driver->findNode<T>();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->getTitleStep(), T::StepInterstitialShown);
    driver->step(1, 100.0f);
    EXPECT_EQ(t->getTitleStep(), T::StepInterstitialShown);
    driver->step(1, 25.0f);
    EXPECT_EQ(t->getTitleStep(), T::StepInterstitialClosed);
    EXPECT_TRUE(logged("TitleScene: the interstitial did not close within 120 s; going on"));
    EXPECT_EQ(waitingTitle(), t);
    EXPECT_EQ(t->getTitleStep(), T::StepMenu);
}

// A save from an older version has not announced the new chapter. With the
// third lap cleared the title shows the notice in the dark with the end
// music, saves nothing until the player taps (taps in its first moments are
// ignored), then starts lap 2 from its beginning, or lap 4 when the final
// chapter is open; without the third lap cleared the flag is set and saved
// at once and the menu opens.
TEST_F(TitleStepsTest, NewChapterNoticeFromACraftedSave) {
    struct Case {
        const char* name;
        bool thirdLapCleared;
        bool finalChapterOpen;
        const char* leadsTo;
        int savedLap;
    };
    const std::vector<Case> cases = {
        {"third lap cleared", true, false, "EventScene3 lap 2 step 2", 2},
        {"final chapter open", true, true, "EventScene5 lap 4 step 2", 2},
        {"third lap not cleared", false, false, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        settings().reviewState = 2;
        services->interstitial->loaded = false;
        player().newChapterChecked = 0;
        player().checkpointReached[1] = 1;
        player().howtoSeen = 1;
        player().currentLap = 1;
        player().currentCheckpoint = 35;
        if (c.thirdLapCleared) player().checkpointCleared[59] = 1;
        if (c.finalChapterOpen) {
            clearAllPictures();
            player().checkpointCleared[92] = 1;
        }
        saveAndReload();

        T* t = runTitle();
        ASSERT_NE(t, nullptr);
        if (!c.thirdLapCleared) {
            EXPECT_EQ(t->getTitleStep(), T::StepMenu);
            EXPECT_EQ(savedPlayer().newChapterChecked, 1);
            EXPECT_EQ(savedPlayer().currentLap, c.savedLap);
            continue;
        }
        ASSERT_EQ(t->getTitleStep(), T::StepNoticeShown);
        EXPECT_EQ(t->getChildByTag(T::TagNoticeShade)->getOpacity(), 255);
        EXPECT_EQ(driver->snapshot(t->getChildByTag(T::TagNotice)).spriteFrameName, "new_game.png");
        EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_end_1.mp3");
        EXPECT_TRUE(driver->audio().musicLoop);
        EXPECT_EQ(savedPlayer().newChapterChecked, 0);

        driver->stepSeconds(0.25);
        tap(kAnywhereOnTitle);
        EXPECT_EQ(t->getTitleStep(), T::StepNoticeShown);
        driver->stepSeconds(0.3);
        tap(kAnywhereOnTitle);
        const DataPlayer saved = savedPlayer();
        EXPECT_EQ(saved.newChapterChecked, 1);
        EXPECT_EQ(saved.currentLap, c.savedLap);
        EXPECT_EQ(saved.currentCheckpoint, -1);
        EXPECT_EQ(followStart(), c.leadsTo);
    }
}

// The player taps start with progress saved in many ways: where the game
// goes (through the how-to pages when they were never seen), and what is
// saved before it goes.
TEST_F(TitleStepsTest, StartRoutes) {
    enum Progress { Playing, FinalChapterOpen, Completed };
    struct Case {
        const char* name;
        bool openingReached;
        bool howtoSeen;
        Progress progress;
        int lap, checkpoint;
        const char* path;
        int savedLap, savedCheckpoint;  // in the save file when the game has started
    };
    const std::vector<Case> cases = {
        {"first game", false, false, Playing, 0, -1, "page tutorial_0.png, OpeningScene", 0, -1},
        {"saved checkpoint", true, true, Playing, 0, 3, "EventScene lap 0 step 28", 0, 3},
        {"saved checkpoint, pages never seen", true, false, Playing, 1, 35,
         "page tutorial_1.png, page tutorial_2.png, EventScene2 lap 1 step 44", 1, 35},
        // Lap 2 from its start; its first step then saves its own
        // checkpoint (row 60).
        {"a lap's start", true, true, Playing, 2, -1, "EventScene3 lap 2 step 2", 2, 60},
        // A checkpoint of lap 0 (step 44) saved with lap 1, which has a
        // checkpoint at step 44 too: lap 1 from its start, not from there;
        // its first step then saves its own checkpoint (row 32).
        {"checkpoint of another lap", true, true, Playing, 1, 4, "EventScene2 lap 1 step 2", 1, 32},
        // The intro's row names no event-scene step.
        {"checkpoint of the intro", true, true, Playing, 1, 0, "EventScene2 lap 1 step 2", 1, 32},
        // The final chapter is started in memory; its first step then
        // saves its own checkpoint (row 93) with the lap the title set.
        {"final chapter open", true, true, FinalChapterOpen, 2, 62, "EventScene5 lap 4 step 2", 4, 93},
        // Lap 0 from its start; its first step then saves its own
        // checkpoint (row 2).
        {"completed, saved in the final chapter", true, true, Completed, 4, -1, "EventScene lap 0 step 2", 0, 2},
        {"completed, saved in lap 2", true, true, Completed, 2, 62, "EventScene3 lap 2 step 12", 2, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        settings().reviewState = 2;
        services->interstitial->loaded = false;
        player().checkpointReached[1] = c.openingReached;
        player().howtoSeen = c.howtoSeen;
        player().currentLap = c.lap;
        player().currentCheckpoint = c.checkpoint;
        if (c.progress == FinalChapterOpen) {
            clearAllPictures();
            player().checkpointCleared[92] = 1;
        }
        player().gameCompleted = c.progress == Completed;
        saveAndReload();

        T* t = runTitle();
        ASSERT_NE(t, nullptr);
        tap(kStart);
        EXPECT_EQ(effectsPlayed().back(), "Sound/decide3.mp3");
        tap(kStart);  // a second tap does nothing
        const std::vector<std::string> sounds = effectsPlayed();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string("Sound/decide3.mp3")), 1);
        EXPECT_EQ(followStart(), c.path);
        const DataPlayer saved = savedPlayer();
        EXPECT_EQ(saved.currentLap, c.savedLap);
        EXPECT_EQ(saved.currentCheckpoint, c.savedCheckpoint);
        if (std::string(c.name) == "checkpoint of another lap") {
            EXPECT_TRUE(logged("TitleScene: checkpoint 4 belongs to lap 0, not lap 1; starting lap 1 at step 2"));
        }
    }
}

// The app is torn down in the frame after the player tapped start, while
// the title still holds the game scene it prepared: that scene goes with
// the title instead of being leaked.
TEST_F(TitleStepsTest, ATitleGoneBeforeItsGameSceneRunsReleasesIt) {
    settings().reviewState = 2;
    services->interstitial->loaded = false;
    player().checkpointReached[1] = 1;
    player().howtoSeen = 1;
    T* t = runTitle();
    ASSERT_NE(t, nullptr);
    tap(kStart);
    ASSERT_EQ(t->getTitleStep(), T::StepEndMusic);
    EXPECT_EQ(eventscene::liveScenes(), 1);
    driver.reset();
    EXPECT_EQ(eventscene::liveScenes(), 0);
}

// The menu's other buttons: the gallery and the how-to pages leave (the
// latter back to a new title), the invisible how-to button does nothing, and
// two fingers on option and speed open only the option menu.
TEST_F(TitleStepsTest, MenuButtons) {
    struct Case {
        const char* name;
        bool openingCleared;
        std::vector<engine::Vec2> fingers;
        const char* outcome;
        int howtoSeen = 0;
    };
    const std::vector<Case> cases = {
        {"gallery", false, {kGallery}, "GalleryScene"},
        {"how-to", true, {kHowto}, "page tutorial_0.png, TitleScene"},
        // Once the event pages were seen, the button shows them too.
        {"how-to, pages seen", true, {kHowto}, "page tutorial_0.png, page tutorial_1.png, page tutorial_2.png, TitleScene", 1},
        {"how-to hidden", false, {kHowto}, "stays"},
        {"option and speed at once", false, {kOption, kSpeed}, "option menu only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        settings().reviewState = 2;
        services->interstitial->loaded = false;
        player().checkpointReached[1] = 1;
        player().checkpointCleared[1] = c.openingCleared;
        player().howtoSeen = c.howtoSeen;
        T* t = runTitle();
        ASSERT_NE(t, nullptr);
        const size_t sounds = effectsPlayed().size();
        driver->multiTap(c.fingers);
        driver->step();
        EXPECT_EQ(effectsPlayed().size() - sounds, std::string(c.outcome) == "stays" ? 0u : 1u);
        std::string outcome;
        if (t->getChildByTag(T::TagOptionLayer) || t->getChildByTag(T::TagSpeedLayer)) {
            outcome = t->getChildByTag(T::TagSpeedLayer) ? "speed panel too" : "option menu only";
        } else if (t->getTitleStep() == T::StepLeaving) {
            EXPECT_FALSE(driver->isMusicPlaying());
            outcome = followStart();
        } else {
            outcome = "stays";
        }
        EXPECT_EQ(outcome, c.outcome);
    }
}

}  // namespace
