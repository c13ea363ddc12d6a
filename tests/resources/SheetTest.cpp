// Sprite sheets and the sprite-frame cache: the four property-list formats,
// pixel and point sizes, stand-ins for missing names, sheets and images,
// the cache's add and remove rules, and frames that outlive their sheet.
#include <gtest/gtest-spi.h>

#include "ResourceTestSupport.h"

namespace restest {
namespace {

using namespace engine;

using Sheets = ResourceTest;

// Texture coordinates are quotients of float divisions, so they are compared within gtest's
// few-ULP float tolerance and not bit for bit. A failure points at this helper's lines; the
// caller's SCOPED_TRACE is what tells which case it came from.
void expectUv(const Tex2F& uv, float u, float v) {
    EXPECT_FLOAT_EQ(uv.u, u);
    EXPECT_FLOAT_EQ(uv.v, v);
}

// Each case goes the whole way from sheet text to quad: write the plist, add it to the cache, look
// the frame up, build a sprite from it, then compare rect, size and corners. Sizes in points are
// half the pixels, so a 100 x 60 source gives a 50 x 30 sprite.
TEST_F(Sheets, EveryFormatGivesAFrameOfPixelsAsHalfAsManyPoints) {
    // One 100 x 60 pixel frame at (10, 20) of a 256 x 128 image, written the
    // way each format writes it; rotated frames lie 60 wide and 100 high.
    struct Case {
        const char* what;
        int format;
        std::string frame;
        bool rotated;
        Rect trimmed;       // the frame rect in pixels
        Vec2 bottomLeft;    // where the quad's bottom-left corner lies, points
    };
    // Format 0 writes its original height as -60 and must still give 30 points, so the sign is
    // dropped. The trimmed case keeps 80 x 40 of 100 x 60 with offset (4,-2): left margin (100 -
    // 80) / 2 + 4 = 14 pixels, bottom margin (60 - 40) / 2 - 2 = 8, hence (7, 4) in points. For a
    // rotated frame format 2 writes the upright size, 100 x 60, while format 3 writes the area as
    // it lies in the image, 60 x 100; both must end as the same upright rect.
    const Case cases[] = {
        {"format 0", 0,
         "<key>x</key><integer>10</integer><key>y</key><integer>20</integer><key>width</key><integer>100</integer>"
         "<key>height</key><integer>60</integer><key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>"
         "<key>originalWidth</key><integer>100</integer><key>originalHeight</key><integer>-60</integer>",
         false, Rect(10, 20, 100, 60), Vec2(0, 0)},
        {"format 1", 1,
         "<key>frame</key><string>{{10,20},{100,60}}</string><key>offset</key><string>{0,0}</string>"
         "<key>sourceSize</key><string>{100,60}</string>",
         false, Rect(10, 20, 100, 60), Vec2(0, 0)},
        {"format 2", 2,
         "<key>frame</key><string>{{10,20},{100,60}}</string><key>offset</key><string>{0,0}</string>"
         "<key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{100,60}}</string>"
         "<key>sourceSize</key><string>{100,60}</string>",
         false, Rect(10, 20, 100, 60), Vec2(0, 0)},
        {"format 2 rotated", 2,
         "<key>frame</key><string>{{10,20},{100,60}}</string><key>offset</key><string>{0,0}</string>"
         "<key>rotated</key><true/><key>sourceSize</key><string>{100,60}</string>",
         true, Rect(10, 20, 100, 60), Vec2(0, 0)},
        {"format 2 trimmed", 2,
         "<key>frame</key><string>{{10,20},{80,40}}</string><key>offset</key><string>{4,-2}</string>"
         "<key>rotated</key><false/><key>sourceSize</key><string>{100,60}</string>",
         false, Rect(10, 20, 80, 40), Vec2(7, 4)},
        {"format 3", 3,
         "<key>aliases</key><array><string>alias3.png</string></array><key>spriteOffset</key><string>{0,0}</string>"
         "<key>spriteSize</key><string>{100,60}</string><key>spriteSourceSize</key><string>{100,60}</string>"
         "<key>textureRect</key><string>{{10,20},{100,60}}</string><key>textureRotated</key><false/>",
         false, Rect(10, 20, 100, 60), Vec2(0, 0)},
        {"format 3 rotated", 3,
         "<key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{100,60}</string>"
         "<key>spriteSourceSize</key><string>{100,60}</string><key>textureRect</key><string>{{10,20},{60,100}}</string>"
         "<key>textureRotated</key><true/>",
         true, Rect(10, 20, 100, 60), Vec2(0, 0)},
    };
    // One image serves every case and is large enough for the rotated area too, which reaches down
    // to 20 + 100 = 120 of its 128 rows.
    writePng("sheet.png", 256, 128);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sheets stay loaded side by side, so each needs a frame name of its own; a shared one
        // would be taken over by the next sheet. The counter goes up only in the next statement,
        // so frame and plist carry the same number.
        const std::string name = "frame" + std::to_string(n) + ".png";
        const std::string plist = writeFile("sheet" + std::to_string(n++) + ".plist",
                                            sheetText(c.format, name, c.frame, "sheet.png"));
        frames()->addSpriteFramesWithFile(plist);
        SpriteFrame* frame = frames()->findSpriteFrame(name);
        // A fatal check, because the lines after it dereference the frame; it ends the whole test,
        // not just this case.
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRectInPixels(), c.trimmed);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOriginalSize(), Size(50, 30));
        // The sheet names its image as plain sheet.png, yet the texture is keyed by the full path.
        EXPECT_EQ(frame->getTexture()->getKey(), dir + "/sheet.png");

