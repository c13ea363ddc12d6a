// The timed work of the middle of the second drive, read from the trace,
// the audio log and the node tree: the car slowing and the three runaway
// ramps, the two screen shakes, the delays that keep pace with the text,
// what fast-forward leaves out, the friend's picture at the blackout of the
// route of ending 9, and that route played from the first choice to the
// bad ending and each way on from it.
#include <cmath>

#include "Animation/AnimationPlayer.h"
#include "Lap1TestSupport.h"

namespace lap1test {
namespace {

class Lap1RunawayTest : public Lap1Test {
protected:
    // The frame at which `file` was first played as an effect, or -1.
    long effectFrame(const std::string& file) const {
        for (const engine::TraceRecord& r : driver->traceOf("effect"))
            if (r.frame > since_ && r.str("op") == "play" && r.str("file") == file) return r.frame;
        return -1;
    }
    // The road's speed changes while `frames` frames are stepped: (frame, speed).
    std::vector<std::pair<long, float>> speedChanges(EventScene2* s, int frames) {
        std::vector<std::pair<long, float>> out;
        float last = s->getChildByTag<ss::Player>(0)->getStep();
        for (int i = 0; i < frames; ++i) {
            driver->step();
            const float now = s->getChildByTag<ss::Player>(0)->getStep();
            if (now != last) out.push_back({driver->frame(), now});
            last = now;
        }
        return out;
    }
    int childrenWithTag(Node* parent, int tag) const {
        int n = 0;
        for (Node* child : parent->getChildren())
            if (child->getTag() == tag) ++n;
        return n;
    }
};

// The driver brakes at 172: the road slows to 0.9, 0.7, 0.5 and 0.4 of its
// speed, 1.6 s apart, and stays there.
TEST_F(Lap1RunawayTest, BrakingSlowsTheRoadInFourStages) {
    RPGLabel::setPlayRate(0.1f);
    EventScene2* s = begin(172);
    ASSERT_GE(driver->stepUntil([&] { return callFrame("172 brakes") >= 0; }, 2000), 0);
    const long braked = callFrame("172 brakes");
    const auto changes = speedChanges(s, 600);
    ASSERT_EQ(changes.size(), 4u);
    const float speeds[4] = {0.9f, 0.7f, 0.5f, 0.4f};
    // The program starts in the frame after the closure: at once, then
    // every 1.6 s (96 frames).
    const long at[4] = {1, 96, 192, 288};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(changes[i].second, speeds[i]);
        EXPECT_EQ(changes[i].first - braked, at[i]) << i;
    }
    EXPECT_FLOAT_EQ(s->getChildByTag<ss::Player>(0)->getStep(), 0.4f);
}

// The car runs away three times: seven speeds each, the last 2.4 s after
// the first, ending at 3.0, 5.0 and 7.0; the third switches the engine to
// its racing noise, the last begins the ramp's line.
TEST_F(Lap1RunawayTest, TheRunawayRampsEndAtThreeFiveAndSeven) {
    struct Case {
        int step;
        std::vector<float> speeds;
        int label;
    };
    for (const Case& c : std::vector<Case>{{218, {1.1f, 1.3f, 1.6f, 1.9f, 2.3f, 2.6f, 3.0f}, 14},
                                           {230, {3.1f, 3.3f, 3.6f, 3.9f, 4.3f, 4.6f, 5.0f}, 12},
                                           {232, {5.1f, 5.3f, 5.6f, 5.9f, 6.3f, 6.6f, 7.0f}, 11}}) {
        SCOPED_TRACE(c.step);
        EventScene2* s = begin(c.step);
        testsupport::AudioWindow audio(*driver);
        driver->step(2);
        const long stepped = driver->frame();
        ASSERT_EQ(s->sceneStep, c.step + 1);
        EXPECT_EQ(audio.count("effect play", "Sound/effect/car_add.mp3"), 1);
        const auto changes = speedChanges(s, 200);
        ASSERT_EQ(changes.size(), c.speeds.size());
        // From the step's frame: at once (the next frame), then 0.2, 0.5,
        // 0.9, 1.4, 1.9 and 2.4 s.
        const long offsets[7] = {1, 12, 30, 54, 84, 114, 144};
        for (size_t i = 0; i < changes.size(); ++i) {
            EXPECT_FLOAT_EQ(changes[i].second, c.speeds[i]) << i;
            EXPECT_EQ(changes[i].first - stepped, offsets[i]) << i;
        }
        EXPECT_EQ(driver->audio().musicFile, "Sound/effect/car_q.mp3");
        EXPECT_TRUE(driver->audio().musicLoop);
        EXPECT_GE(callFrame(engine::format("%d speed %.1f", c.step, static_cast<double>(c.speeds[2]))), 0);
        ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 600), 0) << "the ramp's line begins and ends";
        leave();
    }
}

