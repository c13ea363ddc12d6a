#include "engine/graphics/SpriteFrameCache.h"


#include <algorithm>
#include <cmath>

#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/graphics/SheetTable.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/TextureCache.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {
namespace {

SpriteFrameCache* s_cache = nullptr;

// Swaps the extension of the last path component only: "ui/hero.plist" gives "ui/hero.png", while
// in "ui.v2/hero" the last dot comes before the last slash, belongs to the directory, and ".png"
// is appended.
std::string withPngExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!s_cache) {
        s_cache = new SpriteFrameCache();
        world::addResetHook("SpriteFrameCache", world::kStageResources, [] {
            delete s_cache;
            // Cleared so that the next getInstance() builds a fresh cache instead of returning the
            // deleted one.
            s_cache = nullptr;
        });
    }
    return s_cache;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
    for (auto& [name, frame] : _standIns) frame->release();
}

// What a sheet file says, read once: a sheet is loaded again on every visit
// of its scene, and reading its property list took most of that scene's
// first frame. Kept by full path with the bytes it was read from; a file
// read back with other bytes is read again. A first read takes the compact
// table beside the property list when it was made from these very bytes.
struct SpriteFrameCache::ParsedSheet {
    std::vector<unsigned char> bytes;
    sheets::Table table;
};

// The names a sheet brought, in sheet order: each well-formed frame's, then
// its aliases.
template <typename Fn>
void SpriteFrameCache::forEachName(const Sheet& sheet, Fn&& fn) {
    for (const sheets::Frame& frame : sheet.parsed->table.frames) {
        if (!frame.wellFormed) continue;
        fn(frame.name);
        for (const std::string& alias : frame.geometry.aliases) fn(alias);
    }
}

void SpriteFrameCache::note(const char* op, const std::string& name, const char* result) {
    noteCacheLog(_log, op, name, result);
}

// The pointer goes into the sheet vector and holds only until a sheet is added or erased.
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

std::shared_ptr<const SpriteFrameCache::ParsedSheet> SpriteFrameCache::parsedSheet(const std::string& key,
                                                                                  std::vector<unsigned char> bytes,
                                                                                  const FileStamp& stamp) {
    // Creates an empty entry for a path seen for the first time, hence the null test of the sheet
    // below.
    Kept& kept = _parsed[key];
    if (kept.sheet && kept.sheet->bytes == bytes) {
        // Same bytes under a newer stamp: the table is still right, and keeping the new stamp lets
        // keptSheet() answer next time without reading the file.
        kept.stamp = stamp;
        return kept.sheet;
    }
    auto p = std::make_shared<ParsedSheet>();
    const std::string compactPath = key + sheets::kCompactSuffix;
    const std::vector<unsigned char> compact = FileUtils::getInstance()->getDataFromFile(compactPath);
    if (compact.empty() || !sheets::readCompact(compact, bytes, p->table)) {
        // A compact table that is there but does not fit its sheet is stale
        // or damaged: said, and the sheet is read as if it were not there.
        if (!compact.empty())
            log("SpriteFrameCache: %s does not fit its sheet; the sheet is read instead", compactPath.c_str());
        p->table = sheets::readPropertyList(bytes);
    }
    // Moved only now, because both readers above need the bytes. They are kept for comparison with
    // later reads of the file.
    p->bytes = std::move(bytes);
    // Replaces the table for this path, while a loaded sheet that shares the former one keeps it
    // alive through its own pointer.
    kept = Kept{std::move(p), stamp};
    return kept.sheet;
}

std::shared_ptr<const SpriteFrameCache::ParsedSheet> SpriteFrameCache::keptSheet(const std::string& key) const {
    auto it = _parsed.find(key);
    // A stamp that is not settled is not taken as proof that the file is unchanged, so the caller
    // has to read and compare the bytes.
    if (it == _parsed.end() || !it->second.sheet || !it->second.stamp.settled) return nullptr;
    if (!it->second.stamp.sameAs(FileUtils::getInstance()->getFileStamp(key))) return nullptr;
    return it->second.sheet;
}

