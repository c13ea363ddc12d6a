// The second lap's bad routes of endings 10 to 14, each played from the
// wrong answer of its choice to the hand-over of its ending and on through
// the base's bad ending (the retry after a watched video, the restart
// without one, the way back to the gallery in a replay); every route head
// started at its checkpoint; and the timed runs of the routes (the looks
// down, the pounding, the sucking and scratching, the voices, the laughs,
// the mirror, the screams and shakes) read from the audio log, the trace
// and the node tree.
#include "Animation/AnimationPlayer.h"
#include "Lap1TestSupport.h"
#include "data/CheckPointData.h"

namespace lap1test {
namespace {

using laptest::framesOf;

// One bad route: where the player starts (the choice's checkpoint), the
// answer that leads into the route, its head and the head's row, the last
// label's closing closure with the time from it to the hand-over, and the
// row and step the retry starts from.
struct Route {
    int ending;
    int start;
    int resume;
    int answer;
    int head;
    int headRow;
    const char* closing;
    double handOver;
    int retryRow;
    int retryStep;
};

const Route kRoutes[] = {
    {10, 52, 56, 0, 268, 37, "294 closing", 5.2, 36, 52},  {11, 58, 62, 0, 296, 40, "304 closing", 4.1, 39, 58},
    {12, 66, 70, 0, 306, 43, "322 closing", 6.0, 42, 66},  {13, 88, 92, 1, 324, 47, "344 closing", 4.5, 45, 88},
    {14, 102, 108, 0, 348, 49, "358 closing", 2.95, 48, 102},
};

enum class Exit { Video, NoVideo, Gallery };

class Lap1BadRoutesTest : public Lap1Test {
protected:
    void SetUp() override {
        Lap1Test::SetUp();
        services->reward->pollsBeforeClose = 3;
        services->reward->rewarded = true;
        RPGLabel::setPlayRate(0.1f);
    }
    // The frames (from `from`) at which effects whose file holds `part` played.
    static std::vector<long> effectFrames(const testsupport::AudioWindow& audio, const std::string& part, long from) {
        std::vector<long> out;
        for (const engine::AudioCall& c : audio.calls())
            if (c.name() == "effect play" && std::string(c.file).find(part) != std::string::npos) out.push_back(c.frame - from);
        return out;
    }
    // Steps until `seconds` after frame `from`; the frame (from `from`) of
    // the hand-over meanwhile, or -1.
    long handOverWithin(EventScene2* s, long from, double seconds) {
        long at = -1;
        while (driver->frame() - from <= framesOf(seconds)) {
            driver->step();
            if (at < 0 && handedOver(s)) at = driver->frame() - from;
        }
        return at;
    }
    // Runs the started scene's first step, `step`; the frame it ran in.
    long runFirstStep(EventScene2* s, int step) {
        driver->step(2);
        EXPECT_EQ(s->sceneStep, step + 1);
        return driver->frame();
    }
    bool sheetGone(const std::string& plist) const {
        const auto sheets = driver->loadedSheets();
        return std::count(sheets.begin(), sheets.end(), plist) == 0;
    }
    // The black (or, for ending 13, clear) layer under the caption and what
    // the route leaves of its pictures and labels when it hands over.
    void expectTheRoutesEndState(EventScene2* s, int ending) {
        LayerColor* cover = s->getChildByTag<LayerColor>(25);
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->getColor(), Color3B::BLACK);
        EXPECT_EQ(cover->getOpacity(), ending == 13 ? 0 : 255);
        switch (ending) {
        case 10:
            EXPECT_EQ(s->getChildByTag(17), nullptr);
            EXPECT_TRUE(sheetGone("Image/bad2/bad2_2@2x.plist"));
            break;
        case 11:
            ASSERT_NE(s->getChildByTag(17), nullptr);
            EXPECT_FALSE(s->getChildByTag(17)->isVisible());
            break;
        case 12:
            EXPECT_EQ(s->getChildByTag(17), nullptr);
            EXPECT_EQ(s->getChildByTag(18), nullptr);
            EXPECT_TRUE(sheetGone("Image/bad2/bad2_3@2x.plist"));
            EXPECT_NE(s->getChildByTag(20), nullptr);
            EXPECT_NE(s->getChildByTag(21), nullptr);
            break;
        case 13: {
            for (int tag : {17, 20, 21}) {
                ASSERT_NE(s->getChildByTag(tag), nullptr) << tag;
                EXPECT_EQ(s->getChildByTag(tag)->getOpacity(), 0) << tag;
            }
            // Layer 25 is clear: the dark layer keeps the screen black.
            auto* dark = s->getChildByTag<LayerColor>(10);
            ASSERT_NE(dark, nullptr);
            EXPECT_EQ(dark->getColor(), Color3B::BLACK);
            EXPECT_EQ(dark->getOpacity(), 255);
            EXPECT_TRUE(dark->isVisible());
            break;
        }
        case 14:
            for (int tag : {17, 20, 21}) EXPECT_EQ(s->getChildByTag(tag), nullptr) << tag;
            break;
        }
    }