// The child's scream at 190 and the friend's at 212 shake the screen:
// 115 moves (and one back) in 5.85 s, 107 (and one back) in 5.45 s,
// alternating between (+8, +10) and (-6, -8), back exactly where the scene
// stood. 190's last label moves the script on to 192 long before its shake
// ends; a tap at 213 does not end 212's shake. The screams reveal silently.
TEST_F(Lap1RunawayTest, BothScreamsShakeTheScreenAndComeBackToRest) {
    struct Case {
        int step;
        int moves;
        int frames;
    };
    for (const Case& c : std::vector<Case>{{190, 115, 351}, {212, 107, 327}}) {
        SCOPED_TRACE(c.step);
        RPGLabel::setPlayRate(0.1f);
        EventScene2* s = begin(c.step);
        if (c.step == 190) kit::addPicture(s, "man_b_1_2.png", Vec2(160, 280), 2.0f, 17);
        const Vec2 rest = s->getPosition();
        ASSERT_GE(driver->stepUntil([&] { return s->getPosition() != rest; }, 3000), 0);
        testsupport::AudioWindow audio(*driver);
        // Each move ends on its point; the time left over starts the next
        // one in the same frame, a hair's breadth away.
        auto near = [](const Vec2& a, const Vec2& b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; };
        int up = 0, down = 0, frames = 1, sceneStepAt192 = -1;
        while (s->getPosition() != rest && frames < 1000) {
            const Vec2 at = s->getPosition();
            if (near(at, Vec2(rest.x + 8, rest.y + 10))) ++up;
            if (near(at, Vec2(rest.x - 6, rest.y - 8))) ++down;
            if (c.step == 212 && frames == 200) {
                s->createFuncAppearTextsend()->execute();
                driver->tap(160, 300);
            }
            if (sceneStepAt192 < 0 && s->sceneStep == 193) sceneStepAt192 = frames;
            driver->step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(up, (c.moves + 1) / 2);
        EXPECT_EQ(down, c.moves / 2);
        EXPECT_EQ(s->getPosition(), rest);
        if (c.step == 190) {
            EXPECT_GT(sceneStepAt192, 0);
            EXPECT_LT(sceneStepAt192, c.frames / 2);
            EXPECT_EQ(s->getChildByTag<Sprite>(17)->getSpriteFrameName(), "man_b_1_2.png");
            // The drawn-out syllable and 192's scream reveal without a sound.
            EXPECT_EQ(audio.count("effect play", "Sound/text_girl2.wav"), 0);
            EXPECT_GT(driver->snapshot(s->getChildByTag(20)).labelString.size(), 0u);
            // 192 took the labels away and shows its own scream in 20.
            for (int tag : {21, 22, 23}) EXPECT_EQ(s->getChildByTag(tag), nullptr) << tag;
        } else {
            EXPECT_EQ(s->sceneStep, 215) << "the tap moved on to 214 while the shake ran";
        }
        leave();
    }
}

// The delays of 222 and 242 follow the player's text speed when the step
// runs: at half speed the sting comes 0.5 s after 222's line begins, and
// 242's two laughs and its line come 0.75, 1.15 and 1.0 s apart.
TEST_F(Lap1RunawayTest, TextPacedDelaysFollowThePlayRate) {
    RPGLabel::setPlayRate(0.5f);
    begin(222);
    ASSERT_GE(driver->stepUntil([&] { return effectFrame("Sound/effect/horror_suprise2.mp3") >= 0; }, 300), 0);
    EXPECT_EQ(effectFrame("Sound/effect/horror_suprise2.mp3") - callFrame("222 chain 12"), 30);
    leave();

    EventScene2* s = begin(242);
    driver->step(2);
    const long stepFrame = driver->frame();
    ASSERT_EQ(s->sceneStep, 243);
    RPGLabel::setPlayRate(1.0f);  // a later change does not move them
    ASSERT_GE(driver->stepUntil([&] { return callFrame("242 chain 14") >= 0; }, 600), 0);
    const long laugh1 = effectFrame("Sound/voice/jibako_laugh_1.mp3");
    const long laugh2 = effectFrame("Sound/voice/jibako_laugh_2.mp3");
    EXPECT_EQ(laugh1 - stepFrame, 45);
    EXPECT_EQ(laugh2 - laugh1, 69);
    EXPECT_EQ(callFrame("242 chain 14") - laugh2, 60);
}

// With fast-forward on, the ghost's laugh of 112 comes as the line after
// the friend's begins, and the ghost of 248 never shows; without it the
// laugh waits 4.5 times the letter-time factor and the ghost flickers for
// 10 s under the picture's tag, then goes.
TEST_F(Lap1RunawayTest, FastForwardBringsTheLaughAtOnceAndLeavesTheGhostOut) {
    for (int skip : {1, 0}) {
        SCOPED_TRACE(skip);
        RPGLabel::setPlayRate(0.5f);
        EventScene2* s = begin(112);
        s->skipState = skip;
        ASSERT_GE(driver->stepUntil([&] { return effectFrame("Sound/voice/jibako_laugh_1.mp3") >= 0; }, 2000), 0);
        EXPECT_EQ(effectFrame("Sound/voice/jibako_laugh_1.mp3") - callFrame("112 laugh"), skip ? 1 : 135);
        leave();

        s = begin(248);
        s->skipState = skip;
        const long stepFrame = driver->frame() + 2;
        ASSERT_GE(driver->stepUntil([&] { return callFrame("248 ghost") >= 0; }, 200), 0);
        EXPECT_EQ(callFrame("248 ghost") - stepFrame, 69);  // 2.3 x 0.5 s after the step
        auto* ghost = s->getChildByTag<Sprite>(17);
        if (skip) {
            EXPECT_EQ(ghost, nullptr);
        } else {
            ASSERT_NE(ghost, nullptr);
            EXPECT_EQ(ghost->getSpriteFrameName(), "game_jibako_0.png");
            EXPECT_EQ(ghost->getColor(), engine::Color3B(80, 80, 80));
            EXPECT_EQ(driver->stepUntil([&] { return s->getChildByTag(17) == nullptr; }, 1000), 600);
        }
        leave();
    }
}

// The player reads the sunset page at the slowest text speed, tapping on
// as soon as each text ends: the ghost has gone before the page can be
// left, so when everything goes dark at 254 the friend's face is the one
// picture there, and it is the one that darkens and goes.
TEST_F(Lap1RunawayTest, AtTheBlackoutTheFriendsFaceIsTheOnlyPicture) {
    RPGLabel::setPlayRate(1.0f);
    EventScene2* s = begin(246);
    bool ghostWhenLeft = false;
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] {
                  if (s->sceneStep == 249 && s->IsTextend())
                      if (auto* p = s->getChildByTag<Sprite>(17)) ghostWhenLeft = p->getSpriteFrameName() == "game_jibako_0.png";
                  return s->sceneStep == 255;
              }, 20000),
              0);
    EXPECT_FALSE(ghostWhenLeft);
    EXPECT_EQ(childrenWithTag(s, 17), 1);
    auto* face = s->getChildByTag<Sprite>(17);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getSpriteFrameName(), "man_b_10.png");
    driver->step(13);
    EXPECT_EQ(s->getChildByTag(17), nullptr);
    EXPECT_EQ(s->getChildByTag(10)->getOpacity(), 255) << "the window stays black";
}

