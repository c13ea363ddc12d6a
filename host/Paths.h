#pragma once
// Where the host finds its resources and keeps its save files.
#include <string>

namespace host {

// The resource root when --assets is not given: "resources" next to the
// binary or one level up (the build tree's layout), the installed
// resources (share/nightdrive/resources under the binary's prefix), else
// the directory the build generated them in. Empty when none of them exists.
std::string defaultAssetsDir();

// $XDG_DATA_HOME/nightdrive/ when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/nightdrive/. Empty (with `error` set) when neither
// can be found.
std::string defaultSaveDir(std::string& error);

// Creates `dir` and any missing parents (mode 0700), like mkdir -p. True
// when it exists as a directory afterwards; otherwise `error` says why.
bool makeDirectories(const std::string& dir, std::string& error);

bool isDirectory(const std::string& path);

}  // namespace host
