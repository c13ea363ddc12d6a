// Plays of the third lap's main route: the whole route from the start to
// the final stretch with every checkpoint saved in order, each wrong answer
// to its bad route's head, every checkpoint start of the route, and the
// timings a player sees: the prompts' hand-overs, the text-paced delays.
#include "Animation/AnimationPlayer.h"
#include "Lap2TestSupport.h"

namespace lap2test {
namespace {

using testsupport::RouteAnswer;

class Lap2MainTest : public Lap2Test {
protected:
    void SetUp() override {
        Lap2Test::SetUp();
        RPGLabel::setPlayRate(0.1f);  // the fastest text speed a player can choose
    }
    // The file's current checkpoint (-1 when nothing was saved).
    int savedRow() const {
        DataPlayer file;
        return stored(file) ? file.currentCheckpoint : -1;
    }
};

// The steps a scene passed, each with the frame it was first seen at.
struct Transition {
    int step;
    int frame;
};

// The frames from the first `from` to the first `to` after it, or -1.
int framesBetween(const std::vector<Transition>& path, int from, int to) {
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i].step != from) continue;
        for (size_t j = i + 1; j < path.size(); ++j)
            if (path[j].step == to) return path[j].frame - path[i].frame;
        return -1;
    }
    return -1;
}

std::vector<std::string> musicPlays(const testsupport::AudioWindow& audio) {
    std::vector<std::string> out;
    for (const engine::AudioCall& c : audio.calls())
        if (c.name() == "music play") out.push_back(c.file);
    return out;
}

// Whether `label` has been begun: its letters have been let go.
bool begun(EventScene3* s, int tag) {
    auto* label = s->getChildByTag<RPGLabel>(tag);
    Node* first = label ? label->getLetter(0) : nullptr;
    return first && !first->isPaused();
}

// The player starts the third lap, reads every text and answers each of
// the ten choices the main-route way: each checkpoint of the route is saved
// to the file in order, the way to ending 29 starts at 166, each prompt
// hands its question over 2.1 s after its step over a dark layer already
// there and 2.7 s after it when the layer is new, and the tap at 247 leads
// to the final stretch at 464.
TEST_F(Lap2MainTest, TheMainRouteSavesEveryCheckpointInOrderAndReachesTheFinalStretch) {
    EventScene3* s = start(2);
    testsupport::SaveHistory saves(*driver);
    testsupport::MusicCueWatch<EventScene3> music(*driver, s);
    std::vector<Transition> path;
    int endingBefore166 = -2, endingAfter166 = -2;
    auto watch = [&] {
        saves.poll();
        music.poll();
        if (path.empty() || path.back().step != s->sceneStep)
            path.push_back({s->sceneStep, static_cast<int>(driver->frame())});
        if (s->sceneStep == 165) endingBefore166 = s->endingId;
        if (s->sceneStep == 167 && endingAfter166 == -2) endingAfter166 = s->endingId;
        // 464 runs in the frame its wait ends.
        return s->sceneStep == 464 || s->sceneStep == 465;
    };
    const std::vector<RouteAnswer> answers = {{12, 1},  {22, 0}, {30, 1}, {62, 1},  {68, 0},
                                              {76, 1},  {88, 1}, {106, 1}, {148, 1}, {166, 0}};
    ASSERT_GE(testsupport::runRoute(*driver, s, answers, watch, 200000), 0);
    EXPECT_EQ(saves.checkpoints(), (std::vector<int>{60, 62, 63, 64, 66, 68, 69, 70, 72, 73, 74, 76, 78, 79, 81, 82,
                                                     84, 85, 86, 88, 89, 90}));
    EXPECT_EQ(music.cues(), testsupport::cuesBetween(mainRouteMusic(), 2, 463));
    EXPECT_EQ(endingBefore166, -1);
    EXPECT_EQ(endingAfter166, 29);
    EXPECT_EQ(s->endingId, 29);
    struct Prompt {
        int step;
        bool layerThere;
    };
    for (const Prompt& p : std::vector<Prompt>{{10, true},
                                               {20, true},
                                               {28, true},
                                               {60, true},
                                               {66, false},
                                               {74, true},
                                               {86, true},
                                               {104, true},
                                               {146, false},
                                               {164, true}}) {
        SCOPED_TRACE(p.step);
        // The prompt's step runs in the frame its wait step is first seen;
        // StepSelect hands over to the base in the frame it is set.
        EXPECT_NEAR(framesBetween(path, p.step + 1, EventScene3::kStepBaseControl), p.layerThere ? 126 : 162, 2);
    }
    // 56, 57, 156, 157, 186, 187, 230 and 231 are never set.
    for (const Transition& t : path)
        for (int never : {56, 57, 156, 157, 186, 187, 230, 231}) {
            EXPECT_NE(t.step, never);
        }
    // The runaway car ends at seven times its speed.
    EXPECT_FLOAT_EQ(s->getChildByTag<ss::Player>(0)->getStep(), 7.0f);
}

