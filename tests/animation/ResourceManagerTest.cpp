// The resource manager: data keys and image directories, texture loading
// with the images' sampling parameters, the cell cache's bounds, a second
// add under a registered key, and the release of one or all data sets.
#include <filesystem>

#include "PlayerFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/TextureCache.h"

namespace {

using namespace playerfx;
using ss::ResourceManager;
namespace gl = engine::gl;

// Each test writes its data files and images below the driver's writable directory, then registers
// them by path through the manager. The helpers return the full path they wrote, so a call can be
// passed straight to addData.
class Resources : public PlayerTest {
protected:
    // The manager is one shared instance, and tests that compare the whole key list rely on it
    // holding no sets when they begin.
    ResourceManager* rm() { return ResourceManager::getInstance(); }

    // A copy of the stand-in image in the writable directory.
    std::string copyImage(const std::string& relative) {
        // The two strings are joined as they stand, so this relies on the writable directory
        // ending in a separator.
        const std::string to = driver.writableDir() + relative;
        std::filesystem::create_directories(std::filesystem::path(to).parent_path());
        const std::string from = engine::FileUtils::getInstance()->fullPathForFilename(std::string(kImageDir) + kImage);
        // Without the overwrite option copy_file fails when the target already exists.
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
        return to;
    }
    std::string write(const ssbp::Project& p, const std::string& relative) {
        const std::string to = driver.writableDir() + relative;
        std::filesystem::create_directories(std::filesystem::path(to).parent_path());
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
        // returning a string does not allow.
        EXPECT_TRUE(ssbp::writeFile(to, ssbp::write(p)));
        return to;
    }
    // One pack with a two-frame animation, "p/a", whose body part draws a cell. An empty headerDir
    // means the file names no image directory, which leaves the choice to the other directory
    // rules.
    ssbp::Project project(const std::string& imagePath, const std::string& headerDir = "") {
        ssbp::Project p = baseProject();
        p.images[0].path = imagePath;
        p.imageBaseDir = headerDir;
        ssbp::Pack pack;
        pack.name = "p";
        pack.parts = {part("root", 0, -1, ss::SsPartTypeNull), part("body", 1, 0)};
        ssbp::Anime a = still("a", 2, 2);
        // Cell 1 rather than 0, so the base project has to supply at least two cells.
        a.partDefaults[1].cellIndex = 1;
        pack.animes = {a};
        p.packs = {pack};
        return p;
    }
};

// The caller's directory and the one named in the file are each set against the data file's own
// directory, and each wins over it.
TEST_F(Resources, KeysComeFromFileNamesAndImagesFromTheBaseDirectoryRules) {
    const std::string wd = driver.writableDir();
    // Both candidate places get a copy, so a wrongly chosen directory would still load and only
    // the recorded image path gives it away.
    copyImage("a/parts.png");
    copyImage("parts.png");
    // The bare image path "parts.png" relies on this search path too: it is recorded without a
    // directory, yet its texture must load.
    engine::FileUtils::getInstance()->addSearchPath(wd);  // "road.ssbp" is found there
    write(project("parts.png"), "a/road.v2.ssbp");
    write(project("parts.png"), "road.ssbp");
    write(project(kImage, kImageDir), "a/header.ssbp");
    write(project("parts.png"), "a/given.ssbp");
    struct Case {
        const char* what;
        std::string path, baseDir;
        std::string key, imagePath;
    };
    const Case cases[] = {
        {"the data file's own directory, key up to the last dot", wd + "a/road.v2.ssbp", "", "road.v2",
         wd + "a/parts.png"},
        {"no separator: no directory", "road.ssbp", "", "road", "parts.png"},
        {"the directory the file names", wd + "a/header.ssbp", "", "header", std::string(kImageDir) + kImage},
        {"the caller's directory first", wd + "a/given.ssbp", wd, "given", wd + "parts.png"},
    };
    // The sets stay registered after their case; the key list at the end of the test counts them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fatal on a mismatch, because the lookups below use this key.
        ASSERT_EQ(rm()->addData(c.path, c.baseDir), c.key);
        ss::ResourceSet* set = rm()->getData(c.key);
        ASSERT_NE(set, nullptr);
        EXPECT_TRUE(set->ownsData);
        EXPECT_EQ(set->cellCache->imagePaths(), std::vector<std::string>{c.imagePath});
        // The path above is only text; a texture shows that the image was really found under it.
        ASSERT_NE(set->cellCache->textures()[0], nullptr);
        EXPECT_EQ(set->cellCache->getReference(1)->texture, set->cellCache->textures()[0]);
        EXPECT_NE(set->animeCache->getReference("p/a"), nullptr);
    }
    // A base directory ending in a backslash takes the image path as it is.
    write(project("parts.png"), "a/back.ssbp");
    // The directory does not exist, so the image cannot load, but the add still returns its key: a
    // missing image does not refuse the set.
    ASSERT_EQ(rm()->addDataWithKey("back", wd + "a/back.ssbp", "dir\\"), "back");
    EXPECT_EQ(rm()->getData("back")->cellCache->imagePaths(), std::vector<std::string>{"dir\\parts.png"});
    EXPECT_EQ(rm()->getData("back")->cellCache->textures()[0], nullptr);
    ASSERT_EQ(driver.takeResourceReports().size(), 1u);
    EXPECT_EQ(asserts(), std::vector<std::string>{"Can't load image > dir\\parts.png"});
    // Keys come back sorted, not in the order of adding: "back" was added last and stands first,
    // and "road" precedes the longer "road.v2".
    EXPECT_EQ(rm()->getDataKeys(), (std::vector<std::string>{"back", "given", "header", "road", "road.v2"}));
}