// Does the reading half of load() and leaves its result in _parsed, where keptSheet() or the byte
// comparison in parsedSheet() finds it.
void SpriteFrameCache::readAhead(const std::string& plist) {
    FileUtils& files = *FileUtils::getInstance();
    const std::string key = files.fullPathForFilename(plist);
    if (findSheet(key) || keptSheet(key)) return;
    FileStamp stamp;
    std::vector<unsigned char> bytes = files.getDataFromFile(key, stamp);
    if (bytes.empty()) return;
    auto kept = _parsed.find(key);
    // The lookup uses find() and not operator[], so a path whose table is not kept in the end
    // leaves no empty entry behind.
    if (kept != _parsed.end() && kept->second.sheet && kept->second.sheet->bytes == bytes) {
        kept->second.stamp = stamp;
        return;
    }
    auto p = std::make_shared<ParsedSheet>();
    const std::vector<unsigned char> compact = files.getDataFromFile(key + sheets::kCompactSuffix);
    if (compact.empty())
        p->table = sheets::readPropertyList(bytes);
    else if (!sheets::readCompact(compact, bytes, p->table))
        return;
    p->bytes = std::move(bytes);
    _parsed[key] = Kept{std::move(p), stamp};
}

void SpriteFrameCache::load(const std::string& plistName, const std::string& textureFile, Texture2D* texture) {
    FileUtils& files = *FileUtils::getInstance();
    // Sheets are compared by full path, so two spellings that resolve to one file count as the
    // same sheet.
    const std::string key = files.fullPathForFilename(plistName);
    if (findSheet(key)) {
        note("add", plistName, "already loaded");
        return;
    }
    std::shared_ptr<const ParsedSheet> kept = keptSheet(key);
    if (!kept) {
        // Read first: only a sheet that reads empty is asked whether it is there.
        FileStamp stamp;
        std::vector<unsigned char> bytes = files.getDataFromFile(key, stamp);
        // A file that exists but is empty passes on to the parser, and any error it sets is
        // reported below as unreadable, not as missing.
        if (bytes.empty() && !files.isFileExist(key)) {
            resources::report(ResourceKind::Sheet, plistName,
                              format("SpriteFrameCache: cannot find sheet %s", plistName.c_str()));
            note("add", plistName, "missing");
            return;
        }
        kept = parsedSheet(key, std::move(bytes), stamp);
    }
    // Refers to the shared table itself, not to the pointer `kept`, which is moved into the sheet
    // list at the end.
    const sheets::Table& parsed = kept->table;
    if (!parsed.error.empty()) {
        resources::report(ResourceKind::Sheet, plistName,
                          format("SpriteFrameCache: cannot read sheet %s: %s", plistName.c_str(), parsed.error.c_str()));
        note("add", plistName, "missing");
        return;
    }

    // The image.
    std::string imagePath = textureFile;
    // A texture passed in wins over any path. Otherwise, for "ui/hero.plist", the metadata name
    // "hero_a.png" gives "ui/hero_a.png", an absolute name is used as it is, and no name gives
    // "ui/hero.png".
    if (!texture && imagePath.empty()) {
        const std::string& metaName = parsed.textureFileName.empty() ? parsed.realTextureFileName : parsed.textureFileName;
        imagePath = metaName.empty() ? withPngExtension(plistName)
                                     : (FileUtils::isAbsolutePath(metaName) ? metaName : FileUtils::directoryOf(plistName) + metaName);
    }
    TextureCache* textures = TextureCache::getInstance();
    if (!texture) texture = textures->cachedOrPresentImage(imagePath);
    if (!texture) {
        float w = parsed.metaWidth, h = parsed.metaHeight;
        if (!parsed.hasSize || w < 1 || h < 1) {
            // No usable size: the smallest image that holds every frame.
            for (const sheets::Frame& frame : parsed.frames) {
                if (!frame.wellFormed) continue;
                const sheets::FrameGeometry& f = frame.geometry;
                // A rotated frame covers its height across and its width down: a 30 x 50 frame at
                // (100, 0) reaches x = 150 and y = 30, so the image must be at least that large.
                const Size area = f.rotated ? Size(f.rect.size.height, f.rect.size.width) : f.rect.size;
                w = std::max(w, f.rect.origin.x + area.width);
                h = std::max(h, f.rect.origin.y + area.height);
            }
        }
        // Rounded up so that a fractional edge stays inside the image, and at least 1 so that a
        // sheet without frames still gets a texture.
        const int pw = std::max(1, static_cast<int>(std::ceil(w)));
        const int ph = std::max(1, static_cast<int>(std::ceil(h)));
        resources::report(ResourceKind::Image, imagePath,
                          format("SpriteFrameCache: image %s of sheet %s is missing; a %d x %d stand-in is used",
                                 imagePath.c_str(), plistName.c_str(), pw, ph));
        // Added to the texture cache under the image's path, with the full path as the texture's
        // own key.
        texture = textures->addTexture(imagePath, Texture2D::createSynthetic(pw, ph, files.fullPathForFilename(imagePath)));
    }

    // One interned key serves all frames of this load, so every entry points to the same string.
    const std::string* owner = intern(key);
    const auto sheetName = std::make_shared<const std::string>(plistName);
    bool malformed = false;
    for (const sheets::Frame& frame : parsed.frames) {
        const std::string& name = frame.name;
        if (!frame.wellFormed) {
            // Only the first malformed frame is reported for each load; the others are skipped
            // silently and the well-formed ones still go in.
            if (!malformed)
                resources::report(ResourceKind::Sheet, plistName,
                                  format("SpriteFrameCache: sheet %s has a malformed frame %s", plistName.c_str(),
                                         name.c_str()));
            malformed = true;
            continue;
        }
        const sheets::FrameGeometry& f = frame.geometry;
        SpriteFrame* made = SpriteFrame::createWithTexture(texture, f.rect, f.rotated, f.offset, f.sourceSize);
        made->setName(name);
        made->setSheet(sheetName);
        put(name, made, owner);
        // Aliases share the frame object and each takes its own reference in put(), so dropping
        // one name leaves the others valid.
        for (const std::string& alias : f.aliases) put(alias, made, owner);
    }
    // Listed last, so during the loop a name held by an earlier sheet is still traced to that
    // sheet. The failure returns above leave no entry, and the sheet can be tried again.
    _sheets.push_back(Sheet{key, plistName, std::move(kept)});
    note("add", plistName, "loaded");
}

