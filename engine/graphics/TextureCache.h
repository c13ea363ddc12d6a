#pragma once
// The texture cache: one texture per image file, shared by full path.
//
// The cache holds one reference on each texture. Removing a texture only
// drops that reference: a sprite (or a frame) that still uses the texture
// keeps it alive, so removal never pulls an image from under a node.
// Every add and remove is logged for tests, in call order.
//
// The size of every image read is kept by file: an image added again (a
// scene entered again, or an image read ahead) is not read while its file
// keeps the settled stamp it had when it was read.
#include <map>
#include <string>
#include <vector>

#include "engine/graphics/ResourceReport.h"
#include "engine/platform/FileUtils.h"

namespace engine {

class Texture2D;

class TextureCache {
    // An image's pixel size, with the stamp of the bytes it was read from.
    struct Known {
        FileStamp stamp;
        int pixelsWide = 0, pixelsHigh = 0;
    };

public:
    // Made on first use; a world reset drops every texture and the log.
    static TextureCache* getInstance();

    // The texture of the image at `path` (relative names under the resource
    // root), loaded on first use and shared afterwards. Null, with a report,
    // when the file is missing or not a PNG image.
    Texture2D* addImage(const std::string& path);
    // The texture cached for `path` (nothing logged), else addImage's for a
    // file that is there; null, with nothing reported or logged, when the
    // file is missing: for a caller with a stand-in of its own.
    Texture2D* cachedOrPresentImage(const std::string& path);
    // Reads an image's header ahead of its add, in a frame with time to
    // spare: the add then reads nothing while the file keeps its stamp.
    // Nothing is added, logged or reported here: an image that is cached
    // already, missing or no PNG is left to its add.
    void readAhead(const std::string& path);
    // Puts a texture made elsewhere (a sheet's stand-in) under `key`; a
    // texture already under the key stays.
    Texture2D* addTexture(const std::string& key, Texture2D* texture);
    // By the path given to addImage (relative or full); null when absent.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    // Nothing happens when the key is absent.
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();

    // Full paths of the cached textures, sorted.
    std::vector<std::string> getKeys() const;
    const Ring<CacheLogEntry>& getLog() const { return _log; }

private:
    TextureCache() = default;
    ~TextureCache();
    void note(const char* op, const std::string& name, const char* result);
    // addImage of a path not cached: the image at full path `key` made from
    // `size` (known(key)) when there is one, else read now (its size then
    // kept); a report when it cannot be made.
    Texture2D* load(const std::string& path, const std::string& key, const Known* size);
    // Reads the image's size and keeps it; false when it makes no texture.
    bool readSize(const std::string& key);
    // The size kept for the image, while its file's settled stamp stands;
    // null when the file is to be read.
    const Known* known(const std::string& key) const;

    std::map<std::string, Texture2D*> _textures;  // retained
    // Every image size read, by full path: a lap's images are made again at
    // every visit, and each read took several system calls and a PNG reader.
    std::map<std::string, Known> _known;
    Ring<CacheLogEntry> _log{kCacheLogLimit};
};

}  // namespace engine