// The player gives each choice of the route its other answer: the branch
// sets that bad route's head and nothing else (no save, no ending, no text).
TEST_F(Lap2MainTest, EachOtherAnswerGoesStraightToItsBadRoutesHead) {
    struct Case {
        int start, resume, answer, head;
    };
    for (const Case& c : std::vector<Case>{{2, 12, 0, 248},
                                           {18, 22, 1, 260},
                                           {24, 30, 0, 272},
                                           {58, 62, 0, 286},
                                           {64, 68, 1, 312},
                                           {72, 76, 0, 348},
                                           {84, 88, 0, 370},
                                           {102, 106, 0, 388},
                                           {144, 148, 0, 416},
                                           {158, 166, 1, 430}}) {
        SCOPED_TRACE(c.head);
        testsupport::freshProgress();
        EventScene3* s = start(c.start);
        const int startRow = lap2::script().checkpoint(c.start)->row;
        bool branchSeen = false;
        ASSERT_GE(testsupport::runRoute(*driver, s, {{c.resume, c.answer}}, [&] {
                      if (s->sceneStep == c.resume) branchSeen = true;
                      return s->sceneStep == c.head;
                  }),
                  0);
        EXPECT_TRUE(branchSeen);
        EXPECT_EQ(savedRow(), startRow);
        EXPECT_EQ(s->endingId, -1);
        EXPECT_EQ(s->getChildByTag(5), nullptr);
        EXPECT_EQ(s->getChildByTag(11), nullptr);
        leave();
    }
}

