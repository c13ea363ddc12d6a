#include "Animation/ResourceManager.h"

#include "Animation/ResourcePaths.h"
#include "engine/platform/FileUtils.h"
#include "engine/graphics/GL.h"
#include "engine/core/Log.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/TextureCache.h"
#include "engine/core/World.h"

namespace ss {

// ---------------------------------------------------------------------------
// Cell cache

std::unique_ptr<CellCache> CellCache::create(const SsbpFile& data, const std::string& imageBaseDir) {
    std::unique_ptr<CellCache> cache(new CellCache());
    for (const CellEntry& c : data.cells()) {
        // Images are loaded in order of first use; the reader has checked
        // that the first cell of each image names the next image index.
        const size_t index = size_t(c.imageIndex);
        while (cache->_textures.size() <= index) {
            const ImageEntry* image = data.image(int(cache->_textures.size()));
            if (!image) break;
            cache->addTexture(*image, imageBaseDir);
        }
        auto ref = std::make_unique<CellRef>();
        ref->cell = &c;
        if (index < cache->_textures.size()) {
            ref->texture = cache->_textures[index];
            ref->texname = cache->_texname[index];
        }
        ref->rect = {float(c.x), float(c.y), float(c.width), float(c.height)};
        cache->_refs.push_back(std::move(ref));
    }
    return cache;
}

CellCache::~CellCache() { releseReference(); }

namespace {

std::string imagePathOf(const ImageEntry& image, const std::string& baseDir) {
    return engine::FileUtils::isAbsolutePath(image.path) ? image.path : imageLoadPath(baseDir, image.path);
}

}  // namespace

void CellCache::addTexture(const ImageEntry& image, const std::string& baseDir) {
    std::string path = imagePathOf(image, baseDir);
    engine::Texture2D* texture = nullptr;
    if (!path.empty()) texture = engine::TextureCache::getInstance()->addImage(path);
    if (texture) {
        const uint32_t filter = image.filterMode == SsTexFilterLinear ? engine::gl::LINEAR : engine::gl::NEAREST;
        uint32_t wrap = engine::gl::CLAMP_TO_EDGE;
        if (image.wrapMode == SsTexWrapRepeat) wrap = engine::gl::REPEAT;
        if (image.wrapMode == SsTexWrapMirror) wrap = engine::gl::MIRRORED_REPEAT;
        texture->setTexParameters(filter, filter, wrap, wrap);
        // Held by the set as well as by the texture cache, so that other code
        // clearing the texture cache cannot pull it from under the cells.
        texture->retain();
    } else {
        engine::assertLog("Can't load image > " + (path.empty() ? image.path : path));
    }
    engine::log("load: %s", path.c_str());
    _textures.push_back(texture);
    _texname.push_back(path);
}

CellRef* CellCache::getReference(int cellIndex) {
    if (cellIndex < 0 || size_t(cellIndex) >= _refs.size()) {
        engine::assertLog(engine::format("Index out of range > %d", cellIndex));
        return nullptr;
    }
    return _refs[size_t(cellIndex)].get();
}

void CellCache::releseReference() {
    // Several cells share one image: its texture is removed and let go once.
    for (engine::Texture2D* texture : _textures) {
        if (!texture) continue;
        engine::TextureCache::getInstance()->removeTexture(texture);
        texture->release();
    }
    _textures.clear();
    _texname.clear();
    _refs.clear();
}

// ---------------------------------------------------------------------------
// Data sets

ResourceSet::~ResourceSet() {
    // Nothing below reads the file while it is let go (the manager may keep
    // it for a later add): the caches only hold pointers into it and let go
    // of what they built.
    ownedData.reset();
    data = nullptr;
    animeCache.reset();
    frameCache.reset();
    cellCache.reset();
    effectCache.reset();
}

// ---------------------------------------------------------------------------
// Manager

const std::string ResourceManager::s_null;

namespace {
ResourceManager* s_manager = nullptr;
}

ResourceManager* ResourceManager::getInstance() {
    if (!s_manager) {
        s_manager = new ResourceManager();
        // Before the texture cache goes, so that the sets hand their textures back to it.
        engine::world::addResetHook("ss.ResourceManager", engine::world::kStageResources - 1, [] {
            ResourceManager* m = s_manager;
            s_manager = nullptr;
            if (!m) return;
            m->removeAllData();
            m->release();
        });
    }
    return s_manager;
}

ResourceManager::~ResourceManager() {
    _dataDic.clear();
    _parsed.clear();
    if (s_manager == this) s_manager = nullptr;
}

std::string ResourceManager::addData(const std::string& dataPath, const std::string& imageBaseDir) {
    const std::string key = dataKeyFromPath(dataPath);
    if (hasData(key)) return std::string();
    return addDataWithKey(key, dataPath, imageBaseDir);
}

std::string ResourceManager::addDataWithKey(const std::string& dataKey, const std::string& dataPath,
                                            const std::string& imageBaseDir) {
    if (hasData(dataKey)) {
        // Checked before anything is read or built, so that a second add
        // neither loads the images again nor touches the registered set.
        engine::log("ss: data key %s is registered already; %s is not added", dataKey.c_str(), dataPath.c_str());
        return std::string();
    }
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(dataPath);
    Parsed* parsed = parsedFile(fullPath, dataPath);
    if (!parsed) return std::string();
    const std::string baseDir = imageBaseDirFor(imageBaseDir, parsed->file->imageBaseDir(), dataPath);
    return registerSet(dataKey, *parsed->file, parsed, baseDir);
}

bool ResourceManager::readAhead(const std::string& dataPath) {
    engine::FileUtils& files = *engine::FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(dataPath);
    if (_readAhead.fullPath == fullPath) {
        Read& read = _readAhead;
        // The file changed since it was read: read as one, anew.
        if (!read.stamp.settled || !read.stamp.sameAs(files.getFileStamp(fullPath))) {
            _readAhead = Read();
            parsedFile(fullPath, dataPath, true);
            return false;
        }
        if (!read.load) {
            // The second step: the records.
            auto it = _parsed.find(fullPath);
            if (it != _parsed.end() && it->second.file->bytes() == read.bytes) {
                it->second.stamp = read.stamp;
                _readAhead = Read();
                return false;
            }
            read.load = std::make_unique<SsbpQuietLoad>(std::move(read.bytes));
            if (read.load->readRecords()) return true;
            _readAhead = Read();  // left to the add, which reports it
            return false;
        }
        // The third: the frame streams.
        std::unique_ptr<SsbpFile> file = read.load->checkStreams();
        const engine::FileStamp stamp = read.stamp;
        _readAhead = Read();
        if (file) keep(fullPath, std::move(file), stamp);
        return false;
    }
    const engine::FileStamp stamp = files.getFileStamp(fullPath);
    auto it = _parsed.find(fullPath);
    if (it != _parsed.end() && it->second.stamp.settled && it->second.stamp.sameAs(stamp)) return false;
    Read read;
    read.bytes = files.getDataFromFile(fullPath, read.stamp);
    if (read.bytes.empty()) return false;  // left to the add, which reports it
    read.fullPath = fullPath;
    _readAhead = std::move(read);
    return true;
}

ResourceManager::Parsed& ResourceManager::keep(const std::string& fullPath, std::shared_ptr<const SsbpFile> file,
                                               const engine::FileStamp& stamp) {
    // Sets of the file as it was parsed before keep that file and its caches.
    Parsed& kept = _parsed[fullPath];
    kept = Parsed();
    kept.file = std::move(file);
    kept.stamp = stamp;
    return kept;
}

void ResourceManager::prepareAhead(const std::string& dataPath) {
    auto it = _parsed.find(engine::FileUtils::getInstance()->fullPathForFilename(dataPath));
    if (it == _parsed.end()) return;
    Parsed& parsed = it->second;
    if (!parsed.animeCache) parsed.animeCache = AnimeCache::create(*parsed.file, true);
    const std::string baseDir = imageBaseDirFor(s_null, parsed.file->imageBaseDir(), dataPath);
    for (int i = 0; const ImageEntry* image = parsed.file->image(i); ++i) {
        const std::string path = imagePathOf(*image, baseDir);
        if (!path.empty()) engine::TextureCache::getInstance()->readAhead(path);
    }
}

ResourceManager::Parsed* ResourceManager::parsedFile(const std::string& fullPath, const std::string& dataPath,
                                                     bool quietly) {
    engine::FileUtils& files = *engine::FileUtils::getInstance();
    // Taken before the read it stands for: a change after it gives another stamp.
    engine::FileStamp stamp = files.getFileStamp(fullPath);
    auto it = _parsed.find(fullPath);
    if (it != _parsed.end() && it->second.stamp.settled && it->second.stamp.sameAs(stamp)) return &it->second;
    std::vector<unsigned char> bytes;
    if (_readAhead.fullPath == fullPath && _readAhead.stamp.settled && _readAhead.stamp.sameAs(stamp)) {
        // Read ahead, and unchanged since: its stamp is that of the bytes.
        bytes = _readAhead.load ? _readAhead.load->takeBytes() : std::move(_readAhead.bytes);
        stamp = _readAhead.stamp;
    } else {
        bytes = files.getDataFromFile(fullPath);
    }
    if (_readAhead.fullPath == fullPath) _readAhead = Read();
    if (bytes.empty()) {
        if (!quietly) engine::assertLog("Can't load project data > " + fullPath);
        return nullptr;
    }
    if (it != _parsed.end() && it->second.file->bytes() == bytes) {
        it->second.stamp = stamp;
        return &it->second;
    }
    // The reader checks id, version and every record; a file that fails is
    // logged there and not registered (nor kept: the next add logs it again).
    std::shared_ptr<const SsbpFile> file =
        quietly ? SsbpFile::loadQuietly(std::move(bytes)) : SsbpFile::load(std::move(bytes), dataPath);
    if (!file) return nullptr;
    return &keep(fullPath, std::move(file), stamp);
}

std::string ResourceManager::addData(const std::string& dataKey, const SsbpFile* data,
                                     const std::string& imageBaseDir) {
    if (!data) {
        engine::assertLog("Invalid data");
        return std::string();
    }
    if (hasData(dataKey)) {
        engine::log("ss: data key %s is registered already", dataKey.c_str());
        return std::string();
    }
    return registerSet(dataKey, *data, nullptr, imageBaseDir.empty() ? data->imageBaseDir() : imageBaseDir);
}

std::string ResourceManager::registerSet(const std::string& dataKey, const SsbpFile& data, Parsed* parsed,
                                         const std::string& imageBaseDir) {
    auto set = std::make_unique<ResourceSet>();
    set->data = &data;
    set->ownsData = parsed != nullptr;
    if (parsed) set->ownedData = parsed->file;
    set->_serial = ++_lastSerial;
    set->imageBaseDir = imageBaseDir;
    // The images are loaded for each set: removing a set hands them back.
    set->cellCache = CellCache::create(data, imageBaseDir);
    CellCache* cells = set->cellCache.get();
    set->effectCache = EffectCache::create(data, imageBaseDir, [cells](int32_t index) -> void* {
        if (index < 0 || size_t(index) >= cells->cellCount()) return nullptr;
        return cells->getReference(index)->texture;
    });
    // A file the manager parsed builds its animations once; a caller's file
    // may be let go with its set, so its set builds its own.
    if (parsed && parsed->animeCache) {
        parsed->animeCache->logKeys();
        set->animeCache = parsed->animeCache;
    } else {
        set->animeCache = AnimeCache::create(data);
        if (parsed) parsed->animeCache = set->animeCache;
    }
    // The decoded frames live while a set of the file does: a lap's scenes
    // each play an animation of their own, and the frames of the last one
    // would only hold memory.
    if (parsed) set->frameCache = parsed->frameCache.lock();
    if (!set->frameCache) set->frameCache = std::make_shared<FrameCache>(data);
    if (parsed) parsed->frameCache = set->frameCache;
    _dataDic.emplace(dataKey, std::move(set));
    return dataKey;
}

ResourceSet* ResourceManager::getData(const std::string& dataKey) {
    auto it = _dataDic.find(dataKey);
    if (it == _dataDic.end()) {
        engine::assertLog("Invalid data");
        return nullptr;
    }
    return it->second.get();
}

void ResourceManager::removeData(const std::string& dataKey) {
    auto it = _dataDic.find(dataKey);
    if (it == _dataDic.end()) {
        engine::assertLog("Invalid data");
        return;
    }
    std::unique_ptr<ResourceSet> set = std::move(it->second);
    _dataDic.erase(it);
    set.reset();
}

void ResourceManager::removeAllData() {
    while (!_dataDic.empty()) removeData(_dataDic.begin()->first);
}

std::vector<std::string> ResourceManager::getDataKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, set] : _dataDic) keys.push_back(key);
    return keys;
}

}  // namespace ss
