// The third lap's ten bad routes, each played from the start of the lap to
// its wrong answer and on through the base's bad ending (the retry at the
// ending's checkpoint after a watched video, the restart at step 2 without
// one, the way back to the gallery in a replay); each started at its head;
// then the moments a whole run does not pin down: the ghost's letters, the
// attack of the figure, the waits that only a closure ends.
#include <algorithm>
#include <filesystem>

#include "Animation/AnimationPlayer.h"
#include "Lap2TestSupport.h"

namespace lap2test {
namespace {

using laptest::framesOf;
using testsupport::RouteAnswer;

// One bad route: the branch step of its choice and the wrong answer there,
// its head and checkpoint row, its ending and the checkpoint its retry
// starts from.
struct Route {
    int ending;
    int resume;  // the choice's branch step
    int answer;  // the wrong answer
    int head;
    int headRow;
    int retryRow;
    int retryStep;
    int layerAtHead;  // the dark layer's opacity the choice leaves the head (-1: none kept)
};

const Route kRoutes[] = {
    {19, 12, 0, 248, 61, 60, 2, 255},    {20, 22, 1, 260, 65, 63, 18, 255},   {21, 30, 0, 272, 67, 66, 24, 200},
    {22, 62, 0, 286, 71, 70, 58, -1},    {23, 68, 1, 312, 75, 73, 64, -1},    {24, 76, 0, 348, 77, 76, 72, 255},
    {25, 88, 0, 370, 80, 79, 84, -1},    {26, 106, 0, 388, 83, 82, 102, 255}, {27, 148, 0, 416, 87, 86, 144, -1},
    {28, 166, 1, 430, 91, 89, 158, 255},
};

// The main-route answer of every choice, by its branch step.
const std::vector<RouteAnswer> kRightAnswers = {{12, 1}, {22, 0}, {30, 1},  {62, 1},  {68, 0},
                                                {76, 1}, {88, 1}, {106, 1}, {148, 1}, {166, 0}};

// The answers of a run into `r`: the main route's up to its choice, the
// wrong one there.
std::vector<RouteAnswer> answersInto(const Route& r) {
    std::vector<RouteAnswer> out;
    for (const RouteAnswer& a : kRightAnswers) {
        out.push_back(a.resumeStep == r.resume ? RouteAnswer{a.resumeStep, r.answer} : a);
        if (a.resumeStep == r.resume) break;
    }
    return out;
}

class Lap2BadTest : public Lap2Test {
protected:
    void SetUp() override {
        Lap2Test::SetUp();
        RPGLabel::setPlayRate(0.1f);  // the fastest text speed a player can choose
        services->reward->pollsBeforeClose = 3;
        services->reward->rewarded = true;
    }

