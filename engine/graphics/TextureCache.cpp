/*
 * Maps each resolved full path to one retained texture, and keeps beside that a second map of
 * image sizes which outlives the textures. An add resolves its path, answers from the texture map
 * if it can, and otherwise goes through load(), which makes the texture from a kept size or reads
 * the PNG header first. readAhead() fills only the size map, for a later add to find. Removal
 * touches only the texture map, so an image removed and added again need not have its header read
 * again.
 */
#include "engine/graphics/TextureCache.h"


#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/graphics/Texture2D.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {
namespace {
TextureCache* s_cache = nullptr;
}

TextureCache* Director::getTextureCache() const { return TextureCache::getInstance(); }

TextureCache* TextureCache::getInstance() {
    if (!s_cache) {
        s_cache = new TextureCache();
        world::addResetHook("TextureCache", world::kStageResources, [] {
            delete s_cache;
            // Cleared so that the next getInstance() builds a new cache instead of handing out the
            // deleted one.
            s_cache = nullptr;
        });
    }
    return s_cache;
}

TextureCache::~TextureCache() { removeAllTextures(); }

void TextureCache::note(const char* op, const std::string& name, const char* result) {
    noteCacheLog(_log, op, name, result);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        assertLog("TextureCache: file path is empty");
        return nullptr;
    }
    const std::string key = FileUtils::getInstance()->fullPathForFilename(path);
    auto it = _textures.find(key);
    if (it != _textures.end()) {
        note("add", path, "already loaded");
        return it->second;
    }
    return load(path, key, known(key));
}

Texture2D* TextureCache::cachedOrPresentImage(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::string key = FileUtils::getInstance()->fullPathForFilename(path);
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    // A kept size whose stamp stands says the file is there.
    const Known* size = known(key);
    // The file is looked for only when no kept size vouches for it. One that exists but is no PNG
    // still goes on to load() and is reported there.
    if (!size && !FileUtils::getInstance()->isFileExist(path)) return nullptr;
    return load(path, key, size);
}

Texture2D* TextureCache::load(const std::string& path, const std::string& key, const Known* size) {
    // The image is read at once: only an image that cannot be made is
    // looked for, to tell a missing file from one that is no PNG.
    if (!size && readSize(key)) size = &_known[key];
    // A size still null here means the header could not be read, so no texture is tried and the
    // branch below chooses the report.
    Texture2D* texture = size ? Texture2D::createWithImageSize(key, size->pixelsWide, size->pixelsHigh) : nullptr;
    if (!texture) {
        if (!FileUtils::getInstance()->isFileExist(key))
            resources::report(ResourceKind::Image, path, format("TextureCache: cannot find image file %s", path.c_str()));
        else
            resources::report(ResourceKind::Image, path,
                              format("TextureCache: %s is not a readable PNG image", path.c_str()));
        note("add", path, "missing");
        return nullptr;
    }
    // The texture comes autoreleased; without this reference the map would be left with a dangling
    // pointer once the pool drains.
    texture->retain();
    // Both callers have found no entry under this key, so no retained pointer is overwritten.
    _textures[key] = texture;
    note("add", path, "loaded");
    return texture;
}

const TextureCache::Known* TextureCache::known(const std::string& key) const {
    auto it = _known.find(key);
    // An unsettled stamp is not relied on even if it equals the file's present one: the image is
    // read again.
    if (it == _known.end() || !it->second.stamp.settled) return nullptr;
    if (!it->second.stamp.sameAs(FileUtils::getInstance()->getFileStamp(key))) return nullptr;
    return &it->second;
}

bool TextureCache::readSize(const std::string& key) {
    Known read;
    if (Texture2D::readImageSize(key, read.pixelsWide, read.pixelsHigh, read.stamp)) {
        _known[key] = read;
        return true;
    }
    // A size from an earlier read must not stay behind for a file that no longer gives one.
    _known.erase(key);
    return false;
}

void TextureCache::readAhead(const std::string& path) {
    if (path.empty()) return;
    const std::string key = FileUtils::getInstance()->fullPathForFilename(path);
    if (_textures.count(key) == 0 && !known(key)) readSize(key);
}

Texture2D* TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) return nullptr;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    auto it = _textures.find(full);
    // The texture passed in is not retained in this case, so callers must go on with the returned
    // one.
    if (it != _textures.end()) return it->second;
    texture->retain();
    _textures[full] = texture;
    note("add", key, "stand-in");
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(FileUtils::getInstance()->fullPathForFilename(key));
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second != texture) continue;
        // Logged before the erase, because the name belongs to the map entry.
        note("remove", it->first, "removed");
        _textures.erase(it);
        texture->release();
        return;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = _textures.find(FileUtils::getInstance()->fullPathForFilename(key));
    if (it == _textures.end()) {
        note("remove", key, "not loaded");
        return;
    }
    Texture2D* texture = it->second;
    _textures.erase(it);
    note("remove", key, "removed");
    texture->release();
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> textures;
    // The map is emptied before the first release, so code run by a release finds no half-released
    // entries. The kept sizes stay.
    textures.swap(_textures);
    for (auto& [key, texture] : textures) texture->release();
}

std::vector<std::string> TextureCache::getKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, texture] : _textures) keys.push_back(key);
    return keys;
}

}  // namespace engine
