// The end of a bad ending in the base step machine: the ending's title,
// the continue texts with or without the rewarded-video offer, the retry
// question, and each way out (retry at the ending's checkpoint after a
// video watched to the end, restart of the lap, back to the gallery in a
// replay) with what reaches the save file; the video failures and the
// mended missing cover and video that never closes.
#include "EventTestSupport.h"
#include "scene/Event/AdvertTimeout.h"
#include "scene/Event/lap0/EventScene.h"
#include "scene/Event/EventSceneShared.h"
#include "scene/front/HowtoScene.h"

namespace eventtest {
namespace {

const Vec2 kWatch(160, 240), kDontWatch(160, 140);
const std::string kNotLoaded =
    "動画再生エラー: 通信に失敗した為、動画を再生できませんでした。通信環境の良い場所での動画再生をお願い致します。";
const std::string kNotFinished = "動画再生エラー: 動画の再生が正常に完了しませんでした。時間を置いてから、お試し下さい。";
constexpr int kIdle = 10;  // the fixture's StepIdle

class BadEndingTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        // A video is there; it plays for three polls and rewards.
        reward = services->reward;
        reward->loaded = true;
        reward->pollsBeforeClose = 3;
        reward->rewarded = true;
    }

    // A bad route has played: its picture (17) and, unless `cover` is off,
    // its black cover (25) are on screen; it hands ending 0 to the base.
    FixtureScene* badRoute(bool cover = true) {
        FixtureScene* s = fixture(5);
        Sprite* picture = Sprite::createWithSpriteFrameName("question.png");
        s->addChild(picture, 17, 17);
        if (cover) s->addChild(LayerColor::create(Color4B(0, 0, 0, 255)), 25, 25);
        s->handOverBadEnding(0);
        driver->step();
        return s;
    }
    int waitForBase(FixtureScene* s, int value, int frames = 1200) {
        return driver->stepUntil([&] { return s->baseStep == value; }, frames);
    }
    std::vector<std::string> messages() const { return testsupport::messagesShown(*driver); }
    std::string running() const {
        Scene* scene = driver->runningScene();
        if (driver->isTransition() || !scene || scene->getChildren().empty()) return "";
        return engine::testing::kindOf(*scene->getChildren()[0]);
    }

    FakeReward* reward = nullptr;
};