TEST_F(Resources, ImagesGetTheirWrapAndFilterModes) {
    ssbp::Project p = baseProject();
    p.images = {{"a", "p0.png", 0, ss::SsTexWrapClamp, ss::SsTexFilterNearest},
                {"b", "p1.png", 1, ss::SsTexWrapRepeat, ss::SsTexFilterLinear},
                {"c", "p2.png", 2, ss::SsTexWrapMirror, ss::SsTexFilterNearest}};
    // Cell and image indexes differ on purpose: cell 2 goes back to image 0 after cell 1 used
    // image 1, and cell 3 uses image 2.
    p.cells = {{"a", 0, 0, 0, 8, 8, 0, 0}, {"b", 1, 0, 0, 8, 8, 0, 0}, {"a2", 0, 8, 0, 8, 8, 0, 0},
               {"c", 2, 0, 0, 8, 8, 0, 0}};
    // Three files with the same picture. Sampling parameters belong to a texture and the engine's
    // cache shares one per path, so a single file could not show three modes.
    for (const char* f : {"img/p0.png", "img/p1.png", "img/p2.png"}) copyImage(f);
    ASSERT_EQ(rm()->addData(write(p, "img/modes.ssbp")), "modes");
    ss::CellCache& cells = *rm()->getData("modes")->cellCache;
    using P = engine::Texture2D::TexParams;
    // Each row holds the filter twice, then the wrap mode twice: an image's single setting of each
    // kind fills both slots.
    const P want[] = {{gl::NEAREST, gl::NEAREST, gl::CLAMP_TO_EDGE, gl::CLAMP_TO_EDGE},
                      {gl::LINEAR, gl::LINEAR, gl::REPEAT, gl::REPEAT},
                      {gl::NEAREST, gl::NEAREST, gl::MIRRORED_REPEAT, gl::MIRRORED_REPEAT}};
    ASSERT_EQ(cells.textures().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cells.textures()[size_t(i)]->getTexParameters(), want[i]) << i;
    // Cells map to their own image, in any order of use.
    EXPECT_EQ(cells.getReference(2)->texture, cells.textures()[0]);
    EXPECT_EQ(cells.getReference(3)->texture, cells.textures()[2]);
    EXPECT_EQ(cells.getReference(2)->rect.x, 8.0f);
    EXPECT_EQ(cells.getReference(3)->cell->name, "c");
    // Four cells make 0 to 3 the valid indexes; one step outside either end gives null and a
    // logged line.
    EXPECT_EQ(cells.getReference(-1), nullptr);
    EXPECT_EQ(cells.getReference(4), nullptr);
    EXPECT_EQ(asserts(), (std::vector<std::string>{"Index out of range > -1", "Index out of range > 4"}));
}

