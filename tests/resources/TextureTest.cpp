// The texture cache and textures: sharing by full path, missing and broken
// images, removal while in use, sampling parameters.
#include "ResourceTestSupport.h"

namespace restest {
namespace {

using namespace engine;

using Textures = ResourceTest;

TEST_F(Textures, ImagesAreSharedByFullPathAndSurviveRemovalWhileInUse) {
    Texture2D* a = textures()->addImage("Default@2x.png");
    ASSERT_NE(a, nullptr);
    const std::string full = std::string(NIGHTDRIVE_RESOURCE_DIR) + "/Default@2x.png";
    EXPECT_EQ(textures()->addImage(full), a);
    EXPECT_EQ(textures()->getTextureForKey("Default@2x.png"), a);
    EXPECT_EQ(a->getKey(), full);
    EXPECT_EQ(a->getPixelsWide(), 640);
    EXPECT_EQ(a->getContentSize(), Size(320, 480));
    EXPECT_EQ(a->getName(), 0u);

    Sprite* splash = add(Sprite::create("Default@2x.png"));
    EXPECT_EQ(splash->getTexture(), a);
    textures()->removeTextureForKey("Default@2x.png");
    textures()->removeTextureForKey("Default@2x.png");  // gone already: nothing happens
    EXPECT_EQ(textures()->getTextureForKey("Default@2x.png"), nullptr);
    EXPECT_EQ(splash->getTexture()->getPixelsHigh(), 960);
    Texture2D* again = textures()->addImage("Default@2x.png");
    EXPECT_NE(again, a);  // a fresh load; the sprite keeps its own
    textures()->removeTexture(again);

    std::vector<std::string> log;
    for (const CacheLogEntry& e : driver.textureLog()) log.push_back(e.op + " " + e.result);
    EXPECT_EQ(log, (std::vector<std::string>{"add loaded", "add already loaded", "add already loaded",
                                              "remove removed", "remove not loaded", "add loaded", "remove removed"}));
}

// A lap's images are made again at every visit: an image whose file's
// settled stamp is unchanged since its header was read is made without a
// read; one changed, unsettled or of a source that tells no stamp is read
// again and shows what the file holds now.
TEST_F(Textures, AnImageIsMadeAgainWithoutAReadOnlyWhileItsSettledStampStands) {
    int n = 0;
    for (const StampCase& c : kStampCases) {
        SCOPED_TRACE(c.what);
        StampedDisk& disk = stampedDisk();
        const std::string png = writePng("kept" + std::to_string(n++) + ".png", 4, 4);
        if (c.tellsStamp) disk.stamps[png] = stampOf(c.settled, 1);
        Texture2D* first = textures()->addImage(png);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getPixelsWide(), 4);
        textures()->removeTexture(first);
        if (c.change) {
            writePng(png.substr(dir.size() + 1), 8, 4);
            if (c.tellsStamp) disk.stamps[png] = stampOf(c.settled, 2);
        }
        Texture2D* again = textures()->addImage(png);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->getPixelsWide(), c.change ? 8 : 4);
        EXPECT_EQ(disk.reads[png], c.reads);
        textures()->removeTexture(again);
    }
    FileUtils::setSource(nullptr);
    EXPECT_TRUE(takeReports().empty());
}

// An image read ahead while a screen waits is made by its addImage without a
// read, with the same log; reading ahead loads nothing and reports nothing,
// and a missing or broken image is reported by its addImage alone.
TEST_F(Textures, AnImageReadAheadIsMadeWithoutAReadAndReportsNothingItself) {
    StampedDisk& disk = stampedDisk();
    const std::string png = writePng("ahead.png", 16, 8);
    const std::string broken = writeFile("broken.png", "not a png at all");
    disk.stamps[png] = stampOf(true, 1);
    disk.stamps[broken] = stampOf(true, 2);

    for (const std::string& path : {png, broken, dir + "/none.png"}) textures()->readAhead(path);
    EXPECT_EQ(disk.reads[png], 1);
    EXPECT_TRUE(textures()->getKeys().empty());
    EXPECT_TRUE(driver.textureLog().empty());
    EXPECT_TRUE(takeReports().empty());

    Texture2D* made = textures()->addImage(png);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getPixelsWide(), 16);
    EXPECT_EQ(made->getPixelsHigh(), 8);
    EXPECT_EQ(disk.reads[png], 1);
    EXPECT_EQ(textures()->addImage(broken), nullptr);
    EXPECT_EQ(textures()->addImage(dir + "/none.png"), nullptr);
    std::vector<std::string> log;
    for (const CacheLogEntry& e : driver.textureLog()) log.push_back(e.op + " " + e.result);
    EXPECT_EQ(log, (std::vector<std::string>{"add loaded", "add missing", "add missing"}));
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"image " + broken, "image " + dir + "/none.png"}));
    FileUtils::setSource(nullptr);
}

