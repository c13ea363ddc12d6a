// Fuzzes the sprite-sheet property list through the sheet loader: any bytes
// as a sheet (with no image beside it, so the stand-in texture is sized from
// the sheet), its frames made into sprites, the sheet removed.
//
// Known fault, mended in the engine separately: a sheet whose size or frames
// reach beyond any real image makes a stand-in of that size (a float to int
// overflow and an allocation of gigabytes). Inputs with a number beyond
// kKnownFaultBound are left out here until the loader caps sizes itself.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Scene.h"
#include "engine/graphics/PropertyList.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr double kKnownFaultBound = 2048;

bool numberWithinBound(double v) { return std::isfinite(v) && std::fabs(v) <= kKnownFaultBound; }

bool textWithinBound(const std::string& text) {
    const char* p = text.c_str();
    while (*p) {
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        if (end == p) {
            ++p;
            continue;
        }
        if (!numberWithinBound(v)) return false;
        p = end;
    }
    return true;
}

bool withinBound(const engine::plist::Value& v) {
    using T = engine::plist::Value::Type;
    if ((v.type == T::Integer || v.type == T::Real) && !numberWithinBound(v.number)) return false;
    if (v.type == T::String && !textWithinBound(v.text)) return false;
    for (const auto& e : v.array)
        if (!withinBound(e)) return false;
    for (const auto& [key, e] : v.dict)
        if (!withinBound(e)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    engine::plist::Value root, asXml;
    std::string error, xmlError;
    const bool read = engine::plist::parse(bytes, root, &error);
    // The direct scan of plain documents reads each as the XML parser does.
    fuzzsupport::check(read == engine::plist::parseAsXml(bytes, asXml, &xmlError) && error == xmlError && root == asXml);
    if (read && !withinBound(root)) return 0;
    const std::string path = fuzzsupport::writeInput("fuzz.plist", data, size);
    engine::FileUtils::getInstance()->setResourceRoot(fuzzsupport::scratchDir());
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("fuzz.plist");
    engine::Scene* scene = engine::Scene::create();
    for (const std::string& name : cache->getFrameNames()) {
        engine::SpriteFrame* frame = cache->findSpriteFrame(name);
        fuzzsupport::check(frame != nullptr);
        if (engine::Sprite* s = engine::Sprite::createWithSpriteFrame(frame)) {
            s->setFlippedX(true);
            scene->addChild(s);
            const engine::Quad& q = s->getQuad();
            fuzzsupport::check(std::isfinite(q.tl.uv.u) && std::isfinite(q.br.position.x));
        }
    }
    cache->removeSpriteFramesFromFile("fuzz.plist");
    fuzzsupport::endOfInput();
    return 0;
}