TEST_F(Resources, ASecondAddUnderARegisteredKeyLoadsNothingAndKeepsTheFirst) {
    copyImage("parts.png");
    const std::string path = write(project("parts.png"), "road.ssbp");
    // Only the file name makes the key, so this file in another directory also claims "road".
    const std::string other = write(project("parts.png"), "other/road.ssbp");
    ASSERT_EQ(rm()->addData(path), "road");
    ss::ResourceSet* first = rm()->getData("road");
    // Both counts are taken after the first add, so a texture loaded or an object left behind by a
    // refused add shows up as a difference.
    const size_t loads = driver.textureLog().size();
    const long live = engine::Ref::liveObjects();

    EXPECT_EQ(rm()->addData(path), "");
    EXPECT_EQ(rm()->addData(other), "");
    EXPECT_EQ(rm()->addDataWithKey("road", other), "");
    // The data handed in is the registered set's own. Freeing it on refusal, or replacing the set,
    // would break the set that the player uses below.
    EXPECT_EQ(rm()->addData("road", first->data), "");
    EXPECT_EQ(rm()->getData("road"), first);
    EXPECT_EQ(driver.textureLog().size(), loads);
    EXPECT_EQ(engine::Ref::liveObjects(), live);

    // The first set is whole: a player plays it.
    ss::Player* p = ss::Player::create(nullptr);
    p->setData("road");
    p->play("p/a", 0, 0);
    scene->addChild(p);
    driver.step(3);
    EXPECT_NE(p->getPart(1)->getTexture(), nullptr);
    EXPECT_TRUE(asserts().empty()) << ::testing::PrintToString(asserts());
}

// The event scenes add the same file on every start, after the last scene
// removed it: each add reads the file again, and what it holds decides.
TEST_F(Resources, AFileAddedAgainAfterItsRemovalIsReadAgain) {
    copyImage("parts.png");
    const std::string path = write(project("parts.png"), "road.ssbp");
    ASSERT_EQ(rm()->addData(path), "road");
    rm()->removeAllData();
    EXPECT_FALSE(rm()->hasData("road"));

    // The same bytes: the same animations, images loaded anew.
    const size_t loads = driver.textureLog().size();
    ASSERT_EQ(rm()->addData(path), "road");
    EXPECT_NE(rm()->getData("road")->animeCache->getReference("p/a"), nullptr);
    EXPECT_GT(driver.textureLog().size(), loads);
    rm()->removeAllData();

    // Other bytes under the same name: the new animation only.
    ssbp::Project changed = project("parts.png");
    // Only the animation is renamed, so "p/a" would still be found if the earlier contents were
    // reused.
    changed.packs[0].animes[0].name = "b";
    write(changed, "road.ssbp");
    ASSERT_EQ(rm()->addData(path), "road");
    EXPECT_EQ(rm()->getData("road")->animeCache->getReference("p/a"), nullptr);
    EXPECT_NE(rm()->getData("road")->animeCache->getReference("p/b"), nullptr);
    rm()->removeAllData();

    // A file that fails its checks is refused each time, and a good one
    // written after it loads.
    std::vector<uint8_t> bytes = ssbp::write(project("parts.png"));
    // The shortened file still exists and can be opened, so it is refused for its contents and not
    // as a missing file.
    bytes.resize(40);
    ASSERT_TRUE(ssbp::writeFile(path, bytes));
    EXPECT_EQ(rm()->addData(path), "");
    EXPECT_EQ(rm()->addData(path), "");
    // Each refusal logs a line, unlike an add under a registered key, which also returns an empty
    // string but logs nothing.
    EXPECT_EQ(asserts().size(), 2u);
    write(project("parts.png"), "road.ssbp");
    ASSERT_EQ(rm()->addData(path), "road");
    EXPECT_NE(rm()->getData("road")->animeCache->getReference("p/a"), nullptr);
    // Gone again: nothing of it is left to play.
    rm()->removeAllData();
    EXPECT_EQ(rm()->getData("road"), nullptr);
    // The log keeps growing over the test: two refusals, then the getData for the removed key. The
    // failed "p/a" lookup added nothing.
    EXPECT_EQ(asserts().size(), 3u);
}