// The child's plea at 188 plays its music once; when the plea ends, the
// red-turning line brings "jinako_appear", also once, in its place; once
// that has ended no music plays until the scream at 190 starts its cry on
// the music channel, again once.
TEST_F(Lap1RunawayTest, ThePleasOnceOnlyMusicGivesWayToSilenceUntilTheScream) {
    RPGLabel::setPlayRate(0.1f);
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setSoundLength("Sound/bgm_crisis.mp3", 60.0);
    audio->setSoundLength("Sound/effect/jinako_appear.mp3", 1.5);
    audio->setSoundLength("Sound/voice/a_cry_1_low.mp3", 4.0);
    EventScene2* s = begin(188);
    kit::addPicture(s, "man_b_1_2.png", Vec2(160, 280), 2.0f, 17);
    testsupport::AudioWindow window(*driver);
    bool silentBeforeCry = false;
    ASSERT_GE(driver->stepUntil(
                  [&] {
                      if (window.count("music end", "Sound/effect/jinako_appear.mp3") == 1 &&
                          window.count("music play", "Sound/voice/a_cry_1_low.mp3") == 0)
                          silentBeforeCry = !driver->isMusicPlaying();
                      return s->sceneStep == 193;
                  },
                  3000),
              0);
    std::vector<std::string> music;
    for (const engine::AudioCall& c : window.calls())
        if (c.ev == "music" && (c.name() == "music play" || c.name() == "music end"))
            music.push_back(c.name() + " " + c.file + (c.name() == "music play" && !c.loop ? " once" : ""));
    EXPECT_EQ(music, (std::vector<std::string>{"music play Sound/bgm_crisis.mp3 once",
                                               "music play Sound/effect/jinako_appear.mp3 once",
                                               "music end Sound/effect/jinako_appear.mp3",
                                               "music play Sound/voice/a_cry_1_low.mp3 once"}));
    EXPECT_TRUE(silentBeforeCry);
}

