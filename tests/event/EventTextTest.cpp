// Story text in an event scene: the speakers' voices, replacing a label,
// the chain of labels that ends in the text-end mark, and the tap that
// advances the story after the auto-wait.
#include "EventTestSupport.h"

namespace eventtest {
namespace {

using TextTest = EventTest;

// The player reads two chained lines: the mark shows only when the second
// has ended, a tap before that does nothing; a tap on the finished text
// hides the mark, takes both lines away, sounds the advance and asks for the
// adverts, and the story goes on 0.4 s later, or later by exactly the time
// the scene was paused meanwhile.
TEST_F(TextTest, AChainEndsInTheMarkAndATapAdvancesAfterTheAutoWait) {
    for (int pausedFrames : {0, 90}) {
        SCOPED_TRACE(pausedFrames);
        services->interstitial->calls.clear();
        services->reward->calls.clear();
        const long advanceSounds = effectsPlayed("Sound/text_send.mp3");
        FixtureScene* scene = fixture();
        driver->step(2);  // steps 0 and 1, then 2
        ASSERT_EQ(scene->sceneStep, 3);
        auto* second = scene->getChildByTag<RPGLabel>(6);
        ASSERT_NE(second, nullptr);
        ASSERT_NE(scene->getChildByTag(5), nullptr);

        driver->step(5);
        driver->tap(160, 240);
        driver->step();
        EXPECT_EQ(scene->sceneStep, 3);
        EXPECT_NE(scene->getChildByTag(5), nullptr);

        ASSERT_GT(driver->stepUntil([&] { return scene->IsTextend(); }, 600), 0);
        EXPECT_TRUE(second->IsFinish());
        EXPECT_FALSE(scene->getChildByTag(48)->isPaused());  // bobbing

        driver->tap(160, 240);
        driver->step();
        const long tapFrame = driver->frame();
        EXPECT_EQ(scene->sceneStep, 8);  // StepAutoWait
        EXPECT_FALSE(scene->IsTextend());
        EXPECT_TRUE(scene->getChildByTag(48)->isPaused());
        EXPECT_EQ(scene->getChildByTag(5), nullptr);
        EXPECT_EQ(scene->getChildByTag(6), nullptr);
        EXPECT_EQ(effectsPlayed("Sound/text_send.mp3"), advanceSounds + 1);
        EXPECT_EQ(services->interstitial->count("Load"), 1);
        EXPECT_EQ(services->reward->count("Load"), 1);

        if (pausedFrames > 0) {
            scene->pauseScene();
            driver->step(pausedFrames);
            scene->resumeScene();
        }
        ASSERT_GT(driver->stepUntil([&] { return scene->reachedAt >= 0; }, 300), 0);
        EXPECT_EQ(scene->reachedAt, tapFrame + 24 + pausedFrames);
        leave();
    }
}

// Each speaker kind has its voice; the kinds with the say flag sound only
// inside 「」, the others on every letter (the label keeps the very first
// letter silent); a kind outside the table keeps the label silent.
TEST_F(TextTest, EachSpeakerKindHasItsVoice) {
    struct Case {
        int kind;
        std::string sound;
        long letterSounds;
    };
    const std::vector<Case> cases{
        {0, "Sound/text_girl.wav", 1}, {1, "Sound/text_boy.wav", 1},   {2, "Sound/text_think.wav", 1},
        {3, "Sound/text_boy.wav", 2},  {4, "Sound/text_girl2.wav", 2}, {5, "Sound/text_think.wav", 2},
        {6, "", 0},
    };
    FixtureScene* scene = fixture(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const size_t callsBefore = driver->audioCalls().size();
        RPGLabel* label = scene->CreateRPGLabel(static_cast<FixtureScene::LabelKind>(c.kind), 7, "あ「い」う", 15);
        EXPECT_EQ(label->getColor(), Color3B(255, 255, 255));
        EXPECT_EQ(label->getLocalZOrder(), 7);
        label->Ready(0.1f, 0, 0, 0, 0, false);
        label->Begin();
        ASSERT_GT(driver->stepUntil([&] { return label->IsFinish(); }, 120), 0);
        long sounds = 0;
        for (size_t i = callsBefore; i < driver->audioCalls().size(); ++i) {
            const AudioCall& call = driver->audioCalls()[i];
            if (call.name() == "effect play") {
                ++sounds;
                EXPECT_EQ(call.file, c.sound);
            }
        }
        EXPECT_EQ(sounds, c.letterSounds);
    }
}

// A label made under a tag in use replaces the old one, whose end call then
// never runs.
TEST_F(TextTest, ANewLabelReplacesTheOneUnderItsTag) {
    FixtureScene* scene = fixture(5);
    int oldEnds = 0, newEnds = 0;
    RPGLabel* old = scene->CreateRPGLabel(FixtureScene::LabelThink, 20, "ながい夜の道", 15);
    old->Ready(0.1f, 0, 0, 0, 0, false);
    old->SetEndFunc(CallFunc::create([&] { ++oldEnds; }));
    old->Begin();
    driver->step(3);
    RPGLabel* fresh = scene->CreateRPGLabel(FixtureScene::LabelThink, 20, "道", 15);
    fresh->Ready(0.1f, 0, 0, 0, 0, false);
    fresh->SetEndFunc(CallFunc::create([&] { ++newEnds; }));
    fresh->Begin();
    driver->step(120);
    EXPECT_EQ(oldEnds, 0);
    EXPECT_EQ(newEnds, 1);
    EXPECT_EQ(std::count_if(scene->getChildren().begin(), scene->getChildren().end(),
                            [](Node* n) { return n->getTag() == 20; }),
              1);
    EXPECT_FLOAT_EQ(fresh->getLineHeight(), 1.5f * RPGLabel::create("x", "Font/ipam.ttf", 15)->getLineHeight());
}

}  // namespace
}  // namespace eventtest
