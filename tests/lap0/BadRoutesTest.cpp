// The first lap's eight bad routes, each played from the wrong answer of its
// choice to the hand-over of its ending, and on through the base's bad
// ending: the retry at the ending's checkpoint after a watched video, the
// restart of the lap without one, the way back to the gallery in a replay.
// Then single moments of the routes that a whole run does not pin down.
#include <filesystem>

#include "Animation/AnimationPlayer.h"
#include "Lap0TestSupport.h"

namespace lap0test {
namespace {

// One bad route: the choice it leaves from and the answer that leads into
// it, its head and the checkpoint rows the head and the other answer save,
// and its ending with the checkpoint its retry starts from.
struct Route {
    int ending;
    int choice;
    int answer;
    int head;
    int headRow;
    int otherRow;  // the row the other answer would save (-1: none)
    int retryRow;
    int retryStep;
    bool curtainOpaque;  // the curtain has closed by the hand-over
    bool roadLeft;       // the road animation is still there at the end
};

const Route kRoutes[] = {
    {0, 138, 0, 284, 9, 10, 8, 136, true, false},   {1, 166, 0, 306, 12, 13, 11, 164, true, false},
    {2, 186, 0, 334, 15, 16, 14, 180, true, false}, {3, 194, 1, 364, 19, 18, 17, 190, true, false},
    {4, 202, 1, 390, 22, 21, 20, 198, true, false}, {5, 214, 0, 424, 24, 25, 23, 210, true, false},
    {6, 242, 0, 438, 27, 28, 26, 230, true, true},  {7, 280, 1, 472, 31, 30, 29, 272, false, true},
};

// How the player leaves the bad ending.
enum class Exit { Video, NoVideo, Gallery };

class BadRoutesTest : public Lap0Test {
protected:
    void SetUp() override {
        Lap0Test::SetUp();
        services->reward->pollsBeforeClose = 3;
        services->reward->rewarded = true;
    }

    // The player gives the wrong answer at the choice of each route and
    // plays the route to its end: only the route's head saves (its own
    // checkpoint, not the other answer's), the route leaves its curtain on
    // screen, forbids fast-forward and hands its ending to the base, which
    // saves the ending and shows its title. Then the player leaves the
    // ending by `exit`.
    void playEveryRoute(Exit exit) {
        for (const Route& r : kRoutes) {
            SCOPED_TRACE(::testing::Message() << "ending " << r.ending);
            playOneRoute(r, exit);
            if (HasFatalFailure()) return;
        }
        // Every label had its text and every named closure was found.
        for (const std::string& line : driver.logTexts(LogKind::Engine)) {
            EXPECT_EQ(line.find("no text for label"), std::string::npos) << line;
            EXPECT_EQ(line.find("no closure"), std::string::npos) << line;
        }
    }