        Sprite* sprite = add(Sprite::createWithSpriteFrameName(name));
        EXPECT_EQ(sprite->getContentSize(), Size(50, 30));
        EXPECT_EQ(sprite->getSpriteFrameName(), name);
        const Quad& q = sprite->getQuad();
        // The quad covers the trimmed pixels only, placed inside the untrimmed content size. In
        // the trimmed case it runs from (7, 4) to (7 + 80 / 2, 4 + 40 / 2) = (47, 24), while the
        // content size stays 50 x 30.
        EXPECT_EQ(q.bl.position, Vec3(c.bottomLeft.x, c.bottomLeft.y, 0));
        EXPECT_EQ(q.tr.position, Vec3(c.bottomLeft.x + c.trimmed.size.width / 2, c.bottomLeft.y + c.trimmed.size.height / 2, 0));
        // Texture coordinates are fractions of the image in pixels, so the point scale plays no
        // part here: 10 / 256 and 20 / 128. v grows downwards, which is why the top corners of an
        // unrotated frame have the smaller v.
        const float x = c.trimmed.origin.x / 256, y = c.trimmed.origin.y / 128;
        if (c.rotated) {
            // The texture area is 60 x 100: the sprite's bottom edge runs down its left side.
            expectUv(q.bl.uv, x, y);
            // Going along the sprite's width moves down the image: v runs from 20 / 128 to 120 /
            // 128 while u stays put.
            expectUv(q.br.uv, x, y + 100.0f / 128);
            // Going up the sprite moves right in the image by the sprite's height, 60 pixels, so u
            // ends at 70 / 256.
            expectUv(q.tl.uv, x + 60.0f / 256, y);
            expectUv(q.tr.uv, x + 60.0f / 256, y + 100.0f / 128);
        } else {
            expectUv(q.tl.uv, x, y);
            expectUv(q.br.uv, x + c.trimmed.size.width / 256, y + c.trimmed.size.height / 128);
        }
    }
    // frame5.png comes from the plain format 3 case, the only one whose text lists an alias.
    // Comparing pointers shows that the alias leads to the very same frame object, not to an equal
    // copy.
    EXPECT_EQ(frames()->findSpriteFrame("alias3.png"), frames()->findSpriteFrame("frame5.png"));
    EXPECT_EQ(driver.textureKeys(), std::vector<std::string>{dir + "/sheet.png"});  // one image, shared
}

TEST_F(Sheets, AMissingNameGivesAThirtyTwoPointStandInReportedOnce) {
    driver.keepGraphics();  // reads what the frames drew
    Sprite* a = add(Sprite::createWithSpriteFrameName("no_such_frame.png"));
    Sprite* b = add(Sprite::createWithSpriteFrameName("no_such_frame.png"));
    a->setSpriteFrame("no_such_frame.png");
    EXPECT_EQ(a->getContentSize(), Size(32, 32));
    EXPECT_EQ(a->getSpriteFrame(), b->getSpriteFrame());
    EXPECT_TRUE(a->getSpriteFrame()->isStandIn());
    EXPECT_EQ(driver.snapshot(a).spriteFrameName, "no_such_frame.png");
    // Taking the reports also clears them. A test that provokes one has to take it, since under
    // strict mode a report left behind is itself a failure.
    EXPECT_EQ(takeReports(), std::vector<std::string>{"frame no_such_frame.png"});
    EXPECT_EQ(driver.logTexts(LogKind::Engine),
              std::vector<std::string>{"SpriteFrameCache: no sprite frame named no_such_frame.png; a 64 x 64 stand-in is used"});
    driver.step(2);
    EXPECT_TRUE(driver.renderer().drew(a));
}

