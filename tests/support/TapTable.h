#pragma once
// A lap's tap table as the lap's design gives it, written in the suites
// from that design (not read from the game's own tables), and the play of
// every row: the player taps a wait step before and after its text has
// ended, and the test looks at what is left on the screen, what sounded and
// which step comes after how long.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/TestDriver.h"
#include "scene/kit/ScriptKit.h"
#include "support/GameWorld.h"
#include "support/ScriptTestSupport.h"

namespace testsupport {

// What a tap at one wait step does once its text has ended.
struct TapExpect {
    std::vector<int> removed;  // children removed at once (labels, pictures, layers)
    double delay = 0.4;        // until the next step
    int next = 0;              // 0: the step after
    std::vector<int> remade;   // tags a new child is put under (the old one, if any, is not looked at)
    bool endsMusic = false;
    const char* startsMusic = nullptr;
    std::vector<std::string> sounds{"Sound/text_send.mp3"};  // the effects played at once, in order
};

// The rows, put together the way the design's tables group them: by the
// children removed, by delay, by jump; every step must be given its
// removals exactly once.
class TapTable {
public:
    explicit TapTable(double usualDelay) : usualDelay_(usualDelay) {}
    TapTable& removes(std::vector<int> tags, std::initializer_list<int> steps) {
        for (int step : steps) {
            EXPECT_EQ(rows_.count(step), 0u) << "step " << step << " given twice";
            rows_[step] = expect(tags);
        }
        return *this;
    }
    // Removals and delay of one group.
    TapTable& removes(std::vector<int> tags, double delay, std::initializer_list<int> steps) {
        removes(std::move(tags), steps);
        return waits(delay, steps);
    }
    TapTable& waits(double delay, std::initializer_list<int> steps) {
        for (int step : steps) row(step).delay = delay;
        return *this;
    }
    TapTable& jumps(int step, int next) {
        row(step).next = next;
        return *this;
    }
    TapTable& remakes(int step, std::vector<int> tags) {
        row(step).remade = std::move(tags);
        return *this;
    }
    TapTable& endsMusic(std::initializer_list<int> steps) {
        for (int step : steps) row(step).endsMusic = true;
        return *this;
    }
    TapTable& startsMusic(int step, const char* file) {
        row(step).startsMusic = file;
        return *this;
    }
    TapTable& sounds(int step, std::vector<std::string> effects) {
        row(step).sounds = std::move(effects);
        return *this;
    }
    const std::map<int, TapExpect>& rows() const { return rows_; }
    std::set<int> steps() const {
        std::set<int> out;
        for (const auto& entry : rows_) out.insert(entry.first);
        return out;
    }
    // The steps at `delay`, to check a count the design gives.
    size_t countAt(double delay) const {
        return static_cast<size_t>(std::count_if(rows_.begin(), rows_.end(),
                                                 [&](const auto& e) { return e.second.delay == delay; }));
    }

private:
    TapExpect expect(std::vector<int> tags) const {
        TapExpect e;
        e.removed = std::move(tags);
        e.delay = usualDelay_;
        return e;
    }
    TapExpect& row(int step) {
        auto it = rows_.find(step);
        if (it == rows_.end()) {
            ADD_FAILURE() << "step " << step << " has no removals";
            return rows_[step] = expect({});
        }
        return it->second;
    }
    double usualDelay_;
    std::map<int, TapExpect> rows_;
};

// Plays every row of `table` on `s`, whose update has been stopped so that
// only the taps and the actions they start move it. Before each tap the
// scene shows a placeholder under every tag of `tags` (the labels, pictures
// and layers a tap may act on) and music plays. `prepare` may set up more
// for a step; `after` looks at the step's own work once the next step has
// come. Returns at the first fatal failure.
template <class S>
void playTapTable(engine::testing::TestDriver& driver, S* s, const TapTable& table, const std::vector<int>& tags,
                  const std::function<void(int step)>& prepare = {},
                  const std::function<void(int step)>& after = {}) {
    // The placeholders go by a name of their own, so that one whose frame a
    // tap changes still counts as there.
    constexpr const char* kPlaceholder = "tap table placeholder";
    auto placeholderThere = [&](int tag) {
        for (engine::Node* child : s->getChildren())
            if (child->getTag() == tag && child->getName() == kPlaceholder) return true;
        return false;
    };
    for (const auto& [step, row] : table.rows()) {
        SCOPED_TRACE(::testing::Message() << "tap at " << step);
        s->stopAllActions();
        s->HideTextend();
        s->sceneStep = step;
        for (int tag : tags) {
            while (s->getChildByTag(tag)) s->removeChildByTag(tag, true);
            kit::addPicture(s, "question.png", engine::Vec2(160, 300), 1.0f, tag)->setName(kPlaceholder);
        }
        kit::playSound("Sound/bgm_story.mp3", kit::Sound::MusicLoop);
        if (prepare) prepare(step);
        AudioWindow audio(driver);
        tapAndStep(driver, engine::Vec2(160, 300));
        EXPECT_EQ(s->sceneStep, step) << "a tap before the text ended";
        EXPECT_EQ(audio.lines(), std::vector<std::string>{}) << "a tap before the text ended";
        s->createFuncAppearTextsend()->execute();
        tapAndStep(driver, engine::Vec2(160, 300));
        EXPECT_FALSE(s->IsTextend());
        auto listed = [](const std::vector<int>& v, int tag) { return std::find(v.begin(), v.end(), tag) != v.end(); };
        for (int tag : tags) {
            if (listed(row.remade, tag)) continue;
            EXPECT_EQ(!placeholderThere(tag), listed(row.removed, tag)) << "child " << tag;
        }
        EXPECT_EQ(audio.effects(), row.sounds);
        EXPECT_EQ(audio.count("music stop") > 0, row.endsMusic) << "the music's end";
        if (row.startsMusic) {
            EXPECT_EQ(audio.count("music play", row.startsMusic), 1);
        } else {
            EXPECT_EQ(audio.count("music play"), 0);
        }
        const int next = row.next ? row.next : step + 1;
        const int frames = driver.stepUntil([&] { return s->sceneStep == next; }, 400);
        EXPECT_EQ(frames, std::max(1L, std::lround(row.delay * 60.0))) << "to " << next << " after " << row.delay << " s";
        if (after) after(step);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace testsupport