    // The player starts at the choice of each route, gives the wrong answer
    // and reads the route to its end: the head saves its checkpoint, the
    // route hands its ending over at its time after the last line, the base
    // saves the ending and shows its caption, and the player leaves by `exit`.
    void playEveryRoute(Exit exit) {
        playRoutes(kRoutes, [&](const Route& r) { playOneRoute(r, exit); });
    }

    void playOneRoute(const Route& r, Exit exit) {
        freshRouteRun(exit == Exit::Gallery, exit == Exit::Video);
        EventScene2* s = begin(r.start);
        testsupport::SaveHistory saves(*driver);
        ASSERT_GE(testsupport::runRoute(*driver, s, {{r.resume, r.answer}},
                                        [&] {
                                            saves.poll();
                                            return handedOver(s);
                                        }),
                  0);
        EXPECT_EQ(s->endingId, r.ending);
        ASSERT_GE(callFrame(r.closing), 0);
        EXPECT_NEAR(driver->frame() - callFrame(r.closing), framesOf(r.handOver), 1);
        expectTheRoutesEndState(s, r.ending);
        driver->step();
        saves.poll();
        ASSERT_NE(s->getChildByTag(26), nullptr);
        EXPECT_EQ(driver->snapshot(s->getChildByTag(26)).labelString, EndingData::getInstance().GetInfo(r.ending).title);

        if (exit == Exit::Gallery) {
            ASSERT_GE(driver->stepUntil(
                          [&] {
                              saves.poll();
                              return running() == "GalleryScene";
                          },
                          1200),
                      0);
            EXPECT_TRUE(saves.writes().empty());
            DataPlayer file;
            EXPECT_FALSE(stored(file));
            leave();
            return;
        }
        // The choice's checkpoint (the one the retry starts from), the
        // route's head, then the ending.
        ASSERT_EQ(saves.checkpoints(), (std::vector<int>{r.retryRow, r.headRow, r.headRow}));
        EXPECT_EQ(saves.writes().back().endingReached[r.ending], 1);
        const size_t endingWrite = saves.writes().size();
        if (exit == Exit::Video) {
            ASSERT_TRUE(answerRetry(s, 0));
        } else {
            ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->baseStep >= 27; }, 3000), 0);
        }
        EventScene2* next = restarted(saves);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->resumeStep, exit == Exit::Video ? r.retryStep : 2);
        ASSERT_GT(saves.writes().size(), endingWrite);
        EXPECT_EQ(saves.writes()[endingWrite].currentCheckpoint, exit == Exit::Video ? r.retryRow : -1);
        // The table the base restarts from agrees with the routes.
        EXPECT_EQ(EndingData::getInstance().GetInfo(r.ending).retryCheckpoint, r.retryRow);
        EXPECT_EQ(CheckPointData::getInstance().GetInfo(r.retryRow).step, r.retryStep);
        services->reward->calls.clear();
        leave();
    }
};

TEST_F(Lap1BadRoutesTest, EveryRouteEndsAndAWatchedVideoRetriesAtItsChoice) { playEveryRoute(Exit::Video); }

TEST_F(Lap1BadRoutesTest, EveryRouteEndsAndWithoutAVideoTheLapStartsAgain) { playEveryRoute(Exit::NoVideo); }

