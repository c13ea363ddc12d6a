#include <string>
#include <vector>

#include "support/FrontTestSupport.h"
#include "engine/core/ActionInstant.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/LabelBMFont.h"
#include "engine/graphics/Sprite.h"
#include "scene/Event/lap0/EventScene.h"
#include "scene/Event/lap2/EventScene3.h"
#include "scene/front/GalleryScene.h"
#include "scene/front/JointScene.h"
#include "scene/story/IntroScene.h"
#include "scene/story/OpeningScene.h"

namespace {

using Tag = GalleryScene::Tag;

const engine::Vec2 kClose(160, 22);
const engine::Vec2 kRight(246, 22);
const engine::Vec2 kLeft(74, 22);
engine::Vec2 slot(int s) { return engine::Vec2(s % 2 == 0 ? 90.0f : 230.0f, 334.0f - 112.0f * static_cast<float>(s / 2)); }

class GalleryTest : public fronttest::FrontSceneTest {
protected:
    // Fades into the gallery and steps until it takes taps.
    GalleryScene* open() {
        enter(GalleryScene::scene());
        GalleryScene* gallery = driver->findNode<GalleryScene>();
        EXPECT_GE(driver->stepUntil([&] { return gallery->getGalleryStep() == 4; }, 10), 0);
        return gallery;
    }

    // What one slot shows: "" when hidden, else the photo's frame and the name.
    std::string slotText(GalleryScene* g, int s) {
        auto* photo = g->getChildByTag<engine::Sprite>(Tag::TagPhoto + s);
        auto* name = g->getChildByTag<engine::Label>(Tag::TagName + s);
        const bool shown = photo->isVisible();
        EXPECT_EQ(shown, g->getChildByTag(Tag::TagPhotoFrame + s)->isVisible());
        EXPECT_EQ(shown, g->getChildByTag(Tag::TagNamePlate + s)->isVisible());
        EXPECT_EQ(shown, name->isVisible());
        return shown ? photo->getSpriteFrameName() + " " + name->getString() : "";
    }
    std::vector<std::string> page(GalleryScene* g) {
        std::vector<std::string> out;
        for (int s = 0; s < GalleryScene::kSlots; ++s) out.push_back(slotText(g, s));
        return out;
    }
    std::string pageNumber(GalleryScene* g) { return g->getChildByTag<engine::LabelBMFont>(Tag::TagPage)->getString(); }
};

// The player opens the gallery with the intro and the first bad ending
// cleared and the opening's bad end only reached: cleared pictures show their
// photo and title, the others stay locked; the percentage is shown alone.
TEST_F(GalleryTest, UnlockingFollowsClearedCheckpoints) {
    player().checkpointCleared[0] = 1;
    player().checkpointCleared[9] = 1;   // picture 2
    player().checkpointReached[12] = 1;  // picture 3: reached, not cleared
    player().checkpointReached[1] = 1;
    GalleryScene* g = open();

    EXPECT_EQ(page(g), (std::vector<std::string>{"gallery_photo_0.png 少女のおねがい", "bg_photo_1.png ？？？",
                                                 "gallery_photo_2.png Bad 1: 消えたＡ子", "bg_photo_1.png ？？？",
                                                 "bg_photo_1.png ？？？", "bg_photo_1.png ？？？"}));
    EXPECT_EQ(pageNumber(g), "1");
    EXPECT_EQ(g->getChildByTag<engine::LabelBMFont>(Tag::TagPercent)->getString(),
              std::to_string(DataPlayerManager::getInstance().GetPercent(0)));
    EXPECT_EQ(g->getChildByTag<engine::LabelBMFont>(Tag::TagPercent)->getString(), "6");
}

// The player pages left from the first page to the last and on around; the
// last page holds three pictures, four once the game is completed. Arrows do
// not save the page; closing does, with the close sound, and leads to the title.
TEST_F(GalleryTest, PagingWrapsAndClosingSavesThePage) {
    struct Case {
        int completed;
        std::vector<std::string> lastPage;
    };
    const std::vector<Case> cases = {
        {0, {"bg_photo_1.png ？？？", "bg_photo_1.png ？？？", "bg_photo_1.png ？？？", "", "", ""}},
        {1, {"bg_photo_1.png ？？？", "bg_photo_1.png ？？？", "bg_photo_1.png ？？？", "gallery_photo_33.png True End : 成仏", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completed);
        restart();
        player().gameCompleted = c.completed;
        player().checkpointCleared[93] = 1;
        GalleryScene* g = open();
        EXPECT_EQ(g->getItemCount(), 33 + c.completed);
        EXPECT_EQ(g->getPageCount(), 6);

        tap(kLeft);
        EXPECT_EQ(g->getPage(), 5);
        EXPECT_EQ(pageNumber(g), "6");
        EXPECT_EQ(page(g), c.lastPage);
        tap(kRight);
        EXPECT_EQ(g->getPage(), 0);
        tap(kRight);
        tap(kRight);
        EXPECT_EQ(pageNumber(g), "3");
        EXPECT_EQ(savedPlayer().galleryPage, 0);
        EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Sound/decide.mp3", "Sound/decide.mp3",
                                                             "Sound/decide.mp3", "Sound/decide.mp3"}));

