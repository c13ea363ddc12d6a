#include "engine/graphics/LabelBMFont.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Timeline.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/ResourceReport.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/TextureCache.h"
#include "engine/core/Utf16.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The file is read in one pass over its bytes: each line's tag, then its
// key=value pairs as views into the text, keeping (as the last pair of a key
// wins) only the values of the keys the tag's line is read for. Labels are
// made on a scene's first frame, and a map of strings a line made the first
// read of a font cost more than the rest of the label.

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A line's value of one key: the last one written, quotes taken off.
struct Field {
    std::string_view value;
    bool set = false;
};

// The keys each tag is read for, in the order of its fields.
enum class Tag { Common, Page, Char, Kerning, Other };
constexpr std::string_view kCommonKeys[] = {"lineHeight", "base", "scaleW", "scaleH"};
constexpr std::string_view kPageKeys[] = {"id", "file"};
constexpr std::string_view kCharKeys[] = {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance", "page"};
constexpr std::string_view kKerningKeys[] = {"first", "second", "amount"};
constexpr size_t kMostKeys = sizeof kCharKeys / sizeof kCharKeys[0];

Tag tagOf(std::string_view tag) {
    if (tag == "common") return Tag::Common;
    if (tag == "page") return Tag::Page;
    if (tag == "char") return Tag::Char;
    if (tag == "kerning") return Tag::Kerning;
    return Tag::Other;  // "info", "chars", "kernings" and unknown tags carry nothing we use
}

template <size_t N>
void keep(const std::string_view (&keys)[N], std::string_view key, std::string_view value, Field* fields) {
    for (size_t k = 0; k < N; ++k)
        if (key == keys[k]) {
            fields[k] = {value, true};
            return;
        }
}

// The key=value pairs of one line after its tag; values may be quoted.
// False for a malformed line.
bool readPairs(std::string_view line, size_t from, Tag tag, Field* fields) {
    size_t i = from;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && blank(line[i])) ++i;
        if (i >= n) break;
        const size_t eq = line.find('=', i);
        if (eq == std::string_view::npos) return false;
        const std::string_view key = line.substr(i, eq - i);
        if (key.empty() || key.find(' ') != std::string_view::npos) return false;
        i = eq + 1;
        std::string_view value;
        if (i < n && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t end = i;
            while (end < n && !blank(line[end])) ++end;
            value = line.substr(i, end - i);
            i = end;
        }
        switch (tag) {
            case Tag::Common: keep(kCommonKeys, key, value, fields); break;
            case Tag::Page: keep(kPageKeys, key, value, fields); break;
            case Tag::Char: keep(kCharKeys, key, value, fields); break;
            case Tag::Kerning: keep(kKerningKeys, key, value, fields); break;
            case Tag::Other: break;
        }
    }
    return true;
}

// A whole value as a decimal number, by strtol's rules (leading white space,
// a sign, a value beyond long's range clamped), read up to the value's first
// NUL as a C string is. `out` is set whenever the key is there.
bool toNumber(const Field& field, long& out) {
    if (!field.set) return false;
    std::string_view v = field.value;
    if (v.empty()) return false;
    // The usual case: an optional minus and a few digits.
    const bool negative = v[0] == '-';
    const std::string_view digits = negative ? v.substr(1) : v;
    if (!digits.empty() && digits.size() <= 18) {
        long magnitude = 0;
        size_t d = 0;
        while (d < digits.size() && digits[d] >= '0' && digits[d] <= '9')
            magnitude = magnitude * 10 + (digits[d++] - '0');
        if (d == digits.size()) {
            out = negative ? -magnitude : magnitude;
            return true;
        }
    }
    const std::string text(v);
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0';
}

long numberOr(const Field& field, long fallback) {
    long v = 0;
    return toNumber(field, v) ? v : fallback;
}

}  // namespace