    // What the scene held when the base took its ending over.
    struct AtBadEnd {
        int head = -1;
        int layerAtHead = -2;  // the dark layer's opacity once the head ran (-1: none)
        bool seen = false;
        int closingLayers = 0;  // children with tag 25
        std::string closingKind;
        // The first child with tag 25 and the last one, as they are then.
        engine::testing::NodeSnapshot firstClosing, lastClosing;
        bool skipAllowed = true;
    };
    // Plays `s` with `answers` until the base has the ending (the closure's
    // StepBadEnd is handed over in the frame it is set), noting what the
    // scene holds then and polling the save file.
    bool playToTheEnding(EventScene3* s, const std::vector<RouteAnswer>& answers, testsupport::SaveHistory& saves,
                         AtBadEnd& at) {
        return testsupport::runRoute(*driver, s, answers,
                                     [&] {
                                         saves.poll();
                                         if (at.layerAtHead == -2 && s->sceneStep == at.head + 1) {
                                             Node* layer = s->getChildByTag(10);
                                             at.layerAtHead = layer ? layer->getOpacity() : -1;
                                         }
                                         if (at.seen) return true;  // asked once more on the way out
                                         if (!handedOver(s)) return false;
                                         at.seen = true;
                                         for (Node* child : s->getChildren()) {
                                             if (child->getTag() != 25) continue;
                                             at.lastClosing = driver->snapshot(child);
                                             if (++at.closingLayers == 1) at.firstClosing = at.lastClosing;
                                         }
                                         at.skipAllowed = s->skipAllowed;
                                         if (Node* closing = s->getChildByTag(25))
                                             at.closingKind = driver->snapshot(closing).kind;
                                         return true;
                                     },
                                     200000) >= 0;
    }
    void expectTheCaptionOf(EventScene3* s, int ending) {
        driver->step(2);
        ASSERT_NE(s->getChildByTag(26), nullptr);
        EXPECT_EQ(driver->snapshot(s->getChildByTag(26)).labelString, EndingData::getInstance().GetInfo(ending).title);
    }
    void freshGame() {
        testsupport::freshProgress();
        record().howtoSeen = 1;
        record().currentLap = 2;
        std::filesystem::remove(savePath());
    }
    void expectEveryLabelHadItsTextAndClosure() {
        for (const std::string& line : driver->logTexts(LogKind::Engine)) {
            EXPECT_EQ(line.find("no text for label"), std::string::npos) << line;
            EXPECT_EQ(line.find("no closure"), std::string::npos) << line;
        }
    }
};

// The player starts the lap, answers every choice the main-route way up to
// the choice of a route, gives its wrong answer there and plays the route
// out: it sets StepBadEnd with a full-window layer at tag 25 and fast-
// forward forbidden (the head found the dark layer a kept choice left, at
// its opacity); the base saves the ending and shows its title from
// the ending table; with a video loaded and watched the lap starts again
// at the ending's retry checkpoint, saved as the current one.
TEST_F(Lap2BadTest, EveryWrongAnswerFromTheStartEndsItsRouteAndAWatchedVideoRetriesAtItsCheckpoint) {
    for (const Route& r : kRoutes) {
        SCOPED_TRACE(::testing::Message() << "ending " << r.ending);
        freshGame();
        services->reward->loaded = true;
        EventScene3* s = start(2);
        testsupport::SaveHistory saves(*driver);
        AtBadEnd at;
        at.head = r.head;
        ASSERT_TRUE(playToTheEnding(s, answersInto(r), saves, at));
        EXPECT_TRUE(at.seen);
        // A choice that keeps its dark layer leaves it as the steps before
        // made it: the head reuses it and makes none.
        if (r.layerAtHead >= 0) {
            EXPECT_EQ(at.layerAtHead, r.layerAtHead);
        }
        EXPECT_EQ(at.closingKind, "LayerColor");
        // The routes after the tale's crash (110) find its flash layer still
        // there, transparent, beside their own closing layer.
        EXPECT_EQ(at.closingLayers, r.ending >= 27 ? 2 : 1);
        if (r.ending >= 27) {
            // The flash layer, first of the two, is the one the retry's
            // prompt delay runs on; the route's own, over it, has turned
            // black: opaque after 27's red flash, half-way through its
            // 1 s fade after 28's.
            EXPECT_EQ(static_cast<int>(at.firstClosing.opacity), 0);
            EXPECT_EQ(at.lastClosing.kind, "LayerColor");
            EXPECT_EQ(at.lastClosing.color, Color3B::BLACK);
            EXPECT_NEAR(at.lastClosing.opacity, r.ending == 27 ? 255 : 128, 3);
        }
        EXPECT_FALSE(at.skipAllowed);
        EXPECT_EQ(s->endingId, r.ending);
        expectTheCaptionOf(s, r.ending);
        saves.poll();
        ASSERT_FALSE(saves.writes().empty());
        EXPECT_EQ(saves.writes().back().currentCheckpoint, r.headRow);
        EXPECT_EQ(saves.writes().back().endingReached[r.ending], 1);

        ASSERT_TRUE(answerRetry(s, 0));
        EventScene3* next = restarted(saves);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->resumeStep, r.retryStep);
        EXPECT_EQ(saves.writes().back().currentCheckpoint, r.retryRow);
        EXPECT_EQ(saves.writes().back().currentLap, 2);
        EXPECT_EQ(services->reward->count("Display"), 1);
        services->reward->calls.clear();
        leave();
    }
    expectEveryLabelHadItsTextAndClosure();
}

// Started again at the retry checkpoint, the player gives the wrong answer
// once more and, with no video to watch, the lap starts again at step 2
// with no checkpoint saved.
TEST_F(Lap2BadTest, FromTheRetryCheckpointTheWrongAnswerEndsAgainAndWithoutAVideoTheLapStartsAtStepTwo) {
    for (const Route& r : kRoutes) {
        SCOPED_TRACE(::testing::Message() << "ending " << r.ending);
        freshGame();
        services->reward->loaded = false;
        EventScene3* s = start(r.retryStep);
        testsupport::SaveHistory saves(*driver);
        AtBadEnd at;
        std::vector<RouteAnswer> answers = answersInto(r);
        ASSERT_TRUE(playToTheEnding(s, answers, saves, at));
        EXPECT_EQ(at.closingKind, "LayerColor");
        expectTheCaptionOf(s, r.ending);
        ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->baseStep >= 27; }, 3000), 0);
        EventScene3* next = restarted(saves);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->resumeStep, 2);
        // The restart saves no checkpoint; the new scene's step 2 then saves its own.
        const std::vector<int> rows = saves.checkpoints();
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[rows.size() - 2], -1);
        EXPECT_EQ(rows.back(), 60);
        EXPECT_EQ(services->reward->count("Display"), 0);
        leave();
    }
}

