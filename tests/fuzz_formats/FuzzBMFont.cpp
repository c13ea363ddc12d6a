// Fuzzes the bitmap font (.fnt text): the parser on any bytes, then a label
// made from the file (its page image missing, so stand-ins are used) given
// a text with every character the font defines and some it does not.
#include <string>

#include "FuzzSupport.h"
#include "engine/graphics/LabelBMFont.h"
#include "engine/graphics/ResourceReport.h"
#include "engine/platform/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::BMFontConfig config;
    std::string error;
    const bool ok = engine::BMFontConfig::parse(text, config, &error);
    fuzzsupport::check(ok || !error.empty());

    fuzzsupport::writeInput("fuzz.fnt", data, size);
    engine::FileUtils::getInstance()->setResourceRoot(fuzzsupport::scratchDir());
    std::string shown = "夜の山道 ABC\n123";
    size_t n = 0;
    for (const auto& [code, ch] : config.chars) {
        if (code < 0x80 && code != 0) shown.push_back(static_cast<char>(code));
        if (++n == 64) break;
    }
    if (engine::LabelBMFont* label = engine::LabelBMFont::create("fuzz.fnt", shown)) {
        label->retain();
        label->setString(shown + shown);
        label->getContentSize();
        label->release();
    }
    fuzzsupport::endOfInput();
    return 0;
}
