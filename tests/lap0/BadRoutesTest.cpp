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
        playRoutes(kRoutes, [&](const Route& r) { playOneRoute(r, exit); });
    }

    void playOneRoute(const Route& r, Exit exit) {
        freshRouteRun(exit == Exit::Gallery, exit == Exit::Video);
        testsupport::SaveHistory saves(*driver);
        EventScene* s = start(r.choice);
        ASSERT_TRUE(playRoute(s, r, saves));

        EXPECT_EQ(s->endingId, r.ending);
        EXPECT_FALSE(s->skipAllowed);
        Node* curtain = s->getChildByTag(25);
        ASSERT_NE(curtain, nullptr);
        EXPECT_EQ(driver->snapshot(curtain).kind, "LayerColor");
        EXPECT_EQ(driver->snapshot(curtain).color, Color3B::BLACK);
        if (r.curtainOpaque) {
            EXPECT_EQ(curtain->getOpacity(), 255);
        }
        EXPECT_EQ(s->getChildByTag(0) != nullptr, r.roadLeft);
        driver->step(2);
        ASSERT_NE(s->getChildByTag(26), nullptr);
        EXPECT_EQ(driver->snapshot(s->getChildByTag(26)).labelString, EndingData::getInstance().GetInfo(r.ending).title);

        if (exit == Exit::Gallery) {
            ASSERT_GE(driver->stepUntil([&] { return running() == "GalleryScene"; }, 1200), 0);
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
            ASSERT_GE(testsupport::readUntil(
                          *driver, s, [&] { return s->baseStep >= 27; }, 3000),
                      0);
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

    // Reads on from the choice of `r`, gives the wrong answer and reads the
    // route to its end, polling the save file every frame.
    bool playRoute(EventScene* s, const Route& r, testsupport::SaveHistory& saves) {
        return testsupport::runRoute(*driver, s, {{r.choice + 2, r.answer}}, [&] {
                   saves.poll();
                   return handedOver(s);
               }) >= 0;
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

int childrenTagged(Node* parent, int tag) {
    int n = 0;
    for (Node* child : parent->getChildren())
        if (child->getTag() == tag) ++n;
    return n;
}

long timesCalled(const engine::testing::TestDriver& driver, const std::string& name) {
    const std::vector<std::string> calls = driver.callNames();
    return std::count(calls.begin(), calls.end(), name);
}

// Route 6 hands over at a fixed time after its last closure began, while
// its curtain waits for the last label to end. When that label is late (the
// pause menu held it here), the hand-over lays an opaque black curtain
// itself, so the ending's title stands on black; the label's curtain then
// adds no second one.
TEST_F(BadRoutesTest, RouteSixCoversTheScreenAtTheHandOverWhenItsLastLabelIsLate) {
    EventScene* s = start(468);
    ASSERT_GE(driver->stepUntil([&] { return called("468 chain 21"); }, 1200), 0);
    Node* last = s->getChildByTag(21);
    ASSERT_NE(last, nullptr);
    last->pause();
    ASSERT_GE(driver->stepUntil([&] { return handedOver(s); }, 3000), 0);
    ASSERT_EQ(childrenTagged(s, 25), 1);
    EXPECT_EQ(s->getChildByTag(25)->getOpacity(), 255);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(25)).color, Color3B::BLACK);
    EXPECT_FALSE(called("468 curtain"));
    last->resume();
    ASSERT_GE(driver->stepUntil([&] { return called("468 curtain"); }, 3000), 0);
    driver->step(120);
    EXPECT_EQ(childrenTagged(s, 25), 1);
    EXPECT_EQ(s->getChildByTag(25)->getOpacity(), 255);
}

// At step 380 the new picture joins the old one under the same tag and the
// removal takes the older of the two, with both drifting ghosts: exactly
// the new picture stays, and the red of step 384 falls on it.
TEST_F(BadRoutesTest, TheCrashPictureOfRouteThreeOutlivesTheRemovalOfItsTag) {
    EventScene* s = start(380);
    kit::loadChapterSheet("bad/bad4");
    kit::addPicture(s, "bad_4_0.png", Vec2(160, 280), 1.8f, 17);
    kit::addPicture(s, "bad_4_0.png", Vec2(-140, 580), 1.8f, 18);
    kit::addPicture(s, "bad_4_0.png", Vec2(460, 580), 1.8f, 19);
    driver->step(2);
    EXPECT_EQ(s->sceneStep, 381);
    ASSERT_EQ(childrenTagged(s, 17), 1);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(17)).spriteFrameName, "bad_4_1.png");
    EXPECT_EQ(s->getChildByTag(18), nullptr);
    EXPECT_EQ(s->getChildByTag(19), nullptr);
    ASSERT_GE(testsupport::readUntil(
                  *driver, s, [&] { return s->sceneStep == 385; }, 2000),
              0);
    driver->step(10);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(17)).color, Color3B::RED);
}