// A gallery replay of each ending, from its head: the ending's title leads
// back to the gallery and nothing is ever saved.
TEST_F(Lap2BadTest, EveryEndingReplayedFromTheGalleryGoesBackAndSavesNothing) {
    for (const Route& r : kRoutes) {
        SCOPED_TRACE(::testing::Message() << "ending " << r.ending);
        freshGame();
        CommonGlobal::getInstance().galleryReplay = true;
        EventScene3* s = start(r.head);
        testsupport::SaveHistory saves(*driver);
        AtBadEnd at;
        ASSERT_TRUE(playToTheEnding(s, {}, saves, at));
        EXPECT_EQ(at.closingKind, "LayerColor");
        expectTheCaptionOf(s, r.ending);
        ASSERT_GE(driver->stepUntil([&] { return running() == "GalleryScene"; }, 1200), 0);
        DataPlayer file;
        EXPECT_FALSE(stored(file));
        EXPECT_TRUE(saves.writes().empty());
        leave();
    }
}

// What a scene started at a head shows after its first step.
struct HeadStart {
    int head;
    const char* picture;  // the frame of tag 17, or null for none
    int layerOpacity;     // the dark layer's, or -1 for none
    bool roadHalted;
    const char* music;    // played by the head, or null
};

// The player resumes at each head: it saves its row, rebuilds the picture
// and layer the choice would have left (nothing where the route needs
// none), halts the road where the car stands, begins its first text 0.9 s
// later, and plays its route to StepBadEnd.
TEST_F(Lap2BadTest, EachHeadStartedAtItsCheckpointRebuildsItsSceneAndPlaysToTheEnding) {
    const HeadStart kHeads[] = {
        {248, "bad_4_0.png", 255, false, nullptr},
        {260, "bad_4_0.png", 255, false, nullptr},
        {272, "game_picture3_1.png", 200, false, "Sound/effect/car.mp3"},
        {286, nullptr, -1, false, nullptr},
        {312, nullptr, -1, false, "Sound/effect/car.mp3"},
        {348, "man_b_2.png", 255, true, nullptr},
        {370, nullptr, -1, true, nullptr},
        {388, "man_b_6.png", 255, true, "Sound/bgm_thrill_short.mp3"},
        {416, nullptr, -1, false, "Sound/effect/car.mp3"},
        {430, "game_picture_13.png", 255, false, nullptr},
    };
    for (const HeadStart& h : kHeads) {
        SCOPED_TRACE(h.head);
        freshGame();
        kit::endMusic();  // the scene before left its music playing
        testsupport::AudioWindow audio(*driver);
        EventScene3* s = start(h.head);
        driver->step(2);
        EXPECT_EQ(s->sceneStep, h.head + 1);
        DataPlayer file;
        ASSERT_TRUE(stored(file));
        EXPECT_EQ(file.currentCheckpoint, lap2::script().checkpoint(h.head)->row);
        Node* pic = s->getChildByTag(17);
        if (h.picture) {
            ASSERT_NE(pic, nullptr);
            EXPECT_EQ(driver->snapshot(pic).spriteFrameName, h.picture);
        } else {
            EXPECT_EQ(pic, nullptr);
        }
        Node* layer = s->getChildByTag(10);
        if (h.layerOpacity >= 0) {
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(driver->snapshot(layer).kind, "LayerColor");
            EXPECT_EQ(layer->getOpacity(), h.layerOpacity);
        } else {
            EXPECT_EQ(layer, nullptr);
        }
        EXPECT_EQ(s->getChildByTag<ss::Player>(0)->isPausing(), h.roadHalted);
        if (h.music) {
            EXPECT_EQ(audio.count("music play", h.music), 1);
        }
        EXPECT_FLOAT_EQ(s->firstTextDelay, 0.0f);
        // Its first label begins 0.9 s after the step (54 frames).
        const int first = h.head == 286 || h.head == 312 || h.head == 370 || h.head == 416 ? 5 : 11;
        auto* label = s->getChildByTag<RPGLabel>(first);
        ASSERT_NE(label, nullptr);
        driver->step(framesOf(0.9) - 4);
        EXPECT_TRUE(label->getLetter(0)->isPaused());
        driver->step(6);
        EXPECT_FALSE(label->getLetter(0)->isPaused());
        ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return handedOver(s); }, 40000), 0);
        EXPECT_EQ(s->baseStep, 11);
        EXPECT_NE(s->getChildByTag(25), nullptr);
        leave();
    }
}

