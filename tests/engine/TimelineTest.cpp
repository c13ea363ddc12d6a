// The timeline (engine/core/Timeline.h): what it writes of a scene's nodes,
// their changes and actions, the scene changes and the sounds, what it
// leaves out, and the lines the game adds.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Timeline.h"
#include "engine/testing/TestDriver.h"

namespace enginetest {
namespace {

using namespace engine;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/common/common1@2x.plist");
        Director::getInstance()->runWithScene(Scene::create());
        driver.step();
        layer = Layer::create();
        driver.runningScene()->addChild(layer);
        timeline::start();
    }
    void TearDown() override { timeline::take(); }
    std::vector<std::string> taken() { return lines(timeline::take()); }

    engine::testing::TestDriver driver;
    Layer* layer = nullptr;
};

// A sprite added and then placed in one frame is written as it is drawn at
// the frame's end; a subtree added at once lists each node, parents first,
// the ones below another node with their parent; a removal names the node.
TEST_F(TimelineTest, NodesAreWrittenAsTheFrameEndsThemAndTheirRemovalByName) {
    Sprite* picture = Sprite::createWithSpriteFrameName("bg_menu.png");
    picture->setTag(17);
    layer->addChild(picture, 3);
    picture->setPosition(Vec2(160, 240));
    picture->setScale(1.5f);
    picture->setOpacity(0);
    Node* group = Node::create();
    group->addChild(Sprite::createWithSpriteFrameName("btn_right.png"));
    group->setVisible(false);
    layer->addChild(group);
    driver.step();
    picture->removeFromParent();
    driver.step();
    EXPECT_EQ(taken(), (std::vector<std::string>{
                           "1 + Sprite#17:bg_menu.png @160,240 sc1.5 o0 z3",
                           "1 + Node @0,0 hid",
                           "1 + Sprite:btn_right.png @0,0 in Node",
                           "2 - Sprite#17:bg_menu.png",
                       }));
}

// Only the end of a frame counts for a shown node's visibility, picture
// and text: a node hidden and shown again in one frame has no line.
TEST_F(TimelineTest, AShownNodesChangesAreItsStateAtTheFramesEnd) {
    Sprite* picture = Sprite::createWithSpriteFrameName("bg_menu.png");
    Label* caption = Label::create("one", "Font/ipam.ttf", 12);
    layer->addChild(picture);
    layer->addChild(caption);
    driver.step();
    timeline::take();
    timeline::start();
    picture->setVisible(false);
    picture->setVisible(true);
    driver.step();
    picture->setVisible(false);
    picture->setSpriteFrame("btn_left.png");
    caption->setString("two");
    driver.step();
    EXPECT_EQ(taken(), (std::vector<std::string>{
                           "3 ~ Sprite:bg_menu.png vis0 f=btn_left.png",
                           "3 ~ Label t=\"two\"",
                       }));
}

// A frame animation is written once, with its frames; the frames it then
// shows are not written again.
TEST_F(TimelineTest, AFrameAnimationIsItsActionLineAlone) {
    Sprite* flier = Sprite::createWithSpriteFrameName("btn_left.png");
    layer->addChild(flier);
    driver.step();
    timeline::take();
    timeline::start();
    auto* cache = SpriteFrameCache::getInstance();
    flier->runAction(Animate::create(Animation::createWithSpriteFrames(
        {cache->getSpriteFrameByName("btn_right.png"), cache->getSpriteFrameByName("bg_menu.png")}, 0.1f)));
    driver.step(20);
    EXPECT_EQ(taken(), std::vector<std::string>{"2 a Sprite:btn_left.png fr0.2>btn_right.png,bg_menu.png"});
    EXPECT_EQ(flier->getSpriteFrameName(), "bg_menu.png");
}

// A label's letters, a node's parts it keeps out, and a scene no one runs
// or builds stay off the timeline; the label itself with its text is on it.
TEST_F(TimelineTest, LettersPartsAndNodesOutsideAnySceneAreLeftOut) {
    Label* text = Label::create("ab\ncd", "Font/ipam.ttf", 12);
    layer->addChild(text);
    text->getLetter(0)->runAction(FadeIn::create(0.2f));
    Node* carrier = Node::create();  // what a label may keep below its letters
    text->addChild(carrier);
    carrier->runAction(FadeIn::create(0.2f));
    Sprite* road = Sprite::create();
    road->setTimelineParts(false);
    road->addChild(Sprite::create());
    layer->addChild(road);
    road->addChild(Sprite::create());
    Node* loose = Node::create();
    loose->addChild(Node::create());
    driver.step();
    EXPECT_EQ(taken(), (std::vector<std::string>{"1 + Label @0,0 \"ab\\ncd\"", "1 + Sprite @0,0"}));
}