// The player reaches a bad ending and takes each way on from it; the save
// file is read back after the scene has been left. Watching the video to
// the end retries at the ending's checkpoint (row 8, step 136) with the
// next interstitial skipped; every other way restarts the lap at step 2
// with no current checkpoint, through the how-to pages when they were
// never seen, else a black joint scene. In a replay the title leads back
// to the gallery and nothing is saved.
TEST_F(BadEndingTest, EachWayOutSavesAndRestarts) {
    struct Case {
        const char* what;
        bool replay;
        int howtoSeen;
        bool cover;
        bool offered;        // a video is loaded when the title has faded
        int choice;          // 0 watch, 1 do not
        bool noFirst;        // says no at the first confirmation
        bool loadedAtWatch;
        int closePolls;      // -1: the video never reports closing
        bool rewarded;
        const char* next;
        int startStep;
        int savedCheckpoint;
        int adCountAfter;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases{
        {"watched to the end", false, 1, true, true, 0, true, true, 3, true, "EventScene", 136, 8, -1, {}},
        {"declined, no cover left", false, 1, false, true, 1, false, true, 3, true, "EventScene", 2, -1, 3, {}},
        {"nothing to offer, pages unseen", false, 0, true, false, 0, false, false, 3, false, "EventScene", 2, -1, 3, {}},
        {"video gone when chosen", false, 1, true, true, 0, false, false, 3, true, "EventScene", 2, -1, 3, {kNotLoaded}},
        {"closed before its end", false, 1, true, true, 0, false, true, 3, false, "EventScene", 2, -1, 3, {kNotFinished}},
        {"never reports closing", false, 1, true, true, 0, false, true, -1, false, "EventScene", 2, -1, 3, {kNotFinished}},
        {"gallery replay", true, 1, true, true, 0, false, true, 3, true, "GalleryScene", 0, 0, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::freshProgress();
        record().currentCheckpoint = 7;
        record().checkpointReached[7] = 1;
        record().howtoSeen = c.howtoSeen;
        removeSave();
        CommonGlobal::getInstance().sceneAdCount = 3;
        CommonGlobal::getInstance().galleryReplay = c.replay;
        reward->loaded = c.offered;
        reward->pollsBeforeClose = c.closePolls;
        reward->rewarded = c.rewarded;
        const size_t messagesBefore = messages().size();

        FixtureScene* s = badRoute(c.cover);
        ASSERT_NE(s->getChildByTag(26), nullptr);
        EXPECT_EQ(driver->snapshot(s->getChildByTag(26)).labelString, "Bad End / No.1 消えたＡ子");
        DataPlayer file;
        if (c.replay) {
            ASSERT_GE(driver->stepUntil([&] { return s->sceneStep == kIdle; }, 600), 0);
            EXPECT_EQ(s->getChildByTag(27), nullptr);
            ASSERT_GE(driver->stepUntil([&] { return running() == c.next; }, 200), 0);
            EXPECT_FALSE(stored(file));
            leave();
            continue;
        }
        ASSERT_TRUE(stored(file));
        EXPECT_EQ(file.endingReached[0], 1);
        EXPECT_EQ(file.checkpointCleared[7], 1);

        // The continue texts play to their end; a tap before does nothing.
        ASSERT_GE(waitForBase(s, c.offered ? 18 : 20), 0);
        tap(Vec2(160, 300));
        EXPECT_NE(s->getChildByTag(27), nullptr);
        ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 2000), 0);
        EXPECT_EQ(s->getChildByTag(28) != nullptr, !c.offered);
        // The texts as the player reads them, whole once they have appeared.
        const std::string lines = "きっと、私は選択を間違えたのだ。\nこんな結末が私の人生なのだろうか？　\nそんなの、嫌だ。このまま終わりたくない。";
        EXPECT_EQ(driver->snapshot(s->getChildByTag(27)).labelString,
                  c.offered ? lines + "\n動画を見れば、選択をやり直せるようだ。\nさて、どうしようか？" : lines);
        if (!c.offered) {
            EXPECT_EQ(driver->snapshot(s->getChildByTag(28)).labelString, "「うふふ　諦めないで」");
            EXPECT_EQ(driver->snapshot(s->getChildByTag(29)).labelString, "どこからか、Ａ子の声が聞こえた・・・");
        }
        EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_continue.mp3");
        EXPECT_TRUE(driver->audio().musicLoop);
        tap(Vec2(160, 300));
        EXPECT_EQ(s->getChildByTag(27), nullptr);

        if (c.offered) {
            ASSERT_GE(waitForBase(s, 30), 0);
            EXPECT_EQ(s->getChildByTag(17), nullptr);
            ASSERT_NE(s->getChildByTag(32), nullptr);
            EXPECT_EQ(driver->snapshot(s->getChildByTag(34)->getChildByTag(0)).labelString, "動画を見る");
            EXPECT_EQ(driver->snapshot(s->getChildByTag(35)->getChildByTag(0)).labelString, "動画を見ない");
            if (c.noFirst) {
                tap(kWatch);
                ASSERT_GE(waitForBase(s, 34), 0);
                tap(kNo);
                ASSERT_GE(waitForBase(s, 30), 0);  // asked anew
                EXPECT_EQ(s->getChildByTag(34)->getOpacity(), 255);
                EXPECT_EQ(s->getChildByTag(35)->getOpacity(), 255);
            }
            reward->loaded = c.loadedAtWatch;
            tap(c.choice == 0 ? kWatch : kDontWatch);
            ASSERT_GE(waitForBase(s, 34), 0);
            tap(kYes);
            if (c.closePolls < 0) {
                ASSERT_GE(waitForBase(s, 24), 0);
                driver->stepSeconds(kAdvertCloseTimeout - 1.0, 0.5f);
                EXPECT_EQ(s->baseStep, 24);
            }
        }

        // On to the new scene, turning the how-to pages if they come.
        bool sawPages = false;
        const int frames = driver->stepUntil(
            [&] {
                if (running() == "HowtoScene") {
                    sawPages = true;
                    if (driver->frame() % 10 == 0) driver->tap(160, 240);
                }
                return running() == c.next;
            },
            1200);
        ASSERT_GE(frames, 0);
        EXPECT_EQ(sawPages, c.howtoSeen == 0);
        EXPECT_EQ(driver->findNode<EventScene>()->resumeStep, c.startStep);
        ASSERT_TRUE(stored(file));
        // A restart at the lap's start leaves no checkpoint; the lap's first
        // step then saves its own (row 2) while the fade runs.
        EXPECT_EQ(file.currentCheckpoint, c.startStep == 2 && c.savedCheckpoint == -1 ? 2 : c.savedCheckpoint);
        EXPECT_EQ(file.currentLap, 0);
        EXPECT_EQ(file.howtoSeen, 1);
        EXPECT_EQ(CommonGlobal::getInstance().sceneAdCount, c.adCountAfter);
        const std::vector<std::string> shown = messages();
        EXPECT_EQ(std::vector<std::string>(shown.begin() + static_cast<long>(messagesBefore), shown.end()), c.messages);
        EXPECT_EQ(reward->count("Display"), c.offered && c.loadedAtWatch && c.choice == 0 ? 1 : 0);
        for (const AudioCall& call : driver->audioCalls())
            if (call.name() == "music stop") {
                EXPECT_FALSE(call.release);
            }
        EXPECT_EQ(eventscene::liveScenes(), 1);
        reward->calls.clear();
        leave();
    }
    EXPECT_TRUE(driver->logTexts(LogKind::Assert).empty());
}