// Started at 430, its first label is begun by the first-text delay and once
// more by the photograph's closure 1.2 s later; it reveals once: what has
// shown by then stays, and its text-end mark lets one tap advance.
TEST_F(Lap2BadTest, TheHeadAt430BeginsItsLabelTwiceAndItRevealsOnce) {
    EventScene3* s = start(430);
    driver->step(2);
    auto* label = s->getChildByTag<RPGLabel>(11);
    ASSERT_NE(label, nullptr);
    ASSERT_GE(framesUntilCall("430 chain 11", 200), 0);
    EXPECT_EQ(label->getLetter(0)->getOpacity(), 255);
    driver->step();
    EXPECT_EQ(label->getLetter(0)->getOpacity(), 255);
    ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 2000), 0);
    for (int i = 0; i < label->getStringLength(); ++i)
        if (Node* l = label->getLetter(i)) {
            EXPECT_EQ(l->getOpacity(), 255) << i;
        }
    tap(Vec2(160, 300));
    EXPECT_EQ(s->sceneStep, EventScene3::kStepAutoWait);
}

// The ghost's message of 258: nine letters at the window's centre, 2.5
// times size 40 whatever the DPI scale, each with the black layer and the
// ghost hidden around it; then the ghost lunges with its sound, the layer
// and the ghost fade, the bad-end music, and when the route hands over no
// letter is left.
TEST_F(Lap2BadTest, TheGhostSpellsHerCurseLetterByLetterAt258) {
    EventScene3* s = start(256);
    driver->step(2);
    kit::coverLayer(s, 25, 0.3f);  // the tap at 257
    driver->step(20);
    testsupport::AudioWindow audio(*driver);
    runStep(s, 258);
    EXPECT_EQ(s->getChildByTag(0), nullptr);  // the road has gone
    ASSERT_NE(s->getChildByTag(16), nullptr);
    EXPECT_FALSE(s->getChildByTag(20)->isVisible());
    EXPECT_EQ(driver->snapshot(s->getChildByTag(17)).z, 31);
    std::string letters;
    int shown = 0;
    const int frames = driver->stepUntil(
        [&] {
            Node* letter = s->getChildByTag(27);
            if (letter && driver->snapshot(letter).labelString != "" && shown == 0) {
                letters += driver->snapshot(letter).labelString;
                EXPECT_FLOAT_EQ(letter->getScale(), 2.5f);
                EXPECT_EQ(letter->getPosition(), Vec2(160, 240));
                EXPECT_FALSE(s->getChildByTag(25)->isVisible());
                EXPECT_FALSE(s->getChildByTag(17)->isVisible());
                shown = 1;
            } else if (!letter && shown == 1) {
                shown = 0;
                if (letters.size() < 27) {  // between letters both come back
                    EXPECT_TRUE(s->getChildByTag(25)->isVisible());
                    EXPECT_TRUE(s->getChildByTag(17)->isVisible());
                }
            }
            return called("258 lunge");
        },
        600);
    ASSERT_GE(frames, 0);
    EXPECT_NEAR(frames, framesOf(5.5), 2);
    EXPECT_EQ(letters, "おまえをゆるさない");
    EXPECT_TRUE(s->getChildByTag(20)->isVisible());
    EXPECT_EQ(audio.count("effect play", "Sound/effect/jibako.mp3"), 1);
    ASSERT_GE(driver->stepUntil([&] { return s->getChildByTag(25) == nullptr; }, 200), 0);
    ASSERT_GE(driver->stepUntil([&] { return audio.count("music play", "Sound/bgm_horror_badend.mp3") == 1; }, 200), 0);
    ASSERT_GE(driver->stepUntil([&] { return handedOver(s); }, 2000), 0);
    EXPECT_EQ(s->getChildByTag(27), nullptr);
    ASSERT_NE(s->getChildByTag(25), nullptr);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(25)).color, Color3B::BLACK);
    EXPECT_EQ(audio.count("effect play", "Sound/effect/zuburi.mp3"), 1);
    EXPECT_EQ(audio.count("effect play", "Sound/voice/jibako_urami.mp3"), 1);
}

