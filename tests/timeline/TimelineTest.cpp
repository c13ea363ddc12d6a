// Every route the lap and story suites play keeps its timeline: what a
// player sees and hears, frame by frame (engine/core/Timeline.h), against
// the one recorded in recorded/<route>.txt. A change of form must leave
// every file as it is; a change of behaviour shows here line by line, and
// once it is meant, NIGHTDRIVE_TIMELINE_UPDATE=1 records the new timelines
// (scripts/record-timelines does that for every route).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommonGlobal.h"
#include "Routes.h"
#include "engine/core/Timeline.h"
#include "support/FrontTestSupport.h"
#include "support/GameWorld.h"

namespace timelinetest {
namespace {

const std::string kRecorded = std::string(NIGHTDRIVE_SOURCE_DIR) + "/tests/timeline/recorded/";

bool updating() {
    const char* v = std::getenv("NIGHTDRIVE_TIMELINE_UPDATE");
    return v && std::string(v) == "1";
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The first lines where the two differ, numbered from 1, with a little of
// what comes after on each side.
std::string firstDifference(const std::vector<std::string>& want, const std::vector<std::string>& got) {
    size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
    constexpr size_t kShown = 6;
    std::ostringstream out;
    out << "the timelines part at line " << at + 1 << " (recorded " << want.size() << " lines, played "
        << got.size() << ")\n";
    if (at > 0) out << "  same  " << at << ": " << want[at - 1] << "\n";
    for (size_t i = at; i < std::min(want.size(), at + kShown); ++i) out << "  want  " << i + 1 << ": " << want[i] << "\n";
    for (size_t i = at; i < std::min(got.size(), at + kShown); ++i) out << "  got   " << i + 1 << ": " << got[i] << "\n";
    out << "(NIGHTDRIVE_TIMELINE_UPDATE=1 records the played ones, when the change is meant)";
    return out.str();
}

class TimelineTest : public fronttest::FrontTest, public ::testing::WithParamInterface<size_t> {
protected:
    void TearDown() override {
        testsupport::resetLabelRates();
        CommonGlobal::getInstance().galleryReplay = false;
        FrontTest::TearDown();
    }
};

// The player plays the route (see Routes.cpp): every node shown and
// taken away, every action, letter, sound, scene change and save comes in
// the frame and the order recorded.
TEST_P(TimelineTest, IsAsRecorded) {
    const Route& route = routes()[GetParam()];
    Play play{*driver, *services};
    engine::timeline::start();
    route.play(play);
    const std::string played = engine::timeline::take();
    if (HasFatalFailure()) return;
    const std::string path = kRecorded + route.name + ".txt";
    if (updating()) {
        std::ofstream out(path, std::ios::binary);
        out << played;
        ASSERT_TRUE(out.good()) << "cannot write " << path;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no recorded timeline " << path << " (NIGHTDRIVE_TIMELINE_UPDATE=1 records it)";
    std::ostringstream recorded;
    recorded << in.rdbuf();
    if (recorded.str() == played) return;
    ADD_FAILURE() << route.name << ": " << firstDifference(linesOf(recorded.str()), linesOf(played));
}

INSTANTIATE_TEST_SUITE_P(Routes, TimelineTest, ::testing::Range<size_t>(0, routes().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return routes()[info.param].name; });

}  // namespace
}  // namespace timelinetest
