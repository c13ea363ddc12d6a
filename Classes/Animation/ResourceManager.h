#pragma once
// The registry of loaded animation data: each data file becomes one data set
// under a short key, with the caches built from it (the images as engine
// textures and one reference per cell, the animations by "pack/animation",
// the effect models by name). Players look their data up here by key and
// never own it; a data set must outlive every player that plays it.
//
//   auto* rm = ss::ResourceManager::getInstance();
//   std::string key = rm->addData("Animation/ss_game/ss_game_scene.ssbp", ss::ResourceManager::s_null);
//   // key == "ss_game_scene"; a second add of the same file returns "".
//   rm->removeAllData();
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Animation/AnimeCache.h"
#include "Animation/FrameCache.h"
#include "Animation/SsEffectModel.h"
#include "Animation/SsbpData.h"
#include "engine/core/Ref.h"
#include "engine/platform/FileUtils.h"

namespace engine {
class Texture2D;
}

namespace ss {

// One cell resolved: its record, the texture of its image (null when the
// image did not load) and its rectangle in image pixels.
struct CellRef {
    struct Rect {
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    };
    const CellEntry* cell = nullptr;
    engine::Texture2D* texture = nullptr;
    Rect rect;
    std::string texname;  // the path the image was loaded from
};

// The images of a data set as engine textures, and one CellRef per cell.
class CellCache {
public:
    // Loads every image in order of first use through the engine's texture
    // cache, with the image's wrap and filter mode. An image that does not
    // load logs "Can't load image > " and its cells keep a null texture.
    static std::unique_ptr<CellCache> create(const SsbpFile& data, const std::string& imageBaseDir);
    ~CellCache();

    // Null, logged as "Index out of range > %d", outside 0 .. cell count - 1.
    CellRef* getReference(int cellIndex);
    // Removes the textures from the engine's texture cache and frees the references.
    void releseReference();

    size_t cellCount() const { return _refs.size(); }
    const std::vector<std::string>& imagePaths() const { return _texname; }
    const std::vector<engine::Texture2D*>& textures() const { return _textures; }

private:
    CellCache() = default;
    // The path an image is loaded from, the texture (retained) or null.
    void addTexture(const ImageEntry& image, const std::string& baseDir);

    std::vector<std::string> _texname;
    std::vector<engine::Texture2D*> _textures;
    std::vector<std::unique_ptr<CellRef>> _refs;
};

// One loaded data file and its caches.
class ResourceSet {
public:
    ResourceSet() = default;
    ResourceSet(const ResourceSet&) = delete;
    ResourceSet& operator=(const ResourceSet&) = delete;
    // The file (when owned), then the anime, cell and effect caches.
    virtual ~ResourceSet();

    const SsbpFile* data = nullptr;
    bool ownsData = false;  // the manager read the file: the set holds it
    std::unique_ptr<EffectCache> effectCache;
    std::unique_ptr<CellCache> cellCache;
    // The animations and their decoded frames follow from the file alone:
    // the sets of one parsed file share them (the frames while a set of
    // the file is registered).
    std::shared_ptr<AnimeCache> animeCache;
    std::shared_ptr<FrameCache> frameCache;
    std::string imageBaseDir;
    // Tells this set from every other registered in the process, one that
    // takes a removed set's place in memory included.
    uint64_t serial() const { return _serial; }

private:
    friend class ResourceManager;
    // Shared with the manager's parsed files, which keep it for the next add.
    std::shared_ptr<const SsbpFile> ownedData;
    uint64_t _serial = 0;
};

class ResourceManager : public engine::Ref {
public:
    // The empty string: "no image base directory of the caller's own".
    static const std::string s_null;

    // The one manager, made on first use. It lives until the engine world
    // is reset (the end of the process for the game), which removes every set.
    static ResourceManager* getInstance();

    // Loads a data file under the key made from its file name (up to the
    // last "."). "" when that key is registered already (nothing is read or
    // built then) or when the file cannot be read or fails its checks.
    std::string addData(const std::string& dataPath, const std::string& imageBaseDir = s_null);
    // The same under a key of the caller's.
    std::string addDataWithKey(const std::string& dataKey, const std::string& dataPath,
                               const std::string& imageBaseDir = s_null);
    // Registers a file loaded elsewhere; the caller keeps it, and it must
    // outlive the set. "" for null data or a key registered already.
    std::string addData(const std::string& dataKey, const SsbpFile* data, const std::string& imageBaseDir = s_null);

    // Reads and checks a data file ahead of its add, in a frame with time to
    // spare: the add then finds it parsed while its settled stamp stands.
    // Nothing is registered, logged or reported here: a file that cannot be
    // read or fails its checks is left to its add, which reports it.
    //
    // The work comes in three steps of about a third each, one a call: a
    // call that finds the file to be read reads it, the next reads its
    // records and the third checks its frame streams; each returns true
    // while a step is left (a call for a file whose parse stands does
    // nothing and returns false). An add in between takes the bytes read
    // while the file keeps their settled stamp.
    bool readAhead(const std::string& dataPath);
    // For a file read ahead (and still parsed), builds ahead what its add
    // makes of the file alone, its animations' index, and reads its images'
    // headers (TextureCache::readAhead); quietly, as readAhead. Nothing is
    // read or built for a file that is not parsed.
    void prepareAhead(const std::string& dataPath);

    // Null, logged as "Invalid data", for an unknown key.
    ResourceSet* getData(const std::string& dataKey);
    bool hasData(const std::string& dataKey) const { return _dataDic.count(dataKey) != 0; }
    void removeData(const std::string& dataKey);
    void removeAllData();
    std::vector<std::string> getDataKeys() const;

private:
    ResourceManager() = default;
    ~ResourceManager() override;
    // A parsed file with what follows from it alone, and the stamp the file
    // had before the read it was parsed from (or last compared with).
    struct Parsed {
        std::shared_ptr<const SsbpFile> file;
        std::shared_ptr<AnimeCache> animeCache;
        std::weak_ptr<FrameCache> frameCache;  // while a set holds it
        engine::FileStamp stamp;
    };

    // A new set of the file; `parsed` null for a caller's file.
    std::string registerSet(const std::string& dataKey, const SsbpFile& data, Parsed* parsed,
                            const std::string& imageBaseDir);
    // The checked file at fullPath: the one parsed before while the file's
    // settled stamp is unchanged (nothing is read), or when the bytes read
    // now are the same; else parsed now. Null when the file cannot be read
    // (logged here) or fails its checks (logged by the reader).
    // `quietly`: nothing is logged, for a read ahead.
    Parsed* parsedFile(const std::string& fullPath, const std::string& dataPath, bool quietly = false);

    std::map<std::string, std::unique_ptr<ResourceSet>> _dataDic;
    // Every file that parsed, by full path, kept when its sets go: each
    // event scene adds the same file again, and reading and checking all
    // of it anew took most of the scene's first frame. A file whose stamp
    // changed is read again, and parsed again when its bytes did.
    std::map<std::string, Parsed> _parsed;
    // A file read ahead and not checked yet: its full path, its bytes (or
    // the load that holds them, once its records are read) and their stamp.
    struct Read {
        std::string fullPath;
        std::vector<unsigned char> bytes;
        std::unique_ptr<SsbpQuietLoad> load;
        engine::FileStamp stamp;
    };
    // Keeps a file the read ahead parsed.
    Parsed& keep(const std::string& fullPath, std::shared_ptr<const SsbpFile> file, const engine::FileStamp& stamp);
    Read _readAhead;
    uint64_t _lastSerial = 0;
};

}  // namespace ss