// The girl's message of 356 while the driver's eyes are closed: nine
// letters from 0.4 s on, the ghost hidden around each; the first restorer
// sets the ghost back to 5.2; the lunge at 5.9 s, the ghost gone 1 s later
// and the next text at 6.7 s.
TEST_F(Lap2BadTest, TheGirlSpellsDrinkItAllLetterByLetterAt356) {
    EventScene3* s = start(348);
    driver->step(2);
    s->stopAllActions();
    testsupport::AudioWindow audio(*driver);
    runStep(s, 356);
    EXPECT_EQ(audio.count("music play", "Sound/effect/miminari2.mp3"), 1);
    Node* ghost = s->getChildByTag(17);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(driver->snapshot(ghost).spriteFrameName, "game_jibako_0.png");
    ghost->setScale(1.0f);  // only the first restorer puts it back
    std::string letters;
    std::vector<int> at;
    bool showing = false;
    int frame = 0;
    ASSERT_GE(driver->stepUntil(
                  [&] {
                      ++frame;
                      Node* letter = s->getChildByTag(27);
                      if (letter && !showing) {
                          letters += driver->snapshot(letter).labelString;
                          at.push_back(frame);
                          EXPECT_FALSE(s->getChildByTag(17)->isVisible());
                          showing = true;
                      } else if (!letter && showing) {
                          showing = false;
                          EXPECT_TRUE(s->getChildByTag(17)->isVisible());
                          if (at.size() == 1) {
                              EXPECT_FLOAT_EQ(s->getChildByTag(17)->getScale(), 5.2f * s->dpiScale);
                          }
                      }
                      return called("356 chain 20");
                  },
                  600),
              0);
    EXPECT_EQ(letters, "のこさずぜんぶ飲め");
    ASSERT_EQ(at.size(), 9u);
    const double times[] = {0.4, 1.1, 1.8, 2.4, 3.0, 3.6, 4.2, 4.8, 5.4};
    for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(at[i], framesOf(times[i]), 2) << i;
    EXPECT_NEAR(frame, framesOf(6.7), 2);
    // The ghost, fading since the lunge, is gone 1 s after it.
    ASSERT_NE(s->getChildByTag(17), nullptr);
    driver->step(framesOf(0.3));
    EXPECT_EQ(s->getChildByTag(17), nullptr);
    EXPECT_EQ(audio.count("effect play", "Sound/effect/jibako.mp3"), 1);
}

// The attack at 454: the figure slides in, her line begins and the figure
// creeps; 7 s into her line the attack voice sounds with a 71-move shake;
// the line is long enough that the shake has ended, the scene back where
// it stood, before the line's end throws the figure at the driver with a
// jolt, the red layer and her cry; the black layer follows and the ending.
TEST_F(Lap2BadTest, TheAttackAt454SoundsAndShakesAndTheSceneIsAtRestBeforeTheStrike) {
    EventScene3* s = start(452);
    driver->step(2);
    s->stopAllActions();
    const Vec2 rest = s->getPosition();
    testsupport::AudioWindow audio(*driver);
    runStep(s, 454);
    ASSERT_NE(s->getChildByTag(18), nullptr);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(18)).spriteFrameName, "bad_5_0.png");
    ASSERT_GE(framesUntilCall("454 chain 20", 400), 0);
    EXPECT_EQ(audio.count("music play", "Sound/voice/man_breath.mp3"), 1);
    const int toAttack = framesUntilCall("454 shake", 1000);
    EXPECT_NEAR(toAttack, framesOf(7.0), 2);
    EXPECT_EQ(audio.count("music play", "Sound/voice/man_attack.mp3"), 1);
    bool moved = false;
    const int toStrike = driver->stepUntil(
        [&] {
            if (s->getPosition() != rest) moved = true;
            return called("454 strike");
        },
        2000);
    ASSERT_GE(toStrike, 0);
    EXPECT_TRUE(moved);
    EXPECT_GT(toStrike, framesOf(3.55));
    // The strike's jolt starts from where the scene rests.
    driver->step(framesOf(0.35));
    EXPECT_EQ(s->getPosition(), rest);
    ASSERT_NE(s->getChildByTag(19), nullptr);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(19)).color, Color3B(255, 0, 0));
    ASSERT_GE(driver->stepUntil([&] { return handedOver(s); }, 3000), 0);
    EXPECT_EQ(s->getPosition(), rest);
    EXPECT_EQ(audio.count("effect play", "Sound/effect/zuburi.mp3"), 1);
    EXPECT_EQ(audio.count("effect play", "Sound/voice/me_damage.mp3"), 1);
    EXPECT_EQ(audio.count("music play", "Sound/bgm_horror_badend.mp3"), 1);
    EXPECT_EQ(s->getChildByTag(18), nullptr);
    ASSERT_NE(s->getChildByTag(25), nullptr);
}