        const size_t before = driver->audioCalls().size();
        tap(kClose);
        tap(kRight);  // leaving: ignored
        EXPECT_EQ(g->getPage(), 2);
        EXPECT_EQ(savedPlayer().galleryPage, 2);
        // The story music stops, so the title starts its own.
        const std::vector<std::string> calls = audioLog();
        EXPECT_EQ(std::vector<std::string>(calls.begin() + long(before), calls.begin() + long(before) + 4),
                  (std::vector<std::string>{"effect play Sound/decide_no.mp3", "music stop Sound/bgm_story.mp3",
                                            "audio preloadMusic Sound/bgm_title.mp3",
                                            "music play Sound/bgm_title.mp3"}));
        EXPECT_NE(settledOn<TitleScene>(), nullptr);
    }
}

// A stored page outside the pages reads as the first one; a good one is kept.
TEST_F(GalleryTest, StoredPageIsCheckedOnEntry) {
    for (const auto& [stored, shown] : std::vector<std::pair<int, int>>{{3, 3}, {5, 5}, {6, 0}, {-1, 0}}) {
        SCOPED_TRACE(stored);
        restart();
        player().galleryPage = stored;
        GalleryScene* g = open();
        EXPECT_EQ(g->getPage(), shown);
        EXPECT_EQ(pageNumber(g), std::to_string(shown + 1));
    }
}

// Entering the gallery ends a replay and starts the story music; taps in the
// start-up frames right after the fade and taps on locked photos do nothing.
TEST_F(GalleryTest, EntryEndsReplayAndIgnoresEarlyAndLockedTaps) {
    CommonGlobal::getInstance().galleryReplay = true;
    enter(GalleryScene::scene());
    GalleryScene* g = driver->findNode<GalleryScene>();
    driver->tap(kRight.x, kRight.y);
    driver->step();
    EXPECT_EQ(g->getPage(), 0);
    EXPECT_FALSE(CommonGlobal::getInstance().galleryReplay);
    EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_story.mp3");
    EXPECT_TRUE(driver->audio().musicLoop);
    EXPECT_TRUE(driver->isMusicPlaying());

    driver->step(3);
    ASSERT_EQ(g->getGalleryStep(), 4);
    tap(slot(0));  // the intro's picture, locked
    driver->stepSeconds(1.5);
    EXPECT_EQ(g->getGalleryStep(), 4);
    EXPECT_EQ(driver->findNode<JointScene>(), nullptr);
    EXPECT_TRUE(effectsPlayed().empty());
}