// The player resumes at each checkpoint of the route: the step saves its
// row, rebuilds what the steps before it would have left (picture, dark
// layer, sheet, music, the halted road) and, at a choice's branch with no
// answer given, goes the main-route way.
TEST_F(Lap2MainTest, EveryCheckpointStartRebuildsItsSceneAndSavesItsRow) {
    struct Case {
        int step;
        const char* picture;  // tag 17's frame, or null for none
        int layer;            // tag 10's opacity, -1 for none, -2 for "there, still fading in"
        const char* sheet;    // a sheet that must be loaded (null: none)
        const char* music;    // playing music (null: none)
        bool roadHalted;
    };
    const char* car = "Sound/effect/car.mp3";
    const std::vector<Case> cases = {
        {2, nullptr, -1, nullptr, car, false},
        {12, "bad_4_0.png", 255, "Image/bad/bad4@2x.plist", nullptr, false},
        {18, "bad_4_0.png", -2, "Image/end/end1@2x.plist", nullptr, false},
        {22, "bad_4_0.png", 255, "Image/bad/bad4@2x.plist", nullptr, false},
        {24, nullptr, -1, "Image/game_picture_3/game_picture3_1@2x.plist", car, false},
        {30, "game_picture3_1.png", 200, "Image/game_picture_3/game_picture3_1@2x.plist", car, false},
        {50, "game_picture3_5.png", -1, "Image/game_picture_3/game_picture3_5@2x.plist", nullptr, false},
        {58, nullptr, -2, nullptr, nullptr, false},
        {62, nullptr, -1, nullptr, car, false},
        {64, nullptr, -1, nullptr, car, false},
        {68, nullptr, -1, nullptr, car, false},
        {72, "man_b_2.png", 255, nullptr, nullptr, true},
        {76, "man_b_2.png", 255, nullptr, nullptr, true},
        {84, nullptr, -2, nullptr, nullptr, true},
        {88, nullptr, -1, nullptr, nullptr, true},
        {102, "man_b_6.png", 255, nullptr, "Sound/bgm_thrill_short.mp3", true},
        {106, "man_b_6.png", 255, nullptr, nullptr, true},
        {130, nullptr, -1, nullptr, car, false},
        {144, nullptr, -1, nullptr, car, false},
        {148, nullptr, -1, nullptr, car, false},
        {158, "game_picture_7.png", 255, "Image/game_picture/game_picture7@2x.plist", nullptr, false},
        {166, "game_picture_13.png", 255, "Image/game_picture/game_picture13@2x.plist", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        testsupport::freshProgress();
        kit::endMusic();  // the scene before left its music playing
        EventScene3* s = start(c.step);
        driver->step(2);
        EXPECT_EQ(s->sceneStep, c.step + 1);  // a branch started here takes the main route
        EXPECT_EQ(savedRow(), lap2::script().checkpoint(c.step)->row);
        auto* picture = s->getChildByTag<Sprite>(17);
        if (c.picture) {
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(driver->snapshot(picture).spriteFrameName, c.picture);
        } else {
            EXPECT_EQ(picture, nullptr);
        }
        Node* layer = s->getChildByTag(10);
        if (c.layer == -1) {
            EXPECT_EQ(layer, nullptr);
        } else {
            ASSERT_NE(layer, nullptr);
            if (c.layer >= 0) {
                EXPECT_EQ(layer->getOpacity(), c.layer);
            }
        }
        if (c.sheet) {
            EXPECT_TRUE(has(driver->loadedSheets(), c.sheet)) << c.sheet;
        }
        if (c.music) {
            EXPECT_TRUE(driver->isMusicPlaying());
            EXPECT_EQ(driver->audio().musicFile, c.music);
        } else {
            EXPECT_FALSE(driver->isMusicPlaying());
        }
        EXPECT_EQ(s->getChildByTag<ss::Player>(0)->isPausing(), c.roadHalted) << "road halted";
        EXPECT_EQ(s->endingId, c.step == 166 ? 29 : -1);
        if (c.step == 50) {
            EXPECT_FALSE(s->getChildByTag(0)->isVisible());
        }
        if (c.step == 18) {
            // The end picture is there, hidden: nothing shows it.
            ASSERT_NE(s->getChildByTag(18), nullptr);
            EXPECT_FALSE(s->getChildByTag(18)->isVisible());
        }
        if (c.step == 12 || c.step == 18 || c.step == 22) {
            EXPECT_EQ(picture->getPosition(), Vec2(160, 290));
            EXPECT_FLOAT_EQ(picture->getScale(), 2.0f);
        }
        leave();
    }
}

// Step 33 watches the road: once the one-time stretch of closure 15 has
// played through, the road goes on with the next stretch, endlessly.
TEST_F(Lap2MainTest, TheRoadSwitchesToTheNextStretchOnceTheOneTimeStretchHasPlayed) {
    EventScene3* s = start(32);
    auto* road = s->getChildByTag<ss::Player>(0);
    testsupport::AudioWindow audio(*driver);
    // 3 times the letter-time factor into the step: the one-time stretch
    // and the father's laugh.
    const int laugh = driver->stepUntil([&] { return audio.count("effect play", "Sound/voice/man_laugh_4.mp3") > 0; }, 200);
    EXPECT_NEAR(laugh, 19, 2);
    EXPECT_EQ(road->getPlayPackName(), "ss_game_scene_4_3time");
    EXPECT_EQ(s->sceneStep, 33);
    ASSERT_GE(driver->stepUntil([&] { return road->getPlayPackName() == "ss_game_scene_5_3time"; }, 400), 60);
    EXPECT_EQ(road->getLoopCount(), 0);
    driver->step(200);
    EXPECT_EQ(road->getPlayPackName(), "ss_game_scene_5_3time");
    EXPECT_EQ(s->sceneStep, 33);  // only the tap moves the step on
}

// A tap at 33 before the one-time stretch has ended: step 34 switches the
// road itself, and 1.6 s later the road stops and hides for the tale.
TEST_F(Lap2MainTest, ATapBeforeTheStretchEndsLetsStep34SwitchTheRoad) {
    EventScene3* s = start(32);
    auto* road = s->getChildByTag<ss::Player>(0);
    driver->stepUntil([&] { return road->getPlayPackName() == "ss_game_scene_4_3time"; }, 200);
    markShownAt(s, 33);
    tap(Vec2(160, 300));
    ASSERT_GE(stepUntilStep(s, 35, 60), 0);
    EXPECT_EQ(road->getPlayPackName(), "ss_game_scene_5_3time");
    EXPECT_TRUE(road->isVisible());
    driver->stepSeconds(1.7f);
    EXPECT_FALSE(road->isVisible());
    EXPECT_TRUE(road->isPaused());
    EXPECT_TRUE(begun(s, 5));
}

// The road stopped for the father's tale stays stopped through the pause
// menu: closing the menu resumes only what opening it paused.
TEST_F(Lap2MainTest, TheStoppedRoadStaysStoppedThroughThePauseMenu) {
    EventScene3* s = start(34);
    Node* road = s->getChildByTag(0);
    ASSERT_GE(driver->stepUntil([&] { return road->isPaused(); }, 200), 0);
    s->pauseScene();
    driver->step(5);
    s->resumeScene();
    driver->step(5);
    EXPECT_TRUE(road->isPaused());
    EXPECT_FALSE(road->isVisible());
    EXPECT_FALSE(s->isPaused());
}

// The speed programs of the road, each closure's speed at its time after
// the program began.
struct SpeedAt {
    float speed;
    float at;
};
// Steps frames recording each speed the road takes, with the frame.
std::vector<std::pair<float, int>> speedsUntil(engine::testing::TestDriver& d, ss::Player* road,
                                               const std::function<bool()>& done, int frames) {
    std::vector<std::pair<float, int>> out;
    float last = road->getStep();
    for (int f = 0; f < frames && !done(); ++f) {
        d.step();
        if (road->getStep() != last) {
            last = road->getStep();
            out.push_back({last, f + 1});
        }
    }
    return out;
}
void expectProgram(const std::vector<std::pair<float, int>>& got, const std::vector<SpeedAt>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(got[i].first, want[i].speed);
        EXPECT_NEAR(got[i].second - got[0].second, std::lround(want[i].at * 60.0f), 1);
    }
}

