// Data keys, image base directories, image paths and the animation lookup.
#include <gtest/gtest.h>

#include "Animation/AnimeCache.h"
#include "Animation/ResourcePaths.h"
#include "SsbpFixture.h"

namespace {

// The cut falls after the last separator, so the directory keeps its trailing slash and directory
// plus file name gives the path back. The key then drops only the last extension: "a\\b/c.d.ssbp"
// splits into "a\\b/" and "c.d.ssbp", and its key is "c.d".
TEST(ResourcePaths, SplitsAtTheLastSeparator) {
    struct Row {
        const char* path;
        const char* directory;
        const char* fileName;
        const char* key;
    };
    const Row rows[] = {
        {"Animation/ss_game/ss_game_scene.ssbp", "Animation/ss_game/", "ss_game_scene.ssbp", "ss_game_scene"},
        {"a\\b\\c.ssbp", "a\\b\\", "c.ssbp", "c"},
        {"a\\b/c.d.ssbp", "a\\b/", "c.d.ssbp", "c.d"},  // two dots: all before the last
        {"a/b\\c.ssbp", "a/", "b\\c.ssbp", "b\\c"},      // "/" wins over "\\"
        {"plain.ssbp", "", "plain.ssbp", "plain"},
        {"dir/noext", "dir/", "noext", "noext"},
    };
    for (const Row& r : rows) {
        ss::SplitPath s = ss::splitPath(r.path);
        EXPECT_EQ(s.directory, r.directory) << r.path;
        EXPECT_EQ(s.fileName, r.fileName) << r.path;
        EXPECT_EQ(ss::dataKeyFromPath(r.path), r.key) << r.path;
    }
}

TEST(ResourcePaths, ImageBaseDirectoryComesFromCallerThenDataThenPath) {
    EXPECT_EQ(ss::imageBaseDirFor("given/", "header/", "Animation/x.ssbp"), "given/");
    EXPECT_EQ(ss::imageBaseDirFor("", "header/", "Animation/x.ssbp"), "header/");
    // With both given directories empty, the directory part of the data path is used. A bare file
    // name has none, so its base is empty too.
    EXPECT_EQ(ss::imageBaseDirFor("", "", "Animation/ss_game/ss_game_scene.ssbp"), "Animation/ss_game/");
    EXPECT_EQ(ss::imageBaseDirFor("", "", "x.ssbp"), "");
}

TEST(ResourcePaths, ImagePathsJoinTheBaseAndStayInsideIt) {
    struct Row {
        const char* base;
        const char* image;
        const char* loadPath;  // "" = refused
    };
    const Row rows[] = {
        {"Animation/ss_game/", "road.png", "Animation/ss_game/road.png"},
        {"base", "road.png", "base/road.png"},
        {"base\\", "road.png", "base\\road.png"},  // no extra "/" after a backslash
        {"", "road.png", "road.png"},
        {"base/", "sub/../road.png", "base/sub/../road.png"},
        {"base/", "./road.png", "base/./road.png"},
        {"base/", "/etc/passwd", ""},
        {"base/", "\\\\server\\share.png", ""},
        {"base/", "C:/x.png", ""},
        {"base/", "../road.png", ""},
        {"base/", "a/../../road.png", ""},
        {"base/", "a\\..\\..\\road.png", ""},
        {"base/", "..", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ss::imageLoadPath(r.base, r.image), r.loadPath) << r.base << " + " << r.image;
        // The expected load path doubles as the verdict, since an empty one means the path must
        // also fail this check. Counting folders, "a/../../road.png" goes 1, 0, -1 and leaves the
        // base, while "sub/../road.png" goes 1, 0 and stays inside.
        EXPECT_EQ(ss::isSafeDataPath(r.image), *r.loadPath != '\0') << r.image;
    }
}

TEST(AnimeCache, FindsEveryAnimationByPackAndNameAndKeepsTheFirstOfARepeatedKey) {
    ssbp::Project p = fixture::allRecords();
    p.packs[0].animes.push_back(p.packs[0].animes[1]);  // a second "pa/idle"
    // The other fps tells the copy from the first "pa/idle", which has 30, so the lookup below
    // shows which of the two was kept.
    p.packs[0].animes.back().fps = 99;
    auto f = fixture::load(ssbp::write(p));
    ASSERT_TRUE(f);
    engine::logcapture::clear();
    auto cache = ss::AnimeCache::create(*f);
    // Four animations share three keys, and the repeated one adds neither an entry nor a log line.
    EXPECT_EQ(cache->size(), 3u);
    const auto& log = engine::logcapture::entries();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].text, "anime key: pa/run");

    ss::AnimeRef* run = cache->getReference("pa/run");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->packName, "pa");
    EXPECT_EQ(run->animeName, "run");
    // Addresses are compared, not contents: a reference points into the loaded file, so the file
    // must outlive the use of the references.
    EXPECT_EQ(run->animeData, &f->packs()[0].animes[0]);
    EXPECT_EQ(run->packData, &f->packs()[0]);
    EXPECT_EQ(cache->getReference("pa/idle")->animeData->fps, 30);
    EXPECT_EQ(cache->getReference("pb/loop")->packData->parts.size(), 1u);
    EXPECT_EQ(cache->getReference("pa"), nullptr);
    EXPECT_EQ(cache->getReference("pb/run"), nullptr);
    EXPECT_EQ(ss::AnimeCache::toPackAnimeKey("ss_game_scene", "normal"), "ss_game_scene/normal");

    cache->releseReference();
    EXPECT_EQ(cache->getReference("pa/run"), nullptr);
}

}  // namespace
