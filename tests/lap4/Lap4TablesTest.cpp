// The lap's tables checked against each other and against the game tables:
// the quiz's blocks in the order they are asked, the checkpoint, the taps
// that lead to steps with a case, and every text fitting its label row.
#include <set>

#include "Lap4TestSupport.h"
#include "data/CheckPointData.h"

namespace lap4test {
namespace {

const lap4::Script& script() { return lap4::script(); }

TEST(Lap4Tables, TheQuizIsTwelveBlocksInTheirAskedOrderEndingAtTheStory) {
    const std::vector<kit::QuizBlock>& blocks = lap4::quiz();
    ASSERT_EQ(blocks.size(), askedOrder().size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(blocks[i].prompt);
        EXPECT_EQ(blocks[i].prompt, askedOrder()[i].prompt);
        EXPECT_EQ(static_cast<int>(blocks[i].options.size()), askedOrder()[i].options);
        EXPECT_EQ(blocks[i].offset, askedOrder()[i].offset);
        EXPECT_EQ(blocks[i].right, askedOrder()[i].right);
        EXPECT_EQ(blocks[i].next, i + 1 < blocks.size() ? blocks[i + 1].prompt : 76);
        // The tap at the end of the block leads to the next prompt.
        ASSERT_NE(script().tap(blocks[i].prompt + 5), nullptr);
        EXPECT_EQ(script().tap(blocks[i].prompt + 5)->nextStep(), blocks[i].next);
        EXPECT_STREQ(blocks[i].music, blocks[i].prompt < 28 ? "Sound/bgm_select_0.mp3" : "Sound/bgm_select_1.mp3");
    }
    EXPECT_STREQ(blocks[6].options[0], "生きている");
    EXPECT_STREQ(blocks[6].options[1], "死んでいる");
    EXPECT_STREQ(script().texts.find(52, 11), "Ａ子「あなたは生きている？」");
    EXPECT_STREQ(script().texts.find(196, 11), "Ａ子「うふふ　残念」");
    for (int q : {4, 10, 16, 22, 28, 34, 52, 40, 46}) EXPECT_STREQ(script().texts.find(q + 4, 11), "Ａ子「うふふ　正解」");
    EXPECT_EQ(blocks[3].pulsePairs, 2);  // the answer at 26 laughs twice
}

TEST(Lap4Tables, TheOnlyCheckpointIsRow93AtStep2) {
    ASSERT_EQ(script().checkpoints.size(), 1u);
    EXPECT_EQ(script().checkpoints[0].step, 2);
    EXPECT_EQ(CheckPointData::getInstance().SearchIndex(CheckPointData::SceneEvent, 4, 2), 93);
    EXPECT_EQ(script().checkpoints[0].row, 93);
}

TEST(Lap4Tables, EveryTextFitsItsLabelRowAndTheFriendSpeaksInHerForm) {
    laptest::expectEveryTextFitsItsLabelRow(script(), [](int, const kit::LabelRow& row, const std::string& t) {
        // Rows without a slot are held to the text box too.
        if (row.slot < 0) {
            EXPECT_LE(row.slot + kit::lineCount(t), 5) << "the label runs out of the text box";
        }
        if (row.kind == 1) {
            EXPECT_EQ(t.rfind("Ａ子「", 0), 0u);
            EXPECT_EQ(t.substr(t.size() - 3), "」");
            for (size_t at = t.find('\n'); at != std::string::npos; at = t.find('\n', at + 1))
                EXPECT_EQ(t.substr(at + 1, 7), "      " + t.substr(at + 7, 1)) << "six blanks open the line";
        }
    });
}

}  // namespace
}  // namespace lap4test
