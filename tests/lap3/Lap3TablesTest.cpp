// The fourth lap's quoted lines, read as they stand.
// (The frame and tables every lap shares are checked in tests/laps.)
#include <set>

#include "Lap3TestSupport.h"
#include "data/CheckPointData.h"

namespace lap3test {
namespace {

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
