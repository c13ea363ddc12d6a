/*
 * Reads manifests and image lists into a Manifest, checking each entry before it is appended. Each
 * call builds one Reader for one file; the Reader seeds its duplicate checks from the Manifest it
 * is given, then passes the file line by line through line(), which splits off the words and
 * leaves shared checks to path() and frame(). The first bad line ends the reading, and entries
 * appended before it stay in the Manifest.
 */
#include "Manifest.h"

#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {
namespace {

// Generated files go below the output directory, never above or beside it.
bool safeRelativePath(const std::string& p) {
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
    std::istringstream parts(p);
    std::string part;
    // Splitting at '/' shows empty parts as well: "a//b" gives "a", "", "b" and is refused, as is
    // "a/../b".
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

// Keeps the trailing slash, so "ui/a.png" gives "ui/" and "a.png" gives an empty string. Two files
// lie side by side when these strings are equal.
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The size test has to come first, because the unsigned subtraction would wrap around for a tail
// longer than s.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool sizeOk(int w, int h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

class Reader {
public:
    // Keeps a reference to out and the error pointer, so both must outlive the Reader. Frame names
    // and image paths that out already holds count as taken, so a later file that repeats one
    // fails.
    Reader(const std::string& path, Manifest& out, std::string* error) : _path(path), _out(out), _error(error) {
        for (const SheetEntry& s : out.sheets)
            for (const FrameEntry& f : s.frames) _frameNames.insert(f.name);
        for (const ImageEntry& i : out.images) _paths.insert(i.path);
        // Frame lines at the top of a further manifest go on with the last sheet. With no sheets
        // the index stays 0, and frame() refuses before using it.
        if (!out.sheets.empty()) _current = out.sheets.size() - 1;
    }

    // Returns false so that callers can report and leave in one statement. If the file cannot be
    // opened, the line number given is 0.
    bool fail(const std::string& why) {
        if (_error) *_error = _path + ":" + std::to_string(_line) + ": " + why;
        return false;
    }

    bool path(const std::string& p, const char* ext) {
        if (!safeRelativePath(p)) return fail("not a plain relative path: " + p);
        if (ext && !endsWith(p, ext)) return fail(p + " should end in " + ext);
        // The insert both tests for a repeat and claims the path. Callers may still refuse the
        // entry afterwards, which does no harm since that ends the reading.
        if (!_paths.insert(p).second) return fail("listed twice: " + p);
        return true;
    }

    bool frame(const std::string& name, int w, int h) {
        if (_out.sheets.empty()) return fail("a frame before any sheet");
        if (name.empty() || !sizeOk(w, h)) return fail("bad frame " + name);
        // One set serves all sheets, so a frame name must be unique across the whole manifest and
        // not just within its sheet.
        if (!_frameNames.insert(name).second) return fail("frame listed twice: " + name);
        _out.sheets[_current].frames.push_back(FrameEntry{name, w, h});
        return true;
    }

    bool line(const std::string& text, bool imagesOnly) {
        ++_line;
        // The cut happens before any word is read, so no name, path or character list can contain
        // '#'.
        std::string body = text.substr(0, text.find('#'));
        std::istringstream in(body);
        std::string kind;
        if (!(in >> kind)) return true;
        std::string a, b, rest;
        int w = 0, h = 0, first = 0, last = 0;
        if (imagesOnly) {
            // Reading one word more must fail, otherwise the line has too many. Here the first
            // word is the path itself, not an entry kind.
            if (!(in >> w >> h) || (in >> rest) || !sizeOk(w, h)) return fail("expected PATH W H");
            if (!path(kind, ".png")) return false;
            _out.images.push_back(ImageEntry{kind, w, h});
            return true;
        }
        if (kind == "sheet") {
            if (!(in >> a >> b) || (in >> rest)) return fail("expected sheet PLIST IMAGE");
            // The same sheet line again goes on with that sheet, so a block
            // of its own can add frames to a sheet listed earlier.
            for (size_t i = 0; i < _out.sheets.size(); ++i) {
                if (_out.sheets[i].plist == a && _out.sheets[i].image == b) {
                    _current = i;
                    return true;
                }
            }
            if (!path(a, ".plist") || !path(b, ".png")) return false;
            // writeSheet stores just the bare file name of the image in the plist, so the
            // directory has to be the same.
            if (directoryOf(a) != directoryOf(b)) return fail("a sheet's image must lie beside its plist");
            _out.sheets.push_back(SheetEntry{a, b, {}});
            _current = _out.sheets.size() - 1;
        } else if (kind == "frame") {
            if (!(in >> a >> w >> h) || (in >> rest)) return fail("expected frame NAME W H");
            return frame(a, w, h);
        } else if (kind == "frames") {
            if (!(in >> a >> first >> last >> w >> h) || (in >> rest)) return fail("expected frames FORMAT FIRST LAST W H");
            // "car%d.png 1 3" gives car1.png, car2.png and car3.png, without zero padding. A
            // series holds at most 1000 frames, and the subtraction cannot overflow because first
            // >= 0 and last >= first are tested before it.
            size_t at = a.find("%d");
            if (at == std::string::npos || a.find('%', at + 2) != std::string::npos || first < 0 || last < first ||
                last - first > 999)
                return fail("bad frame series " + a);
            for (int n = first; n <= last; ++n)
                if (!frame(a.substr(0, at) + std::to_string(n) + a.substr(at + 2), w, h)) return false;
        } else if (kind == "image") {
            if (!(in >> a >> w >> h) || (in >> rest) || !sizeOk(w, h)) return fail("expected image PATH W H");
            if (!path(a, ".png")) return false;
            _out.images.push_back(ImageEntry{a, w, h});
        } else if (kind == "font") {
            if (!(in >> a) || (in >> rest)) return fail("expected font PATH");
            // A null extension skips the ending check, so a font may have any.
            if (!path(a, nullptr)) return false;
            _out.fonts.push_back(a);
        } else if (kind == "bmfont") {
            if (!(in >> a >> b >> h >> rest)) return fail("expected bmfont FNT IMAGE HEIGHT CHARS");
            std::string more;
            if (in >> more) return fail("characters must be one word");
            if (!path(a, ".fnt") || !path(b, ".png")) return false;
            if (directoryOf(a) != directoryOf(b)) return fail("a font's page image must lie beside its .fnt");
            // writeBMFont divides the height by 6 to get its dot size, so 6 is the smallest height
            // that gives a whole dot.
            if (h < 6 || h > 256) return fail("glyph height out of range");
            _out.bmfonts.push_back(BMFontEntry{a, b, h, rest});
        } else {
            return fail("unknown entry kind " + kind);
        }
        return true;
    }

    bool readAll(bool imagesOnly) {
        std::ifstream in(_path);
        if (!in) return fail("cannot open");
        std::string text;
        while (std::getline(in, text))
            if (!line(text, imagesOnly)) return false;
        return true;
    }

private:
    std::string _path;
    Manifest& _out;
    std::string* _error;
    // Counts blank and comment lines too, so that messages match the file.
    int _line = 0;
    size_t _current = 0;  // the sheet that frame lines go into
    std::set<std::string> _frameNames;
    std::set<std::string> _paths;
};

}  // namespace

bool readManifest(const std::string& path, Manifest& out, std::string* error) {
    return Reader(path, out, error).readAll(false);
}

bool readImageList(const std::string& path, Manifest& out, std::string* error) {
    return Reader(path, out, error).readAll(true);
}

}  // namespace assetgen
