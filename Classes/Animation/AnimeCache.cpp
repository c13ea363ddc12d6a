/*
 * Indexes the animations of one loaded data file by a joined pack and animation name. A single
 * walk over the packs fills a map that owns the references and a list of pointers to the map's own
 * keys, which keeps file order for logging.
 */
#include "Animation/AnimeCache.h"

#include "engine/core/Log.h"

namespace ss {

std::unique_ptr<AnimeCache> AnimeCache::create(const SsbpFile& data, bool quietly) {
    std::unique_ptr<AnimeCache> cache(new AnimeCache());
    for (const PackEntry& pack : data.packs()) {
        for (const AnimeEntry& anime : pack.animes) {
            std::string key = toPackAnimeKey(pack.name, anime.name);
            if (cache->refs_.count(key)) continue;
            auto ref = std::make_unique<AnimeRef>();
            ref->packName = pack.name;
            ref->animeName = anime.name;
            ref->animeData = &anime;
            ref->packData = &pack;
            // A std::map never moves its nodes, so the key's address stays good through later
            // insertions.
            auto at = cache->refs_.emplace(std::move(key), std::move(ref)).first;
            cache->order_.push_back(&at->first);
            if (!quietly) engine::log("anime key: %s", at->first.c_str());
        }
    }
    return cache;
}

AnimeCache::~AnimeCache() { releseReference(); }

void AnimeCache::logKeys() const {
    for (const std::string* key : order_) engine::log("anime key: %s", key->c_str());
}

AnimeRef* AnimeCache::getReference(const std::string& key) {
    auto it = refs_.find(key);
    return it == refs_.end() ? nullptr : it->second.get();
}

std::string AnimeCache::toPackAnimeKey(const std::string& pack, const std::string& anime) {
    return pack + "/" + anime;
}

void AnimeCache::releseReference() {
    // The list points at keys inside the map, so it is emptied before they are freed.
    order_.clear();
    refs_.clear();
}

}  // namespace ss
