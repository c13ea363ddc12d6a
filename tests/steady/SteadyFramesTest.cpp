// Steady frames of every scene a player can reach, played by the desktop
// host as it ships (no instrument kept): none allocates. Allocations are
// counted by this binary's own global operator new.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "AllocationCounter.h"
#include "Stretches.h"
#include "engine/core/Instruments.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/graphics/GL.h"
#include "engine/platform/AudioEngine.h"

namespace bench {
// Names the stretch in test output.
void PrintTo(const Stretch& stretch, std::ostream* out) { *out << stretch.name; }
}  // namespace bench

namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kCountedFrames = 1000;

// A fresh save directory, removed when it goes.
class SaveDir {
public:
    SaveDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nightdrive-steady-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern + "/";
    }
    ~SaveDir() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

class SteadyFrames : public ::testing::TestWithParam<bench::Stretch> {};

// The player reaches the scene and leaves the game running: after a short
// warm-up, a thousand frames make no heap allocation at all.
TEST_P(SteadyFrames, AllocateNothing) {
    const bench::Stretch& stretch = GetParam();
    // As the shipped host runs: no instrument kept, now or after a reset.
    engine::instruments::setResting(engine::instruments::Set());
    engine::instruments::keep(engine::instruments::Set());
    SaveDir dir;
    ASSERT_FALSE(dir.path().empty());
    bench::BootedGame game(dir.path());
    std::string error;
    ASSERT_TRUE(bench::reach(game, stretch, error)) << error;
    for (int i = 0; i < kWarmUpFrames; ++i) game.host.step();

    uint64_t heaviest = 0;
    int heaviestFrame = -1;
    uint64_t total = 0;
    for (int i = 0; i < kCountedFrames; ++i) {
        const uint64_t before = bench::allocations();
        game.host.step();
        const uint64_t made = bench::allocations() - before;
        total += made;
        if (made > heaviest) {
            heaviest = made;
            heaviestFrame = i;
        }
    }
    EXPECT_EQ(bench::runningSceneName(), stretch.scene);
    // The host kept nothing of what it did.
    EXPECT_TRUE(engine::gl::calls().empty());
    EXPECT_TRUE(engine::trace::records().empty());
    EXPECT_TRUE(engine::logcapture::entries().empty());
    EXPECT_TRUE(engine::AudioEngine::getInstance()->calls().empty());
    EXPECT_EQ(total, 0u) << "the most in one frame: " << heaviest << " in frame " << heaviestFrame;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SteadyFrames, ::testing::ValuesIn(bench::kStretches),
                         [](const ::testing::TestParamInfo<bench::Stretch>& info) { return std::string(info.param.name); });

}  // namespace
