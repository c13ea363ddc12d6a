#pragma once
// The animations of one data file, found by "pack/animation".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Animation/SsbpData.h"

namespace ss {

// One animation and the pack it belongs to, pointing into the data file.
struct AnimeRef {
    std::string packName;
    std::string animeName;
    const AnimeEntry* animeData = nullptr;
    const PackEntry* packData = nullptr;
};

class AnimeCache {
public:
    // Enters every animation of every pack under toPackAnimeKey(pack, anime);
    // a repeated key keeps its first animation, each logged as it is entered
    // unless `quietly` (a cache made ahead logs them with logKeys when its
    // set is added). The data must outlive the cache.
    static std::unique_ptr<AnimeCache> create(const SsbpFile& data, bool quietly = false);
    // Logs every key again as create did, in the same order: a cache shared
    // by a later data set of the same file is entered for that set too.
    void logKeys() const;
    ~AnimeCache();

    // Null for an unknown key.
    AnimeRef* getReference(const std::string& key);

    static std::string toPackAnimeKey(const std::string& pack, const std::string& anime);

    // Frees every reference.
    void releseReference();

    size_t size() const { return refs_.size(); }

private:
    AnimeCache() = default;
    std::map<std::string, std::unique_ptr<AnimeRef>> refs_;
    std::vector<const std::string*> order_;  // the keys in file order, into refs_
};

}  // namespace ss