TEST_F(Lap1BadRoutesTest, EveryRouteReplayedFromTheGalleryGoesBackAndSavesNothing) { playEveryRoute(Exit::Gallery); }

// The player resumes at each route's head: it saves its checkpoint, sets
// its ending, waits the first-text delay of a start, and the route plays
// on to its ending. 296 and 306 make the friend's face and an opaque layer
// when the start has none, and keep those a choice left; 268 keeps the
// road until 288, 296 drops it with all animation data at once.
TEST_F(Lap1BadRoutesTest, EveryHeadStartedAtItsCheckpointPlaysToItsEnding) {
    struct Head {
        int step;
        int row;
        int ending;
        int label;
        const char* face;  // made when missing (null: none)
        bool withChoiceLeft;
    };
    const Head heads[] = {{268, 37, 10, 5, nullptr, false},     {296, 40, 11, 11, "man_b_3.png", false},
                          {296, 40, 11, 11, "man_b_3.png", true}, {306, 43, 12, 11, "man_b_2.png", false},
                          {306, 43, 12, 11, "man_b_2.png", true}, {324, 47, 13, 5, nullptr, false},
                          {348, 49, 14, 5, nullptr, false}};
    for (const Head& h : heads) {
        SCOPED_TRACE(::testing::Message() << h.step << (h.withChoiceLeft ? " after the choice" : ""));
        testsupport::freshProgress();
        EventScene2* s = begin(h.step);
        testsupport::SaveHistory saves(*driver);
        if (h.withChoiceLeft) {
            kit::addPicture(s, "man_b_1.png", Vec2(160, 280), 1.8f, 17);
            kit::fullWindowLayer(s, Color4B(0, 0, 0, 200), 10);
        }
        driver->step(2);
        saves.poll();
        ASSERT_EQ(s->sceneStep, h.step + 1);
        ASSERT_FALSE(saves.writes().empty());
        EXPECT_EQ(saves.writes().back().currentCheckpoint, h.row);
        EXPECT_EQ(CheckPointData::getInstance().SearchIndex(CheckPointData::SceneEvent, 1, h.step), h.row);
        EXPECT_EQ(s->endingId, h.ending);
        EXPECT_FLOAT_EQ(s->firstTextDelay, 0.0f);
        auto* label = s->getChildByTag<RPGLabel>(h.label);
        ASSERT_NE(label, nullptr);
        const int shown = driver->stepUntil([&] { return label->getLetter(1)->getOpacity() == 255; }, 200);
        EXPECT_GE(shown, 54);
        EXPECT_LE(shown, 62);
        if (h.face) {
            auto* face = s->getChildByTag<Sprite>(17);
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->getSpriteFrameName(), h.withChoiceLeft ? "man_b_1.png" : h.face);
            EXPECT_FLOAT_EQ(face->getScale(), 1.8f);
            EXPECT_EQ(s->getChildByTag(10)->getOpacity(), h.withChoiceLeft ? 200 : 255);
        }
        if (h.step == 296) {
            EXPECT_EQ(s->getChildByTag(0), nullptr);
            EXPECT_TRUE(ss::ResourceManager::getInstance()->getDataKeys().empty());
        }
        if (h.step == 268) {
            EXPECT_NE(s->getChildByTag(0), nullptr);
            ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 289; }, 20000), 0);
            EXPECT_EQ(s->getChildByTag(0), nullptr);
            EXPECT_TRUE(ss::ResourceManager::getInstance()->getDataKeys().empty());
        }
        ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return handedOver(s); }, 40000), 0);
        EXPECT_EQ(s->endingId, h.ending);
        leave();
    }
}

