// The ending's staff roll: the photos, their titles and the credits in time,
// the portraits and their lines, the logo that must come to rest before a
// tap goes on, the taps the roll ignores, and its sheets.
#include <map>
#include <string>
#include <vector>

#include "EndingTestSupport.h"
#include "data/GalleryData.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace storytest {
namespace {

class EndingRollTest : public EndingTest {
protected:
    // What the player sees of the roll, frame by frame, until step 6.
    struct Roll {
        long step2 = 0;  // the frame step 1 handed over (sceneStep 2)
        long step4 = 0;
        long step6 = 0;
        std::map<int, long> photoShown;     // first frame photo k is visible
        std::map<int, long> portraitShown;  // first frame portrait j is visible
        std::map<int, long> lineStarted;    // first frame line j shows a letter
        std::map<int, std::vector<long>> creditLit;  // frames credit 84/85 is visible (opacity > 0)
        std::map<int, long> creditGone;     // first frame credit 84/85 is removed
        std::map<int, std::string> titleText;
        std::map<int, long> titleShown;
    };

    Roll watch(EndingScene* s) {
        Roll r;
        s->retain();
        for (int f = 0; f < 200 * kFps && s->sceneStep != 7; ++f) {
            driver->step();
            const long now = driver->frame();
            if (s->sceneStep == 2 && !r.step2) r.step2 = now;
            if (s->sceneStep == 4 && !r.step4) r.step4 = now;
            if (s->sceneStep == 6 && !r.step6) r.step6 = now;
            for (int k = 0; k < EndingScene::kPhotoCount; ++k) {
                const engine::Node* photo = s->getChildByTag(EndingScene::kTagPhoto + k);
                if (photo && photo->isVisible() && !r.photoShown.count(k)) r.photoShown[k] = now;
                const engine::Node* title = s->getChildByTag(EndingScene::kTagTitle + k);
                if (title && title->isVisible() && !r.titleShown.count(k)) {
                    r.titleShown[k] = now;
                    r.titleText[k] = labelText(title);
                }
            }
            for (int j = 0; j < EndingScene::kPortraitCount; ++j) {
                const engine::Node* portrait = s->getChildByTag(EndingScene::kTagPortrait + j);
                if (portrait && portrait->isVisible() && !r.portraitShown.count(j)) r.portraitShown[j] = now;
                if (revealing(s, EndingScene::kTagLine + j) && !r.lineStarted.count(j)) r.lineStarted[j] = now;
            }
            for (int tag : {EndingScene::kTagCredit0, EndingScene::kTagCredit1}) {
                const engine::Node* credit = s->getChildByTag(tag);
                if (credit && credit->getOpacity() > 0) r.creditLit[tag].push_back(now);
                if (!credit && !r.creditGone.count(tag)) r.creditGone[tag] = now;
            }
        }
        s->release();
        return r;
    }
};

// The player watches the roll without touching the screen: photo 0 about
// 0.5 s after step 2, photo 1 4.5 s later, then one every 3.5 s, each with
// its gallery title; credit 84 from photo 8 until photo 11, credit 85 from
// 17 until 20; then the portraits, the first about 1.4 s after step 4 and
// then every 5.0 s, each line starting 1.0 s after its portrait.
TEST_F(EndingRollTest, PhotosCreditsAndPortraitsComeInTime) {
    EndingScene* s = startEnding();
    const Roll r = watch(s);
    ASSERT_NE(r.step2, 0);
    ASSERT_EQ(r.photoShown.size(), 34u);

    // Step 2 runs in the frame after the hand-over and falls into step 3.
    long expected = r.step2 + framesToExceed(3.0f, 3.5f);
    EXPECT_NEAR(r.photoShown.at(0) - r.step2, 0.5 * kFps, 1);
    for (int k = 0; k < 34; ++k) {
        SCOPED_TRACE("photo " + std::to_string(k));
        EXPECT_NEAR(r.photoShown.at(k), expected, 1);
        expected = r.photoShown.at(k) + framesToExceed(k == 0 ? -1.0f : 0.0f, 3.5f);
        // Its title, from the gallery's table, shows with it.
        EXPECT_EQ(r.titleShown.at(k), r.photoShown.at(k));
        EXPECT_EQ(r.titleText.at(k), GalleryData::getInstance().GetInfo2(k).title);
    }
    EXPECT_NEAR(r.photoShown.at(1) - r.photoShown.at(0), 4.5 * kFps, 1);
    EXPECT_NEAR(r.photoShown.at(2) - r.photoShown.at(1), 3.5 * kFps, 1);
    // The roll ends 3.5 s after photo 33.
    EXPECT_NEAR(r.step4, r.photoShown.at(33) + framesToExceed(0.0f, 3.5f), 1);

    struct Credit {
        int tag;
        int from;
        int until;
    };
    for (const Credit& c : {Credit{EndingScene::kTagCredit0, 8, 11}, Credit{EndingScene::kTagCredit1, 17, 20}}) {
        SCOPED_TRACE("credit " + std::to_string(c.tag));
        const std::vector<long>& lit = r.creditLit.at(c.tag);
        ASSERT_FALSE(lit.empty());
        // Lit from the frame after its photo started the fade-in, and on
        // every frame until the fade-out of photo `until` has ended it.
        EXPECT_EQ(lit.front(), r.photoShown.at(c.from) + 1);
        EXPECT_EQ(r.creditGone.at(c.tag), r.photoShown.at(c.until) + actionFrames(0.5));
        EXPECT_EQ(lit.size(), static_cast<size_t>(r.creditGone.at(c.tag) - lit.front()));
    }

    ASSERT_EQ(r.portraitShown.size(), 5u);
    EXPECT_NEAR(r.portraitShown.at(0) - r.step4, 1.4 * kFps, 1);
    for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE("portrait " + std::to_string(j));
        if (j > 0) {
            EXPECT_NEAR(r.portraitShown.at(j) - r.portraitShown.at(j - 1), 5.0 * kFps, 1);
        }
        // The line's call ends its 1.0 s delay on the 60th step after the
        // portrait's frame; its first letter shows one letter interval
        // (0.12 s) after the reveal began.
        EXPECT_NEAR(r.lineStarted.at(j) - r.portraitShown.at(j), (1.0 + 0.12) * kFps, 1);
    }
    // The roll goes on 5.0 s after the last portrait.
    EXPECT_NEAR(r.step6 - r.portraitShown.at(4), 5.0 * kFps, 1);
}

