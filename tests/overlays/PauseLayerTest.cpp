#include "OverlayFixture.h"

#include "CommonGlobal.h"
#include "scene/Event/AdvertTimeout.h"
#include "scene/Event/Layer/CheckPointLayer.h"
#include "scene/Event/Layer/PauseLayer.h"
#include "scene/Title/TitleScene.h"

namespace {

// Design positions of the menu's buttons (dialog buttons: their middles).
const engine::Vec2 kPauseClose(160, 114), kToTitle(160, 39), kVideo(160, 179);
const engine::Vec2 kBgmUp(238, 252), kBgmDown(142, 252), kSeUp(238, 302), kSeDown(142, 302);
const engine::Vec2 kLeftButton(80, 170), kRightButton(240, 170);
const engine::Vec2 kWatch(80, 130), kDontWatch(240, 130);
const engine::Vec2 kListClose(160, 57);

const std::string kNotLoaded =
    "動画再生エラー: 通信に失敗した為、動画を再生できませんでした。通信環境の良い場所での動画再生をお願い致します。";
const std::string kNotFinished = "動画再生エラー: 動画の再生が正常に完了しませんでした。時間を置いてから、お試し下さい。";

class PauseMenu : public OverlayTest {
protected:
    // Opens the menu as the event scenes do and waits until it takes touches.
    PauseLayer* openMenu() {
        int lapFilter = -1;
        menu = open(PauseLayer::create(&lapFilter), true);
        waitForMenu();
        return menu;
    }
    void waitForMenu() {
        EXPECT_GE(driver.stepUntil([&] { return menu->touchEnabled && menu->getPauseStep() == PauseLayer::StepMenu; }, kFrames), 0);
    }
    std::string label(int tag) const { return textOf(menu->getChildByTag(tag)); }
    // Waits until a dialog's right-hand button has grown in.
    void waitForDialog(int step) {
        ASSERT_GE(driver.stepUntil([&] { return menu->getPauseStep() == step && menu->touchEnabled; }, kFrames), 0);
    }

    PauseLayer* menu = nullptr;
};

// Each stored volume opens as its level and goes back into the record as
// the very same float when the player closes the menu (0.7 is level 7, not 6).
TEST_F(PauseMenu, EveryLevelSurvivesOpeningAndSaving) {
    for (int level = 0; level <= 10; ++level) {
        SCOPED_TRACE(level);
        settings().bgmVolume = static_cast<float>(level) / 10.0f;
        settings().seVolume = static_cast<float>(10 - level) / 10.0f;
        openMenu();
        EXPECT_EQ(label(PauseLayer::TagBgmLevel), std::to_string(level));
        EXPECT_EQ(label(PauseLayer::TagSeLevel), std::to_string(10 - level));
        tap(kPauseClose);
        EXPECT_EQ(endRuns, level + 1);
        DataSystem saved;
        ASSERT_TRUE(savedSettings(saved));
        EXPECT_EQ(saved.bgmVolume, static_cast<float>(level) / 10.0f);
        EXPECT_EQ(saved.seVolume, static_cast<float>(10 - level) / 10.0f);
        ASSERT_GE(driver.stepUntil([&] { return !host->getChildByTag(53); }, kFrames), 0);
    }
}

// The player taps while the menu slides in (nothing), turns the music down
// three steps and the effects up two (heard at once, past the ends nothing
// changes), and closes: only then does the settings file change, and a
// second tap on close does nothing.
TEST_F(PauseMenu, VolumeButtonsActAtOnceAndAreSavedOnClose) {
    settings().bgmVolume = 1.0f;
    settings().seVolume = 0.0f;
    int lapFilter = -1;
    menu = open(PauseLayer::create(&lapFilter), true);
    driver.step(2);
    tap(kPauseClose);
    EXPECT_EQ(endRuns, 0);
    waitForMenu();

    for (const engine::Vec2& p : {kBgmUp, kSeDown, kBgmDown, kBgmDown, kBgmDown, kSeUp, kSeUp}) tap(p);
    EXPECT_EQ(menu->getBgmLevel(), 7);
    EXPECT_EQ(menu->getSeLevel(), 2);
    EXPECT_EQ(label(PauseLayer::TagBgmLevel), "7");
    EXPECT_EQ(label(PauseLayer::TagSeLevel), "2");
    EXPECT_EQ(driver.audio().musicVolume, 0.7f);
    EXPECT_EQ(driver.audio().effectsVolume, 0.2f);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>(7, "Sound/decide.mp3"));
    DataSystem saved;
    EXPECT_FALSE(savedSettings(saved));

