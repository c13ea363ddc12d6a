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
#include <memory>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "CommonGlobal.h"
#include "Routes.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "scene/Event/lap0/EventScene.h"
#include "scene/Event/lap1/EventScene2.h"
#include "scene/Event/lap2/EventScene3.h"
#include "scene/Event/lap3/EventScene4.h"
#include "scene/Event/lap4/EventScene5.h"
#include "scene/story/StoryScene.h"
#include "engine/core/Timeline.h"
#include "support/FrontTestSupport.h"
#include "support/GameWorld.h"

namespace timelinetest {
namespace {

const std::string kRecorded = std::string(NIGHTDRIVE_SOURCE_DIR) + "/tests/timeline/recorded/";

// With NIGHTDRIVE_TIMELINE_STEPS=DIR each route writes its timeline with
// the scene's steps marked ("step N", "base N" at each change) to
// DIR/<route>.txt instead of comparing: for reading a timeline beside the
// scripts.
std::string stepsDir() {
    const char* v = std::getenv("NIGHTDRIVE_TIMELINE_STEPS");
    return v ? std::string(v) + "/" : "";
}

template <class S>
bool noteSteps(engine::Node* layer, std::pair<int, int>& last) {
    auto* s = dynamic_cast<S*>(layer);
    if (!s) return false;
    const std::pair<int, int> now{s->sceneStep, s->baseStep};
    if (now.first != last.first) engine::timeline::note("step " + std::to_string(now.first));
    if (now.second != last.second) engine::timeline::note("base " + std::to_string(now.second));
    last = now;
    return true;
}

void markSteps() {
    auto last = std::make_shared<std::pair<int, int>>(-1, -1);
    engine::Director::getInstance()->getScheduler()->addFrameHook("timeline steps", [last](double) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return;
        engine::Node* layer = scene->getChildren().front();
        if (noteSteps<EventScene>(layer, *last) || noteSteps<EventScene2>(layer, *last) ||
            noteSteps<EventScene3>(layer, *last) || noteSteps<EventScene4>(layer, *last) ||
            noteSteps<EventScene5>(layer, *last))
            return;
        if (auto* story = dynamic_cast<StoryScene*>(layer)) {
            if (story->sceneStep != last->first) engine::timeline::note("step " + std::to_string(story->sceneStep));
            last->first = story->sceneStep;
        }
    });
}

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
    const std::string steps = stepsDir();
    if (!steps.empty()) markSteps();
    engine::timeline::start();
    route.play(play);
    const std::string played = engine::timeline::take();
    if (HasFatalFailure()) return;
    if (!steps.empty()) {
        std::ofstream(steps + route.name + ".txt", std::ios::binary) << played;
        return;
    }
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
