#include "engine/graphics/Label.h"

#include <algorithm>

#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Timeline.h"
#include "engine/graphics/ResourceReport.h"
#include "engine/core/Trace.h"
#include "engine/core/Utf16.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The font files labels have found, kept as an engine keeps a font it has
// loaded: a scene entry makes dozens of labels on one font, and each would
// otherwise ask the disk for it again. A found font is tied to where it was
// looked for (the resource root and the search paths); a missing one is
// never kept, so every label looks for it again and finds it once it is
// there. A file a test makes absent stays missing. A world reset forgets
// them all.
struct FoundFont {
    std::string name;
    std::string root;
    std::vector<std::string> searchPaths;
};

std::vector<FoundFont>& foundFonts() { return world::state<std::vector<FoundFont>>("Label.fonts", world::kStageResources); }

bool fontExists(const std::string& fontFile) {
    FileUtils& files = *FileUtils::getInstance();
    if (files.isFileMadeAbsent(fontFile)) return false;
    std::vector<FoundFont>& found = foundFonts();
    for (const FoundFont& f : found)
        if (f.name == fontFile && f.root == files.getResourceRoot() && f.searchPaths == files.getSearchPaths()) return true;
    if (!files.isFileExist(fontFile)) return false;
    found.push_back(FoundFont{fontFile, files.getResourceRoot(), files.getSearchPaths()});
    return true;
}

bool hasLetter(char16_t c) { return c != u'\n' && c != u' ' && c != u'\u3000'; }

float advanceOf(char16_t c, float fontSize) { return c < 0x80 ? fontSize * 0.5f : fontSize; }

}  // namespace

LabelLetter::LabelLetter() {
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
    // A letter is read (its opacity, colour, place), never drawn.
    _drawsNothing = true;
}

LabelLetter* LabelLetter::create(char16_t codeUnit) {
    auto* l = new LabelLetter();
    l->_codeUnit = codeUnit;
    l->autorelease();
    return l;
}

Label::Label(TextHAlignment hAlign, TextVAlignment vAlign) : _hAlign(hAlign), _vAlign(vAlign) {
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
    // A label is read by its letters, never drawn: with nothing else
    // under it, its parent passes it by.
    _drawsNothing = true;
    _cascadeColor = true;
    _cascadeOpacity = false;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                            TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label(hAlign, vAlign);
    if (label->initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment hAlign, TextVAlignment vAlign) {
    _fontFile = fontFile;
    _fontSize = fontSize;
    if (!fontExists(fontFile))
        resources::report(ResourceKind::Font, fontFile,
                          format("Label: cannot find font file %s; fixed metrics are used", fontFile.c_str()));
    _dimensions = dimensions;
    _hAlign = hAlign;
    _vAlign = vAlign;
    setString(text);
    return true;
}

Label::~Label() { releaseLetters(); }

void Label::releaseLetters() {
    // Other code may have removed a letter already (a remove-all, a
    // remove-self on one letter); the label still holds its own reference,
    // so the entry stays safe to read.
    for (LabelLetter* l : _letters) {
        if (!l) continue;
        if (l->getParent() == this) removeChild(l, true);
        l->release();
    }
    _letters.clear();
}

void Label::setString(const std::string& text) {
    if (timeline::recording() && text != _text) timeline::changing(this);
    releaseLetters();
    _text = text;
    _utf16 = utf8ToUtf16(text);
    if (trace::wanted("label")) trace::record("label", {{"text", text}});
    // Room for every letter at once: a page of text is a few hundred.
    _letters.reserve(_utf16.size());
    _children.reserve(_children.size() + static_cast<size_t>(std::count_if(_utf16.begin(), _utf16.end(), hasLetter)));
    for (char16_t c : _utf16) {
        LabelLetter* letter = nullptr;
        if (hasLetter(c)) {
            letter = LabelLetter::create(c);
            letter->retain();
            addChild(letter);
        }
        _letters.push_back(letter);
    }
    layoutLetters();
}

LabelLetter* Label::getLetter(int index) const {
    if (index < 0 || index >= static_cast<int>(_letters.size())) return nullptr;
    LabelLetter* letter = _letters[static_cast<size_t>(index)];
    return letter && letter->getParent() == this ? letter : nullptr;
}

void Label::setLineHeight(float height) {
    _lineHeight = height;
    layoutLetters();
}

void Label::layoutLetters() {
    const float lineHeight = getLineHeight();
    // A text has a few lines: their widths stay on the stack.
    const size_t lines = 1 + static_cast<size_t>(std::count(_utf16.begin(), _utf16.end(), u'\n'));
    constexpr size_t kInPlace = 16;
    float inPlace[kInPlace];
    std::vector<float> spill;
    float* lineWidths = inPlace;
    if (lines > kInPlace) {
        spill.resize(lines);
        lineWidths = spill.data();
    }
    std::fill(lineWidths, lineWidths + lines, 0.0f);
    size_t at = 0;
    for (char16_t c : _utf16) {
        if (c == u'\n')
            ++at;
        else
            lineWidths[at] += advanceOf(c, _fontSize);
    }
    const float textWidth = *std::max_element(lineWidths, lineWidths + lines);
    const float textHeight = lineHeight * static_cast<float>(lines);
    const float width = _dimensions.width > 0.0f ? _dimensions.width : textWidth;
    const float height = _dimensions.height > 0.0f ? _dimensions.height : textHeight;
    setContentSize(Size(width, height));

    float top = height;
    if (_vAlign == TextVAlignment::CENTER) top = height - (height - textHeight) / 2.0f;
    if (_vAlign == TextVAlignment::BOTTOM) top = textHeight;

    size_t line = 0;
    auto lineStart = [&](size_t l) {
        if (_hAlign == TextHAlignment::CENTER) return (width - lineWidths[l]) / 2.0f;
        if (_hAlign == TextHAlignment::RIGHT) return width - lineWidths[l];
        return 0.0f;
    };
    float pen = lineStart(0);
    for (size_t i = 0; i < _utf16.size(); ++i) {
        char16_t c = _utf16[i];
        if (c == u'\n') {
            ++line;
            pen = lineStart(line);
            continue;
        }
        float advance = advanceOf(c, _fontSize);
        if (LabelLetter* letter = _letters[i]) {
            letter->setContentSize(Size(advance, lineHeight));
            letter->setPosition(pen + advance / 2.0f, top - (static_cast<float>(line) + 0.5f) * lineHeight);
        }
        pen += advance;
    }
}

}  // namespace engine
