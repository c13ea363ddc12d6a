/*
 * Asks the kernel for a thread's CPU time, the binary's own path and what a child process used. A
 * child is spawned, its pipe drained if the output is kept, and only then reaped. A failed
 * directory, link lookup or spawn shows in the result: an empty path, "." as the disk base, or
 * exitedWell left false.
 */
#include "Measure.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

extern char** environ;

namespace bench {

double threadCpuMicroseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // 2 s and 500 ns give 2000000.5.
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

ScratchDir::ScratchDir(const std::string& base) {
    std::string pattern = base + "/nightdrive-bench-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place; on failure _path stays empty, so the
    // destructor removes nothing.
    if (mkdtemp(pattern.data())) _path = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}

std::string diskBase() {
    if (const char* dir = std::getenv("NIGHTDRIVE_BENCH_DISK_DIR")) return dir;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string selfPath() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

ChildRun runChild(const std::vector<std::string>& args, bool keepOutput) {
    ChildRun run;
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    // argv points into `copies`, which must stay unchanged until the spawn.
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (keepOutput && pipe(pipeEnds) != 0) return run;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (keepOutput) {
        posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&files, pipeEnds[1]);
    } else {
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // While the parent holds this write end, the read loop below would never see end of file.
    if (keepOutput) close(pipeEnds[1]);
    if (spawned != 0) {
        if (keepOutput) close(pipeEnds[0]);
        return run;
    }
    // Drained before the wait: a child blocked on a full pipe would never exit.
    if (keepOutput) {
        char buffer[4096];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) run.out.append(buffer, static_cast<size_t>(n));
        close(pipeEnds[0]);
    }
    int status = 0;
    const bool waited = wait4(pid, &status, 0, &run.usage) == pid;
    run.wallMicroseconds = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    run.exitedWell = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace bench
