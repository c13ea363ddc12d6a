#include "OverlayFixture.h"

#include "data/CheckPointData.h"
#include "engine/graphics/Label.h"
#include "engine/platform/AudioEngine.h"
#include "scene/Event/lap2/EventScene3.h"
#include "scene/Event/Layer/CheckPointLayer.h"
#include "scene/front/JointScene.h"

namespace {

const engine::Vec2 kRight(231, 57), kLeft(89, 57), kClose(160, 57);
float rowY(int k) { return static_cast<float>(292 - 44 * k); }

class CheckPointList : public OverlayTest {
protected:
    void reach(std::initializer_list<int> rows) {
        for (int r : rows) progress().checkpointReached[static_cast<size_t>(r)] = 1;
    }
    void reachAll() {
        for (int& flag : progress().checkpointReached) flag = 1;
    }
    // Opens the list as the pause menu does and waits until it takes touches.
    CheckPointLayer* openList(int lapFilter) {
        list = open(CheckPointLayer::create(&lapFilter), false, 27);
        EXPECT_GE(driver.stepUntil([&] { return list->touchEnabled; }, kFrames), 0);
        return list;
    }
    // The titles of the shown rows, top to bottom.
    std::vector<std::string> shownTitles() const {
        std::vector<std::string> out;
        for (int k = 0; k < CheckPointLayer::kRowsPerPage; ++k) {
            engine::Node* button = list->getChildByTag(CheckPointLayer::TagRowButton + k);
            engine::Node* label = list->getChildByTag(CheckPointLayer::TagRowLabel + k);
            EXPECT_EQ(shown(button), shown(label)) << k;
            if (shown(label)) out.push_back(textOf(label));
        }
        return out;
    }
    static std::string title(int row) { return CheckPointData::getInstance().GetInfo(row).title; }
    engine::Color3B rowColor(int k) const { return list->getChildByTag(CheckPointLayer::TagRowLabel + k)->getColor(); }
    bool pagingShown() const {
        return shown(list->getChildByTag(CheckPointLayer::TagPageRight)) && shown(list->getChildByTag(CheckPointLayer::TagPageLeft));
    }

    // The running scene is lap 2's event scene, starting at `step`.
    void expectLapSceneAt(int step) {
        engine::Scene* running = driver.runningScene();
        ASSERT_TRUE(running && !running->getChildren().empty());
        EXPECT_EQ(engine::testing::kindOf(*running->getChildren()[0]), "EventScene3");
        EventScene3* lap = driver.findNode<EventScene3>();
        ASSERT_NE(lap, nullptr);
        EXPECT_EQ(lap->resumeStep, step);
    }

    CheckPointLayer* list = nullptr;
};

// With rows 2 to 12 reached (and the intro, opening and final chapter rows,
// which are never listed) the list has 11 rows on 3 pages and opens on the
// page of the current checkpoint 9, drawn red; paging wraps both ways.
TEST_F(CheckPointList, OpensOnTheCurrentPageAndWraps) {
    reach({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 93});
    progress().currentCheckpoint = 9;
    openList(-1);
    EXPECT_EQ(list->getRows(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(list->getPageCount(), 3);
    EXPECT_EQ(list->getPage(), 1);
    EXPECT_TRUE(pagingShown());
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{title(7), title(8), title(9), title(10), title(11)}));
    EXPECT_EQ(rowColor(2), engine::Color3B(255, 0, 0));
    EXPECT_EQ(rowColor(1), engine::Color3B(255, 255, 255));

    tap(kRight);
    EXPECT_EQ(shownTitles(), std::vector<std::string>{title(12)});
    tap(kRight);
    EXPECT_EQ(list->getPage(), 0);
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{title(2), title(3), title(4), title(5), title(6)}));
    tap(kLeft);
    EXPECT_EQ(list->getPage(), 2);
    // A tap on an empty row's place chooses nothing.
    tap(engine::Vec2(160, rowY(3)));
    EXPECT_TRUE(list->touchEnabled);
}

// Which rows are listed and where the list opens, for several saves.
TEST_F(CheckPointList, ListsReachedEventRowsOfTheFilter) {
    struct Case {
        const char* name;
        std::vector<int> reached;  // empty with all = true: every row
        bool all;
        int filter;
        int current;
        size_t rowCount;
        int firstRow;
        int pageCount;
        int page;
    };
    const Case cases[] = {
        {"lap 1 only", {}, true, 1, 40, 28, 32, 6, 1},
        {"every lap but the final chapter", {}, true, -1, 92, 91, 2, 19, 18},
        {"five rows fit one page", {2, 3, 4, 5, 6}, false, -1, 6, 5, 2, 1, 0},
        {"nothing reached", {}, false, -1, -1, 0, -1, 1, 0},
        {"current checkpoint not listed", {2, 3, 32, 33, 34, 35, 36, 37}, false, 1, 3, 6, 32, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int& flag : progress().checkpointReached) flag = c.all ? 1 : 0;
        for (int r : c.reached) progress().checkpointReached[static_cast<size_t>(r)] = 1;
        progress().currentCheckpoint = c.current;
        openList(c.filter);
        EXPECT_EQ(list->getRows().size(), c.rowCount);
        if (!list->getRows().empty()) {
            EXPECT_EQ(list->getRows().front(), c.firstRow);
        }
        EXPECT_EQ(list->getPageCount(), c.pageCount);
        EXPECT_EQ(list->getPage(), c.page);
        EXPECT_EQ(pagingShown(), c.rowCount > 5);
        EXPECT_EQ(shownTitles().size(), std::min<size_t>(5, c.rowCount - std::min(c.rowCount, size_t(c.page) * 5)));
        if (c.rowCount <= 5) {
            // The hidden paging buttons take no touches.
            tap(kRight);
            tap(kLeft);
            EXPECT_EQ(list->getPage(), 0);
        }
        host->removeChildByTag(27);
    }
}