// The sucking of 294 runs on its own for 22 s: 25 sounds at 0, 0.3, 1.0,
// 1.0 and every second to 22 s from the step. The last line is short
// enough that the bad ending comes while it still runs, and it plays on
// under the caption; the second scratching run of 304 likewise.
TEST_F(Lap1BadRoutesTest, TheSuckingAndScratchingRunsPlayOnUnderTheCaption) {
    EventScene2* s = begin(294);
    testsupport::AudioWindow audio(*driver);
    const long stepped = runFirstStep(s, 294);
    const long handOver = handOverWithin(s, stepped, 23.0);
    // The first sound comes in the frame after the step, each later one
    // when its delay has passed.
    std::vector<long> expected{1, framesOf(0.3), framesOf(1.0), framesOf(1.0)};
    for (int i = 2; i <= 22; ++i) expected.push_back(framesOf(i));
    const std::vector<long> sucking = effectFrames(audio, "jibako_chu_", stepped);
    ASSERT_EQ(sucking.size(), 25u);
    for (size_t i = 0; i < sucking.size(); ++i) EXPECT_NEAR(sucking[i], expected[i], 1) << i;
    ASSERT_GT(handOver, 0);
    const long underCaption = std::count_if(sucking.begin(), sucking.end(), [&](long f) { return f > handOver; });
    EXPECT_GT(underCaption, 0) << "the ending came at frame " << handOver;
    leave();

    // 304: the last line's closure begins the 27.3 s run; the hand-over
    // comes before its last scratch.
    s = begin(304);
    kit::addPicture(s, "man_b_3_2.png", Vec2(160, 280), 1.8f, 17);
    testsupport::AudioWindow scratches(*driver);
    ASSERT_GE(driver->stepUntil([&] { return callFrame("304 scratching") >= 0; }, 3000), 0);
    const long run = callFrame("304 scratching");
    const long scratchHandOver = handOverWithin(s, run, 28.0);
    const std::vector<long> outs = effectFrames(scratches, "scratching", run);
    ASSERT_FALSE(outs.empty());
    EXPECT_NEAR(outs.back(), framesOf(27.3), 1);
    ASSERT_GT(scratchHandOver, 0);
    EXPECT_LT(scratchHandOver, outs.back());
    EXPECT_EQ(effectFrames(scratches, "me_damege3", run), (std::vector<long>{framesOf(20.8)}));
}

// 314's voice from behind: once with the step and nine times at 2.5, 2.8,
// 3.1, 5.1, 5.4, 5.7, 7.7, 8.0 and 8.3 s; label 13 begins at 1 s.
TEST_F(Lap1BadRoutesTest, TheVoiceFromBehindSoundsThreeTimesThree) {
    EventScene2* s = begin(314);
    testsupport::AudioWindow audio(*driver);
    const long stepped = runFirstStep(s, 314);
    driver->step(framesOf(9.0));
    std::vector<long> expected{0};
    for (double t : {2.5, 2.8, 3.1, 5.1, 5.4, 5.7, 7.7, 8.0, 8.3}) expected.push_back(framesOf(t));
    const std::vector<long> voices = effectFrames(audio, "jibako_stop_0", stepped);
    ASSERT_EQ(voices.size(), expected.size());
    for (size_t i = 0; i < voices.size(); ++i) EXPECT_NEAR(voices[i], expected[i], 1) << i;
    EXPECT_EQ(callFrame("314 chain 13") - stepped, framesOf(1.0));
    EXPECT_FALSE(s->skipAllowed);
}

// At half the letter speed the laughs of 320 come at 3 and 4.5 s, that of
// 348 at 3 s and that of 350 at 5 s; the mirror's picture of 318 stands
// black for 2 s and then lightens in 0.3 s.
TEST_F(Lap1BadRoutesTest, TheLaughsAndTheMirrorKeepPaceWithTheTextSpeed) {
    struct Case {
        int step;
        const char* file;
        std::vector<double> at;
    };
    for (const Case& c : std::vector<Case>{{320, "jibako_laugh_", {3.0, 4.5}},
                                           {348, "jibako_laugh_2", {3.0}},
                                           {350, "jibako_laugh_1", {5.0}}}) {
        SCOPED_TRACE(c.step);
        RPGLabel::setPlayRate(0.5f);
        EventScene2* s = begin(c.step);
        testsupport::AudioWindow audio(*driver);
        const long stepped = runFirstStep(s, c.step);
        driver->step(framesOf(6.0));
        std::vector<long> expected;
        for (double t : c.at) expected.push_back(framesOf(t));
        EXPECT_EQ(effectFrames(audio, c.file, stepped), expected);
        leave();
    }
    RPGLabel::setPlayRate(0.5f);
    EventScene2* s = begin(318);
    kit::addPicture(s, "man_b_6.png", Vec2(160, 280), 1.8f, 17);
    driver->step(2);
    ASSERT_EQ(s->sceneStep, 319);
    ASSERT_GE(driver->stepUntil([&] { return callFrame("318 mirror") >= 0; }, 60), 0);
    auto* mirror = s->getChildByTag<Sprite>(17);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->getSpriteFrameName(), "game_picture_9.png");
    driver->step(framesOf(2.0) - 1);
    EXPECT_EQ(mirror->getColor(), Color3B::BLACK);
    driver->step(framesOf(0.3) + 1);
    EXPECT_EQ(mirror->getColor(), Color3B::WHITE);
}