TEST_F(Sheets, ASpriteKeepsItsFrameAndTextureWhenBothCachesDropThem) {
    driver.keepGraphics();  // reads what the frames drew
    frames()->addSpriteFramesWithFile("Image/title/title2@2x.plist");
    Sprite* sprite = add(Sprite::createWithSpriteFrameName("butterfly_0.png"));
    // Remembered before the caches let go, so that the later check can tell the same texture from
    // one loaded afresh.
    Texture2D* texture = sprite->getTexture();

    // What a leaving scene's destructor does, while the sprite lives on.
    frames()->removeSpriteFramesFromFile("Image/title/title2@2x.plist");
    // The frame cache alone would not be enough: the texture cache holds the image separately, and
    // both have to drop it for the sprite to be the one keeping it alive.
    textures()->removeTextureForKey("Image/title/title2@2x.png");
    EXPECT_EQ(frames()->findSpriteFrame("butterfly_0.png"), nullptr);
    EXPECT_EQ(textures()->getTextureForKey("Image/title/title2@2x.png"), nullptr);
    // Stepping after the removals makes the engine draw from the frame and texture that the caches
    // no longer know.
    driver.step(2);

    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(texture->getPixelsWide(), 1024);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
    auto s = driver.snapshot(sprite);
    EXPECT_EQ(s.spriteFrameName, "butterfly_0.png");
    // The snapshot gives the texture's full path, although the texture was removed above by its
    // relative name; the cache accepts either for the same image.
    EXPECT_EQ(s.textureKey, std::string(NIGHTDRIVE_RESOURCE_DIR) + "/Image/title/title2@2x.png");
    EXPECT_TRUE(driver.renderer().drew(sprite));
    EXPECT_TRUE(driver.loadedSheets().empty());
    EXPECT_TRUE(driver.textureKeys().empty());
}

// The two frames come from different sheets and differ in size, so the swap changes texture, rect
// and content size at once, and whatever else the sprite was given must come through it.
TEST_F(Sheets, SetSpriteFrameKeepsPlacementColourOpacityAndFlips) {
    frames()->addSpriteFramesWithFile("Image/common/common1@2x.plist");
    frames()->addSpriteFramesWithFile("Image/title/title1@2x.plist");
    Sprite* sprite = add(Sprite::createWithSpriteFrameName("btn_soundup.png"));
    sprite->setPosition(120, 80);
    sprite->setScale(1.5f, 0.5f);
    sprite->setRotation(30);
    sprite->setColor(Color3B(200, 100, 50));
    sprite->setOpacity(128);
    sprite->setFlippedX(true);
    // Pins the starting size; without it the 150 x 50 below would not prove that the swap resized
    // the sprite.
    ASSERT_EQ(sprite->getContentSize(), Size(40, 40));

    sprite->setSpriteFrame("btn_gamestart.png");
    EXPECT_EQ(sprite->getContentSize(), Size(150, 50));
    EXPECT_EQ(sprite->getPosition(), Vec2(120, 80));
    EXPECT_EQ(sprite->getScaleX(), 1.5f);
    EXPECT_EQ(sprite->getScaleY(), 0.5f);
    EXPECT_EQ(sprite->getRotation(), 30);
    EXPECT_EQ(sprite->getColor(), Color3B(200, 100, 50));
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_TRUE(sprite->isFlippedX());
    // Flipping mirrors the texture coordinates, so the left corner samples further right than the
    // right one. It has to be applied again to the new frame's rect, as the swap recomputes the
    // quad.
    EXPECT_GT(sprite->getQuad().tl.uv.u, sprite->getQuad().tr.uv.u);
    // With premultiplied alpha each colour channel is scaled by the opacity: 200 * 128 / 255 is
    // about 100, 100 gives 50 and 50 gives 25, while alpha itself stays 128.
    EXPECT_EQ(sprite->getQuad().bl.color, Color4B(100, 50, 25, 128));  // premultiplied image
    EXPECT_EQ(sprite->getSpriteFrameName(), "btn_gamestart.png");
}