// The set-up builds the whole roll hidden: photo 33 (shown in the gallery
// only after completion) is part of it, with the other photos, the titles
// unscaled at the top, the portraits in their table order and the logo
// below the screen.
TEST_F(EndingRollTest, SetUpBuildsTheWholeRollHidden) {
    EndingScene* s = startEnding();
    for (int k : {0, 16, 17, 33}) {
        SCOPED_TRACE(k);
        auto* photo = s->getChildByTag<engine::Sprite>(EndingScene::kTagPhoto + k);
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->getSpriteFrameName(), "gallery_photo_" + std::to_string(k) + ".png");
        EXPECT_FALSE(photo->isVisible());
        EXPECT_EQ(photo->getOpacity(), 0);
        EXPECT_FLOAT_EQ(photo->getScale(), 3.4f);
        const engine::Node* title = s->getChildByTag(EndingScene::kTagTitle + k);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getPosition(), engine::Vec2(160, 390));
        EXPECT_FLOAT_EQ(title->getScale(), 1.0f);
    }
    const char* portraits[] = {"staffroll_papa.png", "staffroll_mama.png", "staffroll_suzune.png", "staffroll_me.png",
                               "staffroll_ako.png"};
    for (int j = 0; j < 5; ++j) {
        auto* portrait = s->getChildByTag<engine::Sprite>(EndingScene::kTagPortrait + j);
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(portrait->getSpriteFrameName(), portraits[j]);
        EXPECT_FALSE(portrait->isVisible());
    }
    auto* logo = s->getChildByTag<engine::Sprite>(EndingScene::kTagLogo);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getSpriteFrameName(), "vosquar_logo.png");
    EXPECT_EQ(logo->getPosition(), engine::Vec2(160, -250));
    EXPECT_EQ(s->getChildByTag(EndingScene::kTagClose), nullptr);  // no replay
}