    tap(kPauseClose);
    tap(kPauseClose);
    EXPECT_EQ(endRuns, 1);
    EXPECT_EQ(menu->getPauseStep(), PauseLayer::StepLeaving);
    ASSERT_TRUE(savedSettings(saved));
    EXPECT_EQ(saved.bgmVolume, 0.7f);
    EXPECT_EQ(saved.seVolume, 0.2f);
    EXPECT_EQ(effectsPlayed().size(), 8u);
}

// The player asks for the title, says no (taps before the buttons have grown
// in do nothing), asks again and says yes: the volumes are saved, the sound
// ends and the title comes in; progress is not saved and the scene is not
// resumed.
TEST_F(PauseMenu, QuitToTheTitleAfterConfirming) {
    engine::AudioEngine::getInstance()->playBackgroundMusic("Sound/bgm_story.mp3", true);
    openMenu();
    tap(kBgmDown);
    tap(kToTitle);
    ASSERT_GE(driver.stepUntil([&] { return menu->getChildByTag(PauseLayer::TagQuitNo) != nullptr; }, kFrames), 0);
    EXPECT_EQ(textOf(menu->getChildByTag(PauseLayer::TagQuitQuestion)), "本当にゲームを終了しますか？");
    EXPECT_EQ(textOf(menu->getChildByTag(PauseLayer::TagQuitWarning)), "チェックポイント後の進行は破棄されます。");
    tap(kRightButton);
    driver.step(12);
    tap(kLeftButton);
    EXPECT_EQ(menu->getPauseStep(), PauseLayer::StepQuit);
    EXPECT_FALSE(driver.isTransition());
    waitForDialog(PauseLayer::StepQuit);
    tap(kRightButton);
    ASSERT_GE(driver.stepUntil([&] { return menu->getPauseStep() == PauseLayer::StepMenu; }, kFrames), 0);
    for (int tag = PauseLayer::TagQuitBackdrop; tag <= PauseLayer::TagQuitNo; ++tag) EXPECT_EQ(menu->getChildByTag(tag), nullptr);
    DataSystem saved;
    EXPECT_FALSE(savedSettings(saved));

    tap(kToTitle);
    waitForDialog(PauseLayer::StepQuit);
    const size_t mark = driver.audioCalls().size();
    tap(kLeftButton);
    EXPECT_EQ(menu->getPauseStep(), PauseLayer::StepLeaving);
    ASSERT_TRUE(savedSettings(saved));
    EXPECT_EQ(saved.bgmVolume, 0.9f);
    const std::vector<std::string> halt = {"music stop Sound/bgm_story.mp3", "effect stopAll ",
                                           "effect play Sound/select_decide_yes_1.mp3"};
    const std::vector<std::string> after = audioCallsFrom(mark);
    ASSERT_GE(after.size(), halt.size());
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 3), halt);
    ASSERT_GE(driver.stepUntil([&] { return !driver.isTransition() && driver.findNode<TitleScene>(); }, kFrames), 0);
    EXPECT_EQ(endRuns, 0);
    DataPlayer progressSaved;
    EXPECT_FALSE(savedProgress(progressSaved));
}