// The neck's first picture slides in at 322 while a dark layer fades in
// to black over 0.2 s. The layer is always a new one: a dark layer already
// there (a tap may leave one) stays as it was beside it.
TEST_F(Lap1BadRoutesTest, TheNeckPictureSlidesInOverANewDarkLayer) {
    for (bool layerLeft : {false, true}) {
        SCOPED_TRACE(layerLeft ? "a dark layer left" : "no dark layer");
        EventScene2* s = begin(322);
        if (layerLeft) kit::fullWindowLayer(s, Color4B(0, 0, 0, 0), 10);
        ASSERT_GE(driver->stepUntil([&] { return callFrame("322 slide") >= 0; }, 600), 0);
        driver->step(framesOf(0.2) + 1);
        EXPECT_EQ(darkLayerOpacities(s), layerLeft ? (std::vector<int>{0, 255}) : (std::vector<int>{255}));
        auto* picture = s->getChildByTag<Sprite>(17);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getSpriteFrameName(), "bad2_3_0.png");
        EXPECT_EQ(picture->getPosition(), Vec2(160, 280));
        EXPECT_EQ(picture->getColor(), Color3B::WHITE);
        leave();
    }
}

// With fast-forward on: no sucking run follows 280 beyond the sound of
// its first line; the ghost's laugh of 300 comes 1.7 s after the grin
// (5.2 s without); the mirror's picture of 318 is in colour at once.
TEST_F(Lap1BadRoutesTest, FastForwardLeavesTheRunOutAndBringsTheLaughAndMirrorAtOnce) {
    for (int skip : {1, 0}) {
        SCOPED_TRACE(skip);
        EventScene2* s = begin(280);
        s->skipState = skip;
        testsupport::AudioWindow audio(*driver);
        driver->step(2 + framesOf(18.0));
        EXPECT_EQ(effectFrames(audio, "jibako_chu_", 0).size(), skip ? 2u : 15u);
        leave();

        s = begin(300);
        kit::addPicture(s, "man_b_2.png", Vec2(160, 280), 1.8f, 17);
        s->skipState = skip;
        testsupport::AudioWindow laughs(*driver);
        ASSERT_GE(driver->stepUntil([&] { return callFrame("300 grin") >= 0; }, 3000), 0);
        driver->step(framesOf(6.0));
        EXPECT_EQ(effectFrames(laughs, "jibako_laugh_1", callFrame("300 grin")),
                  (std::vector<long>{framesOf(skip ? 1.7 : 5.2)}));
        leave();

        s = begin(318);
        kit::addPicture(s, "man_b_6.png", Vec2(160, 280), 1.8f, 17);
        s->skipState = skip;
        driver->step(2);
        driver->step(2);
        auto* mirror = s->getChildByTag<Sprite>(17);
        ASSERT_NE(mirror, nullptr);
        EXPECT_EQ(mirror->getSpriteFrameName(), skip ? "game_picture_9.png" : "man_b_6.png");
        if (skip) {
            EXPECT_EQ(mirror->getColor(), Color3B::WHITE);
        }
        leave();
    }

    // The player switches fast-forward on before the voice from behind:
    // 314 forbids skipping its text (the button turns to its crossed-out
    // face) but leaves the switch on, so at 318 the mirror's picture is
    // still in colour at once.
    EventScene2* s = begin(314);
    s->SkipOn();
    ASSERT_EQ(s->skipState, 1);
    driver->step(2);
    ASSERT_EQ(s->sceneStep, 315);
    EXPECT_FALSE(s->skipAllowed);
    EXPECT_EQ(s->skipState, 1);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(EventScene2::TagSkip)).spriteFrameName, "btn_skip_2.png");
    kit::addPicture(s, "man_b_6.png", Vec2(160, 280), 1.8f, 17);  // as 312 left it
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return callFrame("318 mirror") >= 0; }, 3000), 0);
    EXPECT_EQ(s->skipState, 1);
    driver->step(2);
    auto* mirror = s->getChildByTag<Sprite>(17);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->getSpriteFrameName(), "game_picture_9.png");
    EXPECT_EQ(mirror->getColor(), Color3B::WHITE);
}

