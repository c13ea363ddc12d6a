#pragma once
// The texture cache: one texture per image file, shared by full path.
//
// The cache holds one reference on each texture. Removing a texture only
// drops that reference: a sprite (or a frame) that still uses the texture
// keeps it alive, so removal never pulls an image from under a node.
// Every add and remove is logged for tests, in call order.
#include <map>
#include <string>
#include <vector>

#include "engine/graphics/ResourceReport.h"
#include "engine/platform/FileUtils.h"

namespace engine {

class Texture2D;

class TextureCache {
public:
    // Made on first use; a world reset drops every texture and the log.
    static TextureCache* getInstance();

    // The texture of the image at `path` (relative names under the resource
    // root), loaded on first use and shared afterwards. Null, with a report,
    // when the file is missing or not a PNG image.
    Texture2D* addImage(const std::string& path);
    // Reads the image's header ahead of its addImage, quietly: a texture is
    // made from a header read before while its file's stamp is settled and
    // unchanged, with no read. A missing or broken image is reported by its
    // addImage alone, as when nothing was read ahead.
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
    // The image's size by `key` (a full path): from its known header when
    // the file is unchanged, else read (and known from then on).
    bool imageSize(const std::string& key, int& pixelsWide, int& pixelsHigh);

    // Every image header read, by full path, with the stamp its file had
    // before the read: a lap's images are made again at every visit, and
    // each read took several system calls and a PNG reader.
    struct KnownImage {
        FileStamp stamp;
        int pixelsWide, pixelsHigh;
    };
    std::map<std::string, KnownImage> _known;
    std::map<std::string, Texture2D*> _textures;  // retained
    Ring<CacheLogEntry> _log{kCacheLogLimit};
};

}  // namespace engine
