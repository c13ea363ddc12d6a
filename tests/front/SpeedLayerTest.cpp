#include <string>
#include <vector>

#include "support/FrontTestSupport.h"
#include "data/ConfigData.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "scene/Title/SpeedLayer.h"
#include "scene/Title/TitleScene.h"
#include "scene/front/ConfigScene.h"
#include "scene/story/IntroScene.h"
#include "ui/RPGLabel.h"

namespace {

const engine::Vec2 kFaster(246, 293);
const engine::Vec2 kSlower(74, 293);
const engine::Vec2 kOk(160, 170);

class SpeedLayerTest : public fronttest::FrontSceneTest {
protected:
    // The first-run scene, entered through a fade; its panel.
    SpeedLayer* openConfig() {
        enter(ConfigScene::scene());
        driver->step();
        return driver->findNode<SpeedLayer>();
    }
    static std::string text(SpeedLayer* panel, int tag) { return panel->getChildByTag<engine::Label>(tag)->getString(); }
    static RPGLabel* line(SpeedLayer* panel, int n) { return panel->getChildByTag<RPGLabel>(SpeedLayer::TagLine1 + n); }
    static bool firstLetterShown(RPGLabel* label) { return label && label->getLetter(0)->getOpacity() == 255; }
};

// The caption and the row shown follow the stored index; -1 reads as row 0.
TEST_F(SpeedLayerTest, StoredIndexChoosesRowAndCaption) {
    struct Case {
        int stored;
        int row;
        const char* caption;
    };
    for (const Case& c : std::vector<Case>{{-1, 0, "speed_title_1.png"}, {0, 0, "speed_title_1.png"},
                                           {3, 3, "speed_title_0.png"}}) {
        SCOPED_TRACE(c.stored);
        restart();
        player().textSpeedIndex = c.stored;
        SpeedLayer* panel = openConfig();
        EXPECT_EQ(panel->getSpeedIndex(), c.row);
        EXPECT_EQ(panel->getChildByTag<engine::Sprite>(SpeedLayer::TagTitle)->getSpriteFrameName(), c.caption);
        const ConfigData::_speedInfo row = ConfigData::getInstance().GetSpeedInfo(c.row);
        EXPECT_EQ(text(panel, SpeedLayer::TagName), row.name);
        EXPECT_EQ(text(panel, SpeedLayer::TagDescription), row.description);
    }
}

// On the first run the player tries the speeds with the arrows: each change
// applies its rate at once, the ends refuse with the refusal sound and do
// not wrap; OK stores the index shown (only then) and leaves for the intro.
TEST_F(SpeedLayerTest, ArrowsTryTheSpeedsAndOkStoresTheChoice) {
    SpeedLayer* panel = openConfig();
    EXPECT_EQ(RPGLabel::m_play_rate, ConfigData::getInstance().GetSpeedInfo(0).rate);

    struct Press {
        engine::Vec2 where;
        int index;
        const char* sound;
    };
    const std::vector<Press> presses = {
        {kSlower, 0, "Sound/decide_no.mp3"}, {kFaster, 1, "Sound/decide.mp3"}, {kFaster, 2, "Sound/decide.mp3"},
        {kFaster, 3, "Sound/decide.mp3"},   {kFaster, 4, "Sound/decide.mp3"}, {kFaster, 4, "Sound/decide_no.mp3"},
        {kSlower, 3, "Sound/decide.mp3"},
    };
    for (const Press& p : presses) {
        tap(p.where);
        EXPECT_EQ(panel->getSpeedIndex(), p.index);
        EXPECT_EQ(effectsPlayed().back(), p.sound);
        EXPECT_EQ(RPGLabel::m_play_rate, ConfigData::getInstance().GetSpeedInfo(p.index).rate);
        EXPECT_EQ(text(panel, SpeedLayer::TagName), ConfigData::getInstance().GetSpeedInfo(p.index).name);
    }
    EXPECT_EQ(player().textSpeedIndex, -1);

    tap(kOk);
    tap(kSlower);  // after OK: ignored
    EXPECT_EQ(panel->getSpeedIndex(), 3);
    EXPECT_FALSE(panel->isSpeedTouchEnabled());
    EXPECT_EQ(effectsPlayed().back(), "Sound/decide.mp3");
    EXPECT_EQ(savedPlayer().textSpeedIndex, 3);
    EXPECT_NE(settledOn<IntroScene>(), nullptr);
}

// After OK the first-run scene goes to the intro until the intro has been
// seen to its end on a launch that is not the first, then to the title.
TEST_F(SpeedLayerTest, FirstRunOkRoutesToIntroOrTitle) {
    struct Case {
        int firstLaunch;
        int introReached;
        bool title;
    };
    for (const Case& c : std::vector<Case>{{1, 0, false}, {0, 0, false}, {1, 1, false}, {0, 1, true}}) {
        SCOPED_TRACE(c.firstLaunch * 10 + c.introReached);
        restart();
        settings().firstLaunch = c.firstLaunch;
        player().checkpointReached[0] = c.introReached;
        openConfig();
        tap(kOk);
        tap(kOk);  // one-shot
        ASSERT_GE(driver->stepUntil([&] { return settled(); }, 120), 0);
        EXPECT_EQ(driver->findNode<TitleScene>() != nullptr, c.title);
        EXPECT_EQ(driver->findNode<IntroScene>() != nullptr, !c.title);
    }
}

// The three sample lines run one after the other at the speed being tried:
// line 1 (13 letters and an ideographic space) hands over to line 2 (8
// letters), which hands over to line 3. An arrow press meanwhile starts
// line 1 again from its first letter at the new rate.
TEST_F(SpeedLayerTest, SampleLinesChainAtTheChosenRate) {
    SpeedLayer* panel = nullptr;
    for (int index : {0, 2, 4}) {
        SCOPED_TRACE(index);
        restart();
        player().textSpeedIndex = index;
        panel = openConfig();
        const double r = ConfigData::getInstance().GetSpeedInfo(index).rate;

        double shown[3] = {};
        for (int n = 0; n < 3; ++n) {
            ASSERT_GE(driver->stepUntil([&] { return firstLetterShown(line(panel, n)); }, 600), 0);
            shown[n] = driver->time();
            if (n < 2) {
                EXPECT_FALSE(firstLetterShown(line(panel, n + 1)));
            }
        }
        // Each hand-over adds up to two frames: the end call runs in the frame
        // after the last letter, and the next line's letters run from the one after.
        const double frame = 1.0 / 60.0 + 1e-4;
        EXPECT_GE(shown[1] - shown[0], 2.06 * r - frame);
        EXPECT_LE(shown[1] - shown[0], 2.06 * r + 3 * frame);
        EXPECT_GE(shown[2] - shown[1], 0.96 * r - frame);
        EXPECT_LE(shown[2] - shown[1], 0.96 * r + 3 * frame);
        for (const std::string& s : effectsPlayed()) EXPECT_EQ(s, "Sound/text_boy.wav");
        EXPECT_FALSE(effectsPlayed().empty());
    }

    RPGLabel* old = line(panel, 0);
    tap(kSlower);
    RPGLabel* fresh = line(panel, 0);
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(firstLetterShown(fresh));
    EXPECT_FALSE(firstLetterShown(line(panel, 2)));
    EXPECT_EQ(RPGLabel::m_play_rate, ConfigData::getInstance().GetSpeedInfo(3).rate);
}

// On the title the player opens the speed panel: it slides down, taking no
// taps until it is in place, with the title's music paused; OK stores the
// speed, slides the panel back up and gives the title its taps and music back.
TEST_F(SpeedLayerTest, TitleHostsThePanelBetweenItsSlides) {
    player().textSpeedIndex = 1;
    engine::Director::getInstance()->runWithScene(TitleScene::scene());
    driver->step();
    auto* title = dynamic_cast<TitleScene*>(driver->nodeByTags({TitleScene::kLayerTag}));
    ASSERT_TRUE(driver->isMusicPlaying());

    title->startSpeed();
    auto* panel = title->getChildByTag<SpeedLayer>(TitleScene::TagSpeedLayer);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPositionY(), 480.0f);
    EXPECT_FALSE(title->isTitleTouchEnabled());
    EXPECT_EQ(driver->audio().music, engine::MusicState::Paused);
    driver->step(3);
    tap(kOk);  // still sliding: ignored
    EXPECT_EQ(savedPlayer().textSpeedIndex, -1);

    ASSERT_GE(driver->stepUntil([&] { return panel->isSpeedTouchEnabled(); }, 20), 0);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 0));
    ASSERT_NE(line(panel, 0), nullptr);
    EXPECT_EQ(RPGLabel::m_play_rate, ConfigData::getInstance().GetSpeedInfo(1).rate);

    tap(kFaster);
    tap(kOk);
    EXPECT_EQ(savedPlayer().textSpeedIndex, 2);
    EXPECT_FALSE(title->isTitleTouchEnabled());
    ASSERT_GE(driver->stepUntil([&] { return title->getChildByTag(TitleScene::TagSpeedLayer) == nullptr; }, 30), 0);
    EXPECT_TRUE(title->isTitleTouchEnabled());
    EXPECT_TRUE(driver->isMusicPlaying());
    EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_title.mp3");
}

}  // namespace