TEST_F(Textures, MissingAndBrokenImagesGiveNullAndOneReportEach) {
    const std::string broken = writeFile("broken.png", "not a png at all");
    EXPECT_EQ(textures()->addImage("Image/none.png"), nullptr);
    EXPECT_EQ(textures()->addImage("Image/none.png"), nullptr);
    EXPECT_EQ(textures()->addImage(broken), nullptr);
    driver.makeAbsent("Default@2x.png");
    EXPECT_EQ(textures()->addImage("Default@2x.png"), nullptr);
    // A sprite of a missing image still stands in, at the usual stand-in size.
    Sprite* sprite = add(Sprite::create("Image/none.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"image Image/none.png", "image " + broken, "image Default@2x.png"}));
}

// The log says why an image could not be had: no file there, or a file
// that is no PNG.
TEST_F(Textures, AnImageThatCannotBeHadSaysWhetherItIsMissingOrNoPng) {
    std::filesystem::create_directories(dir + "/folder.png");
    const std::string truncated = writePng("truncated.png", 4, 4);
    std::filesystem::resize_file(truncated, 20);
    struct Case {
        std::string path;
        std::string why;
    };
    const Case cases[] = {
        {"Image/none.png", "cannot find image file Image/none.png"},
        {"Default@2x.png", "cannot find image file Default@2x.png"},  // made absent
        {dir + "/folder.png", "cannot find image file " + dir + "/folder.png"},
        {writeFile("empty.png", ""), dir + "/empty.png is not a readable PNG image"},
        {writeFile("text.png", "not a png at all"), dir + "/text.png is not a readable PNG image"},
        {truncated, truncated + " is not a readable PNG image"},
    };
    driver.makeAbsent("Default@2x.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(textures()->addImage(c.path), nullptr);
        EXPECT_EQ(driver.logTexts(LogKind::Engine).back(), "TextureCache: " + c.why);
        EXPECT_EQ(takeReports(), std::vector<std::string>{"image " + c.path});
    }
    EXPECT_TRUE(textures()->getKeys().empty());
}

TEST_F(Textures, SamplingParametersAreRecordedAndRepeatNeedsPowerOfTwoSides) {
    Texture2D* square = textures()->addImage("Animation/ss_game/ss_game_parts.png");
    Texture2D* road = textures()->addImage("Animation/ss_game/ss_game_road.png");
    ASSERT_TRUE(square && road);
    EXPECT_EQ(square->getTexParameters(), (Texture2D::TexParams{gl::LINEAR, gl::LINEAR, gl::CLAMP_TO_EDGE, gl::CLAMP_TO_EDGE}));
    square->setTexParameters(gl::NEAREST, gl::NEAREST, gl::REPEAT, gl::MIRRORED_REPEAT);
    EXPECT_EQ(square->getTexParameters(), (Texture2D::TexParams{gl::NEAREST, gl::NEAREST, gl::REPEAT, gl::MIRRORED_REPEAT}));
    EXPECT_TRUE(driver.logTexts(LogKind::Assert).empty());
    road->setTexParameters(gl::LINEAR, gl::LINEAR, gl::REPEAT, gl::REPEAT);  // 640 x 960
    EXPECT_EQ(driver.logTexts(LogKind::Assert).size(), 1u);
    EXPECT_EQ(road->getTexParameters().wrapS, gl::REPEAT);  // recorded all the same
}

}  // namespace
}  // namespace restest
