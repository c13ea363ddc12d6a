#include "engine/graphics/SpriteFrameCache.h"


#include <algorithm>
#include <cmath>

#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/graphics/PropertyList.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/TextureCache.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {
namespace {

SpriteFrameCache* s_cache = nullptr;

std::string withPngExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

// One frame of a sheet as read from its dictionary, in pixels.
struct FrameSpec {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
    std::vector<std::string> aliases;
};

// A value as text: its own for all but a boolean (as Value::asString).
const std::string& textOf(const plist::Value& v, std::string& spelled) {
    if (v.type != plist::Value::Type::Bool) return v.text;
    spelled = v.asString();
    return spelled;
}

bool readRect(const plist::Value* v, Rect& out) {
    float n[4];
    std::string spelled;
    if (!v || !plist::parseNumbers(textOf(*v, spelled), 4, n)) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool readPair(const plist::Value* v, float& a, float& b) {
    float n[2];
    std::string spelled;
    if (!v || !plist::parseNumbers(textOf(*v, spelled), 2, n)) return false;
    a = n[0];
    b = n[1];
    return true;
}

float number(const plist::Value& dict, const char* key) {
    const plist::Value* v = dict.find(key);
    return v ? static_cast<float>(v->asNumber()) : 0.0f;
}

// False when the dictionary lacks what its format needs.
bool readFrame(const plist::Value& d, int format, FrameSpec& f) {
    if (!d.isDict()) return false;
    switch (format) {
        case 0:
            if (!d.find("x") || !d.find("y") || !d.find("width") || !d.find("height")) return false;
            f.rect = Rect(number(d, "x"), number(d, "y"), number(d, "width"), number(d, "height"));
            f.offset = Vec2(number(d, "offsetX"), number(d, "offsetY"));
            f.sourceSize = Size(std::fabs(number(d, "originalWidth")), std::fabs(number(d, "originalHeight")));
            break;
        case 1:
        case 2:
            if (!readRect(d.find("frame"), f.rect)) return false;
            if (format == 2 && d.find("rotated")) f.rotated = d.find("rotated")->asBool();
            if (d.find("offset") && !readPair(d.find("offset"), f.offset.x, f.offset.y)) return false;
            if (d.find("sourceSize") && !readPair(d.find("sourceSize"), f.sourceSize.width, f.sourceSize.height))
                return false;
            break;
        case 3: {
            if (!readRect(d.find("textureRect"), f.rect)) return false;
            Size spriteSize = f.rect.size;
            if (d.find("spriteSize") && !readPair(d.find("spriteSize"), spriteSize.width, spriteSize.height))
                return false;
            f.rect.size = spriteSize;
            if (d.find("textureRotated")) f.rotated = d.find("textureRotated")->asBool();
            if (d.find("spriteOffset") && !readPair(d.find("spriteOffset"), f.offset.x, f.offset.y)) return false;
            if (d.find("spriteSourceSize") &&
                !readPair(d.find("spriteSourceSize"), f.sourceSize.width, f.sourceSize.height))
                return false;
            if (const plist::Value* a = d.find("aliases"))
                for (const plist::Value& alias : a->array) f.aliases.push_back(alias.asString());
            break;
        }
        default: return false;
    }
    if (f.rect.size.width < 0 || f.rect.size.height < 0) return false;
    // Every extent must fit an image the engine can hold, so that nothing
    // derived from it overflows an int.
    const auto fits = [](float v) { return std::isfinite(v) && std::fabs(v) <= Texture2D::kMaxPixelSide; };
    const float values[] = {f.rect.origin.x, f.rect.origin.y, f.rect.size.width, f.rect.size.height,
                            f.rect.origin.x + f.rect.size.width, f.rect.origin.y + f.rect.size.height,
                            f.rect.origin.x + f.rect.size.height, f.rect.origin.y + f.rect.size.width,
                            f.offset.x, f.offset.y, f.sourceSize.width, f.sourceSize.height};
    for (float v : values)
        if (!fits(v)) return false;
    if (f.sourceSize.width <= 0 || f.sourceSize.height <= 0) f.sourceSize = f.rect.size;
    return true;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!s_cache) {
        s_cache = new SpriteFrameCache();
        world::addResetHook("SpriteFrameCache", world::kStageResources, [] {
            delete s_cache;
            s_cache = nullptr;
        });
    }
    return s_cache;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
    for (auto& [name, frame] : _standIns) frame->release();
}

void SpriteFrameCache::note(const char* op, const std::string& name, const char* result) {
    noteCacheLog(_log, op, name, result);
}

const SpriteFrameCache::Sheet* SpriteFrameCache::findSheet(const std::string& key) const {
    for (const Sheet& s : _sheets)
        if (s.key == key) return &s;
    return nullptr;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { load(plist, std::string(), nullptr); }

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    load(plist, textureFile, nullptr);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    load(plist, std::string(), texture);
}

// What a sheet file says, read once: a sheet is loaded again on every visit
// of its scene, and reading its property list took most of that scene's
// first frame. Kept by full path with the bytes it was read from; a file
// read back with other bytes is read again.
struct SpriteFrameCache::ParsedSheet {
    std::vector<unsigned char> bytes;
    std::string error;  // why the sheet cannot be used; empty when it can
    bool hasSize = false;
    float metaWidth = 0.0f, metaHeight = 0.0f;
    int formatNumber = 0;
    std::string textureFileName, realTextureFileName;  // "" when absent
    struct Frame {
        std::string name;
        bool wellFormed = false;
        FrameSpec frameSpec;
    };
    std::vector<Frame> frames;  // in the sheet's order
};

const SpriteFrameCache::ParsedSheet& SpriteFrameCache::parsedSheet(const std::string& key) {
    std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(key);
    std::unique_ptr<ParsedSheet>& kept = _parsed[key];
    if (kept && kept->bytes == bytes) return *kept;
    kept = std::make_unique<ParsedSheet>();
    ParsedSheet& p = *kept;
    plist::Value root;
    const plist::Value* frames = nullptr;
    if (plist::parse(bytes, root, &p.error)) {
        frames = root.find("frames");
        if (!frames || !frames->isDict()) p.error = "no \"frames\" dictionary";
    }
    p.bytes = std::move(bytes);
    const plist::Value* metadata = root.find("metadata");
    p.hasSize = metadata && readPair(metadata->find("size"), p.metaWidth, p.metaHeight);
    if (p.error.empty() && p.hasSize &&
        !(std::fabs(p.metaWidth) <= Texture2D::kMaxPixelSide && std::fabs(p.metaHeight) <= Texture2D::kMaxPixelSide))
        p.error = format("its size %g x %g is larger than %d pixels", p.metaWidth, p.metaHeight, Texture2D::kMaxPixelSide);
    // Formats 0 to 3 (a fraction is cut off). Any other number, however far
    // beyond an int's range, is refused before it is converted.
    const double formatAsRead = metadata && metadata->find("format") ? metadata->find("format")->asNumber() : 0;
    const bool knownFormat = formatAsRead > -1.0 && formatAsRead < 4.0;
    p.formatNumber = knownFormat ? static_cast<int>(formatAsRead) : -1;
    if (p.error.empty() && !knownFormat) p.error = format("unsupported format %.15g", formatAsRead);
    if (!p.error.empty()) return p;
    if (metadata && metadata->find("textureFileName")) p.textureFileName = metadata->find("textureFileName")->asString();
    if (metadata && metadata->find("realTextureFileName"))
        p.realTextureFileName = metadata->find("realTextureFileName")->asString();
    p.frames.reserve(frames->dict.size());
    for (const auto& [name, d] : frames->dict) {
        ParsedSheet::Frame f;
        f.name = name;
        f.wellFormed = readFrame(d, p.formatNumber, f.frameSpec);
        p.frames.push_back(std::move(f));
    }
    return p;
}

void SpriteFrameCache::load(const std::string& plistName, const std::string& textureFile, Texture2D* texture) {
    FileUtils& files = *FileUtils::getInstance();
    const std::string key = files.fullPathForFilename(plistName);
    if (findSheet(key)) {
        note("add", plistName, "already loaded");
        return;
    }
    if (!files.isFileExist(key)) {
        resources::report(ResourceKind::Sheet, plistName,
                          format("SpriteFrameCache: cannot find sheet %s", plistName.c_str()));
        note("add", plistName, "missing");
        return;
    }
    const ParsedSheet& parsed = parsedSheet(key);
    if (!parsed.error.empty()) {
        resources::report(ResourceKind::Sheet, plistName,
                          format("SpriteFrameCache: cannot read sheet %s: %s", plistName.c_str(), parsed.error.c_str()));
        note("add", plistName, "missing");
        return;
    }

    // The image.
    std::string imagePath = textureFile;
    if (!texture && imagePath.empty()) {
        const std::string& metaName = parsed.textureFileName.empty() ? parsed.realTextureFileName : parsed.textureFileName;
        imagePath = metaName.empty() ? withPngExtension(plistName)
                                     : (FileUtils::isAbsolutePath(metaName) ? metaName : FileUtils::directoryOf(plistName) + metaName);
    }
    TextureCache* textures = TextureCache::getInstance();
    if (!texture) texture = textures->getTextureForKey(imagePath);
    if (!texture && files.isFileExist(imagePath)) texture = textures->addImage(imagePath);
    if (!texture) {
        float w = parsed.metaWidth, h = parsed.metaHeight;
        if (!parsed.hasSize || w < 1 || h < 1) {
            // No usable size: the smallest image that holds every frame.
            for (const ParsedSheet::Frame& frame : parsed.frames) {
                if (!frame.wellFormed) continue;
                const FrameSpec& f = frame.frameSpec;
                const Size area = f.rotated ? Size(f.rect.size.height, f.rect.size.width) : f.rect.size;
                w = std::max(w, f.rect.origin.x + area.width);
                h = std::max(h, f.rect.origin.y + area.height);
            }
        }
        const int pw = std::max(1, static_cast<int>(std::ceil(w)));
        const int ph = std::max(1, static_cast<int>(std::ceil(h)));
        resources::report(ResourceKind::Image, imagePath,
                          format("SpriteFrameCache: image %s of sheet %s is missing; a %d x %d stand-in is used",
                                 imagePath.c_str(), plistName.c_str(), pw, ph));
        texture = textures->addTexture(imagePath, Texture2D::createSynthetic(pw, ph, files.fullPathForFilename(imagePath)));
    }

    Sheet sheet{key, plistName, {}};
    sheet.frames.reserve(parsed.frames.size());
    const std::string* owner = intern(key);
    bool malformed = false;
    for (const ParsedSheet::Frame& frame : parsed.frames) {
        const std::string& name = frame.name;
        if (!frame.wellFormed) {
            if (!malformed)
                resources::report(ResourceKind::Sheet, plistName,
                                  format("SpriteFrameCache: sheet %s has a malformed frame %s", plistName.c_str(),
                                         name.c_str()));
            malformed = true;
            continue;
        }
        const FrameSpec& f = frame.frameSpec;
        SpriteFrame* made = SpriteFrame::createWithTexture(texture, f.rect, f.rotated, f.offset, f.sourceSize);
        made->setName(name);
        made->setSheet(plistName);
        put(name, made, owner);
        sheet.frames.push_back(name);
        for (const std::string& alias : f.aliases) {
            put(alias, made, owner);
            sheet.frames.push_back(alias);
        }
    }
    _sheets.push_back(std::move(sheet));
    note("add", plistName, "loaded");
}

const std::string* SpriteFrameCache::intern(const std::string& sheetKey) {
    auto it = _sheetKeys.find(sheetKey);
    if (it == _sheetKeys.end()) it = _sheetKeys.insert(sheetKey).first;
    return &*it;
}

void SpriteFrameCache::put(const std::string& name, SpriteFrame* frame, const std::string* owner) {
    frame->retain();
    auto it = _frames.find(name);
    if (it != _frames.end()) {
        if (*it->second.owner != *owner) {
            const Sheet* old = findSheet(*it->second.owner);
            log("SpriteFrameCache: frame %s of %s replaces the one of %s", name.c_str(),
                owner->empty() ? "code" : frame->getSheet().c_str(), old ? old->name.c_str() : "code");
        }
        it->second.frame->release();
        it->second = {frame, owner};
    } else {
        _frames.emplace(name, Owned{frame, owner});
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        assertLog("SpriteFrameCache: frame is NULL");
        return;
    }
    if (frame->getName().empty()) frame->setName(name);
    put(name, frame, intern(std::string()));
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string key = FileUtils::getInstance()->fullPathForFilename(plist);
    auto it = std::find_if(_sheets.begin(), _sheets.end(), [&](const Sheet& s) { return s.key == key; });
    if (it == _sheets.end()) {
        note("remove", plist, "not loaded");
        return;
    }
    for (const std::string& name : it->frames) {
        auto f = _frames.find(name);
        if (f == _frames.end() || *f->second.owner != key) continue;
        SpriteFrame* frame = f->second.frame;
        _frames.erase(f);
        frame->release();
    }
    _sheets.erase(it);
    note("remove", plist, "removed");
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, Owned, std::less<>> frames;
    frames.swap(_frames);
    _sheets.clear();
    for (auto& [name, owned] : frames) owned.frame->release();
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(std::string_view name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view wanted) {
    if (SpriteFrame* f = findSpriteFrame(wanted)) return f;
    auto it = _standIns.find(wanted);
    if (it != _standIns.end()) return it->second;
    const std::string name(wanted);
    resources::report(ResourceKind::Frame, name,
                      format("SpriteFrameCache: no sprite frame named %s; a %d x %d stand-in is used", name.c_str(),
                             kStandInPixels, kStandInPixels));
    Texture2D* texture = Texture2D::createSynthetic(kStandInPixels, kStandInPixels, "stand-in:" + name);
    SpriteFrame* frame = SpriteFrame::createWithTexture(
        texture, Rect(0, 0, static_cast<float>(kStandInPixels), static_cast<float>(kStandInPixels)));
    frame->setName(name);
    frame->setStandIn(true);
    frame->retain();
    _standIns[name] = frame;
    return frame;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
    return findSheet(FileUtils::getInstance()->fullPathForFilename(plist)) != nullptr;
}

std::vector<std::string> SpriteFrameCache::getLoadedSheets() const {
    std::vector<std::string> out;
    for (const Sheet& s : _sheets) out.push_back(s.name);
    return out;
}

std::vector<std::string> SpriteFrameCache::getFrameNames() const {
    std::vector<std::string> out;
    for (const auto& [name, frame] : _frames) out.push_back(name);
    return out;
}

std::vector<std::string> SpriteFrameCache::getFrameNamesOfSheet(const std::string& plist) const {
    std::vector<std::string> out;
    const std::string key = FileUtils::getInstance()->fullPathForFilename(plist);
    if (const Sheet* s = findSheet(key))
        for (const std::string& name : s->frames) {
            auto owned = _frames.find(name);
            if (owned != _frames.end() && *owned->second.owner == key) out.push_back(name);
        }
    return out;
}

}  // namespace engine
