// Writes beside every sprite sheet of the manifest its compact frame table
// ("x.plist" -> "x.plist.frames"): the table the engine reads from the
// property list, made by the engine's own reader, so that a first load of
// the sheet can skip the XML. Each table is read back and checked before
// the tool ends well.
//
//   sheettable DIR MANIFEST
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Manifest.h"
#include "engine/graphics/SheetTable.h"

namespace {

bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sheettable DIR MANIFEST\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    assetgen::Manifest manifest;
    std::string error;
    if (!assetgen::readManifest(argv[2], manifest, &error)) {
        std::fprintf(stderr, "sheettable: %s\n", error.c_str());
        return 1;
    }
    for (const assetgen::SheetEntry& sheet : manifest.sheets) {
        const std::string plist = dir + sheet.plist;
        std::vector<unsigned char> bytes;
        if (!readFile(plist, bytes)) {
            std::fprintf(stderr, "sheettable: cannot read %s\n", plist.c_str());
            return 1;
        }
        const engine::sheets::Table table = engine::sheets::readPropertyList(bytes);
        const std::vector<unsigned char> compact = engine::sheets::writeCompact(table, bytes);
        engine::sheets::Table back;
        if (!engine::sheets::readCompact(compact, bytes, back) || !engine::sheets::identical(back, table)) {
            std::fprintf(stderr, "sheettable: the table of %s does not read back\n", plist.c_str());
            return 1;
        }
        const std::string out = plist + engine::sheets::kCompactSuffix;
        if (!writeFile(out, compact)) {
            std::fprintf(stderr, "sheettable: cannot write %s\n", out.c_str());
            return 1;
        }
    }
    return 0;
}