bool BMFontConfig::parse(std::string_view text, BMFontConfig& out, std::string* error) {
    out = BMFontConfig();
    bool common = false;
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        size_t tagEnd = 0;
        while (tagEnd < line.size() && !blank(line[tagEnd])) ++tagEnd;
        if (tagEnd == 0) continue;
        const Tag tag = tagOf(line.substr(0, tagEnd));
        Field fields[kMostKeys];
        if (tagEnd < line.size() && !readPairs(line, tagEnd, tag, fields)) {
            if (error) *error = "malformed line " + std::to_string(lineNumber);
            return false;
        }
        long a = 0, b = 0, c = 0;
        switch (tag) {
            case Tag::Common:
                if (!toNumber(fields[0], a) || a <= 0) {
                    if (error) *error = "no line height on line " + std::to_string(lineNumber);
                    return false;
                }
                common = true;
                out.lineHeight = static_cast<float>(a);
                out.base = static_cast<float>(numberOr(fields[1], a));
                out.scaleW = static_cast<int>(numberOr(fields[2], 0));
                out.scaleH = static_cast<int>(numberOr(fields[3], 0));
                break;
            case Tag::Page: {
                const long id = numberOr(fields[0], -1);
                if (id < 0 || id > 255 || !fields[1].set) {
                    if (error) *error = "malformed page on line " + std::to_string(lineNumber);
                    return false;
                }
                if (out.pages.size() <= static_cast<size_t>(id)) out.pages.resize(static_cast<size_t>(id) + 1);
                out.pages[static_cast<size_t>(id)] = std::string(fields[1].value);
                break;
            }
            case Tag::Char: {
                if (!toNumber(fields[0], a) || a < 0 || a > 0x10FFFF) {
                    if (error) *error = "malformed char on line " + std::to_string(lineNumber);
                    return false;
                }
                BMFontChar ch;
                ch.rect = Rect(static_cast<float>(numberOr(fields[1], 0)), static_cast<float>(numberOr(fields[2], 0)),
                               static_cast<float>(numberOr(fields[3], 0)), static_cast<float>(numberOr(fields[4], 0)));
                ch.xOffset = static_cast<float>(numberOr(fields[5], 0));
                ch.yOffset = static_cast<float>(numberOr(fields[6], 0));
                ch.xAdvance = static_cast<float>(numberOr(fields[7], 0));
                ch.page = static_cast<int>(numberOr(fields[8], 0));
                out.chars[static_cast<char32_t>(a)] = ch;
                break;
            }
            case Tag::Kerning:
                if (!toNumber(fields[0], a) || !toNumber(fields[1], b) || !toNumber(fields[2], c)) {
                    if (error) *error = "malformed kerning on line " + std::to_string(lineNumber);
                    return false;
                }
                out.kernings[{static_cast<char32_t>(a), static_cast<char32_t>(b)}] = static_cast<float>(c);
                break;
            case Tag::Other: break;
        }
    }
    if (!common) {
        if (error) *error = "no \"common\" line";
        return false;
    }
    return true;
}

namespace {

// A font file as read, kept by its full path with the bytes it came from:
// scenes build their labels anew on every visit. It is not read again while
// the file keeps the settled stamp it had when it was read; a file read back
// with other bytes is read again.
struct FontReading {
    std::vector<unsigned char> bytes;
    FileStamp stamp;  // of the bytes, or of the read they were last compared with
    bool read = false;
    std::string error;
    std::shared_ptr<const BMFontConfig> config;
};

std::map<std::string, FontReading>& keptFonts() {
    return world::state<std::map<std::string, FontReading>>("LabelBMFont.fonts", world::kStageResources);
}

const FontReading& readFont(const std::string& fntFile, std::vector<unsigned char> bytes, const FileStamp& stamp) {
    FileUtils& files = *FileUtils::getInstance();
    FontReading& kept = keptFonts()[files.fullPathForFilename(fntFile)];
    kept.stamp = stamp;
    if (kept.config && kept.bytes == bytes) return kept;
    auto config = std::make_shared<BMFontConfig>();
    kept.error.clear();
    kept.read = BMFontConfig::parse(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), *config, &kept.error);
    kept.config = std::move(config);
    kept.bytes = std::move(bytes);
    return kept;
}

// The font kept for the file while its settled stamp stands; null when the
// file is to be read.
const FontReading* keptFont(const std::string& fntFile) {
    FileUtils& files = *FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(fntFile);
    auto& fonts = keptFonts();
    auto it = fonts.find(path);
    if (it == fonts.end() || !it->second.config || !it->second.stamp.settled) return nullptr;
    return it->second.stamp.sameAs(files.getFileStamp(fntFile)) ? &it->second : nullptr;
}

