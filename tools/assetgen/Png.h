#pragma once
// Writing PNG images with libpng: the generator's sheets and images, and
// the images that tests make for themselves.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// `rgba` holds width x height straight-alpha pixels, 4 bytes each, rows top
// to bottom. False when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace assetgen