// At step 474 the friend's scream is shown long before the shake ends, but
// the text-end mark comes from the shake: a tap before its 2 s does
// nothing. The scream makes no letter sound. The tap after it takes the
// picture, the dark layer and the scream away.
TEST_F(BadRoutesTest, RouteSevensScreamWaitsForTheShake) {
    EventScene* s = start(474);
    testsupport::AudioWindow audio(*driver);
    driver->step(2);
    ASSERT_EQ(s->sceneStep, 475);
    driver->step(90);
    tap(Vec2(160, 300));
    EXPECT_EQ(s->sceneStep, 475);
    const int frames = driver->stepUntil([&] { return s->IsTextend(); }, 200);
    EXPECT_EQ(frames, 120 - 91);  // 38 moves of 0.05 s and 0.1 s back
    EXPECT_EQ(audio.count("effect play", "Sound/text_boy.wav"), 0);
    EXPECT_EQ(driver->audio().musicFile, "Sound/voice/a_cry_1.mp3");
    tap(Vec2(160, 300));
    for (int tag : {10, 11, 17}) EXPECT_EQ(s->getChildByTag(tag), nullptr) << tag;
    EXPECT_EQ(stepUntilStep(s, 477, 60), 24);  // 476 runs in the frame its wait ends
}

// Route 0's glances slide the road away and back; the face is revealed
// 2.5 s into step 292, or at once while fast-forward is on, on the picture
// the route made at 286.
TEST_F(BadRoutesTest, RouteZerosGlancesAndTheFaceReveal) {
    for (const bool skipping : {false, true}) {
        SCOPED_TRACE(skipping);
        EventScene* s = start(286);
        kit::loadChapterSheet("bad/bad1");  // as the route's head left it
        ASSERT_GE(testsupport::readUntil(
                      *driver, s, [&] { return s->sceneStep == 291; }, 2000),
                  0);
        s->skipState = skipping ? 1 : 0;
        ASSERT_GE(stepUntilStep(s, 293, 300), 0);
        EXPECT_EQ(s->getChildByTag(0)->getPosition(), Vec2(160, 240));
        const long before = timesCalled(*driver, "292 face reveal");
        const int frames = driver->stepUntil([&] { return timesCalled(*driver, "292 face reveal") > before; }, 300);
        EXPECT_EQ(frames, skipping ? 1 : 150);  // a call runs at the earliest in the next frame
        driver->step(20);
        Node* face = s->getChildByTag(17);
        EXPECT_EQ(driver->snapshot(face).spriteFrameName, "man_b_6.png");
        EXPECT_TRUE(face->isVisible());
        EXPECT_FLOAT_EQ(face->getScale(), 1.5f);
        EXPECT_EQ(s->getChildByTag(10)->getOpacity(), 255);
        EXPECT_FALSE(driver->isMusicPlaying());
        leave();
    }
}

// Route 2's braking slows the car in four steps after the friend's line and
// halts the road animation 6.8 s after it, with the engine sound ended.
TEST_F(BadRoutesTest, RouteTwoBrakesToAHalt) {
    EventScene* s = start(336);
    kit::playSound("Sound/effect/car.mp3", kit::Sound::MusicLoop);  // as the route's head left it
    ASSERT_GE(driver->stepUntil([&] { return called("336 braking"); }, 1200), 0);
    auto* road = s->getChildByTag<ss::Player>(0);
    ASSERT_NE(road, nullptr);
    EXPECT_FLOAT_EQ(road->getStep(), 1.0f);
    driver->step(1);
    EXPECT_FLOAT_EQ(road->getStep(), 0.9f);
    EXPECT_TRUE(driver->isMusicPlaying());
    driver->step(408);  // 6.8 s
    EXPECT_FLOAT_EQ(road->getStep(), 0.1f);
    EXPECT_TRUE(road->isPausing());
    EXPECT_FALSE(driver->isMusicPlaying());
}

