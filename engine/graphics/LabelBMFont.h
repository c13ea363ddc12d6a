#pragma once
// The bitmap-font label. Its font is a .fnt file in the text format of
// bitmap-font generators: "common" (lineHeight, base, scaleW, scaleH,
// pages), "page" (id, file), "char" (id, x, y, width, height, xoffset,
// yoffset, xadvance, page) and "kerning" (first, second, amount) lines of
// key=value pairs. Metrics are in pixels; sizes in points are pixels / the
// content scale factor. The label's size is the widest line's advances by
// the number of lines times the line height. No glyphs are drawn.
//
// A missing or unreadable font file is reported once and fixed metrics are
// used (16 pixels a character, 32 a line); a character the font lacks is
// logged and takes no room.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/graphics/Label.h"
#include "engine/core/Node.h"

namespace engine {

class Texture2D;

struct BMFontChar {
    Rect rect;  // pixels, in the page image
    float xOffset = 0;
    float yOffset = 0;
    float xAdvance = 0;
    int page = 0;
};

struct BMFontConfig {
    float lineHeight = 0;
    float base = 0;
    int scaleW = 0;
    int scaleH = 0;
    std::vector<std::string> pages;  // by id, as written (relative to the .fnt)
    std::map<char32_t, BMFontChar> chars;
    std::map<std::pair<char32_t, char32_t>, float> kernings;

    // Reads the text; false (with a reason) when it has no "common" line or
    // a line is malformed.
    static bool parse(std::string_view text, BMFontConfig& out, std::string* error);
};

class LabelBMFont : public Node {
public:
    static constexpr float kFixedAdvance = 16.0f;     // pixels
    static constexpr float kFixedLineHeight = 32.0f;  // pixels

    static LabelBMFont* create(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlign = TextHAlignment::LEFT);
    // Reads the font file and its page image's header ahead of its first
    // label, in a frame with time to spare: labels made later find them
    // read (as long as the files keep their stamps, or their bytes are the
    // same). Nothing is reported here; a font that cannot be read is
    // reported by the labels made of it.
    static void readAhead(const std::string& fntFile);
    bool initWithFile(const std::string& fntFile, const std::string& text, TextHAlignment hAlign);
    ~LabelBMFont() override;

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // False when the font file could not be read (fixed metrics in use).
    bool hasFontData() const { return _hasFont; }
    const BMFontConfig& getConfig() const { return *_config; }
    // The first page image, when the font has one and it loaded.
    Texture2D* getTexture() const { return _texture; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    LabelBMFont();
    void layout();

private:
    std::string _fntFile;
    std::string _text;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    // Shared by every label of the font file: read once for them all.
    std::shared_ptr<const BMFontConfig> _config;
    bool _hasFont = false;
    Texture2D* _texture = nullptr;  // retained
};

}  // namespace engine