// The player taps an unlocked photo: the page is saved, sounds and music
// stop, the replay sound plays, the scene advert counter rises, and after the
// black joint scene the checkpoint's scene runs under the replay flag.
TEST_F(GalleryTest, ReplayGoesThroughTheJointSceneToTheCheckpoint) {
    struct Case {
        int page;
        int slot;
        int checkpoint;
        std::string logLine;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, "gallery replay: scene kind 0, lap -1, step 0"},
        {0, 1, 1, "gallery replay: scene kind 1, lap -1, step 0"},
        {0, 2, 9, "gallery replay: scene kind 2, lap 0, step 284"},
        {3, 3, 61, "gallery replay: scene kind 2, lap 2, step 248"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        restart();
        player().checkpointCleared[c.checkpoint] = 1;
        player().galleryPage = c.page;
        CommonGlobal::getInstance().sceneAdCount = 4;
        GalleryScene* g = open();
        const int playsBefore = callsOf("effect stopAll");

        tap(slot(c.slot));
        tap(slot(c.slot));  // leaving: ignored
        EXPECT_EQ(savedPlayer().galleryPage, c.page);
        EXPECT_EQ(callsOf("effect stopAll"), playsBefore + 1);
        EXPECT_FALSE(driver->isMusicPlaying());
        EXPECT_EQ(CommonGlobal::getInstance().sceneAdCount, 5);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sound/decide3.mp3"});
        EXPECT_EQ(g->getGalleryStep(), 7);

        // 0.8 s later the fade into the joint scene starts.
        const int frames = driver->stepUntil([&] { return driver->findNode<JointScene>() != nullptr; }, 120);
        EXPECT_GE(frames, 46);
        EXPECT_LE(frames, 50);
        EXPECT_FALSE(CommonGlobal::getInstance().galleryReplay);

        driver->stepUntil([&] { return CommonGlobal::getInstance().galleryReplay; }, 300);
        EXPECT_TRUE(logged(c.logLine));
        if (c.checkpoint == 0) {
            IntroScene* intro = settledOn<IntroScene>();
            ASSERT_NE(intro, nullptr);
            EXPECT_NE(intro->getChildByTag(IntroScene::kTagClose), nullptr);
        } else if (c.checkpoint == 1) {
            ASSERT_NE(settledOn<OpeningScene>(), nullptr);
        } else {
            ASSERT_GE(driver->stepUntil([&] { return settled(); }, 120), 0);
            EXPECT_EQ(driver->findNode<JointScene>(), nullptr);
            EXPECT_EQ(driver->findNode<GalleryScene>(), nullptr);
            // The checkpoint's own lap scene, starting at its step.
            if (c.checkpoint == 9) {
                ASSERT_NE(driver->findNode<EventScene>(), nullptr);
                EXPECT_EQ(driver->findNode<EventScene>()->resumeStep, 284);
            } else {
                ASSERT_NE(driver->findNode<EventScene3>(), nullptr);
                EXPECT_EQ(driver->findNode<EventScene3>()->resumeStep, 248);
            }
        }
        EXPECT_TRUE(CommonGlobal::getInstance().galleryReplay);
    }
}

// A replay row whose scene kind names no scene goes back to the title with a
// log line, and leaves the replay flag off so that play saves again.
TEST_F(GalleryTest, UnknownReplayKindReturnsToTheTitle) {
    engine::Director::getInstance()->runWithScene(
        JointScene::scene(engine::CallFunc::create([] { GalleryScene::startReplay(5, 1, 7); }), engine::Color3B::BLACK));
    ASSERT_NE(settledOn<TitleScene>(), nullptr);
    EXPECT_TRUE(logged("gallery replay: scene kind 7 names no scene; back to the title"));
    EXPECT_FALSE(CommonGlobal::getInstance().galleryReplay);
}

// The gallery's own sheets go with it; the common sheet stays for the title.
TEST_F(GalleryTest, LeavingUnloadsTheGallerySheets) {
    open();
    tap(kClose);
    settledOn<TitleScene>();
    EXPECT_FALSE(sheetLoaded("gallery1@2x.plist"));
    EXPECT_FALSE(sheetLoaded("gallery2@2x.plist"));
    EXPECT_TRUE(sheetLoaded("common1@2x.plist"));
    EXPECT_FALSE(textureLoaded("Image/gallery/"));
    EXPECT_TRUE(textureLoaded("Image/common/common1@2x.png"));
}

}  // namespace
