// The how-to pages: the pages of each kind, the tap guard, one page per
// touch event, the end action, the seen flag saved by kind 4, and the page
// sheets loaded one at a time.
#include <algorithm>
#include <filesystem>

#include "support/FrontTestSupport.h"
#include "data/MessagepackUtil.h"
#include "scene/front/HowtoScene.h"

namespace fronttest {
namespace {

using namespace engine;

constexpr const char* kPageSound = "Sound/decide2.mp3";

class HowtoTest : public FrontTest {
protected:
    // Enters the pages of `kind` with an end action that leaves for a plain scene.
    void enter(HowtoScene::Kind kind, bool withAction = true) {
        Director::getInstance()->runWithScene(HowtoScene::scene(kind, withAction ? leaveTo(&next, &runs) : nullptr));
        driver->step();  // entered; its first page comes in its second frame
    }
    // The frame name of the page shown, "" for none.
    std::string page() const {
        Node* sprite = driver->nodeByTags({0}, howto());
        return sprite ? driver->snapshot(sprite).spriteFrameName : "";
    }
    HowtoScene* howto() const { return driver->findNode<HowtoScene>(); }
    long pageSounds() const {
        return std::count_if(driver->audioCalls().begin(), driver->audioCalls().end(),
                             [](const AudioCall& c) { return c.name() == "effect play" && c.file == kPageSound; });
    }
    // Waits for a page, reads it, waits out the guard and taps.
    std::string readAndTap() {
        if (driver->stepUntil([&] { return !page().empty(); }, 10) < 0) return "";
        std::string shown = page();
        sheetsWhenShown = tutorialSheets();
        driver->step(6);
        driver->tap(160, 240);
        driver->step();
        return shown;
    }
    std::vector<std::string> tutorialSheets() const {
        std::vector<std::string> out;
        for (const std::string& s : driver->loadedSheets())
            if (s.find("tutorial") != std::string::npos) out.push_back(s.substr(s.rfind('/') + 1));
        return out;
    }

    Scene* next = nullptr;
    int runs = 0;
    std::vector<std::string> sheetsWhenShown;  // by the last readAndTap
};

// The player taps through the pages of each kind: each page is shown alone
// (its sheet the only tutorial sheet loaded), and the tap on the last one
// runs the end action once; kind 3 shows the later pages only once seen.
TEST_F(HowtoTest, ShowsThePagesOfEachKindThenRunsTheEndActionOnce) {
    struct Case {
        HowtoScene::Kind kind;
        int seen;
        std::vector<std::string> pages;
    };
    const std::vector<Case> cases{
        {HowtoScene::KindOpening, 0, {"tutorial_0.png"}},
        {HowtoScene::KindPage1, 0, {"tutorial_1.png"}},
        {HowtoScene::KindPage2, 1, {"tutorial_2.png"}},
        {HowtoScene::KindButton, 0, {"tutorial_0.png"}},
        {HowtoScene::KindButton, 1, {"tutorial_0.png", "tutorial_1.png", "tutorial_2.png"}},
        {HowtoScene::KindEvent, 0, {"tutorial_1.png", "tutorial_2.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " seen " << c.seen);
        record().howtoSeen = c.seen;
        runs = 0;
        enter(c.kind);
        std::vector<std::string> shown;
        while (runs == 0 && shown.size() < 5) {
            std::string p = readAndTap();
            if (p.empty()) break;
            shown.push_back(p);
            const int sheet = p[9] - '0' + 1;
            EXPECT_EQ(sheetsWhenShown, std::vector<std::string>{"tutorial" + std::to_string(sheet) + "@2x.plist"});
        }
        EXPECT_EQ(shown, c.pages);
        driver->tap(160, 240);
        driver->step(40);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(driver->runningScene(), next);
        // The pages went with the scene; the shared furniture stays.
        EXPECT_TRUE(tutorialSheets().empty());
        // One copy, so that begin and end are of the same list; the cache
        // names sheets as they were added.
        const std::vector<std::string> loaded = driver->loadedSheets();
        EXPECT_NE(std::find(loaded.begin(), loaded.end(), "Image/common/common1@2x.plist"), loaded.end());
    }
    EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), Texture2D::PixelFormat::RGBA4444);
}

// Taps within 0.1 s of a page (exactly 0.1 s included) and before the first
// page do nothing; a two-finger touch turns one page; the back key shows the
// exit advert.
TEST_F(HowtoTest, GuardsTapsAndTurnsOnePagePerTouch) {
    record().howtoSeen = 1;
    enter(HowtoScene::KindButton);
    const float dt = 0.05f;  // page shown at 0.05 s, then exactly 0.1 s
    driver->tap(160, 240);
    driver->step(1, dt);  // step 0: the page list
    EXPECT_EQ(page(), "");
    driver->step(1, dt);
    EXPECT_EQ(page(), "tutorial_0.png");
    driver->step(1, dt);
    driver->tap(160, 240);  // heard at 0.1 s
    driver->step(1, dt);
    EXPECT_EQ(pageSounds(), 0);
    driver->multiTap({Vec2(100, 200), Vec2(200, 300)});  // heard at 0.15 s
    driver->step(1, dt);
    EXPECT_EQ(pageSounds(), 1);
    driver->step(1, dt);
    EXPECT_EQ(page(), "tutorial_1.png");
    EXPECT_EQ(runs, 0);
    driver->key(6);
    driver->step();
    EXPECT_EQ(exitAds(), 1);
}

// Before an event scene the pages are marked seen and saved, even when they
// already were; with no end action the last page stays and every further
// tap plays the page sound and saves again.
TEST_F(HowtoTest, KindFourSavesTheSeenFlag) {
    for (int seen : {0, 1}) {
        SCOPED_TRACE(seen);
        std::filesystem::remove(savePath());
        record().howtoSeen = seen;
        enter(HowtoScene::KindEvent, false);
        EXPECT_EQ(readAndTap(), "tutorial_1.png");
        EXPECT_FALSE(std::filesystem::exists(savePath()));
        EXPECT_EQ(readAndTap(), "tutorial_2.png");
        DataPlayer stored;
        ASSERT_TRUE(MessagepackUtil<DataPlayer>().Load(savePath().c_str(), stored));
        EXPECT_EQ(stored.howtoSeen, 1);
        EXPECT_EQ(record().howtoSeen, 1);
        std::filesystem::remove(savePath());
        EXPECT_EQ(readAndTap(), "tutorial_2.png");
        EXPECT_EQ(pageSounds(), 3 * (seen + 1));
        EXPECT_TRUE(std::filesystem::exists(savePath()));
    }
}

// Leaving before the last page releases the end action without running it.
TEST_F(HowtoTest, AnUnusedEndActionIsReleasedWithTheScene) {
    int ran = 0;
    CallFunc* action = CallFunc::create([&] { ++ran; });
    action->retain();
    Director::getInstance()->runWithScene(HowtoScene::scene(HowtoScene::KindEvent, action));
    EXPECT_EQ(readAndTap(), "tutorial_1.png");
    Director::getInstance()->replaceScene(Scene::create());
    driver->step();
    EXPECT_EQ(action->getReferenceCount(), 1u);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(tutorialSheets().empty());
    action->release();
}

}  // namespace
}  // namespace fronttest