// The halt: once step 68's first line has read, the car slows to 0.9, 0.6,
// 0.3 and 0.1 over 5.2 s and stands at 5.6 s: the road's frames stop, the
// engine noise ends and the last line begins. The hurried start of 128: the
// engine, then 1.2 s later the engine noise, the road moving again and its
// speed back at 1.0 after 1.4 s, with the last line.
TEST_F(Lap2MainTest, TheCarHaltsAndStartsAgainOnTheirPrograms) {
    EventScene3* s = start(68);
    auto* road = s->getChildByTag<ss::Player>(0);
    std::vector<std::pair<float, int>> halt;
    int haltedAt = -1;
    {
        float last = road->getStep();
        for (int f = 0; f < 2000 && haltedAt < 0; ++f) {
            driver->step();
            if (road->getStep() != last) halt.push_back({last = road->getStep(), f});
            if (road->isPausing()) haltedAt = f;
        }
    }
    expectProgram(halt, {{0.9f, 0}, {0.6f, 2.0f}, {0.3f, 3.6f}, {0.1f, 5.2f}});
    ASSERT_FALSE(halt.empty());
    EXPECT_NEAR(haltedAt - halt[0].second, 336, 1);
    EXPECT_FALSE(driver->isMusicPlaying());
    EXPECT_TRUE(begun(s, 7));
    EXPECT_FALSE(s->IsTextend());  // the mark waits for the last line
    leave();

    s = start(128);
    road = s->getChildByTag<ss::Player>(0);
    road->animePause();  // as the halt left it
    testsupport::AudioWindow audio(*driver);
    ASSERT_GE(driver->stepUntil([&] { return audio.count("effect play", "Sound/effect/car_engine.mp3") > 0; }, 2000), 0);
    EXPECT_EQ(s->getChildByTag(17), nullptr);
    EXPECT_TRUE(begun(s, 12));
    const int resumed = driver->stepUntil([&] { return !road->isPausing(); }, 200);
    EXPECT_NEAR(resumed, 72, 1);
    EXPECT_EQ(driver->audio().musicFile, "Sound/effect/car.mp3");
    EXPECT_TRUE(driver->audio().musicLoop);
    const auto start = speedsUntil(*driver, road, [] { return false; }, 120);
    expectProgram(start, {{0.1f, 0}, {0.3f, 0.2f}, {0.6f, 0.5f}, {0.9f, 0.9f}, {1.0f, 1.4f}});
    EXPECT_TRUE(begun(s, 13));
}