// The font's page image, by the name its file gives.
std::string pagePath(const std::string& fntFile, const std::string& page) {
    return FileUtils::isAbsolutePath(page) ? page : FileUtils::directoryOf(fntFile) + page;
}

const std::shared_ptr<const BMFontConfig>& noFont() {
    static const std::shared_ptr<const BMFontConfig> none = std::make_shared<BMFontConfig>();
    return none;
}

}  // namespace

LabelBMFont::LabelBMFont() : _config(noFont()) { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

LabelBMFont::~LabelBMFont() {
    if (_texture) _texture->release();
}

void LabelBMFont::readAhead(const std::string& fntFile) {
    const FontReading* font = keptFont(fntFile);
    if (!font) {
        FileStamp stamp;
        std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(fntFile, stamp);
        if (bytes.empty()) return;
        font = &readFont(fntFile, std::move(bytes), stamp);
    }
    // Its page image too, which the first label loads.
    if (font->read && !font->config->pages.empty() && !font->config->pages[0].empty())
        TextureCache::getInstance()->readAhead(pagePath(fntFile, font->config->pages[0]));
}

LabelBMFont* LabelBMFont::create(const std::string& fntFile, const std::string& text, TextHAlignment hAlign) {
    auto* l = new LabelBMFont();
    return autoreleasedOrNull(l, l->initWithFile(fntFile, text, hAlign));
}

bool LabelBMFont::initWithFile(const std::string& fntFile, const std::string& text, TextHAlignment hAlign) {
    if (!Node::init()) return false;
    _fntFile = fntFile;
    _hAlign = hAlign;
    _config = noFont();
    FileUtils& files = *FileUtils::getInstance();
    const FontReading* font = keptFont(fntFile);
    if (!font) {
        // Read first: only a font that reads empty is asked whether it is there.
        FileStamp stamp;
        std::vector<unsigned char> bytes = files.getDataFromFile(fntFile, stamp);
        if (bytes.empty() && !files.isFileExist(fntFile))
            resources::report(ResourceKind::Font, fntFile,
                              format("LabelBMFont: cannot find font file %s; fixed metrics are used", fntFile.c_str()));
        else
            font = &readFont(fntFile, std::move(bytes), stamp);
    }
    if (font) {
        _config = font->config;
        if (font->read) {
            _hasFont = true;
        } else {
            resources::report(ResourceKind::Font, fntFile,
                              format("LabelBMFont: cannot read font file %s (%s); fixed metrics are used",
                                     fntFile.c_str(), font->error.c_str()));
        }
    }
    if (_hasFont && !_config->pages.empty() && !_config->pages[0].empty()) {
        const std::string& page = _config->pages[0];
        _texture = TextureCache::getInstance()->addImage(pagePath(fntFile, page));
        if (_texture) _texture->retain();
    }
    setString(text);
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (timeline::recording() && text != _text) timeline::changing(this);
    _text = text;
    layout();
}

void LabelBMFont::layout() {
    const float lineHeight = _hasFont ? _config->lineHeight : kFixedLineHeight;
    std::vector<float> widths(1, 0.0f);
    char32_t previous = 0;
    for (char32_t c : utf8ToCodePoints(_text)) {
        if (c == U'\n') {
            widths.push_back(0.0f);
            previous = 0;
            continue;
        }
        if (!_hasFont) {
            widths.back() += kFixedAdvance;
            continue;
        }
        auto it = _config->chars.find(c);
        if (it == _config->chars.end()) {
            log("LabelBMFont: %s has no character U+%04X", _fntFile.c_str(), static_cast<unsigned>(c));
            continue;
        }
        auto kern = _config->kernings.find({previous, c});
        if (kern != _config->kernings.end()) widths.back() += kern->second;
        widths.back() += it->second.xAdvance;
        previous = c;
    }
    const float scale = contentScaleFactor();
    const float width = *std::max_element(widths.begin(), widths.end());
    setContentSize(Size(width / scale, lineHeight * static_cast<float>(widths.size()) / scale));
}

void LabelBMFont::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    renderer->addCommand(*this, "text", transform);
}

}  // namespace engine