// Gives a pointer that stays valid as the set grows, since a std::set does not move its elements.
// Keys are not erased when a sheet is removed, so a reload gets the same pointer.
const std::string* SpriteFrameCache::intern(const std::string& sheetKey) {
    auto it = _sheetKeys.find(sheetKey);
    if (it == _sheetKeys.end()) it = _sheetKeys.insert(sheetKey).first;
    return &*it;
}

void SpriteFrameCache::put(const std::string& name, SpriteFrame* frame, const std::string* owner) {
    // Retained before the old entry is released: when the same frame is put again under its name,
    // releasing first could destroy it.
    frame->retain();
    // The position found serves both the test for an existing name and, when there is none, the
    // insertion hint.
    auto it = _frames.lower_bound(name);
    if (it != _frames.end() && it->first == name) {
        // Logged only when the owner changes; a name repeated within one sheet replaces the
        // earlier frame without a message.
        if (*it->second.owner != *owner) {
            const Sheet* old = findSheet(*it->second.owner);
            log("SpriteFrameCache: frame %s of %s replaces the one of %s", name.c_str(),
                owner->empty() ? "code" : frame->getSheet().c_str(), old ? old->name.c_str() : "code");
        }
        it->second.frame->release();
        it->second = {frame, owner};
    } else {
        _frames.emplace_hint(it, name, Owned{frame, owner});
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        assertLog("SpriteFrameCache: frame is NULL");
        return;
    }
    // A frame registered under a second name keeps the first one as its own name; both entries
    // lead to the same object.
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
    // The names come from the sheet's parsed table, not from the map keys, so they stay valid
    // while entries are erased. The sheet itself may go only after this walk.
    forEachName(*it, [&](const std::string& name) {
        auto f = _frames.find(name);
        // A name that another sheet or code has taken over stays in the map, and an alias listed
        // twice is already gone the second time.
        if (f == _frames.end() || *f->second.owner != key) return;
        SpriteFrame* frame = f->second.frame;
        _frames.erase(f);
        frame->release();
    });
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
    // The frame is autoreleased, so this reference keeps it for the next lookup of the same name.
    // It keeps its texture alive in turn.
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
        forEachName(*s, [&](const std::string& name) {
            auto owned = _frames.find(name);
            // Names since taken over by another owner are left out, although the sheet's table
            // still lists them.
            if (owned != _frames.end() && *owned->second.owner == key) out.push_back(name);
        });
    return out;
}

}  // namespace engine