// The brake program of 184: 0.9, 0.7, 0.5 and 0.4, 1.6 s apart, and the
// next line 1.6 s after the last; the road is left at 0.4.
TEST_F(Lap2MainTest, TheBrakesSlowTheCarOnlyToFourTenths) {
    EventScene3* s = start(184);
    auto* road = s->getChildByTag<ss::Player>(0);
    int sixBegun = -1;
    std::vector<std::pair<float, int>> got;
    {
        float last = road->getStep();
        for (int f = 0; f < 3000 && sixBegun < 0; ++f) {
            driver->step();
            if (road->getStep() != last) got.push_back({last = road->getStep(), f});
            if (begun(s, 6)) sixBegun = f;
        }
    }
    expectProgram(got, {{0.9f, 0}, {0.7f, 1.6f}, {0.5f, 3.2f}, {0.4f, 4.8f}});
    ASSERT_FALSE(got.empty());
    EXPECT_NEAR(sixBegun - got[0].second, 384, 1);
    driver->step(300);
    EXPECT_FLOAT_EQ(road->getStep(), 0.4f);
}

// The three ramps of the runaway car: seven speeds 0.2 to 0.5 s apart up
// to 3.0, 5.0 and 7.0; the racing engine restarts looping with the third,
// the ramp's line begins with the last.
TEST_F(Lap2MainTest, TheThreeRampsRaiseTheCarToSevenTimesItsSpeed) {
    struct Case {
        int step;
        std::vector<float> speeds;
        int label;
    };
    for (const Case& c : std::vector<Case>{{232, {1.1f, 1.3f, 1.6f, 1.9f, 2.3f, 2.6f, 3.0f}, 23},
                                           {244, {3.1f, 3.3f, 3.6f, 3.9f, 4.3f, 4.6f, 5.0f}, 12},
                                           {246, {5.1f, 5.3f, 5.6f, 5.9f, 6.3f, 6.6f, 7.0f}, 11}}) {
        SCOPED_TRACE(c.step);
        EventScene3* s = start(c.step);
        auto* road = s->getChildByTag<ss::Player>(0);
        testsupport::AudioWindow audio(*driver);
        const auto got = speedsUntil(*driver, road, [&] { return road->getStep() == c.speeds.back(); }, 600);
        const float times[] = {0.0f, 0.2f, 0.5f, 0.9f, 1.4f, 1.9f, 2.4f};
        std::vector<SpeedAt> want;
        for (size_t i = 0; i < c.speeds.size(); ++i) want.push_back({c.speeds[i], times[i]});
        expectProgram(got, want);
        EXPECT_EQ(audio.count("effect play", "Sound/effect/car_add.mp3"), 1);
        EXPECT_EQ(musicPlays(audio), (std::vector<std::string>{"Sound/effect/car_q.mp3"}));
        EXPECT_TRUE(driver->audio().musicLoop);
        driver->step();
        EXPECT_TRUE(begun(s, c.label));
        leave();
    }
}