// Rows are coloured by lap, the current one red.
TEST_F(CheckPointList, RowColoursFollowTheLap) {
    reach({2, 32, 60, 92});
    progress().currentCheckpoint = 60;
    openList(-1);
    EXPECT_EQ(rowColor(0), engine::Color3B(255, 255, 255));
    EXPECT_EQ(rowColor(1), engine::Color3B(255, 200, 200));
    EXPECT_EQ(rowColor(2), engine::Color3B(255, 0, 0));
    EXPECT_EQ(rowColor(3), engine::Color3B(255, 204, 255));
}

// The player picks "５の選択" of lap 2 (row 73, step 64) and taps again in
// the 0.8 s before the scene goes: the sound ends, one start sound plays,
// nothing is saved until the black joint scene runs its call, which records
// row 73 and lap 2 and goes on to the event scene.
TEST_F(CheckPointList, ChosenRowRestartsThroughTheJointScene) {
    reach({2, 73});
    engine::AudioEngine::getInstance()->playEffect("Sound/engine.mp3", true);
    openList(-1);
    EXPECT_TRUE(driver.isMusicPlaying());
    EXPECT_EQ(driver.audio().musicFile, "Sound/bgm_story.mp3");
    tap(engine::Vec2(160, rowY(1)));
    tap(engine::Vec2(160, rowY(0)));
    EXPECT_FALSE(driver.isMusicPlaying());
    EXPECT_TRUE(driver.audio().effects.size() == 1 && driver.audio().effects[0].file == "Sound/decide3.mp3");
    driver.stepSeconds(0.7);
    DataPlayer saved;
    EXPECT_FALSE(savedProgress(saved));
    EXPECT_FALSE(driver.isTransition());

    ASSERT_GE(driver.stepUntil([&] { return driver.findNode<JointScene>() != nullptr; }, kFrames), 0);
    EXPECT_FALSE(savedProgress(saved));
    ASSERT_GE(driver.stepUntil([&] { return savedProgress(saved); }, kFrames), 0);
    EXPECT_EQ(saved.currentCheckpoint, 73);
    EXPECT_EQ(saved.currentLap, 2);
    ASSERT_GE(driver.stepUntil([&] { return !driver.isTransition() && !driver.findNode<JointScene>(); }, kFrames), 0);
    expectLapSceneAt(64);
    EXPECT_EQ(endRuns, 0);
}

// The close button is shown and hands back once; the list saves nothing.
TEST_F(CheckPointList, CloseButtonHandsBackOnce) {
    reach({2});
    openList(-1);
    EXPECT_TRUE(shown(list->getChildByTag(CheckPointLayer::TagClose)));
    tap(kClose);
    tap(kClose);
    EXPECT_EQ(endRuns, 1);
    ASSERT_GE(driver.stepUntil([&] { return !host->getChildByTag(27); }, kFrames), 0);
    DataPlayer saved;
    EXPECT_FALSE(savedProgress(saved));
}

// The list plays its own music over the scene's; closing it gives the scene
// back its music as it was (paused under the pause menu, or none at all).
TEST_F(CheckPointList, ClosingRestoresTheScenesMusic) {
    reach({2});
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->playBackgroundMusic("Sound/effect/car.mp3", true);
    audio->pauseBackgroundMusic();
    openList(-1);
    EXPECT_EQ(driver.audio().musicFile, "Sound/bgm_story.mp3");
    EXPECT_TRUE(driver.isMusicPlaying());
    tap(kClose);
    EXPECT_EQ(driver.audio().musicFile, "Sound/effect/car.mp3");
    EXPECT_TRUE(driver.audio().musicLoop);
    EXPECT_EQ(driver.audio().music, engine::MusicState::Paused);
    ASSERT_GE(driver.stepUntil([&] { return !host->getChildByTag(27); }, kFrames), 0);

    audio->stopBackgroundMusic();
    openList(-1);
    EXPECT_TRUE(driver.isMusicPlaying());
    tap(kClose);
    EXPECT_EQ(driver.audio().music, engine::MusicState::Stopped);

    // A scene whose music was playing gets it back playing.
    ASSERT_GE(driver.stepUntil([&] { return !host->getChildByTag(27); }, kFrames), 0);
    audio->playBackgroundMusic("Sound/bgm_title.mp3", false);
    openList(-1);
    tap(kClose);
    EXPECT_EQ(driver.audio().musicFile, "Sound/bgm_title.mp3");
    EXPECT_FALSE(driver.audio().musicLoop);
    EXPECT_TRUE(driver.isMusicPlaying());
}

// Row buttons and labels that have gone missing are skipped while paging.
TEST_F(CheckPointList, MissingRowsAreSkipped) {
    reachAll();
    openList(0);
    list->removeChildByTag(CheckPointLayer::TagRowButton);
    list->removeChildByTag(CheckPointLayer::TagRowLabel + 1);
    tap(kRight);
    EXPECT_EQ(list->getPage(), 1);
    EXPECT_EQ(textOf(list->getChildByTag(CheckPointLayer::TagRowLabel)), list->getRows().size() > 5 ? title(list->getRows()[5]) : "");
    tap(engine::Vec2(160, rowY(0)));
    EXPECT_TRUE(list->touchEnabled);
}

}  // namespace