// At 279 the white-out runs by itself: taps there, one every frame from the
// step on, change nothing (no advance sound, no step, the groan stays), and
// the step moves on only when the white-out ends, 6.6 s after 278.
TEST_F(Lap2BadTest, TapsDuringTheWhiteOutAt279ChangeNothing) {
    EventScene3* s = start(272);
    driver->step(2);
    s->stopAllActions();
    testsupport::AudioWindow audio(*driver);
    runStep(s, 278);
    ASSERT_EQ(s->sceneStep, 279);
    int frames = 0;
    while (s->sceneStep == 279 && frames < 600) {
        EXPECT_NE(s->getChildByTag(11), nullptr);
        driver->tap(160, 300);
        driver->step();
        ++frames;
    }
    EXPECT_EQ(audio.count("effect play", "Sound/text_send.mp3"), 0);
    EXPECT_NEAR(frames, framesOf(6.6), 2);
    // The white-out's closure set 280, which ran in the same frame.
    EXPECT_EQ(s->sceneStep, 281);
    EXPECT_EQ(s->getChildByTag(11), nullptr);
}

// Route 23 lets the set-up's game3 sheet go at 342; every picture the route
// and the base show from then on to the retry question comes from a sheet
// still loaded.
TEST_F(Lap2BadTest, AfterRoute23ReleasesGame3EveryPictureToTheRetryQuestionIsStillLoaded) {
    freshGame();
    services->reward->loaded = true;
    EventScene3* s = start(312);
    bool released = false;
    int checked = 0;
    auto loaded = [&](const std::string& frame) {
        const std::vector<std::string> names = driver->frameNames();
        return std::binary_search(names.begin(), names.end(), frame);
    };
    auto framesLoaded = [&] {
        for (Node* child : s->getChildren()) {
            const std::string frame = driver->snapshot(child).spriteFrameName;
            if (frame.empty()) continue;
            ++checked;
            EXPECT_TRUE(loaded(frame)) << frame;
        }
    };
    ASSERT_GE(testsupport::readUntil(
                  *driver, s,
                  [&] {
                      if (s->sceneStep > 342 && s->sceneStep < 346) released = true;
                      if (released) framesLoaded();
                      Node* button = s->getChildByTag(34);
                      return s->baseStep == 30 && button && button->getNumberOfRunningActions() == 0;
                  },
                  40000),
              0);
    EXPECT_TRUE(released);
    EXPECT_FALSE(loaded("game_3_jibako.png"));
    EXPECT_GT(checked, 0);
}

// The lines the routes quote stand as written: the voice from the dark of
// route 27, the friend's refusals and her silences, each under its label;
// the friend is written with the full-width letter throughout the routes.
TEST(Lap2BadTexts, TheRoutesQuotedLinesStandAsWritten) {
    const kit::TextTable& texts = lap2::script().texts;
    struct Line {
        int step, tag;
        const char* text;
    };
    const char* notAJoke = "Ａ子「冗談じゃないよ」";
    const char* silence = "Ａ子「・・・・・」";
    for (const Line& l : {Line{428, 21, "「オマエニ　ナニガワカル」"}, Line{416, 7, notAJoke}, Line{418, 6, notAJoke},
                          Line{420, 6, notAJoke}, Line{422, 6, notAJoke}, Line{424, 13, notAJoke},
                          Line{372, 6, silence}, Line{374, 6, silence}, Line{376, 6, silence}}) {
        SCOPED_TRACE(::testing::Message() << l.step << "/" << l.tag);
        EXPECT_STREQ(texts.find(l.step, l.tag), l.text);
    }
    for (const kit::TextRow& t : lap2::badWordsSegment().texts) {
        EXPECT_EQ(std::string(t.text).find("A子"), std::string::npos) << t.step << "/" << t.tag;
    }
}

}  // namespace
}  // namespace lap2test
