#pragma once
// The local disk for scene tests, noting each file read with the frame it
// was read in and its path under the resource root. With settled stamps it
// tells every file's stamp as settled, as the files of an app installed
// some time ago are; without, it tells none (every file is read each time).
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"

namespace testsupport {

class NotedDisk : public engine::FileSource {
public:
    using Reads = std::vector<std::pair<long, std::string>>;
    explicit NotedDisk(Reads& reads, bool settledStamps = false) : _reads(reads), _settled(settledStamps) {}
    long long size(const std::string& path) override {
        struct stat st;
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
        return static_cast<long long>(st.st_size);
    }
    std::vector<unsigned char> read(const std::string& path) override {
        const std::string& root = engine::FileUtils::getInstance()->getResourceRoot();
        _reads.emplace_back(engine::Director::getInstance()->getFrameNumber(),
                            path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path);
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    engine::FileStamp stamp(const std::string& path) override {
        engine::FileStamp s;
        struct stat st;
        if (!_settled || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
        s.known = s.settled = true;
        s.device = st.st_dev;
        s.inode = st.st_ino;
        s.size = st.st_size;
        s.modifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec;
        s.changedNs = static_cast<long long>(st.st_ctim.tv_sec) * 1'000'000'000LL + st.st_ctim.tv_nsec;
        return s;
    }

private:
    Reads& _reads;
    bool _settled;
};

}  // namespace testsupport
