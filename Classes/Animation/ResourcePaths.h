#pragma once
// Path rules of the animation resources: the data key of a data file, the
// image base directory of a data set and the path an image is loaded from.
// Pure string work: nothing here touches the file system.
#include <string>

namespace ss {

struct SplitPath {
    std::string directory;  // up to and including the last separator, "" when none
    std::string fileName;
};

// Splits at the last "/", or when there is none at the last "\\".
SplitPath splitPath(const std::string& path);

// The data key of a data file: its file name up to the last ".", or the whole
// file name when it has no "." ("Animation/ss_game/ss_game_scene.ssbp" gives
// "ss_game_scene").
std::string dataKeyFromPath(const std::string& path);

// The image base directory of a data set: the caller's directory when it is
// not empty, else the data file's own one (from its header) when it has one,
// else the directory part of the path the data was added with.
std::string imageBaseDirFor(const std::string& requested, const std::string& fromData, const std::string& dataPath);

// True for a path that data may name: relative (no leading "/" or "\\", no
// drive letter) and never climbing above its starting directory with "..".
// An image path is joined to the image base directory and must stay inside
// it; a data file that names any other path is rejected when it is loaded.
bool isSafeDataPath(const std::string& path);

// The path an image is loaded from: the base directory, a "/" unless the base
// is empty or already ends in "/" or "\\", then the image path. Returns ""
// for an image path that isSafeDataPath refuses.
std::string imageLoadPath(const std::string& baseDir, const std::string& imagePath);

}  // namespace ss