TEST_F(Sheets, ReAddingIsHarmlessAnotherSheetTakesANameOverAndRemovalsAreLogged) {
    writePng("a.png", 64, 64);
    const std::string frame = "<key>frame</key><string>{{0,0},{20,20}}</string>";
    // Both sheets define shared.png on the same image, so the only thing in dispute is which sheet
    // owns the name.
    const std::string a = writeFile("a.plist", sheetText(1, "shared.png", frame, "a.png", "{64,64}"));
    const std::string b = writeFile("b.plist", sheetText(1, "shared.png", frame, "a.png", "{64,64}"));

    frames()->addSpriteFramesWithFile(a);
    SpriteFrame* first = frames()->findSpriteFrame("shared.png");
    frames()->addSpriteFramesWithFile(a);
    // The same pointer as before: adding a loaded sheet again leaves its frames alone, so sprites
    // and callers keep seeing one object.
    EXPECT_EQ(frames()->findSpriteFrame("shared.png"), first);
    frames()->addSpriteFramesWithFile(b);
    SpriteFrame* second = frames()->findSpriteFrame("shared.png");
    EXPECT_NE(second, first);
    // Exactly one line, for the takeover by b; adding a for the second time says nothing here.
    EXPECT_EQ(driver.logTexts(LogKind::Engine),
              std::vector<std::string>{"SpriteFrameCache: frame shared.png of " + b + " replaces the one of " + a});

    // Removal goes by owner, not by name: a frame is dropped only if the sheet being removed still
    // owns it. Otherwise a leaving scene could take away frames that a later sheet brought in.
    frames()->removeSpriteFramesFromFile(a);  // b owns the name now
    EXPECT_EQ(frames()->findSpriteFrame("shared.png"), second);
    frames()->removeSpriteFramesFromFile(a);
    frames()->removeSpriteFramesFromFile("Image/game/game1@2x.plist");  // never loaded
    frames()->removeSpriteFramesFromFile(b);
    EXPECT_EQ(frames()->findSpriteFrame("shared.png"), nullptr);

    std::vector<std::string> log;
    for (const CacheLogEntry& e : driver.sheetLog()) log.push_back(e.op + " " + e.name + " " + e.result);
    // Calls that change nothing are logged as well, so the log has one entry for each of the seven
    // calls above, in call order, with the result telling the effective ones from the rest.
    EXPECT_EQ(log, (std::vector<std::string>{"add " + a + " loaded", "add " + a + " already loaded",
                                              "add " + b + " loaded", "remove " + a + " removed",
                                              "remove " + a + " not loaded",
                                              "remove Image/game/game1@2x.plist not loaded",
                                              "remove " + b + " removed"}));
}

