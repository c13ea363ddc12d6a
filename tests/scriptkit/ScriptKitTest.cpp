// The script kit on plain nodes: shakes end where they began and read their
// centre when they are meant to, closures on removed nodes do nothing, a
// program keeps its times, the full-window layer stays on the window, and
// showLabels chains and begins a step's labels.
#include <gtest/gtest.h>

#include <algorithm>

#include "Animation/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/testing/TestDriver.h"
#include "scene/kit/ScriptKit.h"
#include "scene/SceneSupport.h"
#include "support/GameWorld.h"

namespace {

using namespace engine;

class ScriptKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::freshGame();
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        Director::getInstance()->runWithScene(scene);
        driver.step();
    }
    void TearDown() override { testsupport::resetLabelRates(); }

    std::vector<std::string> calls() const { return driver.callNames(); }
    bool called(const std::string& name) const {
        const auto c = calls();
        return std::find(c.begin(), c.end(), name) != c.end();
    }

    engine::testing::TestDriver driver;
    Scene* scene = nullptr;
    Layer* layer = nullptr;
};

// A shake built when it runs moves around the position the layer has then,
// alternating its two offsets, and ends exactly there after 0.05 s a move
// and 0.1 s back.
TEST_F(ScriptKitTest, AShakeReadsItsCentreWhenItRunsAndEndsThere) {
    layer->setPosition(3, -7);
    CallFunc* shake = kit::shakeCall(layer, kit::screenShake(34), "test shake");
    layer->setPosition(10, 20);  // moved after the call was made
    layer->runAction(shake);
    driver.step(4);  // the call runs; its first move takes the next three frames
    EXPECT_EQ(layer->getPosition(), Vec2(18, 30));
    driver.step(3);
    EXPECT_NEAR(layer->getPositionX(), 4, 1e-4);
    EXPECT_NEAR(layer->getPositionY(), 12, 1e-4);
    EXPECT_NEAR(kit::screenShake(34).duration(), 1.8f, 1e-6);
    driver.stepSeconds(1.8);
    EXPECT_EQ(layer->getPosition(), Vec2(10, 20));
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    // A shake built now keeps the centre it was built with.
    layer->runAction(kit::shakeSequence(Vec2(0, 0), kit::jolt()));
    driver.stepSeconds(0.35);
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0));
}

// Closures whose node a faster player removed do nothing: the label chain
// finds no label, the picture swap keeps its sprite alive but leaves it
// alone, the car speed finds no road.
TEST_F(ScriptKitTest, ClosuresOnRemovedNodesDoNothing) {
    scenesupport::loadSheet("Image/common/common1@2x.plist", "Image/common/common1@2x.png");
    Sprite* picture = kit::addPicture(layer, "question.png", Vec2(160, 300), 1.25f, 17);
    CallFunc* swap = kit::pictureSwap(picture, "btn_choice.png", "17 swap", "Sound/effect/break1.mp3");
    CallFunc* chain = kit::labelChain(layer, 5, "5 chain");
    CallFunc* speed = kit::carSpeed(layer, 0.3f, "speed 0.3", 5);
    layer->runAction(kit::seq({kit::delay(0.1f), swap, chain, speed}));
    layer->removeChildByTag(17, true);  // gone before the closures run
    driver.step(10);
    EXPECT_TRUE(called("17 swap"));
    EXPECT_TRUE(called("5 chain"));
    EXPECT_TRUE(called("speed 0.3"));
    EXPECT_EQ(testsupport::effectsPlayed(driver), std::vector<std::string>{"Sound/effect/break1.mp3"});
    // On a sprite in the scene the swap changes only the frame.
    Sprite* shown = kit::addPicture(layer, "question.png", Vec2(160, 300), 1.25f, 18);
    layer->runAction(kit::pictureSwap(shown, "btn_choice.png", "18 swap"));
    driver.step(2);
    EXPECT_EQ(driver.snapshot(shown).spriteFrameName, "btn_choice.png");
    EXPECT_FLOAT_EQ(shown->getScale(), 1.25f);
}

// A program waits each cue's delay before its action.
TEST_F(ScriptKitTest, AProgramKeepsItsTimes) {
    std::vector<long> frames;
    auto mark = [&](const char* name) {
        return kit::call(name, [&] { frames.push_back(Director::getInstance()->getFrameNumber()); });
    };
    const long start = Director::getInstance()->getFrameNumber();
    kit::runProgram(layer, {{0.0f, mark("a")}, {2.0f, mark("b")}, {1.6f, mark("c")}});
    driver.stepSeconds(4.0);
    EXPECT_EQ(frames, (std::vector<long>{start + 1, start + 120, start + 216}));
    EXPECT_EQ(calls(), (std::vector<std::string>{"a", "b", "c"}));
}

// A full-window layer stands at minus the scene's y, covering the window.
TEST_F(ScriptKitTest, AFullWindowLayerStaysOnTheWindow) {
    layer->setPosition(8, 10);
    LayerColor* dark = kit::fullWindowLayer(layer, Color4B(0, 0, 0, 0), 10);
    EXPECT_EQ(dark->getPositionY(), -10.0f);
    EXPECT_EQ(dark->getContentSize(), Director::getInstance()->getWinSize());
    EXPECT_EQ(layer->getChildByTag(10), dark);
    EXPECT_EQ(dark->getLocalZOrder(), 10);
}

// showLabels: the labels of a step in their slots, the first waiting the
// first-text delay (which then becomes 0), chained, the last showing the
// mark; a row without a text is left out.
TEST_F(ScriptKitTest, ShowLabelsPlacesChainsAndBeginsTheStepsLabels) {
    kit::TextTable texts;
    texts.add({{7, 5, "一行目"}, {7, 6, "二行目\n三行目"}});
    const kit::LabelRow rows[] = {
        {7, 5, 4, 0, kit::Reveal{0.12f, 0, 0.5f, 0.5f, 0.3f, true}, kit::Begin::Now, kit::End::Next},
        {7, 6, 4, 1, kit::kCommonReveal, kit::Begin::Closure, kit::End::Mark},
        {7, 7, 4, 3},
    };
    float firstDelay = 0.9f;
    kit::LabelHost host;
    host.create = [&](int, int tag, const std::string& text, float size) {
        RPGLabel* label = RPGLabel::create(text, "Font/ipam.ttf", size, Size::ZERO, TextHAlignment::LEFT,
                                           TextVAlignment::TOP);
        layer->addChild(label, tag, tag);
        return label;
    };
    host.mark = [] { return kit::call("mark", [] {}); };
    host.firstTextDelay = &firstDelay;
    const std::vector<RPGLabel*> made = kit::showLabels(layer, host, {&rows[0], &rows[1], &rows[2]}, texts, true);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(firstDelay, 0.0f);
    EXPECT_EQ(made[0]->getPosition(), Vec2(8, 118));
    EXPECT_EQ(made[1]->getPosition(), Vec2(8, 95.5f));
    driver.stepSeconds(0.8);
    EXPECT_EQ(driver.snapshot(made[0]).letters.at(0).opacity, 0) << "the first label waits 0.9 s";
    driver.stepSeconds(0.3);
    EXPECT_EQ(driver.snapshot(made[0]).letters.at(0).opacity, 255);
    ASSERT_GE(driver.stepUntil([&] { return made[1]->IsFinish(); }, 600), 0);
    driver.step();
    EXPECT_EQ(calls(), (std::vector<std::string>{"7 chain 6", "mark"}));
    EXPECT_EQ(kit::lineCount("二行目\n三行目"), 2);
}

}  // namespace
