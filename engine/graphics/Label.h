#pragma once
// The TrueType label, laid out with fixed metrics: an ASCII code unit is
// half the font size wide, any other a full font size; lines are the line
// height apart (the font size unless set). No glyphs are rendered, so the
// font file is only looked for: a missing one is reported (once) and the
// label goes on with the same fixed metrics; a found one is kept, as a
// loaded font is, for the later labels that look for it in the same place
// (until a world reset). The text is kept verbatim.
// Each string a label gets is recorded in the trace ("label", "text").
//
// Each UTF-16 code unit of the string has a letter node, a child of the
// label, except line feed, ASCII space and U+3000, which have none. Letters
// start opaque and white, so a text is fully visible until something
// changes their opacity. A label cascades its colour to its letters by
// default, but not its opacity: its own opacity 0 does not hide them.
// Neither a label nor a letter draws anything, so a visit passes by a label
// under which nothing else was hung (a subclass that draws clears
// _drawsNothing).
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class LabelLetter final : public Node {
public:
    static LabelLetter* create(char16_t codeUnit);
    char16_t getCodeUnit() const { return _codeUnit; }

protected:
    LabelLetter();

private:
    char16_t _codeUnit = 0;
};

class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::LEFT,
                         TextVAlignment vAlign = TextVAlignment::TOP) {
        return createWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign);
    }
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign);

    // Replaces the letters: the old ones are removed with clean-up.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // In UTF-16 code units.
    int getStringLength() const { return static_cast<int>(_utf16.size()); }
    const std::u16string& getUtf16String() const { return _utf16; }
    // The letter of code unit `index`; null for line feed, spaces, U+3000,
    // out of range, and a letter that other code removed from the label.
    LabelLetter* getLetter(int index) const;

    void setLineHeight(float height);
    float getLineHeight() const { return _lineHeight > 0.0f ? _lineHeight : _fontSize; }
    float getFontSize() const { return _fontSize; }

    ~Label() override;

protected:
    explicit Label(TextHAlignment hAlign = TextHAlignment::LEFT, TextVAlignment vAlign = TextVAlignment::TOP);
    void layoutLetters();

private:
    std::string _text;
    std::u16string _utf16;
    void releaseLetters();
    std::vector<LabelLetter*> _letters;  // held by the label, or null
    std::string _fontFile;
    float _fontSize = 12.0f;
    float _lineHeight = 0.0f;
    Size _dimensions;
    TextHAlignment _hAlign;
    TextVAlignment _vAlign;
};

}  // namespace engine