// The player refuses the friend's drink at the first choice and reads on:
// the route of ending 9 saves row 34 at its head, plays to its last line
// and hands the ending to the base 5.0 s after that line ends, on a black
// layer, with the picture and its sheet gone. The base saves ending 9,
// shows its title and restarts the lap at step 2, whether the player
// watches the video (the retry row of the ending table becomes current) or
// not (no checkpoint is current).
TEST_F(Lap1RunawayTest, TheRefusedDrinkEndsInBadEndingNineAndRestartsTheLap) {
    const int retryRow = EndingData::getInstance().GetInfo(9).retryCheckpoint;
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch);
        testsupport::freshProgress();
        DataPlayerManager::getInstance().getData(0)->howtoSeen = 1;
        services->reward->loaded = true;
        services->reward->pollsBeforeClose = 3;
        services->reward->rewarded = true;
        RPGLabel::setPlayRate(0.1f);
        EventScene2* s = begin(2);
        testsupport::SaveHistory saves(*driver);
        ASSERT_GE(testsupport::runRoute(*driver, s, {{12, 1}}, [&] {
                      saves.poll();
                      return handedOver(s);
                  }),
                  0);
        EXPECT_EQ(driver->frame() - callFrame("266 closing"), 300);
        EXPECT_EQ(saves.checkpoints().back(), 34);
        LayerColor* cover = s->getChildByTag<LayerColor>(25);
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->getOpacity(), 255);
        EXPECT_EQ(cover->getColor(), engine::Color3B(0, 0, 0));
        EXPECT_EQ(s->getChildByTag(17), nullptr);
        const auto sheets = driver->loadedSheets();
        EXPECT_EQ(std::count(sheets.begin(), sheets.end(), "Image/bad2/bad2_1@2x.plist"), 0);

        driver->step();
        saves.poll();
        ASSERT_NE(s->getChildByTag(26), nullptr);
        EXPECT_EQ(driver->snapshot(s->getChildByTag(26)).labelString, "Bad End / No.9 生ぬるい感触");
        ASSERT_FALSE(saves.writes().empty());
        EXPECT_EQ(saves.writes().back().endingReached[9], 1);
        const size_t endingWrite = saves.writes().size() - 1;

        // On through the continue texts and the offer to the next scene.
        bool left = false;
        ASSERT_GE(driver->stepUntil(
                      [&] {
                          saves.poll();
                          const std::string running = testsupport::runningLayer(*driver);
                          if (!left && running == "JointScene") left = true;
                          if (left) return running == "EventScene2";
                          if (running != "EventScene2" || driver->frame() % 10) return false;
                          if (s->baseStep == 30) {
                              driver->tap(160, watch ? 240 : 140);
                          } else if (s->baseStep == 34) {
                              driver->tap(80, 130);
                          } else if (s->IsTextend()) {
                              driver->tap(160, 300);
                          }
                          return false;
                      },
                      6000),
                  0);
        EXPECT_EQ(driver->findNode<EventScene2>()->resumeStep, 2);
        ASSERT_GT(saves.writes().size(), endingWrite + 1);
        EXPECT_EQ(saves.writes()[endingWrite + 1].currentCheckpoint, watch ? retryRow : -1);
        leave();
    }
}

}  // namespace
}  // namespace lap1test
