#include "engine/graphics/LabelBMFont.h"

#include <algorithm>
#include <cstdlib>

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

// The key=value pairs of one line after its tag; values may be quoted.
bool splitPairs(const std::string& line, size_t from, std::map<std::string, std::string>& out) {
    size_t i = from;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= n) break;
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) return false;
        std::string key = line.substr(i, eq - i);
        if (key.empty() || key.find(' ') != std::string::npos) return false;
        i = eq + 1;
        std::string value;
        if (i < n && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t end = i;
            while (end < n && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            value = line.substr(i, end - i);
            i = end;
        }
        out[key] = value;
    }
    return true;
}

bool toNumber(const std::map<std::string, std::string>& pairs, const char* key, long& out) {
    auto it = pairs.find(key);
    if (it == pairs.end()) return false;
    char* end = nullptr;
    out = std::strtol(it->second.c_str(), &end, 10);
    return end && *end == '\0' && !it->second.empty();
}

long numberOr(const std::map<std::string, std::string>& pairs, const char* key, long fallback) {
    long v = 0;
    return toNumber(pairs, key, v) ? v : fallback;
}

}  // namespace

bool BMFontConfig::parse(const std::string& text, BMFontConfig& out, std::string* error) {
    out = BMFontConfig();
    bool common = false;
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        size_t tagEnd = line.find_first_of(" \t\r");
        std::string tag = line.substr(0, tagEnd);
        if (tag.empty()) continue;
        std::map<std::string, std::string> pairs;
        if (tagEnd != std::string::npos && !splitPairs(line, tagEnd, pairs)) {
            if (error) *error = "malformed line " + std::to_string(lineNumber);
            return false;
        }
        long a = 0, b = 0, c = 0;
        if (tag == "common") {
            if (!toNumber(pairs, "lineHeight", a) || a <= 0) {
                if (error) *error = "no line height on line " + std::to_string(lineNumber);
                return false;
            }
            common = true;
            out.lineHeight = static_cast<float>(a);
            out.base = static_cast<float>(numberOr(pairs, "base", a));
            out.scaleW = static_cast<int>(numberOr(pairs, "scaleW", 0));
            out.scaleH = static_cast<int>(numberOr(pairs, "scaleH", 0));
        } else if (tag == "page") {
            long id = numberOr(pairs, "id", -1);
            auto file = pairs.find("file");
            if (id < 0 || id > 255 || file == pairs.end()) {
                if (error) *error = "malformed page on line " + std::to_string(lineNumber);
                return false;
            }
            if (out.pages.size() <= static_cast<size_t>(id)) out.pages.resize(static_cast<size_t>(id) + 1);
            out.pages[static_cast<size_t>(id)] = file->second;
        } else if (tag == "char") {
            if (!toNumber(pairs, "id", a) || a < 0 || a > 0x10FFFF) {
                if (error) *error = "malformed char on line " + std::to_string(lineNumber);
                return false;
            }
            BMFontChar ch;
            ch.rect = Rect(static_cast<float>(numberOr(pairs, "x", 0)), static_cast<float>(numberOr(pairs, "y", 0)),
                           static_cast<float>(numberOr(pairs, "width", 0)), static_cast<float>(numberOr(pairs, "height", 0)));
            ch.xOffset = static_cast<float>(numberOr(pairs, "xoffset", 0));
            ch.yOffset = static_cast<float>(numberOr(pairs, "yoffset", 0));
            ch.xAdvance = static_cast<float>(numberOr(pairs, "xadvance", 0));
            ch.page = static_cast<int>(numberOr(pairs, "page", 0));
            out.chars[static_cast<char32_t>(a)] = ch;
        } else if (tag == "kerning") {
            if (!toNumber(pairs, "first", a) || !toNumber(pairs, "second", b) || !toNumber(pairs, "amount", c)) {
                if (error) *error = "malformed kerning on line " + std::to_string(lineNumber);
                return false;
            }
            out.kernings[{static_cast<char32_t>(a), static_cast<char32_t>(b)}] = static_cast<float>(c);
        }
        // "info", "chars", "kernings" and unknown tags carry nothing we use.
    }
    if (!common) {
        if (error) *error = "no \"common\" line";
        return false;
    }
    return true;
}

namespace {

// A font file as read, kept by its full path with the bytes it came from:
// scenes build their labels anew on every visit. A file read back with
// other bytes is read again.
struct FontReading {
    std::vector<unsigned char> bytes;
    bool read = false;
    std::string error;
    std::shared_ptr<const BMFontConfig> config;
};

const FontReading& readFont(const std::string& fntFile) {
    FileUtils& files = *FileUtils::getInstance();
    std::vector<unsigned char> bytes = files.getDataFromFile(fntFile);
    FontReading& kept = world::state<std::map<std::string, FontReading>>("LabelBMFont.fonts", world::kStageResources)
        [files.fullPathForFilename(fntFile)];
    if (kept.config && kept.bytes == bytes) return kept;
    auto config = std::make_shared<BMFontConfig>();
    kept.error.clear();
    kept.read = BMFontConfig::parse(std::string(bytes.begin(), bytes.end()), *config, &kept.error);
    kept.config = std::move(config);
    kept.bytes = std::move(bytes);
    return kept;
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
    if (!files.isFileExist(fntFile)) {
        resources::report(ResourceKind::Font, fntFile,
                          format("LabelBMFont: cannot find font file %s; fixed metrics are used", fntFile.c_str()));
    } else {
        const FontReading& font = readFont(fntFile);
        _config = font.config;
        if (font.read) {
            _hasFont = true;
        } else {
            resources::report(ResourceKind::Font, fntFile,
                              format("LabelBMFont: cannot read font file %s (%s); fixed metrics are used",
                                     fntFile.c_str(), font.error.c_str()));
        }
    }
    if (_hasFont && !_config->pages.empty() && !_config->pages[0].empty()) {
        const std::string& page = _config->pages[0];
        _texture = TextureCache::getInstance()->addImage(FileUtils::isAbsolutePath(page) ? page : FileUtils::directoryOf(fntFile) + page);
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