// The player watches the video to its end: the confirmation sound starts
// after the retry has halted the scene's sounds, and is still playing while
// the scene fades out.
TEST_F(BadEndingTest, TheRetrysConfirmationSoundIsHeard) {
    record().currentCheckpoint = 7;
    record().checkpointReached[7] = 1;
    FixtureScene* s = badRoute();
    ASSERT_GE(waitForBase(s, 18), 0);
    ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 2000), 0);
    tap(Vec2(160, 300));
    ASSERT_GE(waitForBase(s, 30), 0);
    tap(kWatch);
    ASSERT_GE(waitForBase(s, 34), 0);
    tap(kYes);
    ASSERT_GE(waitForBase(s, 26), 0);
    driver->step(10);
    std::vector<std::string> playing;
    for (const engine::EffectInstance& e : driver->audio().effects) playing.push_back(e.file);
    EXPECT_EQ(playing, std::vector<std::string>{"Sound/text_send.mp3"});
    std::vector<std::string> calls;
    for (const AudioCall& call : driver->audioCalls())
        if (call.name() == "effect stopAll" || call.file == "Sound/text_send.mp3") calls.push_back(call.name());
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()), (std::vector<std::string>{"effect stopAll", "effect play"}));
}

// The title stands 4 s after its first half second; a tap in that half
// second changes nothing, a later one fades it out at the next frame.
TEST_F(BadEndingTest, TheTitleWaitsOrIsTappedAway) {
    FixtureScene* s = badRoute();
    tap(Vec2(160, 240));
    EXPECT_EQ(s->baseStep, 12);
    ASSERT_GE(waitForBase(s, 14), 0);
    EXPECT_EQ(waitForBase(s, 16), 241);  // more than 4 s, one frame a 1/60 s
    leave();

    s = badRoute();
    ASSERT_GE(waitForBase(s, 14), 0);
    driver->step(60);
    tap(Vec2(160, 240));
    EXPECT_EQ(s->baseStep, 15);
    driver->step();
    EXPECT_EQ(s->baseStep, 16);
}

}  // namespace
}  // namespace eventtest
