// The taps of the third lap: the tap table against its group counts, every
// row played (labels removed, sounds, delay, next step), the tap work of the
// steps that do more by node state and audio log, and the edge cases of a
// tap: paused, on the basic UI, before the text ends, without a case, two
// touches at once, the caption's hold and the base's control.
#include <cmath>
#include <functional>
#include <set>

#include "Lap2TestSupport.h"
#include "support/TapTable.h"

namespace lap2test {
namespace {

// Removes every child with one of `tags`.
void clearTags(EventScene3* s, std::initializer_list<int> tags) {
    for (int tag : tags)
        while (s->getChildByTag(tag)) s->removeChildByTag(tag, true);
}

std::vector<int> sortedTapSteps() {
    std::vector<int> out;
    for (const auto& entry : script().tapIndex) out.push_back(entry.first);
    return out;
}

// The tap table has the Part's 218 text waits, the caption's hold and
// nothing else, with the group sizes of its delay and removal tables.
TEST(Lap2Taps, TheTableHasEveryTextWaitInItsGroups) {
    std::map<float, int> byDelay;
    std::map<std::vector<int>, int> byRemoval;
    int textWaits = 0;
    for (const auto& [step, row] : script().tapIndex) {
        if (row->anyTime) {
            EXPECT_EQ(step, 550);
            EXPECT_EQ(row->sound, nullptr);
            continue;
        }
        ++textWaits;
        ++byDelay[row->delay];
        ++byRemoval[row->labels];
        EXPECT_TRUE(step % 2 == 1 || step == 554) << step;
        EXPECT_EQ(std::string(row->sound), kit::kSoundTextSend);
    }
    EXPECT_EQ(textWaits, 218);
    EXPECT_EQ(byDelay, (std::map<float, int>{{0.4f, 159}, {0.0f, 19}, {0.6f, 15}, {0.5f, 6}, {0.8f, 4}, {0.7f, 3},
                                             {1.0f, 3}, {2.6f, 3}, {0.1f, 1}, {0.15f, 1}, {0.9f, 1}, {1.3f, 1},
                                             {1.5f, 1}, {2.4f, 1}}));
    const std::map<std::vector<int>, int> removals = {
        {{11}, 56},       {{}, 51},          {{11, 12}, 25},           {{5}, 16},        {{11, 12, 13}, 12},
        {{5, 6}, 11},     {{5, 6, 7}, 6},    {{11, 12, 13, 14, 15}, 6}, {{20, 21}, 5},   {{20}, 4},
        {{5, 6, 7, 8}, 3}, {{11, 12, 13, 14}, 3}, {{11, 12, 18}, 3},     {{20, 21, 22, 23}, 3}, {{5, 11}, 2},
        {{10, 17}, 2},    {{11, 17}, 2},     {{20, 21, 22}, 2},        {{5, 17}, 1},     {{10, 11, 12, 17, 18}, 1},
        {{11, 12, 13, 14, 17}, 1}, {{11, 12, 13, 17, 18}, 1}, {{22, 23, 24}, 1}, {{27, 28, 29}, 1},
    };
    EXPECT_EQ(byRemoval, removals);
    // The waits that lead elsewhere; every other one goes to the next step.
    const std::map<int, int> jumps = {{55, 58}, {155, 158}, {185, 188}, {247, 464}, {319, 322}, {357, 360}};
    for (const auto& [step, row] : script().tapIndex) {
        if (row->anyTime) continue;
        auto j = jumps.find(step);
        EXPECT_EQ(row->nextStep(), j == jumps.end() ? step + 1 : j->second) << step;
    }
    int extras = 0;
    for (const auto& entry : script().tapIndex) extras += entry.second->extra && !entry.second->anyTime ? 1 : 0;
    EXPECT_EQ(extras, 49);
    EXPECT_EQ(sortedTapSteps().size(), 219u);
}

// The lap's tap table as its design gives it: the children each row
// removes at once, the delays other than 0.4 s, the jumps, and the rows
// that end or start the music or sound twice.
testsupport::TapTable designedTaps() {
    testsupport::TapTable t(0.4);
    t.removes({11}, {13,  23,  43,  73,  77,  81,  83,  91,  93,  95,  97,  99,  101, 103, 107, 109, 111, 113, 115,
                     123, 159, 167, 173, 175, 195, 197, 199, 201, 203, 205, 207, 209, 211, 213, 215, 217, 221, 223,
                     247, 249, 251, 267, 277, 349, 451, 453, 473, 485, 491, 493, 495, 505, 511, 517, 519, 527})
        .removes({}, {45,  51,  119, 125, 151, 161, 169, 177, 191, 225, 227, 229, 235, 237, 253, 257, 261,
                      263, 279, 295, 299, 301, 303, 317, 319, 323, 329, 331, 343, 351, 357, 361, 363, 379,
                      389, 403, 427, 431, 435, 437, 439, 441, 465, 469, 489, 501, 507, 513, 515, 523, 537})
        .removes({11, 12}, {15,  135, 137, 183, 193, 241, 273, 275, 353, 393, 395, 397, 399,
                            401, 405, 471, 477, 481, 503, 525, 529, 531, 533, 535, 539})
        .removes({5}, {3, 33, 35, 37, 39, 63, 65, 89, 131, 139, 141, 143, 145, 149, 165, 313})
        .removes({11, 12, 13}, {17, 31, 121, 129, 189, 265, 269, 297, 381, 391, 433, 467})
        .removes({5, 6}, {289, 291, 293, 315, 327, 373, 375, 377, 419, 421, 423})
        .removes({5, 6, 7}, {55, 57, 69, 133, 371, 417})
        .removes({11, 12, 13, 14, 15}, {71, 79, 153, 245, 443, 487})
        .removes({20, 21}, {19, 27, 255, 355, 407})
        .removes({20}, {5, 7, 9, 499})
        .removes({5, 6, 7, 8}, {185, 287, 325})
        .removes({11, 12, 13, 14}, {181, 239, 425})
        .removes({11, 12, 18}, {163, 171, 509})
        .removes({20, 21, 22, 23}, {233, 305, 365})
        .removes({5, 11}, {59, 85})
        .removes({10, 17}, {231, 243})
        .removes({11, 17}, {117, 219})
        .removes({20, 21, 22}, {25, 333})
        .removes({5, 17}, {41})
        .removes({10, 11, 12, 17, 18}, {179})
        .removes({11, 12, 13, 14, 17}, {155})
        .removes({11, 12, 13, 17, 18}, {127})
        .removes({22, 23, 24}, {521})
        .removes({27, 28, 29}, {554});
    t.waits(0, {17, 25, 27, 43, 45, 51, 59, 73, 151, 155, 239, 241, 263, 423, 465, 517, 521, 539, 554})
        .waits(0.6, {137, 159, 225, 227, 249, 329, 389, 403, 431, 435, 451, 453, 487, 499, 515})
        .waits(0.5, {13, 23, 31, 183, 267, 269})
        .waits(0.8, {3, 107, 189, 261})
        .waits(0.7, {69, 437, 439})
        .waits(1.0, {41, 185, 349})
        .waits(2.6, {277, 305, 365})
        .waits(0.1, {149})
        .waits(0.15, {253})
        .waits(0.9, {297})
        .waits(1.3, {273})
        .waits(1.5, {293})
        .waits(2.4, {275})
        .jumps(55, 58)
        .jumps(155, 158)
        .jumps(185, 188)
        .jumps(247, 464)
        .jumps(319, 322)
        .jumps(357, 360)
        .endsMusic({3, 41, 83, 111, 117, 217, 225, 293, 377, 389, 435})
        .startsMusic(293, "Sound/effect/car.mp3")
        .sounds(365, {kit::kSoundTextSend, kit::kSoundTextSend});
    // The pictures that taps bring in.
    for (int step : {3, 89, 227, 437}) t.remakes(step, {17});
    return t;
}

// The player taps every wait step of the lap: a tap before the text has
// ended does nothing; once the mark shows, the tap removes what the
// design's table says (a line left on screen stays for the next page),
// plays the advance sound (twice at 365), ends the music where the design
// says (and starts the engine again at 293), and the next step comes after
// the row's delay, passing through the auto-wait even at 0 s. The steps'
// own work has the tests below.
TEST_F(Lap2Test, EveryTapRowClearsItsLabelsSoundsAndMovesOnAfterItsDelay) {
    const testsupport::TapTable table = designedTaps();
    EXPECT_EQ(table.rows().size(), 218u);
    EXPECT_EQ(table.countAt(0.4), 159u);
    EventScene3* s = startTapsOnly();
    testsupport::playTapTable(*driver, s, table,
                              {5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 17, 18, 20, 21, 22, 23, 24, 25, 27, 28, 29});
    std::set<int> tapSteps;
    for (const auto& [step, row] : script().tapIndex)
        if (!row->anyTime) tapSteps.insert(step);
    EXPECT_EQ(tapSteps, table.steps());
}

// ---- The tap work of the steps that do more ------------------------------------

struct Work {
    int step;
    float seconds;  // how long the work runs before the check
    std::vector<std::string> audio;  // "call file" lines that must be in the log, in order
    std::function<void(EventScene3*, Lap2Test*)> check;
};

Sprite* pictureOf(EventScene3* s, int tag = 17) { return dynamic_cast<Sprite*>(s->getChildByTag(tag)); }

bool sheetEvent(const engine::testing::TestDriver& d, const std::string& op, const std::string& name) {
    for (const CacheLogEntry& e : d.sheetLog())
        if (e.op == op && e.name == name) return true;
    return false;
}

}  // namespace

// The tap work of each step that has some, played from a tap with a picture
// (17), a second picture (18), the dark layer (10) and labels 11 and 12 on
// the screen: what is left of them when the work has run, and what sounded.
class Lap2TapWork : public Lap2Test {
public:
    std::string frame(Node* n) { return n ? driver->snapshot(n).spriteFrameName : ""; }
    engine::testing::TestDriver& d() { return *driver; }
};

namespace {

const char* kStop = "music stop";

void gone(EventScene3* s, std::initializer_list<int> tags) {
    for (int tag : tags) EXPECT_EQ(s->getChildByTag(tag), nullptr) << "tag " << tag;
}

std::vector<Work> works() {
    auto none = [](EventScene3*, Lap2Test*) {};
    auto fadedBoth = [](EventScene3* s, Lap2Test*) { gone(s, {17, 10}); };
    auto fadedPicture = [](EventScene3* s, Lap2Test*) {
        gone(s, {17});
        EXPECT_NE(s->getChildByTag(10), nullptr);
    };
    return {
        {3, 0.35f, {kStop}, none},
        {13, 0.35f, {}, fadedBoth},
        {23, 0.35f, {}, fadedBoth},
        {31, 0.35f, {}, fadedBoth},
        {249, 0.35f, {}, fadedBoth},
        {267, 0.35f, {}, fadedBoth},
        {83, 0.35f, {kStop}, fadedBoth},
        {137, 0.35f, {}, fadedBoth},
        {235, 0.35f, {}, fadedBoth},
        {431, 0.35f, {}, fadedBoth},
        {499, 0.35f, {}, fadedBoth},
        {389, 0.35f, {kStop}, fadedBoth},
        {183, 0.45f, {}, fadedBoth},
        {159, 0.35f, {}, fadedPicture},
        {441, 0.35f, {}, fadedPicture},
        {451, 0.35f, {}, fadedPicture},
        {225, 0.45f, {kStop}, fadedPicture},
        {261, 0.65f, {}, fadedPicture},
        {329, 0.35f, {}, fadedPicture},
        {487, 0.25f, {}, fadedPicture},
        {99, 0.35f, {}, fadedPicture},
        {111, 0.1f, {kStop}, [](EventScene3* s, Lap2Test*) {
             ASSERT_NE(pictureOf(s), nullptr);
             EXPECT_EQ(pictureOf(s)->getSpriteFrame()->getName(), "man_b_4.png");
         }},
        {117, 0.1f, {kStop}, none},
        {217, 0.1f, {kStop}, none},
        {377, 0.1f, {kStop}, none},
        {293, 0.1f, {kStop, "audio preloadMusic Sound/effect/car.mp3", "music play Sound/effect/car.mp3"},
         [](EventScene3*, Lap2Test*) {}},
        {515, 0.35f, {}, [](EventScene3* s, Lap2Test*) { gone(s, {11, 12, 18, 17}); }},
        {403, 0.35f, {}, [](EventScene3* s, Lap2Test*) {
             Sprite* p = pictureOf(s);
             ASSERT_NE(p, nullptr);  // it stays, unseen
             EXPECT_EQ(p->getOpacity(), 0);
             EXPECT_EQ(p->getColor(), Color3B(0, 0, 0));
         }},
        {349, 0.1f, {}, [](EventScene3* s, Lap2Test*) {
             // It folds up to a line (its width kept), then goes.
             ASSERT_NE(pictureOf(s), nullptr);
             EXPECT_FLOAT_EQ(pictureOf(s)->getScaleX(), 1.0f);
             EXPECT_LT(pictureOf(s)->getScaleY(), 1.0f);
         }},
        {349, 0.25f, {}, [](EventScene3* s, Lap2Test*) { gone(s, {17}); }},
        {435, 0.35f, {kStop}, [](EventScene3* s, Lap2Test*) {
             auto* layer = s->getChildByTag(10);
             ASSERT_NE(layer, nullptr);
             EXPECT_EQ(layer->getOpacity(), 255);
         }},
        {257, 0.35f, {}, [](EventScene3* s, Lap2Test*) {
             auto* layer = s->getChildByTag(25);
             ASSERT_NE(layer, nullptr);
             EXPECT_EQ(layer->getOpacity(), 255);
             EXPECT_EQ(layer->getLocalZOrder(), 25);
             EXPECT_EQ(layer->getPositionY(), -s->getPositionY());
         }},
    };
}

// Each step's work, from a tap with everything on screen.
TEST_F(Lap2TapWork, EachStepsWorkLeavesTheScreenAndSoundsAsItSays) {
    EventScene3* s = startTapsOnly();
    for (const Work& w : works()) {
        SCOPED_TRACE(w.step);
        s->stopAllActions();
        clearTags(s, {10, 11, 12, 17, 18, 25});
        if (w.step != 435) kit::coverLayer(s, 10, 0.0f, 200);
        for (int tag : {11, 12, 17, 18}) kit::addPicture(s, "question.png", Vec2(160, 300), 1.0f, tag);
        driver->step();
        markShownAt(s, w.step);
        testsupport::AudioWindow audio(*driver);
        tap(Vec2(160, 300));
        driver->stepSeconds(w.seconds);
        const std::vector<std::string> lines = audio.lines();
        auto at = lines.begin();
        for (const std::string& want : w.audio) {
            at = std::find_if(at, lines.end(), [&](const std::string& l) { return l.rfind(want, 0) == 0; });
            EXPECT_NE(at, lines.end()) << "missing or out of order: " << want;
            if (at == lines.end()) break;
        }
        w.check(s, this);
    }
}

// Step 3 brings in the bad picture over a black layer; 89 the man's face;
// 227 the father in grey; 437 the third picture, then 439 lights it.
TEST_F(Lap2TapWork, PicturesThatTapsBringIn) {
    struct Case {
        int step;
        const char* frame;
        float scale;
        Color3B colour;
        int cover;  // the cover layer made with it, or -1
    };
    const Case cases[] = {
        {3, "bad_4_0.png", 2.0f, Color3B(255, 255, 255), 10},
        {89, "man_b_2.png", 1.8f, Color3B(255, 255, 255), 10},
        {227, "game_father_0.png", 3.0f, Color3B(155, 155, 155), -1},
        {437, "game_picture3_3.png", 1.0f, Color3B(255, 255, 255), -1},
        {439, "game_picture3_3.png", 1.0f, Color3B(200, 200, 200), -1},
    };
    EventScene3* s = startTapsOnly();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        s->stopAllActions();
        if (c.step != 439) {
            kit::removeChild(s, 17);
            kit::removeChild(s, 10);
        } else {
            pictureOf(s)->setOpacity(0);
        }
        markShownAt(s, c.step);
        tap(Vec2(160, 300));
        driver->stepSeconds(0.7f);
        Sprite* p = pictureOf(s);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(frame(p), c.frame);
        EXPECT_FLOAT_EQ(p->getScale(), c.scale);
        EXPECT_EQ(p->getOpacity(), 255);
        EXPECT_EQ(p->getColor(), c.colour);
        EXPECT_EQ(p->getLocalZOrder(), 17);
        if (c.cover >= 0) {
            ASSERT_NE(s->getChildByTag(c.cover), nullptr);
            EXPECT_EQ(s->getChildByTag(c.cover)->getOpacity(), 255);
        }
    }
    EXPECT_TRUE(sheetEvent(*driver, "add", "Image/bad/bad4@2x.plist"));
    EXPECT_TRUE(sheetEvent(*driver, "add", "Image/game_picture_3/game_picture3_3@2x.plist"));
}

// The sheets that taps release, and the road that 41 brings back.
TEST_F(Lap2TapWork, SheetsThatTapsReleaseAndTheRoadComesBack) {
    EventScene3* s = startTapsOnly();
    const std::vector<std::pair<int, const char*>> unloads = {
        {19, "Image/end/end1@2x.plist"},
        {41, "Image/game_picture_3/game_picture3_2@2x.plist"},
        {127, "Image/game_picture/game_picture13@2x.plist"},
        {179, "Image/game_picture/game_picture13@2x.plist"},
        {525, "Image/game_picture/game_picture14@2x.plist"},
    };
    for (const auto& [step, sheet] : unloads) {
        SCOPED_TRACE(step);
        Node* road = s->getChildByTag(0);
        road->pause();
        road->setVisible(false);
        markShownAt(s, step);
        const size_t from = driver->sheetLog().size();
        tap(Vec2(160, 300));
        bool removed = false;
        for (size_t i = from; i < driver->sheetLog().size(); ++i)
            removed = removed || (driver->sheetLog()[i].op == "remove" && driver->sheetLog()[i].name == sheet);
        EXPECT_TRUE(removed);
        EXPECT_EQ(road->isVisible() && !road->isPaused(), step == 41);
    }
}

// The dips: the picture darkens, changes its face and lights again (107 by
// its tag, 189 and 297 the picture of the tap even when another has taken
// tag 17 since).
TEST_F(Lap2TapWork, DipsChangeTheFaceInTheDark) {
    struct Case {
        int step;
        float down;
        float up;
        const char* frame;
        bool held;
    };
    EventScene3* s = startTapsOnly();
    for (const Case& c : {Case{107, 0.2f, 0.3f, "man_b_2.png", false}, Case{189, 0.3f, 0.3f, "man_b_2_3.png", true},
                          Case{297, 0.5f, 0.5f, "man_b_4.png", true}}) {
        SCOPED_TRACE(c.step);
        s->stopAllActions();
        Sprite* old = kit::addPicture(s, "question.png", Vec2(160, 300), 1.0f, 17);
        markShownAt(s, c.step);
        tap(Vec2(160, 300));
        driver->stepSeconds(c.down - 0.05f);
        EXPECT_EQ(frame(old), "question.png");
        EXPECT_LT(old->getOpacity(), 255);
        Sprite* other = nullptr;
        if (c.held) {
            // Another picture takes tag 17: the closure still changes the old one.
            old->setTag(170);
            other = kit::revealPicture(s, "man_b_1.png", Vec2(160, 300), 1.0f, 17, nullptr);
        }
        driver->stepSeconds(0.1f);
        EXPECT_EQ(frame(old), c.frame);
        if (other) {
            EXPECT_EQ(frame(other), "man_b_1.png");
        }
        driver->stepSeconds(c.up + 0.05f);
        EXPECT_EQ(old->getOpacity(), 255);
        EXPECT_EQ(old->getColor(), Color3B(255, 255, 255));
        kit::removeChild(s, 170);
    }
}

// A tap's work on a child that is not there is skipped: no crash, the step
// still moves on.
TEST_F(Lap2TapWork, WorkOnAMissingChildIsSkipped) {
    EventScene3* s = start(2);
    driver->step(3);
    for (const auto& [step, row] : script().tapIndex) {
        if (!row->extra || row->anyTime) continue;
        SCOPED_TRACE(step);
        s->unschedule("update");
        s->stopAllActions();
        clearTags(s, {10, 11, 12, 17, 18, 25});
        markShownAt(s, step);
        tap(Vec2(160, 300));
        EXPECT_GE(stepUntilStep(s, row->nextStep(), 200), 0);
        driver->stepSeconds(3.0f);  // the tap closures run and find nothing
    }
}

// ---- Edge cases of a tap ------------------------------------------------------

// While the pause menu is open (touches off) a tap does nothing.
TEST_F(Lap2Test, ATapWhileTouchesAreOffChangesNothing) {
    EventScene3* s = start(2);
    driver->step(3);
    markShownAt(s, 5);
    s->touchEnabled = false;
    testsupport::AudioWindow audio(*driver);
    tap(Vec2(160, 300));
    EXPECT_EQ(s->sceneStep, 5);
    EXPECT_TRUE(s->IsTextend());
    EXPECT_EQ(audio.effects(), std::vector<std::string>{});
}

// A tap on the menu button is the framework's, and it ends the handling of
// its event: no step case runs, neither for it nor for a finger after it in
// the same event. That holds whatever the menu does: opening (which turns
// the scene's touches off) or finding a menu already under its tag (which
// leaves them on).
TEST_F(Lap2Test, ATapOnTheMenuButtonIsTheFrameworks) {
    for (bool menuThere : {false, true}) {
        SCOPED_TRACE(menuThere ? "a menu already there" : "the menu opens");
        EventScene3* s = start(2);
        driver->step(3);
        markShownAt(s, 5);
        if (menuThere) s->addChild(Node::create(), 53, 53);
        testsupport::AudioWindow audio(*driver);
        driver->multiTap({testsupport::centreOf(s->getChildByTag(4)), Vec2(160, 300)});
        driver->step();
        EXPECT_EQ(s->sceneStep, 5);
        EXPECT_TRUE(s->IsTextend());
        EXPECT_EQ(audio.count("effect play", kit::kSoundTextSend), 0);
        EXPECT_EQ(s->touchEnabled, menuThere);
        leave();
    }
}

// Steps without a case ignore taps, even with the mark showing.
TEST_F(Lap2Test, StepsWithoutACaseIgnoreTaps) {
    EventScene3* s = startTapsOnly();
    s->createFuncAppearTextsend()->execute();
    for (int step : {2, 4, 56, 552, 556, 11, 47, 459, 561, 563, 567, 573, EventScene3::kStepAutoWait,
                     EventScene3::kStepIdle}) {
        SCOPED_TRACE(step);
        s->sceneStep = step;
        testsupport::AudioWindow audio(*driver);
        tap(Vec2(160, 300));
        driver->step(30);
        EXPECT_EQ(s->sceneStep, step);
        EXPECT_TRUE(s->IsTextend());
        EXPECT_EQ(audio.calls().size(), 0u);
    }
}

// A tap at the caption's hold ends it, whatever the mark shows, silently.
TEST_F(Lap2Test, ATapAtTheCaptionsHoldCutsItShort) {
    EventScene3* s = startTapsOnly();
    for (bool mark : {false, true}) {
        SCOPED_TRACE(mark);
        s->HideTextend();
        if (mark) s->createFuncAppearTextsend()->execute();
        s->sceneStep = 550;
        s->stepTimer = 0.1f;
        testsupport::AudioWindow audio(*driver);
        tap(Vec2(160, 300));
        EXPECT_EQ(s->stepTimer, 8.0f);
        EXPECT_EQ(s->sceneStep, 550);
        EXPECT_EQ(audio.calls().size(), 0u);
    }
}

// While the base has control it gets the whole touch list, once for each
// touch; the answer is taken once all the same.
TEST_F(Lap2Test, TheBaseGetsTheTouchesWhileItHasControl) {
    EventScene3* s = start(2);
    driver->step(3);
    s->resumeStep = 12;
    s->sceneStep = EventScene3::kStepSelect;
    driver->step();
    s->createSelect(0, "行く", 15, 0, 1.0f);
    s->createSelect(1, "行かない", 15, 0, 1.0f);
    ASSERT_GE(driver->stepUntil([&] { return s->baseStep == 2; }, 300), 0);
    driver->stepSeconds(2.0f);
    // Two touches: the answer, then empty space; the answer is taken once.
    driver->multiTap({testsupport::centreOf(s->getChildByTag(35)), Vec2(10, 470)});
    driver->step(2);
    EXPECT_EQ(s->sceneStep, EventScene3::kStepBaseControl);
    EXPECT_NE(s->getChildByTag(44), nullptr);  // the confirmation asks yes or no
}

}  // namespace
}  // namespace lap2test