// Scenes load their sheets again on every visit: each load reads the file
// as it is then, whatever an earlier load of the same file found.
TEST_F(Sheets, ASheetLoadedAgainIsReadAgainAsItIsNow) {
    writePng("a.png", 64, 64);
    const std::string frame = "<key>frame</key><string>{{0,0},{20,20}}</string>";
    const std::string plist = writeFile("again.plist", sheetText(1, "one.png", frame, "a.png", "{64,64}"));
    frames()->addSpriteFramesWithFile(plist);
    frames()->removeSpriteFramesFromFile(plist);
    // The name has to be gone between the loads, or the check after the second load could be met
    // by a leftover of the first.
    EXPECT_EQ(frames()->findSpriteFrame("one.png"), nullptr);
    frames()->addSpriteFramesWithFile(plist);
    ASSERT_NE(frames()->findSpriteFrame("one.png"), nullptr);
    EXPECT_EQ(frames()->findSpriteFrame("one.png")->getRect(), Rect(0, 0, 10, 10));
    // The sheet is let go before the file is rewritten because adding a sheet that is still loaded
    // does nothing, and the new text would go unread.
    frames()->removeSpriteFramesFromFile(plist);

    // Rewritten: other frames, another place on the image.
    writeFile("again.plist", sheetText(1, "two.png", "<key>frame</key><string>{{20,0},{40,20}}</string>", "a.png", "{64,64}"));
    frames()->addSpriteFramesWithFile(plist);
    // Only the new text counts: a frame that the rewritten file no longer lists does not come back
    // from the earlier load.
    EXPECT_EQ(frames()->findSpriteFrame("one.png"), nullptr);
    ASSERT_NE(frames()->findSpriteFrame("two.png"), nullptr);
    // {{20,0},{40,20}} in pixels is (10, 0) and 20 x 10 in points.
    EXPECT_EQ(frames()->findSpriteFrame("two.png")->getRect(), Rect(10, 0, 20, 10));
    frames()->removeSpriteFramesFromFile(plist);
    EXPECT_TRUE(takeReports().empty());

    // Broken, it loads nothing (reported once); mended, it loads.
    writeFile("again.plist", "this is not a property list");
    frames()->addSpriteFramesWithFile(plist);
    // The second attempt fails like the first but adds no report of its own.
    frames()->addSpriteFramesWithFile(plist);
    EXPECT_EQ(takeReports(), std::vector<std::string>{"sheet " + plist});
    // A failed load is not entered as loaded. That is what lets the mended file load below without
    // a removal first.
    EXPECT_EQ(frames()->getLoadedSheets(), std::vector<std::string>{});
    writeFile("again.plist", sheetText(1, "one.png", frame, "a.png", "{64,64}"));
    frames()->addSpriteFramesWithFile(plist);
    EXPECT_NE(frames()->findSpriteFrame("one.png"), nullptr);
    EXPECT_EQ(frames()->findSpriteFrame("two.png"), nullptr);
    EXPECT_EQ(frames()->getLoadedSheets(), std::vector<std::string>{plist});
    EXPECT_TRUE(takeReports().empty());
}

// A lap's sheets are loaded again at every visit: a sheet whose file's
// settled stamp is unchanged since it was read is loaded without a read; one
// changed, unsettled, of a source that tells no stamp, or made absent is
// read again and loads what it holds now.
TEST_F(Sheets, ASheetLoadedAgainIsNotReadWhileItsSettledStampStands) {
    writePng("a.png", 64, 64);
    // Builds the same one-frame sheet with the rect as the only difference, so the rect found
    // after a load tells which text was read.
    const auto sheet = [](const std::string& rect) {
        return sheetText(1, "one.png", "<key>frame</key><string>" + rect + "</string>", "a.png", "{64,64}");
    };
    int n = 0;
    for (const StampCase& c : kStampCases) {
        SCOPED_TRACE(c.what);
        StampedDisk& disk = stampedDisk();
        // Each case has its own file name, so neither bytes kept for an earlier case nor its read
        // count can leak into this one.
        const std::string name = "kept" + std::to_string(n++) + ".plist";
        const std::string plist = writeFile(name, sheet("{{0,0},{20,20}}"));
        if (c.tellsStamp) disk.stamps[plist] = stampOf(c.settled, 1);
        frames()->addSpriteFramesWithFile(plist);
        frames()->removeSpriteFramesFromFile(plist);
        // A rewrite and its new stamp go together: with a settled stamp left at 1, the sheet would
        // rightly count as unchanged and the new rect would not show.
        if (c.change) {
            writeFile(name, sheet("{{8,8},{20,20}}"));
            if (c.tellsStamp) disk.stamps[plist] = stampOf(c.settled, 2);
        }
        frames()->addSpriteFramesWithFile(plist);
        ASSERT_NE(frames()->findSpriteFrame("one.png"), nullptr);
        // The rewritten rect starts at pixel (8, 8), which is (4, 4) in points.
        EXPECT_EQ(frames()->findSpriteFrame("one.png")->getRect(), c.change ? Rect(4, 4, 10, 10) : Rect(0, 0, 10, 10));
        // Counts the reads over both loads of this file, the first one included.
        EXPECT_EQ(disk.reads[plist], c.reads);
        frames()->removeSpriteFramesFromFile(plist);
        // Picks the first case by address, which works only because c is a reference into the
        // table; with a copy in the loop this branch would not run.
        if (&c == &kStampCases[0]) {
            // Made absent, it is missing, whatever was kept of it.
            driver.makeAbsent(plist);
            frames()->addSpriteFramesWithFile(plist);
            EXPECT_EQ(frames()->findSpriteFrame("one.png"), nullptr);
            EXPECT_EQ(takeReports(), std::vector<std::string>{"sheet " + plist});
        }
    }
    FileUtils::setSource(nullptr);
    EXPECT_TRUE(takeReports().empty());
}