// Every road through the video button: without the how-to pages seen or
// with no video at opening the button does nothing; declining the offer,
// a video gone when "watch" has faded and one closed before its end come
// back to the menu (with a message for the failures); a video watched to
// the end opens the checkpoint list, whose close button leads back.
TEST_F(PauseMenu, VideoButtonRoads) {
    enum Road { Ignored, Declined, Watched };
    struct Case {
        const char* name;
        int howtoSeen;
        bool loadedAtOpening;
        bool loadedAtWatch;
        int pollsBeforeClose;
        bool rewarded;
        Road road;
        std::string message;  // empty: none
        bool listOpens;
    };
    const Case cases[] = {
        {"how-to pages not seen", 0, true, true, 0, true, Ignored, "", false},
        {"no video at opening", 1, false, false, 0, true, Ignored, "", false},
        {"offer declined", 1, true, true, 0, true, Declined, "", false},
        {"video gone by the time it starts", 1, true, false, 0, true, Watched, kNotLoaded, false},
        {"video closed before its end", 1, true, true, 5, false, Watched, kNotFinished, false},
        {"video watched to the end", 1, true, true, 5, true, Watched, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::trace::clear();
        progress().howtoSeen = c.howtoSeen;
        reward->loaded = c.loadedAtOpening;
        reward->pollsBeforeClose = c.pollsBeforeClose;
        reward->rewarded = c.rewarded;
        reward->calls.clear();
        CommonGlobal::getInstance().sceneAdCount = 3;
        openMenu();
        engine::Node* button = menu->getChildByTag(PauseLayer::TagVideo);
        EXPECT_EQ(frameOf(button), c.howtoSeen ? "btn_reward_ad.png" : "btn_reward_ad_off.png");
        const bool darkened = c.howtoSeen && !c.loadedAtOpening;
        EXPECT_EQ(button->getColor() == engine::Color3B(20, 20, 20), darkened);
        EXPECT_EQ(frameOf(menu->getChildByTag(PauseLayer::TagVideoOff)), darkened ? "reward_ad_off_man.png" : "(missing)");
        reward->loaded = c.loadedAtWatch;

        tap(kVideo);
        if (c.road == Ignored) {
            driver.step(30);
            EXPECT_EQ(menu->getPauseStep(), PauseLayer::StepMenu);
        } else {
            waitForDialog(PauseLayer::StepOffer);
            EXPECT_EQ(textOf(menu->getChildByTag(PauseLayer::TagOfferTitle)), "同好会のサポート");
            tap(c.road == Declined ? kDontWatch : kWatch);
            if (c.road == Watched) {
                // Taps during the 2 s fade are not taken.
                tap(kDontWatch);
                EXPECT_EQ(menu->getPauseStep(), PauseLayer::StepWatchFade);
                ASSERT_GE(driver.stepUntil([&] { return menu->getPauseStep() != PauseLayer::StepWatchFade; }, kFrames), 0);
                EXPECT_FALSE(shown(menu->getChildByTag(PauseLayer::TagVideo)));
            }
            ASSERT_GE(driver.stepUntil([&] {
                const int s = menu->getPauseStep();
                return s == PauseLayer::StepMenu || s == PauseLayer::StepCheckPoints;
            }, kFrames), 0);
        }
        EXPECT_EQ(reward->count("Display"), c.road == Watched && c.loadedAtWatch ? 1 : 0);
        EXPECT_EQ(messages(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        CheckPointLayer* list = dynamic_cast<CheckPointLayer*>(menu->getChildByTag(PauseLayer::TagCheckPoints));
        EXPECT_EQ(list != nullptr, c.listOpens);
        EXPECT_EQ(reward->count("Load"), c.listOpens ? 1 : 0);
        EXPECT_EQ(CommonGlobal::getInstance().sceneAdCount, c.listOpens ? -1 : 3);
        if (!c.message.empty()) {
            // The hidden button still takes touches: the offer comes again.
            tap(kVideo);
            waitForDialog(PauseLayer::StepOffer);
            tap(kDontWatch);
            ASSERT_GE(driver.stepUntil([&] { return menu->getPauseStep() == PauseLayer::StepMenu; }, kFrames), 0);
        }
        if (list) {
            EXPECT_GE(driver.stepUntil([&] { return list->touchEnabled; }, kFrames), 0);
            tap(kListClose);
            ASSERT_GE(driver.stepUntil([&] { return menu->getPauseStep() == PauseLayer::StepMenu; }, kFrames), 0);
            EXPECT_EQ(menu->getChildByTag(PauseLayer::TagCheckPoints), nullptr);
            EXPECT_EQ(menu->getChildByTag(PauseLayer::TagOfferBackdrop), nullptr);
        }
        tap(kPauseClose);
        ASSERT_GE(driver.stepUntil([&] { return !host->getChildByTag(53); }, kFrames), 0);
    }
}

// A video that never reports closing does not hold the menu: it is still
// waited for just before the timeout and treated as closed (here without a
// reward) once it has passed.
TEST_F(PauseMenu, VideoThatNeverClosesTimesOut) {
    progress().howtoSeen = 1;
    reward->pollsBeforeClose = -1;
    reward->rewarded = false;
    openMenu();
    tap(kVideo);
    waitForDialog(PauseLayer::StepOffer);
    tap(kWatch);
    ASSERT_GE(driver.stepUntil([&] { return menu->getPauseStep() == PauseLayer::StepVideo; }, kFrames), 0);
    driver.stepSeconds(kAdvertCloseTimeout - 1.0, 0.5f);
    EXPECT_EQ(menu->getPauseStep(), PauseLayer::StepVideo);
    EXPECT_TRUE(messages().empty());
    ASSERT_GE(driver.stepUntil([&] { return menu->getPauseStep() == PauseLayer::StepMenu; }, 10, 0.5f), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{kNotFinished});
}

// After a rewarded video the player has changed the volumes and leaves by a
// checkpoint: the volumes are in the settings file although the menu's
// close and quit buttons were never used.
TEST_F(PauseMenu, VolumesAreKeptWhenLeavingThroughTheCheckpointList) {
    progress().howtoSeen = 1;
    progress().checkpointReached[3] = 1;
    openMenu();
    tap(kSeDown);
    tap(kBgmDown);
    tap(kBgmDown);
    tap(kVideo);
    waitForDialog(PauseLayer::StepOffer);
    tap(kWatch);
    ASSERT_GE(driver.stepUntil([&] { return menu->getPauseStep() == PauseLayer::StepCheckPoints; }, kFrames), 0);
    auto* list = dynamic_cast<CheckPointLayer*>(menu->getChildByTag(PauseLayer::TagCheckPoints));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(driver.stepUntil([&] { return list->touchEnabled; }, kFrames), 0);
    tapAt(160, 292);
    DataPlayer savedRecord;
    ASSERT_GE(driver.stepUntil([&] { return savedProgress(savedRecord); }, kFrames), 0);
    EXPECT_EQ(savedRecord.currentCheckpoint, 3);
    DataSystem saved;
    ASSERT_TRUE(savedSettings(saved));
    EXPECT_EQ(saved.bgmVolume, 0.8f);
    EXPECT_EQ(saved.seVolume, 0.9f);
    EXPECT_EQ(endRuns, 0);
}

// Children the menu acts on that have gone missing are skipped: the menu
// still opens, changes levels, plays the video and saves.
TEST_F(PauseMenu, MissingChildrenAreSkipped) {
    progress().howtoSeen = 1;
    reward->rewarded = false;
    int lapFilter = -1;
    menu = open(PauseLayer::create(&lapFilter), true);
    for (int tag : {PauseLayer::TagBackdrop, PauseLayer::TagBgmLevel, PauseLayer::TagSeLevel}) menu->removeChildByTag(tag);
    waitForMenu();
    tap(kBgmDown);
    tap(kSeDown);
    tap(kVideo);
    waitForDialog(PauseLayer::StepOffer);
    for (int tag : {PauseLayer::TagOfferSkip, PauseLayer::TagOfferPicture, PauseLayer::TagOfferText}) menu->removeChildByTag(tag);
    tap(kWatch);
    menu->removeChildByTag(PauseLayer::TagVideo);
    ASSERT_GE(driver.stepUntil([&] { return menu->getPauseStep() == PauseLayer::StepMenu; }, kFrames), 0);
    tap(kPauseClose);
    EXPECT_EQ(endRuns, 1);
    DataSystem saved;
    ASSERT_TRUE(savedSettings(saved));
    EXPECT_EQ(saved.bgmVolume, 0.9f);
    EXPECT_EQ(saved.seVolume, 0.9f);
}

}  // namespace