// The player resumes at each route's checkpoint: the head's first text
// waits the 0.9 s first-text delay, the route's music (if any) loops, and
// the scene is set for the route: the car halted at 390; at 424 the road
// gone behind an opaque black layer, with the trunk picture from the sheet
// the route loads itself on such a start.
TEST_F(BadRoutesTest, EveryHeadStartedAtItsCheckpointWaitsItsFirstTextAndSetsTheSceneUp) {
    struct Head {
        int step;
        int label;
        const char* music;  // null: none
    };
    const Head heads[] = {{284, 5, "Sound/effect/car.mp3"},
                          {306, 5, "Sound/effect/car.mp3"},
                          {334, 5, "Sound/effect/car.mp3"},
                          {364, 5, "Sound/effect/car.mp3"},
                          {390, 11, nullptr},
                          {424, 11, nullptr},
                          {438, 5, "Sound/effect/car.mp3"},
                          {472, 5, "Sound/effect/car_q.mp3"}};
    for (const Head& h : heads) {
        SCOPED_TRACE(h.step);
        testsupport::freshProgress();
        kit::endMusic();  // the last start's music
        EventScene* s = start(h.step);
        driver->step(2);
        ASSERT_EQ(s->sceneStep, h.step + 1);
        auto* label = s->getChildByTag<RPGLabel>(h.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getPosition(), Vec2(8, 118));
        // 0.9 s, then the first letter's own interval of 0.12 s.
        const int shown = driver->stepUntil([&] { return label->getLetter(0)->getOpacity() == 255; }, 200);
        EXPECT_GE(shown, 54);
        EXPECT_LE(shown, 62);
        EXPECT_EQ(s->firstTextDelay, 0.0f);
        EXPECT_EQ(driver->isMusicPlaying(), h.music != nullptr);
        if (h.music) {
            EXPECT_EQ(driver->audio().musicFile, h.music);
            EXPECT_TRUE(driver->audio().musicLoop);
        }
        auto* road = s->getChildByTag<ss::Player>(0);
        if (h.step == 424) {
            EXPECT_EQ(road, nullptr);
            ASSERT_NE(s->getChildByTag(10), nullptr);
            EXPECT_EQ(s->getChildByTag(10)->getOpacity(), 255);
            EXPECT_EQ(driver->snapshot(s->getChildByTag(17)).spriteFrameName, "bad_3_1.png");
        } else {
            ASSERT_NE(road, nullptr);
            EXPECT_EQ(road->isPausing(), h.step == 390);
        }
        leave();
    }
}

// At step 330 nothing waits for a tap: 2.2 s after the step the shake has
// ended where it began, the closure after it takes the endless scream away
// whether or not it has been revealed, and step 332 follows with its own
// first line.
TEST_F(BadRoutesTest, RouteOnesLastScreamEndsWithItsShake) {
    EventScene* s = start(330);
    kit::loadChapterSheet("bad/bad1");  // as the route left it: its sheet and picture
    kit::addPicture(s, "man_b_4.png", Vec2(160, 280), 2.0f, 17);
    const Vec2 at = s->getPosition();
    testsupport::AudioWindow audio(*driver);
    driver->step(2);
    ASSERT_EQ(s->sceneStep, 331);
    driver->step(60);
    tap(Vec2(160, 300));
    EXPECT_EQ(s->sceneStep, 331);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(17)).spriteFrameName, "man_b_7.png");
    EXPECT_EQ(driver->audio().musicFile, "Sound/voice/a_cry_1.mp3");
    EXPECT_EQ(audio.count("effect play", "Sound/text_boy.wav"), 0);
    const int frames = stepUntilStep(s, 333, 200);
    EXPECT_EQ(frames, 132 - 61);  // 38 moves of 0.05 s, 0.1 s back, 0.2 s
    EXPECT_EQ(s->getPosition(), at);
    ASSERT_EQ(childrenTagged(s, 11), 1);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(11)).labelString, "……えっ？");
    EXPECT_EQ(driver->snapshot(s->getChildByTag(17)).spriteFrameName, "man_b_9.png");
}

}  // namespace
}  // namespace lap0test