// The accusation at 228: once its red line has read, the screen shakes 71
// moves of 0.05 s around where the scene stood (3.55 s) with the attack
// voice on the music channel, the father's face darkens, and 3.8 s after
// the line the car runs away at 232. A tap at 229 changes nothing.
TEST_F(Lap2MainTest, TheAccusationShakesTheScreenAndTheCarRunsAwayAfterIt) {
    EventScene3* s = start(228);
    kit::addPicture(s, "game_father_0.png", Vec2(160, 278), 3.0f, 17);  // as the tap at 227 left it
    driver->step(2);
    testsupport::AudioWindow audio(*driver);
    auto* line = s->getChildByTag<RPGLabel>(22);
    ASSERT_NE(line, nullptr);
    ASSERT_GE(driver->stepUntil([&] { return line->getColor() == Color3B(255, 0, 0); }, 3000), 0);
    const Vec2 centre = s->getPosition();
    // The shake starts with the next frame's actions.
    driver->step();
    EXPECT_EQ(musicPlays(audio), (std::vector<std::string>{"Sound/voice/man_attack.mp3"}));
    EXPECT_FALSE(driver->audio().musicLoop);
    // A tap while it waits does nothing.
    tap(Vec2(160, 300));
    int lastMove = 0, atUpper = 0, atLower = 0;
    auto near = [](const Vec2& a, const Vec2& b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; };
    Vec2 last = s->getPosition();
    float maxX = 0, maxY = 0;
    int runaway = -1;
    for (int f = 1; f <= 400 && runaway < 0; ++f) {
        driver->step();
        const Vec2 at = s->getPosition();
        maxX = std::max(maxX, at.x - centre.x);
        maxY = std::max(maxY, at.y - centre.y);
        if (at != last) {
            lastMove = f;
            last = at;
        }
        // Each move ends on its target: count the arrivals at both.
        if (near(at, centre + Vec2(8, 10))) ++atUpper;
        if (near(at, centre + Vec2(-6, -8))) ++atLower;
        if (s->sceneStep == 233) runaway = f;
    }
    EXPECT_EQ(atUpper, 35);  // 35 pairs, then the move back
    EXPECT_EQ(atLower, 35);
    EXPECT_NEAR(lastMove, 213, 1);
    EXPECT_EQ(s->getPosition(), centre);
    EXPECT_FLOAT_EQ(maxX, 8.0f);
    EXPECT_FLOAT_EQ(maxY, 10.0f);
    EXPECT_NEAR(runaway, 228, 2);  // 3.8 s after the line
    EXPECT_EQ(s->getChildByTag(17), nullptr);
    EXPECT_EQ(s->getChildByTag(10), nullptr);
    EXPECT_EQ(audio.count("effect play", kit::kSoundTextSend), 0);
}