// lost.png is never written. The metadata's 256 x 128 stands in for its size, so rects and texture
// coordinates come out as they would with the real image.
TEST_F(Sheets, AnAbsentImageGivesAStandInOfTheMetadataSizeReportedOnce) {
    const std::string plist = writeFile(
        "lost.plist", sheetText(2, "lost.png", "<key>frame</key><string>{{64,32},{100,60}}</string>", "lost.png"));
    frames()->addSpriteFramesWithFile(plist);
    frames()->removeSpriteFramesFromFile(plist);
    textures()->removeTextureForKey(dir + "/lost.png");
    frames()->addSpriteFramesWithFile(plist);

    Sprite* sprite = add(Sprite::createWithSpriteFrameName("lost.png"));
    Texture2D* texture = sprite->getTexture();
    EXPECT_TRUE(texture->isSynthetic());
    EXPECT_EQ(texture->getContentSizeInPixels(), Size(256, 128));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_FLOAT_EQ(sprite->getQuad().tl.uv.u, 0.25f);
    EXPECT_EQ(sprite->getContentSize(), Size(50, 30));
    EXPECT_EQ(takeReports(), std::vector<std::string>{"image " + dir + "/lost.png"});
}

// Sizes no image can have are a malformed sheet: nothing is allocated for
// them and no frame of such a size loads; a sheet that merely lacks its
// image still gets a stand-in within the cap.
TEST_F(Sheets, SizesAboveTheImageCapAreMalformed) {
    const std::string good = "<key>frame</key><string>{{0,0},{20,20}}</string>";
    int n = 0;
    // One side out of range is enough, be it just over, as 8193, or hugely negative.
    for (const char* size : {"{1e12,1e12}", "{60000,60000}", "{8193,16}", "{16,-1e12}"}) {
        SCOPED_TRACE(size);
        const std::string plist = writeFile("huge" + std::to_string(n++) + ".plist", sheetText(2, "huge.png", good, "absent.png", size));
        frames()->addSpriteFramesWithFile(plist);
        // Only the sheet is reported, though absent.png does not exist either: the size is refused
        // before the image is looked for.
        EXPECT_EQ(takeReports(), std::vector<std::string>{"sheet " + plist});
        EXPECT_EQ(frames()->findSpriteFrame("huge.png"), nullptr);
        EXPECT_EQ(driver.textureKeys(), std::vector<std::string>{});
    }
    // Here the metadata gives no usable size, {0,0}, and the frame is what goes too far. In
    // {{8000,0},{400,20}} the width alone is modest; it is the right edge, 8000 + 400 = 8400, that
    // rules it out.
    for (const char* frame : {"{{0,0},{1e12,20}}", "{{8000,0},{400,20}}", "{{0,0},{60000,60000}}"}) {
        SCOPED_TRACE(frame);
        // An absent image is reported once by its name, so each pass needs a new one to get its
        // report.
        const std::string image = "absent" + std::to_string(n) + ".png";
        const std::string plist = writeFile("wide" + std::to_string(n++) + ".plist",
                                            sheetText(2, "wide.png", "<key>frame</key><string>" + std::string(frame) +
                                                                         "</string>", image, "{0,0}"));
        frames()->addSpriteFramesWithFile(plist);
        // The image comes first in the list because it is looked up before the frames are judged.
        EXPECT_EQ(takeReports(), (std::vector<std::string>{"image " + dir + "/" + image, "sheet " + plist}));
        EXPECT_EQ(frames()->findSpriteFrame("wide.png"), nullptr);
        Texture2D* standIn = textures()->getTextureForKey(dir + "/" + image);
        ASSERT_NE(standIn, nullptr);
        EXPECT_EQ(standIn->getContentSizeInPixels(), Size(1, 1));
    }
    Texture2D* capped = Texture2D::createSynthetic(60000, 0, "capped");
    EXPECT_EQ(capped->getContentSizeInPixels(), Size(Texture2D::kMaxPixelSide, 1));
}