    void playOneRoute(const Route& r, Exit exit) {
        testsupport::freshProgress();
        record().howtoSeen = 1;
        std::filesystem::remove(savePath());
        CommonGlobal::getInstance().galleryReplay = exit == Exit::Gallery;
        services->reward->loaded = exit == Exit::Video;
        testsupport::SaveHistory saves(driver);
        EventScene* s = start(r.choice);
        ASSERT_TRUE(playRoute(s, r, saves));

        EXPECT_EQ(s->endingId, r.ending);
        EXPECT_FALSE(s->skipAllowed);
        Node* curtain = s->getChildByTag(25);
        ASSERT_NE(curtain, nullptr);
        EXPECT_EQ(driver.snapshot(curtain).kind, "LayerColor");
        EXPECT_EQ(driver.snapshot(curtain).color, Color3B::BLACK);
        if (r.curtainOpaque) EXPECT_EQ(curtain->getOpacity(), 255);
        EXPECT_EQ(s->getChildByTag(0) != nullptr, r.roadLeft);
        driver.step(2);
        ASSERT_NE(s->getChildByTag(26), nullptr);
        EXPECT_EQ(driver.snapshot(s->getChildByTag(26)).labelString, EndingData::getInstance().GetInfo(r.ending).title);

        if (exit == Exit::Gallery) {
            ASSERT_GE(driver.stepUntil([&] { return running() == "GalleryScene"; }, 1200), 0);
            DataPlayer file;
            EXPECT_FALSE(stored(file));
            leave();
            return;
        }
        saves.poll();
        ASSERT_EQ(saves.checkpoints(), (std::vector<int>{r.headRow, r.headRow}));
        EXPECT_EQ(saves.writes().back().endingReached[r.ending], 1);
        EXPECT_NE(saves.writes().back().checkpointReached[r.headRow], 0);
        EXPECT_EQ(saves.writes().back().checkpointReached[r.otherRow], 0);

        if (exit == Exit::Video) {
            ASSERT_TRUE(answerRetry(s, 0));
        } else {
            ASSERT_GE(testsupport::readUntil(driver, s, [&] { return s->baseStep >= 27; }, 3000), 0);
        }
        EventScene* next = restarted(saves);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->resumeStep, exit == Exit::Video ? r.retryStep : 2);
        // The restart is saved before the scene goes: the retry row, or no
        // checkpoint at all.
        ASSERT_GE(saves.writes().size(), 3u);
        EXPECT_EQ(saves.writes()[2].currentCheckpoint, exit == Exit::Video ? r.retryRow : -1);
        EXPECT_EQ(saves.writes()[2].currentLap, 0);
        EXPECT_EQ(services->reward->count("Display"), exit == Exit::Video ? 1 : 0);
        services->reward->calls.clear();
        leave();
    }

    bool handedOver(EventScene* s) const {
        // 11 to 38: the bad ending's part of the base (39 on: after a choice).
        return s->sceneStep == EventScene::kStepBaseControl && s->baseStep >= 11 && s->baseStep <= 38;
    }
    // Reads on from the choice of `r`, gives the wrong answer and reads the
    // route to its end, polling the save file every frame.
    bool playRoute(EventScene* s, const Route& r, testsupport::SaveHistory& saves) {
        return testsupport::runRoute(driver, s, {{r.choice + 2, r.answer}}, [&] {
                   saves.poll();
                   return handedOver(s);
               }) >= 0;
    }
    // Steps until the base waits for the answer to the retry question with
    // its buttons grown in (reading its texts on), then taps `answer` and yes.
    bool answerRetry(EventScene* s, int answer) {
        auto ready = [&](int baseStep, int tag) {
            Node* button = s->getChildByTag(tag);
            return s->baseStep == baseStep && button && button->isVisible() && button->getNumberOfRunningActions() == 0;
        };
        if (testsupport::readUntil(driver, s, [&] { return ready(30, 34 + answer); }, 3000) < 0) return false;
        tap(testsupport::centreOf(s->getChildByTag(34 + answer)));
        if (driver.stepUntil([&] { return ready(34, 44); }, 600) < 0) return false;
        tap(testsupport::centreOf(s->getChildByTag(44)));
        return true;
    }
    // Steps through the black joint scene into the new first event scene.
    EventScene* restarted(testsupport::SaveHistory& saves) {
        auto step = [&](const std::string& name) {
            return driver.stepUntil(
                [&] {
                    saves.poll();
                    return running() == name;
                },
                1200);
        };
        if (step("JointScene") < 0 || step("EventScene") < 0) return nullptr;
        return driver.findNode<EventScene>();
    }
};

// With a video watched to its end the lap starts again at the ending's
// retry checkpoint, saved as the current one.
TEST_F(BadRoutesTest, EveryRouteEndsAndAWatchedVideoRetriesAtItsCheckpoint) { playEveryRoute(Exit::Video); }

// Without a video the lap starts again at step 2 with no checkpoint.
TEST_F(BadRoutesTest, EveryRouteEndsAndWithoutAVideoTheLapStartsAgain) { playEveryRoute(Exit::NoVideo); }

// In a gallery replay the ending's title leads back to the gallery and
// nothing is ever saved.
TEST_F(BadRoutesTest, EveryRouteReplayedFromTheGalleryGoesBackAndSavesNothing) { playEveryRoute(Exit::Gallery); }

}  // namespace
}  // namespace lap0test
