// Creating the event scenes: the factory's choice of scene and start step
// (saved laps and steps checked), each scene's set-up and first updates,
// the release of every chapter sheet when a scene goes, and the check that
// no other event scene is alive then.
#include <algorithm>
#include <typeinfo>

#include "Animation/AnimationPlayer.h"
#include "EventTestSupport.h"
#include "scene/Event/lap0/EventScene.h"
#include "scene/Event/lap1/EventScene2.h"
#include "scene/Event/lap2/EventScene3.h"
#include "scene/Event/lap3/EventScene4.h"
#include "scene/Event/lap4/EventScene5.h"
#include "scene/Event/EventSceneShared.h"
#include "scene/Event/EventSceneUtil.h"

namespace eventtest {
namespace {

// What a started scene shows of itself, read the same way for every lap.
struct Started {
    std::string type;
    int lap = -1;
    int resumeStep = -1;
    int stepAfterFirstUpdate = -1;
    int endingId = -1;
    std::string menuFrame;  // "" when there is no tag 4
    int menuZ = -1;
    bool backgroundShown = false;
    std::string road;  // the animation the road player (child 0) plays, "" without one
};

template <class X>
Started readScene(engine::testing::TestDriver& driver, X* scene) {
    Started s;
    s.type = typeid(*scene).name();
    s.lap = scene->getLap();
    s.resumeStep = scene->resumeStep;
    driver.step();
    s.stepAfterFirstUpdate = scene->sceneStep;
    s.endingId = scene->endingId;
    if (Node* menu = scene->getChildByTag(4)) {
        s.menuFrame = driver.snapshot(menu).spriteFrameName;
        s.menuZ = menu->getLocalZOrder();
    }
    s.backgroundShown = scene->getChildByTag(2)->isVisible() && scene->getChildByTag(3)->isVisible();
    if (auto* road = scene->template getChildByTag<ss::Player>(0)) {
        s.road = road->getPlayPackName() + "/" + road->getPlayAnimeName();
        EXPECT_TRUE(road->isPlaying());
        EXPECT_EQ(road->getPosition(), Vec2(160, 240));
    }
    return s;
}

class FactoryTest : public EventTest {
protected:
    // Builds the scene for (lap, step) through the factory, runs it for one
    // update and reads it.
    Started start(int lap, int step) {
        Scene* scene = EventSceneUtil::CreateEventScene(lap, step);
        Director::getInstance()->runWithScene(scene);
        driver->step();
        Node* layer = scene->getChildren().empty() ? nullptr : scene->getChildren()[0];
        Started s;
        if (auto* x = dynamic_cast<EventScene*>(layer)) s = readScene(*driver, x);
        if (auto* x = dynamic_cast<EventScene2*>(layer)) s = readScene(*driver, x);
        if (auto* x = dynamic_cast<EventScene3*>(layer)) s = readScene(*driver, x);
        if (auto* x = dynamic_cast<EventScene4*>(layer)) s = readScene(*driver, x);
        if (auto* x = dynamic_cast<EventScene5*>(layer)) s = readScene(*driver, x);
        return s;
    }
    bool sheetLoaded(const std::string& name) const {
        const std::vector<std::string> sheets = driver->loadedSheets();
        return std::any_of(sheets.begin(), sheets.end(), [&](const std::string& s) {
            return s.size() >= name.size() && s.compare(s.size() - name.size(), name.size(), name) == 0;
        });
    }
};

// The title, the gallery and the retry start every lap through the factory:
// each lap gets its own scene, started at an entry step of that lap; a lap
// or a step that a damaged save could hold starts the lap (or the first lap)
// at step 2. The first update runs steps 0 and 1 and lands on resumeStep.
TEST_F(FactoryTest, StartsEachLapAtAnEntryStep) {
    struct Case {
        int lap, step;
        bool replay;
        const std::type_info& type;
        int lapOut, startStep, endingId;
        std::string menuFrame;
        int menuZ;
        bool background;
        std::string road;
        std::vector<std::string> sheets;
    };
    const std::string menu = "btn_game_menu.png", close = "btn_gallery_close.png";
    const std::string r0 = "ss_game_scene/normal", r0start = "ss_game_scene_3/normal";
    const std::string r1 = "ss_game_scen_1_2time/normal", r1start = "ss_game_scene_3_2time/normal";
    const std::string r2 = "ss_game_scen_1_3time/normal", r2start = "ss_game_scene_3_3time/normal";
    const std::vector<Case> cases{
        {0, 0, false, typeid(EventScene), 0, 2, -1, menu, 4, true, r0start, {"game1@2x.plist", "gamecommon@2x.plist"}},
        {0, 78, false, typeid(EventScene), 0, 78, -1, menu, 4, true, r0, {"game1@2x.plist"}},
        {0, 30, false, typeid(EventScene), 0, 2, -1, menu, 4, true, r0start, {}},  // 30: no checkpoint of lap 0
        {1, 234, false, typeid(EventScene2), 1, 234, -1, menu, 4, true, r1start, {"game2@2x.plist", "gamecommon@2x.plist"}},
        {1, 999, false, typeid(EventScene2), 1, 2, -1, menu, 4, true, r1start, {}},
        {1, 44, false, typeid(EventScene2), 1, 44, -1, menu, 4, true, r1, {}},
        {2, 248, false, typeid(EventScene3), 2, 248, -1, menu, 4, true, r2start, {"game2@2x.plist", "game3@2x.plist"}},
        {2, 64, true, typeid(EventScene3), 2, 64, -1, close, 51, true, r2, {}},
        {3, 40, false, typeid(EventScene4), 3, 2, 30, menu, 4, false, "", {"common1@2x.plist"}},
        {4, 2, false, typeid(EventScene5), 4, 2, 31, "", -1, false, "", {"gamecommon@2x.plist"}},
        {4, 2, true, typeid(EventScene5), 4, 2, 31, close, 51, false, "", {}},
        {-1, 2, false, typeid(EventScene), 0, 2, -1, menu, 4, true, r0start, {}},
        {7, 78, false, typeid(EventScene), 0, 2, -1, menu, 4, true, r0start, {}},  // unknown lap: its step is not trusted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lap " << c.lap << " step " << c.step << " replay " << c.replay);
        CommonGlobal::getInstance().galleryReplay = c.replay;
        RPGLabel::setSkipRate(1.0f);  // left on by the scene before
        const Started s = start(c.lap, c.step);
        EXPECT_EQ(s.type, c.type.name());
        EXPECT_EQ(s.lap, c.lapOut);
        EXPECT_EQ(s.resumeStep, c.startStep);
        EXPECT_EQ(s.stepAfterFirstUpdate, c.startStep);
        EXPECT_EQ(s.endingId, c.endingId);
        EXPECT_EQ(s.menuFrame, c.menuFrame);
        EXPECT_EQ(s.menuZ, c.menuZ);
        EXPECT_EQ(s.backgroundShown, c.background);
        EXPECT_EQ(s.road, c.road);
        EXPECT_EQ(RPGLabel::m_skip_rate, -0.1f);
        for (const std::string& sheet : c.sheets) EXPECT_TRUE(sheetLoaded(sheet)) << sheet;
        leave();
    }
    EXPECT_TRUE(driver->logTexts(LogKind::Assert).empty());
}

// A scene's own factory takes any step; the furniture stands where the
// player expects it, the text-end mark waits hidden with its bob held.
TEST_F(FactoryTest, SetsUpTheFurnitureAndTheHiddenTextEndMark) {
    EventScene* scene = run<EventScene>(EventScene::scene(30));
    EXPECT_EQ(scene->resumeStep, 30);
    struct Furniture {
        int tag;
        const char* frame;
        Vec2 at;
        bool visible;
    };
    for (const Furniture& n : {Furniture{2, "bg_game.png", {160, 492}, true}, Furniture{3, "bg_game.png", {160, 63}, true},
                           Furniture{49, "btn_skip_0.png", {20, 409}, false}, Furniture{50, "cp_save.png", {260, 130}, false},
                           Furniture{4, "btn_game_menu.png", {284, 408}, true}, Furniture{48, "btn_next_0.png", {300, 13}, false}}) {
        SCOPED_TRACE(n.tag);
        Node* node = scene->getChildByTag(n.tag);
        ASSERT_NE(node, nullptr);
        const NodeSnapshot s = driver->snapshot(node);
        EXPECT_EQ(s.spriteFrameName, n.frame);
        EXPECT_EQ(s.position, n.at);
        EXPECT_EQ(s.visible, n.visible);
        EXPECT_EQ(s.z, n.tag);
    }
    EXPECT_FLOAT_EQ(scene->getChildByTag(2)->getScale(), 1.25f);
    Node* mark = scene->getChildByTag(48);
    EXPECT_TRUE(mark->isPaused());
    EXPECT_EQ(mark->getNumberOfRunningActions(), 1u);
    driver->step(30);
    EXPECT_EQ(mark->getPosition(), Vec2(300, 13));  // held
    EXPECT_FALSE(scene->IsTextend());
    // The back key shows the exit advert.
    driver->key(6);
    driver->step();
    EXPECT_EQ(exitAds(), 1);
}

// Leaving an event scene unloads the frames, then the textures, of all 54
// chapter sheets in their order, keeps the shared furniture sheet, releases
// the road's animation data and leaves fast-forward off.
TEST_F(FactoryTest, LeavingReleasesEveryChapterSheet) {
    run<EventScene3>(EventSceneUtil::CreateEventScene(2, 2));
    driver->step();
    EXPECT_EQ(ss::ResourceManager::getInstance()->getDataKeys(), std::vector<std::string>{"ss_game_scene"});
    RPGLabel::setSkipRate(1.0f);
    const size_t sheetLogBefore = driver->sheetLog().size(), textureLogBefore = driver->textureLog().size();
    leave();

    const std::vector<std::string>& sheets = eventscene::chapterSheets();
    ASSERT_EQ(sheets.size(), 54u);
    EXPECT_EQ(sheets.front(), "game/game1");
    EXPECT_EQ(sheets.back(), "end3/end3_1");
    std::vector<std::string> framesRemoved, texturesRemoved, expectFrames, expectTextures;
    for (size_t i = sheetLogBefore; i < driver->sheetLog().size(); ++i)
        if (driver->sheetLog()[i].op == "remove") framesRemoved.push_back(driver->sheetLog()[i].name);
    for (size_t i = textureLogBefore; i < driver->textureLog().size(); ++i)
        if (driver->textureLog()[i].op == "remove" && driver->textureLog()[i].name.rfind("Image/", 0) == 0)
            texturesRemoved.push_back(driver->textureLog()[i].name);  // the road's own textures go with its data
    for (const std::string& s : sheets) {
        expectFrames.push_back("Image/" + s + "@2x.plist");
        expectTextures.push_back("Image/" + s + "@2x.png");
    }
    EXPECT_EQ(framesRemoved, expectFrames);
    EXPECT_EQ(texturesRemoved, expectTextures);
    EXPECT_TRUE(sheetLoaded("common1@2x.plist"));
    EXPECT_FALSE(sheetLoaded("game3@2x.plist"));
    EXPECT_FALSE(sheetLoaded("gamecommon@2x.plist"));
    EXPECT_EQ(RPGLabel::m_skip_rate, -0.1f);
    EXPECT_TRUE(ss::ResourceManager::getInstance()->getDataKeys().empty());
    EXPECT_TRUE(driver->logTexts(LogKind::Assert).empty());
}

// Mended: an event scene that goes while another is alive would pull the
// other's sheets from under it; debug builds report it.
TEST_F(FactoryTest, ReportsAnEventSceneDestroyedWhileAnotherLives) {
    Scene* first = EventSceneUtil::CreateEventScene(0, 2);
    first->retain();
    driver->step();  // only ours is left
    Scene* second = EventSceneUtil::CreateEventScene(1, 2);
    second->retain();
    driver->step();
    EXPECT_EQ(eventscene::liveScenes(), 2);
    first->release();
    EXPECT_EQ(eventscene::liveScenes(), 1);
    second->release();
    EXPECT_EQ(eventscene::liveScenes(), 0);
#ifndef NDEBUG
    EXPECT_EQ(driver->logTexts(LogKind::Assert),
              std::vector<std::string>{"an event scene is destroyed while 1 other event scenes are alive"});
#endif
}

}  // namespace
}  // namespace eventtest