// What an action shows, in its short form; a delay or a call alone, or a
// group of them, shows nothing.
TEST_F(TimelineTest, ActionsAreWrittenByWhatTheyShow) {
    Node* node = Node::create();
    node->setTag(7);
    layer->addChild(node);
    driver.step();
    // Made after the step: the frame's end frees what no one holds.
    struct Case {
        Action* action;
        const char* line;
    };
    const Case cases[] = {
        {FadeTo::create(0.5f, 128), "fd0.5>128"},
        {MoveTo::create(0.25f, Vec2(10, -2.5f)), "mv0.25>10,-2.5"},
        {ScaleTo::create(1.0f, 2.0f, 0.5f), "sc1>2,0.5"},
        {TintTo::create(0.3f, 255, 0, 0), "tn0.3>255,0,0"},
        {EaseOut::create(MoveTo::create(1.0f, Vec2(1, 2)), 2.0f), "eo2(mv1>1,2)"},
        {Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.2f), CallFunc::create([] {})), "0.5:fd0.2>255"},
        {Sequence::create(FadeOut::create(0.2f), Sequence::create(DelayTime::create(1.0f), Show::create()),
                          MoveTo::create(0.1f, Vec2(0, 0)), RemoveSelf::create()),
         "seq(fd0.2>0;1.2:show;mv0.1>0,0;rm)"},
        {Spawn::create(FadeIn::create(1.0f), DelayTime::create(3.0f), ScaleTo::create(1.0f, 3.0f)), "sp(fd1>255;sc1>3)"},
        {Repeat::create(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create()), 3),
         "rep3/0.1(seq(hide;0.1:show))"},
        {RepeatForever::create(Sequence::create(MoveTo::create(0.5f, Vec2(1, 1)), MoveTo::create(0.5f, Vec2(0, 0)))),
         "ever/1(seq(mv0.5>1,1;mv0.5>0,0))"},
        {Sequence::create(DelayTime::create(2.0f), CallFunc::create([] {})), nullptr},
        {RepeatForever::create(DelayTime::create(1.0f)), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "nothing");
        timeline::take();
        timeline::start();
        node->runAction(c.action);
        node->stopAllActions();
        const std::vector<std::string> got = taken();
        if (c.line) {
            EXPECT_EQ(got, std::vector<std::string>{"2 a Node#7 " + std::string(c.line)});
        } else {
            EXPECT_EQ(got, std::vector<std::string>{});
        }
    }
}

// Scene changes, the asked one with its fade, and the sounds a player hears.
TEST_F(TimelineTest, SceneChangesAndSoundsAreWrittenInTheirOrder) {
    Scene* next = Scene::create();
    next->addChild(Layer::create());
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, next));
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic("Sound/bgm.mp3", true);
    audio->playEffect("Sound/hit.mp3", false, 1.0f, 0.0f, 0.5f);
    audio->preloadEffect("Sound/other.mp3");
    driver.stepUntil([&] { return !driver.isTransition() && driver.runningScene() == next; }, 60);
    audio->stopBackgroundMusic();
    const std::vector<std::string> got = taken();
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0], "1 + Layer @0,0");
    EXPECT_EQ(got[1], "1 go Layer fade 0.5");
    EXPECT_EQ(got[2], "1 bgm Sound/bgm.mp3 loop");
    EXPECT_EQ(got[3], "1 se Sound/hit.mp3 gain0.5");
    EXPECT_EQ(got[4].substr(got[4].find(' ')), " scene Layer");
    EXPECT_EQ(got[5].substr(got[5].find(' ')), " bgm stop");
}

// The game's lines: letters of one label in one frame on one line, each
// after the plain sound played just before it marked with its file when it
// is new; a record written as what changed since its last write.
TEST_F(TimelineTest, LettersAndSavesAsTheGameWritesThem) {
    Label* label = Label::create("abc", "Font/ipam.ttf", 12);
    label->setTag(5);
    layer->addChild(label);
    timeline::note("se Sound/text.wav");
    timeline::letter(label, "a");
    timeline::letter(label, "b");
    timeline::note("se Sound/text.wav");
    timeline::letter(label, "c");
    driver.step();
    timeline::note("se Sound/text.wav");
    timeline::letter(label, "d");
    timeline::letter(label, "e", 0.5);
    timeline::saved("PlayLayer_0", {{"lap", {"0"}}, {"reached", {"0", "1", "1", "0", "1"}}});
    timeline::saved("PlayLayer_0", {{"lap", {"1"}}, {"reached", {"1", "1", "1", "0", "1"}}});
    timeline::saved("PlayLayer_0", {{"lap", {"1"}}, {"reached", {"1", "1", "1", "0", "1"}}});
    EXPECT_EQ(taken(), (std::vector<std::string>{
                           "1 + Label#5 @0,0 \"abc\"",
                           "1 lt 5 \xe2\x99\xaa[Sound/text.wav]ab\xe2\x99\xaa" "c",
                           "2 lt 5 \xe2\x99\xaa" "d",
                           "2 lt 5/0.5 e",
                           "2 save PlayLayer_0 lap=0 reached[1-2,4]=1",
                           "2 save PlayLayer_0 lap=1 reached[0]=1",
                           "2 save PlayLayer_0",
                       }));
}

// Without a recording the hooks write nothing anywhere.
TEST_F(TimelineTest, NothingIsRecordedWhenNoRecordingRuns) {
    timeline::take();
    EXPECT_FALSE(timeline::recording());
    layer->addChild(Sprite::create());
    timeline::note("se Sound/a.mp3");
    driver.step();
    timeline::start();
    EXPECT_EQ(taken(), std::vector<std::string>{});
}

}  // namespace
}  // namespace enginetest
