#pragma once
// A fresh temporary writable directory per test, the engine file interface
// installed, no save key in the environment and an empty log.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "data/FileDispatcher.h"
#include "data/FileInterfaceEngine.h"
#include "data/SaveKey.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/World.h"
#include "engine/core/Instruments.h"
#include "engine/core/Log.h"

using Bytes = std::vector<unsigned char>;

class SaveDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::world::reset();
        char pattern[] = "/tmp/nightdrive-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = std::string(pattern) + "/";
        engine::FileUtils::getInstance()->setWritablePath(dir);
        unsetenv(kSaveKeyVariable);
        if (!FileDispatcher::getInstance()->GetInterface()) FileDispatcher::getInstance()->SetInterface(new FileInterfaceEngine);
        engine::instruments::Set kept;  // the log is read
        kept.log = kept.trace = true;
        engine::instruments::keep(kept);
        engine::logcapture::clear();
    }
    void TearDown() override {
        engine::instruments::keep(engine::instruments::resting());
        unsetenv(kSaveKeyVariable);
        std::filesystem::remove_all(dir);
        engine::world::reset();
    }

    std::string path(const std::string& name) const { return dir + name; }

    static void writeFile(const std::string& p, const Bytes& bytes) {
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static Bytes readFile(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static bool exists(const std::string& p) { return std::filesystem::exists(p); }
    // The names in the directory, sorted.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool logged(const std::string& text) {
        for (auto& e : engine::logcapture::entries())
            if (e.text.find(text) != std::string::npos) return true;
        return false;
    }

    std::string dir;
};

// msgpack bytes of whatever the lambda packs.
template <class F>
Bytes packWith(F&& f) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(buffer);
    f(pk);
    return Bytes(buffer.data(), buffer.data() + buffer.size());
}
