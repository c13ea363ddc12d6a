#pragma once
// The music a play of a lap starts, step by step, from the audio log: each
// start of the background music with the step the scene held when it began
// (the step it then waits at; for music that a tap starts, the wait step the
// tap left). Polled once a frame by the play's own loop.
#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/TestDriver.h"

namespace testsupport {

// One start of the music: the step, the file and " once" for a file played
// without looping.
struct MusicCue {
    int step;
    std::string music;
    bool operator==(const MusicCue& o) const { return step == o.step && music == o.music; }
};
inline std::ostream& operator<<(std::ostream& out, const MusicCue& c) { return out << c.step << " " << c.music; }

// The cues of `cues` from step `first` to `last` (both included).
inline std::vector<MusicCue> cuesBetween(const std::vector<MusicCue>& cues, int first, int last) {
    std::vector<MusicCue> out;
    std::copy_if(cues.begin(), cues.end(), std::back_inserter(out),
                 [&](const MusicCue& c) { return c.step >= first && c.step <= last; });
    return out;
}

template <class S>
class MusicCueWatch {
public:
    MusicCueWatch(const engine::testing::TestDriver& driver, const S* scene)
        : driver_(driver), scene_(scene), seen_(driver.audioCalls().size()), lastStep_(scene->sceneStep) {}
    // Takes the music started since the last poll; `scene` is the one
    // playing (a lap restarted after a retry is a new scene).
    void poll(const S* scene) {
        scene_ = scene;
        poll();
    }
    void poll() {
        const auto& calls = driver_.audioCalls();
        const int step = scene_->sceneStep == S::kStepAutoWait ? lastStep_ : scene_->sceneStep;
        for (; seen_ < calls.size(); ++seen_) {
            const engine::AudioCall& c = calls[seen_];
            if (c.name() == "music play") cues_.push_back({step, c.file + (c.loop ? "" : " once")});
        }
        if (scene_->sceneStep != S::kStepAutoWait) lastStep_ = scene_->sceneStep;
    }
    const std::vector<MusicCue>& cues() const { return cues_; }

private:
    const engine::testing::TestDriver& driver_;
    const S* scene_;
    size_t seen_;
    int lastStep_;
    std::vector<MusicCue> cues_;
};

}  // namespace testsupport
