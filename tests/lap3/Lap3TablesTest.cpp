// The lap's tables checked against each other and against the game tables:
// every wait step has exactly one way to end, taps lead to story steps,
// the checkpoint is the save data's, every text fits its label row, and the
// quoted lines read as they stand.
#include <set>

#include "Lap3TestSupport.h"
#include "data/CheckPointData.h"

namespace lap3test {
namespace {

const lap3::Script& script() { return lap3::script(); }

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The story steps: every even step from 2 to 74 but 62.
std::vector<int> storySteps() {
    std::vector<int> out;
    for (int s = 2; s <= 74; s += 2)
        if (s != 62) out.push_back(s);
    return out;
}

TEST(Lap3Tables, EveryStoryStepHasACaseAndItsWaitExactlyOneWayToEnd) {
    const std::vector<int> timerWaits = kit::timerWaits(lap3::caption());
    for (int step : storySteps()) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(script().stepRow(step) || script().labels(step));
        const int wait = step + 1;
        const int ways = (script().tap(wait) ? 1 : 0) + (contains(script().closureWaits, wait) ? 1 : 0) +
                         (contains(timerWaits, wait) ? 1 : 0);
        EXPECT_EQ(ways, 1) << "wait step " << wait;
    }
    // Steps 62, 63 and 77 are never entered: no case.
    for (int none : {62, 63, 76, 77}) EXPECT_FALSE(script().stepRow(none) || script().labels(none) || script().tap(none));
    EXPECT_EQ(script().tap(61)->nextStep(), 64);
}

TEST(Lap3Tables, TapsLeadToStoryStepsAndTheAnyTimeTapsAreTheCaptionAndTheHint) {
    const std::vector<int> story = storySteps();
    for (const auto& [step, row] : script().tapIndex) {
        SCOPED_TRACE(step);
        if (row->anyTime) {
            EXPECT_TRUE(step == 81 || step == 87);
            continue;
        }
        EXPECT_EQ(step % 2, 1);
        EXPECT_TRUE(contains(story, row->nextStep()));
        EXPECT_FLOAT_EQ(row->delay, 0.4f);
        EXPECT_STREQ(row->sound, kit::kSoundTextSend);
    }
}

TEST(Lap3Tables, TheOnlyCheckpointIsRow92AtStep2) {
    ASSERT_EQ(script().checkpoints.size(), 1u);
    EXPECT_EQ(script().checkpoints[0].step, 2);
    EXPECT_EQ(CheckPointData::getInstance().SearchIndex(CheckPointData::SceneEvent, 3, 2), 92);
    EXPECT_EQ(script().checkpoints[0].row, 92);
}

TEST(Lap3Tables, EveryTextFitsItsLabelRow) {
    laptest::expectEveryTextFitsItsLabelRow(script(), [](int, const kit::LabelRow& row, const std::string& t) {
        if (row.kind == 1) {
            EXPECT_NE(t.find("「"), std::string::npos);
        }
    });
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) lines.push_back(text.substr(from, nl - from));
    lines.push_back(text.substr(from));
    return lines;
}

// The player reads the lines the chapter quotes word for word: the red
// line under the crash, the father's scream over the laughing face, the
// wife's red whisper, and the friend's laughing tale, her speech in
// brackets after her name with every further line indented by six blanks.
TEST_F(Lap3Test, TheQuotedLinesStandAsTheyAre) {
    std::string scream;
    for (int line = 0; line < 5; ++line) {
        if (line) scream += "\n";
        for (int i = 0; i < 21; ++i) scream += "あ";
    }
    struct Line {
        int step, tag;
        std::string text;
        bool red;
    };
    const Line lines[] = {
        {22, 12, "娘は即死でした。", true},
        {24, 11, scream, false},
        {50, 12, "止　ま　る　な　っ　て", true},
    };
    EventScene4* s = started();
    for (const Line& l : lines) {
        SCOPED_TRACE(l.step);
        runStep(s, l.step);
        ASSERT_EQ(s->sceneStep, l.step + 1);
        auto* label = s->getChildByTag<RPGLabel>(l.tag);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(driver->snapshot(label).labelString, l.text);
        EXPECT_EQ(label->getColor(), l.red ? Color3B(255, 0, 0) : Color3B(255, 255, 255));
    }
    runStep(s, 58);
    auto* tale = s->getChildByTag<RPGLabel>(11);
    ASSERT_NE(tale, nullptr);
    const std::vector<std::string> told = linesOf(driver->snapshot(tale).labelString);
    ASSERT_EQ(told.size(), 5u);
    EXPECT_EQ(told[0].rfind("Ａ子「", 0), 0u) << told[0];
    for (size_t i = 1; i < told.size(); ++i) {
        EXPECT_EQ(told[i].rfind("      ", 0), 0u) << told[i];
        EXPECT_NE(told[i][6], ' ') << told[i];
    }
    const std::string& last = told.back();
    EXPECT_EQ(last.substr(last.size() - std::string("」").size()), "」");
    leave();
}

}  // namespace
}  // namespace lap3test