TEST_F(Resources, RemovingASetHandsItsTexturesBackAndUnknownKeysAreLogged) {
    copyImage("parts.png");
    ASSERT_EQ(rm()->addData(write(project("parts.png"), "one.ssbp")), "one");
    ASSERT_EQ(rm()->addData(write(project("parts.png"), "two.ssbp")), "two");
    // Both sets share the image's texture through the engine's cache.
    engine::Texture2D* shared = rm()->getData("one")->cellCache->textures()[0];
    EXPECT_EQ(rm()->getData("two")->cellCache->textures()[0], shared);
    EXPECT_EQ(driver.textureKeys().size(), 1u);

    rm()->removeData("one");
    EXPECT_FALSE(rm()->hasData("one"));
    // The cache entry goes with the first set removed, even while the other set uses the texture.
    // From here on, references held outside the cache keep it alive.
    EXPECT_TRUE(driver.textureKeys().empty());
    // The other set still holds its texture.
    EXPECT_EQ(rm()->getData("two")->cellCache->getReference(0)->texture->getPixelsWide(), 512);

    rm()->removeData("one");
    EXPECT_EQ(rm()->getData("one"), nullptr);
    rm()->removeAllData();
    EXPECT_TRUE(rm()->getDataKeys().empty());
    rm()->removeAllData();
    // One line comes from removing "one" again and one from getData on it; hasData and
    // removeAllData on an empty manager log nothing.
    EXPECT_EQ(asserts(), (std::vector<std::string>{"Invalid data", "Invalid data"}));
}

TEST_F(Resources, FilesThatCannotBeReadAreNotRegistered) {
    const std::string wd = driver.writableDir();
    EXPECT_EQ(rm()->addData(wd + "none.ssbp"), "");
    {
        std::vector<uint8_t> bytes = ssbp::write(project("parts.png"));
        bytes.resize(40);  // cut short
        ASSERT_TRUE(ssbp::writeFile(wd + "short.ssbp", bytes));
    }
    EXPECT_EQ(rm()->addData(wd + "short.ssbp"), "");
    // The cast selects the overload that takes parsed data, not the one with a path and a base
    // directory.
    EXPECT_EQ(rm()->addData("null", static_cast<const ss::SsbpFile*>(nullptr)), "");
    EXPECT_TRUE(rm()->getDataKeys().empty());
    const std::vector<std::string> logged = asserts();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0], "Can't load project data > " + wd + "none.ssbp");
    // A search from position 0 that must match at 0 tests the beginning only; the rest of the
    // message is left open.
    EXPECT_EQ(logged[1].rfind("Invalid data > ", 0), 0u) << logged[1];
    EXPECT_EQ(logged[2], "Invalid data");

    // A set whose image is missing loads; its drawn parts are not shown.
    ASSERT_EQ(rm()->addData(write(project("gone.png"), "gone.ssbp")), "gone");
    EXPECT_EQ(driver.takeResourceReports().size(), 1u);
    ss::Player* p = player("p/a", 0, 0, "gone");
    driver.step(2);
    EXPECT_FALSE(p->getPart(1)->isVisible());
    // The three refusals above plus one line for the missing image; playing the set adds none.
    EXPECT_EQ(asserts().size(), 4u);
}

}  // namespace