// Every shake ends where it began: the screams of 338 to 344 shake the
// scene for 1.75 s (1.8 s at 344 and for the last cry after the crash),
// the shocks of 286
// and of the end of route 10 shake the picture for 0.55 s.
TEST_F(Lap1BadRoutesTest, EveryShakeComesBackToWhereItBegan) {
    struct Case {
        int step;
        bool picture;
        const char* call;  // the shake's call, or null: the step's own
        double seconds;
    };
    for (const Case& c : std::vector<Case>{{338, false, "338 scream", 1.75},
                                           {340, false, nullptr, 1.75},
                                           {342, false, nullptr, 1.75},
                                           {344, false, nullptr, 1.8},
                                           {344, false, "344 last cry", 1.8},
                                           {286, true, "286 shake 17", 0.55}}) {
        SCOPED_TRACE(c.step);
        EventScene2* s = begin(c.step);
        Sprite* face = kit::addPicture(s, "man_b_6.png", Vec2(160, 280), 1.8f, 17);
        Node* shaken = c.picture ? static_cast<Node*>(face) : s;
        const Vec2 rest = shaken->getPosition();
        if (c.call) {
            // An earlier shake of the step (the scream before the last cry) is over by then.
            ASSERT_GE(driver->stepUntil([&] { return callFrame(c.call) >= 0; }, 3000), 0);
            EXPECT_EQ(shaken->getPosition(), rest);
        }
        ASSERT_GE(driver->stepUntil([&] { return shaken->getPosition() != rest; }, 1200), 0);
        if (c.call) {
            EXPECT_EQ(driver->frame() - callFrame(c.call), 1);
        }
        int frames = 1;
        while (shaken->getPosition() != rest && frames < 400) {
            driver->step();
            ++frames;
        }
        EXPECT_EQ(frames, framesOf(c.seconds));
        EXPECT_EQ(shaken->getPosition(), rest);
        leave();
    }
    // The end of route 10: the foot shakes 0.5 s after the line and is
    // back 0.55 s later.
    EventScene2* s = begin(294);
    kit::loadChapterSheet("bad2/bad2_2");  // as the route's head left it
    Sprite* foot = kit::addPicture(s, "bad2_2_1.png", Vec2(160, 280), 1.0f, 17);
    ASSERT_GE(driver->stepUntil([&] { return callFrame("294 shake") >= 0; }, 3000), 0);
    driver->step();
    EXPECT_NE(foot->getPosition(), Vec2(160, 280));
    driver->step(framesOf(0.55) - 1);
    EXPECT_EQ(foot->getPosition(), Vec2(160, 280));
}

// Fast-forward is switched on after the itching run of 280 has begun; the
// player reads the line to its end and taps it away 0.7 s into the run, so
// the run's first member finds no label to begin: it only sounds, and the
// route still reaches ending 10.
TEST_F(Lap1BadRoutesTest, TheSuckingRunFindsItsLabelGoneAndTheRouteStillEnds) {
    EventScene2* s = begin(280);
    s->endingId = 10;
    kit::loadChapterSheet("bad2/bad2_2");  // as the route's head left it
    kit::addPicture(s, "bad2_2_0.png", Vec2(160, 280), 1.0f, 17)->setVisible(false);
    kit::fullWindowLayer(s, Color4B(0, 0, 0, 0), 10);
    ASSERT_GE(driver->stepUntil([&] { return callFrame("280 sucking") >= 0; }, 600), 0);
    s->skipState = 1;
    s->createFuncAppearTextsend()->execute();  // the line has been read to its end
    driver->step(framesOf(0.7) - 1);
    tap(Vec2(160, 300));
    EXPECT_EQ(s->sceneStep, EventScene2::kStepAutoWait);
    bool labelThere = true;
    testsupport::AudioWindow audio(*driver);
    ASSERT_GE(driver->stepUntil(
                  [&] {
                      if (callFrame("280 sucking 1") == driver->frame()) labelThere = s->getChildByTag(5) != nullptr;
                      return callFrame("280 sucking 1") >= 0;
                  },
                  120),
              0);
    EXPECT_FALSE(labelThere) << "the tap came too late to take the label away first";
    EXPECT_EQ(audio.count("effect play", "Sound/voice/jibako_chu_1.mp3"), 1);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return handedOver(s); }, 20000), 0);
    EXPECT_EQ(s->endingId, 10);
}