TEST_F(Sheets, FaultInjectionMakesAGeneratedSheetOrItsImageAbsent) {
    driver.makeAbsent("Image/common/common1@2x.plist");
    driver.makeAbsent("Image/title/title1@2x.png");
    // The image named in the second argument is not reported or loaded on its own: with the plist
    // absent, the sheet's report is the only one.
    frames()->addSpriteFramesWithFile("Image/common/common1@2x.plist", "Image/common/common1@2x.png");
    frames()->addSpriteFramesWithFile("Image/title/title1@2x.plist");
    Sprite* choice = add(Sprite::createWithSpriteFrameName("btn_choice.png"));
    Sprite* start = add(Sprite::createWithSpriteFrameName("btn_gamestart.png"));
    EXPECT_EQ(choice->getContentSize(), Size(32, 32));
    EXPECT_EQ(start->getContentSize(), Size(150, 50));  // the frames load; only their image is a stand-in
    EXPECT_EQ(start->getTexture()->getContentSizeInPixels(), Size(1024, 2048));
    // Reports keep the order of the calls: the first sheet, the second sheet's image, then the
    // frame that the first sheet would have held.
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"sheet Image/common/common1@2x.plist",
                                                        "image Image/title/title1@2x.png", "frame btn_choice.png"}));
    EXPECT_EQ(driver.loadedSheets(), std::vector<std::string>{"Image/title/title1@2x.plist"});
}

TEST_F(Sheets, BrokenSheetsAreReportedAndLoadWhatTheyCan) {
    writePng("b.png", 64, 64);
    const std::string good = "<key>frame</key><string>{{0,0},{20,20}}</string>";
    struct Case {
        const char* what;
        std::string text;
        const char* loads;  // a frame that still loads, or null
    };
    // In the bad rect, "{20}" lacks a height. That frame is skipped and the sheet reported, but
    // its neighbour ok.png must still load; the other cases lose the whole sheet.
    const Case cases[] = {
        {"not XML", "this is not a property list", nullptr},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", nullptr},
        {"unknown format", sheetText(7, "x.png", good, "b.png"), nullptr},
        {"a bad rect", "<plist><dict><key>frames</key><dict><key>bad.png</key><dict><key>frame</key>"
                       "<string>{{0,0},{20}}</string></dict><key>ok.png</key><dict>" + good +
                       "</dict></dict><key>metadata</key><dict><key>format</key><integer>1</integer>"
                       "<key>textureFileName</key><string>b.png</string></dict></dict></plist>",
         "ok.png"},
        {"nested too deeply", [] {
             // The tags are balanced, so the text is well-formed XML and only its hundred levels
             // of nesting can be the reason for refusing it.
             std::string t = "<plist><dict><key>frames</key>";
             for (int i = 0; i < 100; ++i) t += "<array>";
             for (int i = 0; i < 100; ++i) t += "</array>";
             return t + "</dict></plist>";
         }(),
         nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string plist = writeFile("broken" + std::to_string(n++) + ".plist", c.text);
        frames()->addSpriteFramesWithFile(plist);
        EXPECT_EQ(takeReports(), std::vector<std::string>{"sheet " + plist});
        if (c.loads) {
            EXPECT_NE(frames()->findSpriteFrame(c.loads), nullptr);
        }
    }
    // Nothing is removed during the loop, so this looks at what all the broken sheets left behind
    // together.
    EXPECT_EQ(frames()->getFrameNames(), std::vector<std::string>{"ok.png"});
}

// A sheet is missing only when there is no file: an empty one is there and
// cannot be read.
TEST_F(Sheets, AnEmptySheetFileIsUnreadableAndAnAbsentOneMissing) {
    const std::string empty = writeFile("empty.plist", "");
    const std::string absent = dir + "/absent.plist";
    frames()->addSpriteFramesWithFile(empty);
    frames()->addSpriteFramesWithFile(absent);
    std::vector<std::string> said;
    // Cuts off the reason that follows the path. The prefix "SpriteFrameCache:" has its own colon
    // at index 16, so the search starts at 18, past it and the space; where no reason follows,
    // find gives npos and the text is kept whole.
    for (const ResourceReport& r : driver.takeResourceReports()) said.push_back(r.text.substr(0, r.text.find(':', 18)));
    EXPECT_EQ(said, (std::vector<std::string>{"SpriteFrameCache: cannot read sheet " + empty,
                                               "SpriteFrameCache: cannot find sheet " + absent}));
}

// The format number, whatever its size or kind, is read only when it is 0
// to 3 (a fraction cut off); any other is refused with one line naming it,
// and nothing of the sheet loads.
TEST_F(Sheets, FormatNumbersOutsideZeroToThreeAreRefusedHoweverLarge) {
    writePng("f.png", 64, 64);
    const std::string good = "<key>frame</key><string>{{0,0},{20,20}}</string>";
    struct Case {
        const char* element;  // the metadata's format
        const char* refused;  // the number the line names, or null when the sheet loads
    };
    // The integers step just past both ends of a 32-bit int, and 4e38 past the largest float,
    // where a careless narrowing could land on a valid format. 4.5 is cut to 4 and refused, but
    // the line shows it uncut; 2.5 is read as 2 and 1.9 as 1. NaN fails every comparison, so a
    // test for "below 0 or above 3" alone would let it through.
    const Case cases[] = {
        {"<integer>7</integer>", "7"},
        {"<integer>-1</integer>", "-1"},
        {"<integer>-2147483649</integer>", "-2147483649"},
        {"<integer>2147483648</integer>", "2147483648"},
        {"<integer>99999999999999999999</integer>", "1e+20"},
        {"<real>4e38</real>", "4e+38"},
        {"<real>-1e300</real>", "-1e+300"},
        {"<real>4.5</real>", "4.5"},
        {"<string>1e999</string>", "inf"},
        {"<string>nan</string>", "nan"},
        {"<real>2.5</real>", nullptr},
        {"<real>1.9</real>", nullptr},
        {"<string>2</string>", nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const std::string frameName = "f" + std::to_string(n) + ".png";
        std::string text = sheetText(2, frameName, good, "f.png");
        const std::string stock = "<integer>2</integer>";
        // sheetText only takes a whole number for the format, so the element is swapped in
        // afterwards. If its text did not contain the stock element, find would give npos and
        // replace would throw instead of testing the wrong sheet.
        text.replace(text.find(stock), stock.size(), c.element);
        const std::string plist = writeFile("format" + std::to_string(n++) + ".plist", text);
        frames()->addSpriteFramesWithFile(plist);
        // Takes the full reports, because the wording with the refused number is checked here and
        // not just the kind and name.
        const std::vector<ResourceReport> reports = driver.takeResourceReports();
        if (c.refused) {
            // Fatal, since the next lines index the first report.
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].kind, ResourceKind::Sheet);
            EXPECT_EQ(reports[0].text,
                      "SpriteFrameCache: cannot read sheet " + plist + ": unsupported format " + c.refused);
            EXPECT_EQ(frames()->findSpriteFrame(frameName), nullptr);
        } else {
            EXPECT_TRUE(reports.empty());
            EXPECT_NE(frames()->findSpriteFrame(frameName), nullptr);
        }
    }
}