// The delays that keep pace with the text: each comes k times the
// letter-time factor after its step (plus its fixed part), at the slowest
// and the fastest speed; the skip-cut ones come without their paced part
// while fast-forward is on.
TEST_F(Lap2MainTest, TextPacedDelaysFollowThePlayRateAndFastForwardCutsThem) {
    struct Case {
        int step;
        const char* what;  // "effect F" or "music F"
        float k;
        float fixed;
        bool skipCut;
    };
    const std::vector<Case> cases = {
        {32, "effect Sound/voice/man_laugh_4.mp3", 3.0f, 0.0f, false},
        {40, "effect Sound/voice/jibako_cry_0.mp3", 8.8f, 0.0f, true},
        {42, "music Sound/bgm_thrill_short.mp3", 0.4f, 0.0f, false},
        {84, "music Sound/bgm_horror_3.mp3", 2.9f, 1.1f, false},  // started here: (0.9 + 2) paced, then 1.1 s
        {98, "effect Sound/voice/jibako_cry_0.mp3", 12.8f, 0.0f, true},
        {194, "effect Sound/voice/man_laugh_4.mp3", 6.5f, 0.0f, true},
        {236, "effect Sound/effect/horror_suprise2.mp3", 1.0f, 1.4f, true},
    };
    for (const Case& c : cases) {
        for (float rate : {1.0f, 0.1f}) {
            for (int skip : {0, 1}) {
                if (skip && (!c.skipCut || rate != 1.0f)) continue;
                SCOPED_TRACE(::testing::Message() << c.step << " rate " << rate << " skip " << skip);
                RPGLabel::setPlayRate(rate);
                EventScene3* s = start(c.step);
                s->skipState = skip;
                driver->step(2);  // the first update goes to the start step, the second runs it
                ASSERT_EQ(s->sceneStep, c.step + 1);
                testsupport::AudioWindow audio(*driver);
                const std::string what = c.what;
                const bool music = what.rfind("music ", 0) == 0;
                const std::string file = what.substr(music ? 6 : 7);
                const int frames = driver->stepUntil(
                    [&] { return audio.count(music ? "music play" : "effect play", file) > 0; }, 3000);
                const float seconds = (skip ? 0.0f : c.k * rate) + c.fixed;
                EXPECT_NEAR(frames, seconds * 60.0f, 2);
                leave();
            }
        }
    }
}

// Step 58 with this game's wording at the fastest speed: the friend's
// question (label 5) begins 7.5 times the letter-time factor after the
// anger, while the anger still reveals, so it begins before the text-end
// mark shows; the tap that the mark allows removes both.
TEST_F(Lap2MainTest, AtStep58TheQuestionBeginsBeforeTheMarkShows) {
    for (float rate : {0.1f, 1.0f}) {
        SCOPED_TRACE(rate);
        RPGLabel::setPlayRate(rate);
        EventScene3* s = start(58);
        ASSERT_GE(driver->stepUntil([&] { return begun(s, 11); }, 600), 0);
        EXPECT_FALSE(begun(s, 5));
        bool fiveBeforeMark = false;
        ASSERT_GE(driver->stepUntil([&] {
                      if (s->IsTextend()) return true;
                      fiveBeforeMark = begun(s, 5);
                      return false;
                  }, 6000),
                  0);
        EXPECT_TRUE(fiveBeforeMark);
        EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_horror_3.mp3");
        tap(Vec2(160, 300));
        ASSERT_GE(stepUntilStep(s, 61, 200), 0);
        EXPECT_EQ(s->getChildByTag(5), nullptr);
        EXPECT_EQ(s->getChildByTag(11), nullptr);
        leave();
    }
}

// The engine noise at 64, 130, 144 and 148 starts only when nothing plays:
// music still playing (a long once-played tune) is left alone; a tune that
// has ended by itself is followed by the engine noise.
TEST_F(Lap2MainTest, TheEngineNoiseStartsOnlyInSilence) {
    const std::string tune = "Sound/bgm_title.mp3";
    for (int step : {64, 130, 144, 148}) {
        for (double length : {600.0, 0.05}) {
            SCOPED_TRACE(::testing::Message() << step << " length " << length);
            AudioEngine::getInstance()->setSoundLength(tune, length);
            kit::playSound(tune, kit::Sound::MusicOnce);
            driver->step(6);  // a short tune has ended by now
            EventScene3* s = start(step);
            testsupport::AudioWindow audio(*driver);
            driver->step(2);
            ASSERT_EQ(s->sceneStep, step + 1);
            if (length > 1.0) {
                EXPECT_EQ(audio.count("music play"), 0);
                EXPECT_EQ(driver->audio().musicFile, tune);
            } else {
                EXPECT_EQ(musicPlays(audio), (std::vector<std::string>{"Sound/effect/car.mp3"}));
                EXPECT_TRUE(driver->audio().musicLoop);
            }
            kit::endMusic();
            leave();
        }
    }
}