// The friend screams from 338 to 344 without a letter sound while the
// player's taps do nothing: only the end of each shake moves the scene on,
// and 340's five lines show within a second. The itching of 298 is the
// word fifteen times in three lines; the friend's question of 304 holds
// 1.88 s at each of its ideographic spaces.
TEST_F(Lap1BadRoutesTest, TheScreamsAreSilentAndOnlyTheirShakesMoveOn) {
    const std::string itchy = lap1::script().texts.find(298, 11);
    size_t count = 0;
    for (size_t at = itchy.find("かゆい"); at != std::string::npos; at = itchy.find("かゆい", at + 1)) ++count;
    EXPECT_EQ(count, 15u);
    EXPECT_EQ(kit::lineCount(itchy), 3);
    EXPECT_NE(std::string(lap1::script().texts.find(304, 21)).find("　"), std::string::npos);

    EventScene2* s = begin(338);
    kit::addPicture(s, "man_b_1_2.png", Vec2(160, 280), 1.8f, 17);
    testsupport::AudioWindow audio(*driver);
    std::vector<int> steps;
    ASSERT_GE(driver->stepUntil(
                  [&] {
                      // The acting steps run within the frame their closure set them.
                      if (s->sceneStep % 2 && (steps.empty() || steps.back() != s->sceneStep)) steps.push_back(s->sceneStep);
                      s->createFuncAppearTextsend()->execute();
                      driver->tap(160, 300);
                      return s->sceneStep == 345;
                  },
                  1200),
              0);
    EXPECT_EQ(steps, (std::vector<int>{339, 341, 343, 345}));
    driver->step(2);
    EXPECT_EQ(audio.count("effect play", "Sound/text_boy.wav"), 0);
    EXPECT_EQ(audio.count("effect play", "Sound/text_send.mp3"), 0);
    EXPECT_EQ(audio.count("music play", "Sound/voice/a_cry_2.mp3"), 4);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(17)).spriteFrameName, "man_b_7_3.png");
    leave();

    s = begin(340);
    driver->step(2);
    auto* scream = s->getChildByTag<RPGLabel>(11);
    ASSERT_NE(scream, nullptr);
    EXPECT_EQ(kit::lineCount(lap1::script().texts.find(340, 11)), 5);
    driver->step(30);
    EXPECT_FALSE(scream->IsFinish());
    driver->step(45);
    EXPECT_TRUE(scream->IsFinish());
    leave();

    // 304's question: after each ideographic space the next letter holds
    // 1.88 s on top of its own 0.12 s; the others come 0.12 s apart.
    s = begin(304);
    kit::addPicture(s, "man_b_3_2.png", Vec2(160, 280), 1.8f, 17);
    driver->step(2);
    auto* question = s->getChildByTag<RPGLabel>(21);
    ASSERT_NE(question, nullptr);
    std::vector<std::string> chars;  // the question, a character an entry
    for (const char* c = lap1::script().texts.find(304, 21); *c; ++c) {
        if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) chars.emplace_back();
        chars.back() += *c;
    }
    std::vector<long> shownAt(chars.size(), -1);
    ASSERT_GE(driver->stepUntil(
                  [&] {
                      for (size_t i = 0; i < chars.size(); ++i) {
                          const auto* letter = question->getLetter(static_cast<int>(i));
                          if (shownAt[i] < 0 && letter && letter->getOpacity() == 255) shownAt[i] = driver->frame();
                      }
                      return question->IsFinish();
                  },
                  900),
              0);
    int spaces = 0;
    for (size_t i = 2; i + 1 < chars.size(); ++i) {
        if (chars[i] != "　") continue;
        ++spaces;
        SCOPED_TRACE(::testing::Message() << "space at " << i);
        ASSERT_GE(shownAt[i - 2], 0);
        ASSERT_GE(shownAt[i - 1], 0);
        ASSERT_GE(shownAt[i + 1], 0);
        EXPECT_NEAR(shownAt[i - 1] - shownAt[i - 2], framesOf(0.12), 1);
        EXPECT_NEAR(shownAt[i + 1] - shownAt[i - 1], framesOf(1.88 + 0.12), 1);
    }
    EXPECT_EQ(spaces, 3);
}