TEST(ResourceWorld, TeardownReleasesEveryTextureFrameAndStandIn) {
    const long before = Ref::liveObjects();
    {
        engine::testing::TestDriver driver;
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/title/title1@2x.plist");
        auto* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        scene->addChild(Sprite::createWithSpriteFrameName("bg_title.png"));
        scene->addChild(Sprite::create("Default@2x.png"));
        scene->addChild(Sprite::createWithSpriteFrameName("missing.png"));
        driver.step(3);
        // Only missing.png is reported. Taking the report here also keeps strict mode from failing
        // the test when the driver goes.
        EXPECT_EQ(driver.takeResourceReports().size(), 1u);
    }
    EXPECT_EQ(Ref::liveObjects(), before);
}

TEST(StrictMode, AReportLeftBehindFailsTheTestUnlessStrictModeIsOff) {
    // The macro passes only if its block raises exactly one non-fatal failure containing the given
    // text. The driver lives inside the block, so its destruction, where the leftover report is
    // noticed, happens while the macro is listening.
    EXPECT_NONFATAL_FAILURE(
        {
            engine::testing::TestDriver driver;
            Sprite::createWithSpriteFrameName("forgotten.png");
        },
        "strict mode: missing frame forgotten.png");
    engine::testing::TestDriver::Options relaxed;
    relaxed.strict = false;
    engine::testing::TestDriver driver(relaxed);
    Sprite::create("Image/none.png");
    Label::create("x", "Font/none.ttf", 20);
    // resourceReports reads the list without emptying it, so both reports, for the image and the
    // font, are still there when this driver is destroyed; with strict off that must not fail the
    // test.
    EXPECT_EQ(driver.resourceReports().size(), 2u);
}

}  // namespace
}  // namespace restest
