#pragma once
// What the benchmarks share beside the stretches: the thread's CPU clock,
// scratch directories on the machine's disk or in memory, and child
// processes (the shipped host, or this binary booting afresh).
#include <sys/resource.h>

#include <string>
#include <vector>

namespace bench {

// The CPU time this thread has used, in microseconds: a frame's wall time
// also counts the time the machine gave to other processes. Reading it
// costs about as much as a light frame here (a system call), so it is read
// outside the wall clock's spans.
double threadCpuMicroseconds();

// A fresh directory under `base`, removed when it goes.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& base);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    bool ok() const { return !_path.empty(); }
    // With a trailing slash, as the writable path wants it.
    std::string path() const { return _path + "/"; }

private:
    std::string _path;
};

// Saves on the machine's own disk, as a player's phone keeps them: beside
// the benchmark binary (in the build tree), unless NIGHTDRIVE_BENCH_DISK_DIR
// names another directory.
std::string diskBase();
constexpr const char* kTmpfsBase = "/dev/shm";

// A child process run to its end.
struct ChildRun {
    bool exitedWell = false;  // exited with status 0
    double wallMicroseconds = 0.0;  // from its start to its exit
    rusage usage{};
    std::string out;  // its standard output, when kept
};
// Runs `args` (the program first) with standard output kept or thrown away.
ChildRun runChild(const std::vector<std::string>& args, bool keepOutput);

// This benchmark binary itself, for a child that starts afresh.
std::string selfPath();

}  // namespace bench
