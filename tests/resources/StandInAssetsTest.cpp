// The generated stand-in tree holds every entry of the asset manifest, and
// the engine loads all of it as it would load real assets: no missing
// frame, sheet, image or font (strict mode fails the test on any report).
#include "Manifest.h"
#include "ResourceTestSupport.h"

namespace restest {
namespace {

using namespace engine;

// Fixture that hands each test the manifest read afresh from the source tree. A fatal failure in
// SetUp makes Google Test skip the test's body, so no test runs on a manifest that could not be
// read.
class StandInAssets : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        std::string error;
        const std::string source = NIGHTDRIVE_SOURCE_DIR;
        ASSERT_TRUE(assetgen::readManifest(source + "/resources/manifest.txt", manifest, &error)) << error;
        ASSERT_TRUE(assetgen::readImageList(source + "/resources/animation_images.txt", manifest, &error)) << error;
    }
    assetgen::Manifest manifest;
};

TEST_F(StandInAssets, EverySheetLoadsWithEveryFrameAtItsListedSize) {
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(manifest.sheets.empty());
    size_t listed = 0;
    for (const assetgen::SheetEntry& sheet : manifest.sheets) {
        SCOPED_TRACE(sheet.plist);
        frames()->addSpriteFramesWithFile(sheet.plist);
        ASSERT_TRUE(frames()->isSheetLoaded(sheet.plist));
        Texture2D* image = textures()->getTextureForKey(sheet.image);
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->isSynthetic());
        // Filled in manifest order and compared as a whole after the inner loop, so the sheet has
        // to give the same names in the same order.
        std::vector<std::string> names;
        for (const assetgen::FrameEntry& f : sheet.frames) {
            names.push_back(f.name);
            SpriteFrame* frame = frames()->findSpriteFrame(f.name);
            ASSERT_NE(frame, nullptr) << f.name;
            EXPECT_EQ(frame->getTexture(), image);
            EXPECT_EQ(frame->getOriginalSizeInPixels(), Size(static_cast<float>(f.width), static_cast<float>(f.height)))
                << f.name;
            const Rect& r = frame->getRectInPixels();
            // The right and bottom edges may touch the image's border but not pass it, hence less
            // or equal.
            EXPECT_LE(r.getMaxX(), image->getPixelsWide());
            EXPECT_LE(r.getMaxY(), image->getPixelsHigh());
        }
        EXPECT_EQ(frames()->getFrameNamesOfSheet(sheet.plist), names);  // nothing more, nothing less
        listed += names.size();
    }
    // Compared once after the loop, as the sum over the sheets: 3 sheets of 10 listed frames would
    // need 30 names here.
    EXPECT_EQ(driver.frameNames().size(), listed);
}

TEST_F(StandInAssets, EveryImageAndFontIsThere) {
    for (const assetgen::ImageEntry& entry : manifest.images) {
        SCOPED_TRACE(entry.path);
        Sprite* sprite = add(Sprite::create(entry.path));
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(sprite->getTexture()->isSynthetic());
        EXPECT_EQ(sprite->getTexture()->getContentSizeInPixels(),
                  Size(static_cast<float>(entry.width), static_cast<float>(entry.height)));
    }
    // There is no expectation on the labels: a font that cannot be loaded shows only as a report.
    for (const std::string& font : manifest.fonts) add(Label::create("あ", font, 20));
    for (const assetgen::BMFontEntry& entry : manifest.bmfonts) {
        SCOPED_TRACE(entry.fnt);
        auto* label = add(LabelBMFont::create(entry.fnt, entry.chars));
        ASSERT_TRUE(label->hasFontData());
        EXPECT_EQ(label->getConfig().lineHeight, entry.height);
        // entry.chars serves twice: as the label's text, and by its size as the number of glyphs
        // the font has to define.
        EXPECT_EQ(label->getConfig().chars.size(), entry.chars.size());
        ASSERT_NE(label->getTexture(), nullptr);
        EXPECT_EQ(label->getTexture()->getKey(), FileUtils::getInstance()->fullPathForFilename(entry.image));
    }
}

TEST_F(StandInAssets, TheSplashIsAFullScreenImageAndPixelsArePremultiplied) {
    // The default format is static state that applies to images loaded after it is set, so the
    // splash has to be created before the switch to RGBA4444 and the sheet loaded after it.
    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA8888);
    Sprite* splash = add(Sprite::create("Default@2x.png"));
    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);
    frames()->addSpriteFramesWithFile("Image/common/common1@2x.plist");
    EXPECT_EQ(splash->getContentSize(), Size(320, 480));
    EXPECT_EQ(splash->getTexture()->getPixelFormat(), Texture2D::PixelFormat::RGBA8888);
    EXPECT_EQ(textures()->getTextureForKey("Image/common/common1@2x.png")->getPixelFormat(),
              Texture2D::PixelFormat::RGBA4444);

    // A half-transparent orange pixel is stored premultiplied.
    writePng("dot.png", 1, 1, {200, 100, 50, 128});
    Texture2D* dot = textures()->addImage(dir + "/dot.png");
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->hasPremultipliedAlpha());
    // Each colour is scaled by alpha / 255: 200 * 128 / 255 = 100.4, stored as 100; 100 gives 50
    // and 50 gives 25, while alpha stays 128. The values are full eight-bit ones although the
    // default format is RGBA4444 by now.
    EXPECT_EQ(dot->getPixelData(), (std::vector<uint8_t>{100, 50, 25, 128}));
}

}  // namespace
}  // namespace restest