// The taps at 165 (the tenth choice's wait) and 229 (the accusation's
// wait; see the accusation's test) change nothing: the player taps on
// while the answers grow in, and the question comes as it would without.
TEST_F(Lap2MainTest, TapsWhileTheTenthChoiceGrowsInDoNothing) {
    EventScene3* s = start(158);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 165; }, 20000), 0);
    testsupport::AudioWindow audio(*driver);
    int frames = 0;
    while (s->sceneStep == 165 && frames < 300) {
        if (frames % 10 == 0) driver->tap(160, 300);
        driver->step();
        ++frames;
    }
    EXPECT_EQ(s->sceneStep, EventScene3::kStepBaseControl);
    EXPECT_NEAR(frames, 126, 2);  // 2.1 s after the prompt's step, as without the taps
    EXPECT_EQ(audio.count("effect play", kit::kSoundTextSend), 0);
    EXPECT_NE(s->getChildByTag(10), nullptr);
}

// The lines the story quotes stand as written; the warning reads in red.
TEST_F(Lap2MainTest, TheQuotedLinesStandAsWritten) {
    const kit::TextTable& texts = lap2::script().texts;
    EXPECT_STREQ(texts.find(50, 6), "（この先危険につき　関係者以外立入禁止）");
    EXPECT_STREQ(texts.find(68, 7), "そして、車は止まった。");
    EventScene3* s = start(50);
    driver->step(2);
    auto* warning = s->getChildByTag<RPGLabel>(6);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->getColor(), Color3B(255, 0, 0));
    // The friend's name is written with a full-width Ａ throughout.
    for (const kit::TextRow& t : texts.rows()) {
        if (t.step > 247) continue;
        EXPECT_EQ(std::string(t.text).find("A子"), std::string::npos) << t.step;
    }
}

}  // namespace
}  // namespace lap2test

namespace lap2test {
namespace {

// The friend laughs off the heroine's excuse (step 14): her face pulses
// over a black screen, the next line begins 0.5 s after the face came, and
// face and screen fade in the letter-time factor; with fast-forward on they
// are gone at once.
TEST_F(Lap2MainTest, TheLaughingFaceFadesWithTheTextSpeedOrGoesAtOnceWhenSkipping) {
    for (int skip : {0, 1}) {
        SCOPED_TRACE(skip);
        RPGLabel::setPlayRate(1.0f);
        EventScene3* s = start(14);
        s->skipState = skip;
        ASSERT_GE(driver->stepUntil([&] { return s->getChildByTag(31) != nullptr; }, 3000), 0);
        EXPECT_EQ(driver->snapshot(s->getChildByTag(31)).spriteFrameName, "man_b_1.png");
        EXPECT_EQ(s->getChildByTag(31)->getLocalZOrder(), 31);
        const int next = driver->stepUntil([&] { return begun(s, 12); }, 200);
        EXPECT_NEAR(next, 30, 2);  // six pulses of 0.05 s and 0.2 s
        const int gone = driver->stepUntil([&] { return !s->getChildByTag(31) && !s->getChildByTag(10); }, 200);
        EXPECT_NEAR(gone, skip ? 1 : 120, 3);  // the wait and the fade, 1 s each at this speed
        leave();
    }
}

// The tale's crash (step 110): the screen flashes white and shakes 14
// moves, glows red and fades; the flash layer then stays on, transparent,
// under tag 25, and the tale's line begins.
TEST_F(Lap2MainTest, TheCrashFlashStaysBehindTransparent) {
    EventScene3* s = start(110);
    testsupport::AudioWindow audio(*driver);
    driver->step(2);
    EXPECT_EQ(audio.count("effect play", "Sound/effect/car_crash_break.mp3"), 1);
    const int crash = driver->stepUntil([&] { return audio.count("effect play", "Sound/effect/car_crash.mp3") > 0; }, 200);
    EXPECT_NEAR(crash, 84, 2);  // after the flash's 1.4 s
    ASSERT_GE(driver->stepUntil([&] { return begun(s, 11); }, 200), 0);
    driver->step(60);
    Node* flash = s->getChildByTag(25);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getOpacity(), 0);
    EXPECT_EQ(flash->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(s->getPosition(), Vec2(0, 0));
}

}  // namespace
}  // namespace lap2test