// The driver looks down three times: each time the road jumps 400 up and
// the window is black while the hidden picture shows, for 0.25 s at 272
// and 278 and 0.95 s at 284; then the road is back exactly where it was.
TEST_F(Lap1BadRoutesTest, EachLookDownFlashesThePictureWhileTheRoadIsAway) {
    for (const auto& [step, shown] : std::vector<std::pair<int, double>>{{272, 0.25}, {278, 0.25}, {284, 0.95}}) {
        SCOPED_TRACE(step);
        EventScene2* s = begin(step);
        kit::loadChapterSheet("bad2/bad2_2");  // as step 270 left them
        kit::addPicture(s, "bad2_2_0.png", Vec2(160, 280), 1.0f, 17)->setVisible(false);
        kit::fullWindowLayer(s, Color4B(0, 0, 0, 0), 10);
        Node* road = s->getChildByTag(0);
        const Vec2 rest = road->getPosition();
        int visible = 0;
        bool roadAwayWhileShown = true, blackWhileShown = true;
        for (int i = 0; i < framesOf(3.0); ++i) {
            driver->step();
            if (!s->getChildByTag(17)->isVisible()) continue;
            ++visible;
            roadAwayWhileShown = roadAwayWhileShown && road->getPosition() == Vec2(rest.x, rest.y + 400);
            blackWhileShown = blackWhileShown && s->getChildByTag(10)->getOpacity() == 255;
        }
        EXPECT_EQ(visible, framesOf(shown));
        EXPECT_TRUE(roadAwayWhileShown);
        EXPECT_TRUE(blackWhileShown);
        EXPECT_EQ(road->getPosition(), rest);
        EXPECT_EQ(s->getChildByTag(10)->getOpacity(), 0);
        leave();
    }
}

// The friend pounds the foot at 296: label 12 begins with the closure, the
// thuds come at 1.5, 1.6 and 1.7 s, each with a swell to 1.8 x 1.2 and back
// to 1.8, and the calm face returns at 1.8 s.
TEST_F(Lap1BadRoutesTest, TheFriendPoundsTheFootThreeTimes) {
    EventScene2* s = begin(296);
    testsupport::AudioWindow audio(*driver);
    ASSERT_GE(driver->stepUntil([&] { return callFrame("296 pounding") >= 0; }, 3000), 0);
    const long pounded = callFrame("296 pounding");
    auto* face = s->getChildByTag<Sprite>(17);
    ASSERT_NE(face, nullptr);
    float largest = 0.0f;
    std::string frameAtThuds;
    for (int i = 0; i < framesOf(2.0); ++i) {
        driver->step();
        largest = std::max(largest, face->getScale());
        if (driver->frame() - pounded == framesOf(1.65)) frameAtThuds = face->getSpriteFrameName();
    }
    EXPECT_EQ(effectFrames(audio, "gatan", pounded), (std::vector<long>{framesOf(1.5), framesOf(1.6), framesOf(1.7)}));
    EXPECT_FLOAT_EQ(largest, 1.8f * 1.2f);
    EXPECT_FLOAT_EQ(face->getScale(), 1.8f);
    EXPECT_EQ(frameAtThuds, "man_b_1_2.png");
    EXPECT_EQ(face->getSpriteFrameName(), "man_b_3.png");
    EXPECT_EQ(s->getChildByTag<RPGLabel>(12)->getLetter(1)->getOpacity(), 255) << "label 12 began with the closure";
}

}  // namespace
}  // namespace lap1test
