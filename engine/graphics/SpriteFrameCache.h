#pragma once
// The sprite-frame cache: every frame of every loaded sheet, in one global
// namespace of frame names.
//
// Sheets are XML property lists as sheet packers write them: a root
// dictionary with "frames" (name -> frame dictionary) and "metadata"
// ("format", "textureFileName", "size"). Frame dictionaries of formats 0 to
// 3 are read: x/y/width/height/offsetX/offsetY/originalWidth/originalHeight
// (0); frame/offset/sourceSize (1); frame/offset/rotated/sourceColorRect/
// sourceSize (2); textureRect/textureRotated/spriteOffset/spriteSize/
// spriteSourceSize/aliases (3). Rectangles are in pixels.
//
// - The sheet's image is the argument, else the metadata's file next to the
//   plist, else the plist's name with ".png". When the image is absent, a
//   stand-in texture of the metadata's size is used and reported once.
// - Adding a loaded sheet again changes nothing. A name that another sheet
//   loaded is taken over by the new sheet, and this is logged.
// - Removing a sheet that is not loaded changes nothing. Removing one drops
//   the names it still owns; frames in use by sprites live on.
// - A name that no loaded sheet has gives a stand-in frame of 64 x 64
//   pixels, reported once per name: never null.
// - Every add and remove is logged for tests, in call order.
// - A compact frame table beside the plist (engine/graphics/SheetTable.h)
//   stands for it when it was made from the plist's very bytes; one that
//   is there but does not fit is logged and the plist is read (once for
//   those bytes, as any read of a sheet).
// - A sheet read before (ahead or by an earlier load) is not read again
//   while its file keeps the settled stamp it had when it was read
//   (FileStamp); any other file is read, and read anew when its bytes
//   changed.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/graphics/ResourceReport.h"
#include "engine/platform/FileUtils.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static constexpr int kStandInPixels = 64;

    // Made on first use; a world reset drops every frame, the stand-ins and
    // the log.
    static SpriteFrameCache* getInstance();

    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // A frame made in code, under `name` (replacing one of that name).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Reads a sheet's frame table ahead of its load, in a frame with time to
    // spare: the load then finds it read, with no read of its own while the
    // file's settled stamp stands, and for as long as it keeps the same bytes. Nothing is loaded, logged or reported here: a sheet that
    // is loaded already, missing, or whose compact table does not fit, is
    // left to its load.
    void readAhead(const std::string& plist);

    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();

    // The frame, or the stand-in for a missing name (reported once). A
    // name found builds no string.
    SpriteFrame* getSpriteFrameByName(std::string_view name);
    // The frame, or null: no stand-in, no report.
    SpriteFrame* findSpriteFrame(std::string_view name) const;

    bool isSheetLoaded(const std::string& plist) const;
    // Sheets as they were named when added, in load order.
    std::vector<std::string> getLoadedSheets() const;
    // Every frame name (aliases included), sorted.
    std::vector<std::string> getFrameNames() const;
    // The frame names that the sheet brought and still owns, in sheet order.
    std::vector<std::string> getFrameNamesOfSheet(const std::string& plist) const;
    const Ring<CacheLogEntry>& getLog() const { return _log; }

private:
    struct ParsedSheet;
    struct Sheet {
        std::string key;   // full path
        std::string name;  // as given
        std::shared_ptr<const ParsedSheet> parsed;  // what it was loaded from: its frames
    };

    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    void note(const char* op, const std::string& name, const char* result);
    void load(const std::string& plist, const std::string& textureFile, Texture2D* texture);
    // `owner` is an interned sheet key ("" for code).
    void put(const std::string& name, SpriteFrame* frame, const std::string* owner);
    const std::string* intern(const std::string& sheetKey);
    const Sheet* findSheet(const std::string& key) const;
    // What a sheet file of these bytes says, read once (see the .cpp);
    // `stamp` is the one of these bytes.
    std::shared_ptr<const ParsedSheet> parsedSheet(const std::string& key, std::vector<unsigned char> bytes,
                                                   const FileStamp& stamp);
    // The sheet kept for the file at `key` while the file's settled stamp
    // stands (nothing is read); null when the file is to be read.
    std::shared_ptr<const ParsedSheet> keptSheet(const std::string& key) const;
    template <typename Fn>
    static void forEachName(const Sheet& sheet, Fn&& fn);

    // Looked up by any text (std::less<>), so a lookup copies no name.
    struct Owned {
        SpriteFrame* frame;        // retained
        const std::string* owner;  // the sheet key ("" for code), one of _sheetKeys
    };
    std::map<std::string, Owned, std::less<>> _frames;
    std::set<std::string, std::less<>> _sheetKeys;  // every key a frame was put under
    std::vector<Sheet> _sheets;
    std::map<std::string, SpriteFrame*, std::less<>> _standIns;  // retained
    struct Kept {
        std::shared_ptr<const ParsedSheet> sheet;
        FileStamp stamp;  // of the bytes it was read from, or last compared with
    };
    std::map<std::string, Kept> _parsed;  // by full path
    Ring<CacheLogEntry> _log{kCacheLogLimit};
};

}  // namespace engine