// At step 7 the timer stands still: taps are ignored until the logo has
// risen and rested, 10 s after step 6, and then one tap gives step 8,
// after which the logo and the daughter fade and the monologue begins.
TEST_F(EndingRollTest, LogoMustComeToRestBeforeATapGoesOn) {
    EndingScene* s = startEndingAt(4);
    ASSERT_GE(stepUntilStep(s, 6), 0);
    const long step6 = driver->frame();
    // Tapping every half second all the way: the step holds.
    long rested = 0;
    for (int f = 0; f < 12 * kFps && !rested; ++f) {
        if (f % 30 == 0 && s->sceneStep == 7) driver->tap(kAnywhere.x, kAnywhere.y);
        driver->step();
        if (s->stepTimer == 2.0f) rested = driver->frame();
        if (!rested) {
            EXPECT_NE(s->sceneStep, 8) << "frame " << driver->frame();
        }
    }
    ASSERT_NE(rested, 0);
    EXPECT_EQ(s->sceneStep, 7);
    // Step 6 runs in the frame after it was set; the logo's sequence starts
    // the frame after that: 2 s, 7 s and 1 s.
    EXPECT_NEAR(rested - step6, 10.0 * kFps, 1);
    auto* logo = s->getChildByTag(EndingScene::kTagLogo);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getPosition(), engine::Vec2(160, 50));
    const engine::Node* daughter = s->getChildByTag(EndingScene::kTagDaughter);
    ASSERT_NE(daughter, nullptr);
    EXPECT_EQ(daughter->getOpacity(), 255);

    tap(kAnywhere);
    // Step 8 ran at once, in the tap's frame.
    EXPECT_EQ(s->sceneStep, 9);
    const long tapped = driver->frame();
    // The logo's call sets 10, which runs in the same frame.
    ASSERT_GE(stepUntilStep(s, 11), 0);
    // 1.0 s of fading and 0.1 s more.
    EXPECT_EQ(driver->frame() - tapped, actionFrames(1.1));
    driver->step(2);
    EXPECT_EQ(s->getChildByTag(EndingScene::kTagLogo), nullptr);
    EXPECT_EQ(s->getChildByTag(EndingScene::kTagDaughter), nullptr);
}

// Taps during the other roll steps change nothing: the step and its timer
// go on as if no one touched the screen.
TEST_F(EndingRollTest, TapsDuringTheRollDoNothing) {
    for (int step : {1, 3, 5, 9}) {
        SCOPED_TRACE(step);
        restart();
        EndingScene* s = startEndingAt(step);
        s->stepTimer = 0.0f;
        driver->step(5);
        const int before = s->sceneStep;
        const size_t sounds = effectsPlayed().size();
        tap(kAnywhere);
        tap(kAnywhere);
        EXPECT_EQ(s->sceneStep, before);
        if (step != 9) {  // 9 waits on a callback
            EXPECT_NEAR(s->stepTimer, 7 * kDt, 1e-4);
        }
        EXPECT_EQ(effectsPlayed().size(), sounds);
    }
}

// The sheets: the gallery's go when the logo rises (before the daughter's
// comes), the daughter's when the monologue starts (the friend's sheet
// comes), the staff roll's at the second text.
TEST_F(EndingRollTest, SheetsComeAndGoWithTheirPictures) {
    auto loaded = [&](const std::string& plist) {
        for (const std::string& sheet : driver->loadedSheets())
            if (sheet.find(plist) != std::string::npos) return true;
        return false;
    };
    EndingScene* s = startEndingAt(6);
    EXPECT_TRUE(loaded("gallery1@2x.plist"));
    EXPECT_TRUE(loaded("staffroll1@2x.plist"));
    driver->step();
    EXPECT_FALSE(loaded("gallery1@2x.plist"));
    EXPECT_FALSE(loaded("gallery2@2x.plist"));
    EXPECT_TRUE(loaded("game_daughter_1@2x.plist"));
    s->sceneStep = 10;
    driver->step();
    EXPECT_FALSE(loaded("game_daughter_1@2x.plist"));
    EXPECT_TRUE(loaded("gamecommon@2x.plist"));
    EXPECT_TRUE(loaded("staffroll1@2x.plist"));
    s->sceneStep = 12;
    driver->step();
    EXPECT_FALSE(loaded("staffroll1@2x.plist"));
}

}  // namespace
}  // namespace storytest
