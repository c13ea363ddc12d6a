// The tap closures of the third lap (the man's face over the dark, the
// drinks and their shakes) and the closure families of the kit as this lap
// uses them: each played on the scene and read back from the node tree, the
// audio log and the sheet log.
#include <cmath>

#include "Animation/AnimationPlayer.h"
#include "Lap2TestSupport.h"

namespace lap2test {
namespace {

// The positions a node passes through, one a frame, while `frames` run.
std::vector<Vec2> track(engine::testing::TestDriver& driver, Node* node, int frames) {
    std::vector<Vec2> out;
    for (int i = 0; i < frames; ++i) {
        driver.step();
        out.push_back(node->getPosition());
    }
    return out;
}

// The last frame (1-based) at which the position still changed.
int lastMove(const std::vector<Vec2>& path, const Vec2& start) {
    int last = 0;
    Vec2 prev = start;
    for (size_t i = 0; i < path.size(); ++i) {
        if (!(path[i] == prev)) last = static_cast<int>(i) + 1;
        prev = path[i];
    }
    return last;
}

// The player taps at a drinking step: the drink sounds 0.2 s later and the
// picture trembles (273, 275) or jolts three times (277, 305, 365) around
// where it stands when the closure runs, only sideways, and ends exactly
// there, when the shake's time is up.
TEST_F(Lap2Test, DrinkClosuresShakeThePictureAroundWhereItIsWhenTheyRun) {
    struct Case {
        int step;
        const char* sound;
        float reach;     // the farthest sideways move
        float ends;      // seconds from the closure to the last move's end
    };
    const Case cases[] = {
        {273, "Sound/effect/drink1.mp3", 2.0f, 1.15f}, {275, "Sound/effect/drink2.mp3", 2.0f, 1.85f},
        {277, "Sound/effect/drink3.mp3", 8.0f, 1.45f}, {305, "Sound/effect/drink3.mp3", 8.0f, 1.45f},
        {365, "Sound/effect/drink3.mp3", 8.0f, 1.45f},
    };
    EventScene3* s = startTapsOnly();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        s->stopAllActions();
        Sprite* pic = kit::addPicture(s, "man_b_2.png", Vec2(160, 280), 1.8f, 17);
        markShownAt(s, c.step);
        testsupport::AudioWindow audio(*driver);
        tap(Vec2(160, 300));
        EXPECT_TRUE(driver->audio().loadedEffects.count(c.sound));
        driver->step(3);
        pic->setPosition(150, 270);  // moved before the closure runs
        const std::vector<Vec2> path = track(*driver, pic, 240);
        // The sound at 0.2 s after the tap.
        int played = 0;
        for (const AudioCall& call : audio.calls())
            if (call.name() == "effect play" && call.file == c.sound) ++played;
        EXPECT_EQ(played, 1);
        float reach = 0;
        for (const Vec2& p : path) {
            EXPECT_EQ(p.y, 270.0f);
            reach = std::max(reach, std::fabs(p.x - 150.0f));
        }
        EXPECT_FLOAT_EQ(reach, c.reach);
        EXPECT_EQ(path.back(), Vec2(150, 270));
        // 0.2 s from the tap (4 frames already stepped) plus the shake.
        const int expected = static_cast<int>(std::lround((0.2f + c.ends) * 60.0f)) - 4;
        EXPECT_NEAR(lastMove(path, Vec2(150, 270)), expected, 1);
    }
}

// The tap at 185: 0.4 s later, while the scene still waits for 188, the
// music halts, a notice sounds and the man's face comes in grey over a
// screen that turns black.
TEST_F(Lap2Test, TheFaceOverTheDarkComesFourTenthsAfterTheTap) {
    EventScene3* s = start(2);
    driver->step(3);
    kit::playSound("Sound/effect/car.mp3", kit::Sound::MusicLoop);
    markShownAt(s, 185);
    testsupport::AudioWindow audio(*driver);
    tap(Vec2(160, 300));
    driver->step(22);
    EXPECT_EQ(s->getChildByTag(17), nullptr);
    driver->step(2);
    Sprite* face = dynamic_cast<Sprite*>(s->getChildByTag(17));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(s->sceneStep, EventScene3::kStepAutoWait);
    EXPECT_EQ(driver->snapshot(face).spriteFrameName, "man_b_20.png");
    EXPECT_FLOAT_EQ(face->getScale(), 1.8f);
    EXPECT_EQ(face->getLocalZOrder(), 17);
    EXPECT_EQ(driver->audio().music, MusicState::Stopped);
    EXPECT_EQ(audio.count("effect play", "Sound/effect/notice2.mp3"), 1);
    driver->stepSeconds(0.55f);
    EXPECT_EQ(face->getOpacity(), 255);
    EXPECT_EQ(face->getColor(), Color3B(150, 150, 150));
    Node* cover = s->getChildByTag(10);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getOpacity(), 255);
    EXPECT_EQ(cover->getLocalZOrder(), 10);
    // Step 188 runs in the frame it is set and waits at 189.
    EXPECT_GE(driver->stepUntil([&] { return s->sceneStep == 188 || s->sceneStep == 189; }, 60), 0);
}

// ---- The families --------------------------------------------------------------

// A screen shake reads the scene's position when it runs, alternates
// (+8, +10) and (-6, -8) every 0.05 s and ends exactly there after its
// last move; the tails' 116-move shake takes 5.85 s.
TEST_F(Lap2Test, AScreenShakeEndsExactlyAtTheCentreItReadWhenItRan) {
    EventScene3* s = start(9);
    driver->step(3);
    for (int moves : {15, 115}) {
        SCOPED_TRACE(moves);
        s->setPosition(-4, 6);  // displaced already
        engine::CallFunc* shake = kit::shakeCall(s, kit::screenShake(moves), "shake");
        s->runAction(kit::seq({kit::delay(0.1f), shake}));
        driver->step(3);
        s->setPosition(-5, 7);  // moves on before the shake runs: that is its centre
        const std::vector<Vec2> path = track(*driver, s, 420);
        EXPECT_EQ(path.back(), Vec2(-5, 7));
        Vec2 high(-100, -100), low(100, 100);
        for (const Vec2& p : path) {
            high = Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
            low = Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
        }
        EXPECT_NEAR(high.x, 3.0f, 0.01f);
        EXPECT_NEAR(high.y, 17.0f, 0.01f);
        EXPECT_NEAR(low.x, -11.0f, 0.01f);
        EXPECT_NEAR(low.y, -1.0f, 0.01f);
        EXPECT_FLOAT_EQ(kit::screenShake(moves).duration(), 0.05f * moves + 0.1f);
        EXPECT_NEAR(lastMove(path, Vec2(-5, 7)), std::lround((0.1f + 0.05f * moves + 0.1f) * 60.0f) - 3, 1);
    }
}

// A plain prompt hands the question to the base 1.6 s after it runs and a
// forced one enters the forced sequence, with two answers; the music starts
// at once. The forced prompt fades the picture when there is one and shows
// the question and answers all the same when there is none.
TEST_F(Lap2Test, PromptsHandOverOnceTheSecondAnswerHasGrownIn) {
    struct Case {
        bool forced;
        bool picture;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(::testing::Message() << "forced " << c.forced << " picture " << c.picture);
        EventScene3* s = start(9);
        driver->step(3);
        s->unschedule("update");
        if (c.picture) kit::addPicture(s, "man_b_2.png", Vec2(160, 280), 1.0f, 17);
        kit::Cleanup fade;
        fade.fadePicture = c.forced;
        const kit::ChoiceRow row{100, {"行く", "行かない"}, 13, kit::DarkLayer::New, "Sound/bgm_select_1.mp3",
                                 c.forced, 102, -1, 0, fade};
        s->sceneStep = 99;
        s->selectCount = 0;
        testsupport::AudioWindow audio(*driver);
        s->runAction(kit::choicePrompt(*s, row, EventScene3::kStepSelect, EventScene3::kStepForcedSelect));
        driver->step();
        EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_select_1.mp3");
        EXPECT_TRUE(driver->audio().musicLoop);
        Node* question = s->getChildByTag(32);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->getPosition(), Vec2(160, 350));
        EXPECT_FLOAT_EQ(question->getScale(), 3.0f);
        EXPECT_EQ(answerText(s, 0), "行く");
        EXPECT_EQ(answerText(s, 1), "行かない");
        EXPECT_EQ(s->selectCount, c.forced ? 2 : 0);
        const int frames = driver->stepUntil([&] { return s->sceneStep != 99; }, 200);
        EXPECT_NEAR(frames, 96 - 1, 1);
        EXPECT_EQ(s->sceneStep, c.forced ? EventScene3::kStepForcedSelect : EventScene3::kStepSelect);
        EXPECT_EQ(question->getOpacity(), 255);
        if (c.picture) {
            EXPECT_EQ(s->getChildByTag(17), nullptr);
        }
        leave();
    }
}

// The other families by what they leave: a label starter begins its label,
// a step setter writes only the step, a sound cue plays once at pitch 1,
// pan 0 and gain 1 or starts looping music, a car speed sets the road's
// speed and begins a label, a picture swap by tag changes the face and a
// missing one is skipped, fade-and-remove and the sheet unload.
TEST_F(Lap2Test, FamilyClosuresDoTheirOneThing) {
    EventScene3* s = start(9);
    driver->step(3);
    s->unschedule("update");
    // Label starter: an unbegun label finishes only once begun.
    RPGLabel* label = s->CreateRPGLabel(EventScene3::LabelBoy, 11, "はい", 15);
    label->Ready(0.12f, 0, 0.5f, 0.5f, 0, true);
    driver->stepSeconds(1.0f);
    EXPECT_FALSE(label->IsFinish());
    s->runAction(kit::labelChain(s, 11, "start 11"));
    driver->stepSeconds(1.0f);
    EXPECT_TRUE(label->IsFinish());
    // Step setter.
    s->sceneStep = 5;
    s->resumeStep = 7;
    s->stepTimer = 1.5f;
    s->runAction(kit::stepSetter(s->sceneStep, 560, "set 560"));
    driver->step();
    EXPECT_EQ(s->sceneStep, 560);
    EXPECT_EQ(s->resumeStep, 7);
    EXPECT_EQ(s->stepTimer, 1.5f);
    // Sound player.
    testsupport::AudioWindow audio(*driver);
    s->runAction(kit::seq({kit::soundCue("Sound/effect/hirameki.mp3", kit::Sound::Effect, "fx"),
                           kit::soundCue("Sound/effect/car.mp3", kit::Sound::MusicLoop, "car")}));
    driver->step();
    ASSERT_EQ(audio.count("effect play", "Sound/effect/hirameki.mp3"), 1);
    for (const AudioCall& c : audio.calls()) {
        if (c.name() != "effect play") continue;
        EXPECT_FALSE(c.loop);
        EXPECT_EQ(c.pitch, 1.0f);
        EXPECT_EQ(c.pan, 0.0f);
        EXPECT_EQ(c.gain, 1.0f);
    }
    EXPECT_EQ(audio.lines().back(), "music play Sound/effect/car.mp3");
    EXPECT_TRUE(driver->audio().musicLoop);
    // Car speed, then a label.
    RPGLabel* next = s->CreateRPGLabel(EventScene3::LabelBoy, 12, "うん", 15);
    next->Ready(0.12f, 0, 0.5f, 0.5f, 0, true);
    s->runAction(kit::carSpeed(s, 0.4f, "slow", 12));
    driver->stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(s->getChildByTag<ss::Player>(0)->getStep(), 0.4f);
    EXPECT_TRUE(next->IsFinish());
    // Picture swap by tag; with no picture it is skipped and logged.
    kit::addPicture(s, "man_b_2.png", Vec2(160, 280), 1.0f, 17);
    s->runAction(kit::pictureSwapByTag(s, 17, "man_b_4.png", "swap"));
    driver->step();
    EXPECT_EQ(driver->snapshot(s->getChildByTag(17)).spriteFrameName, "man_b_4.png");
    // Fade-and-remove.
    s->runAction(kit::fadeAndRemoveCall(s, 17, 0.3f, "fade 17"));
    driver->step(10);
    EXPECT_NE(s->getChildByTag(17), nullptr);
    driver->step(10);
    EXPECT_EQ(s->getChildByTag(17), nullptr);
    s->runAction(kit::seq({kit::pictureSwapByTag(s, 17, "man_b_4.png", "swap absent"),
                           kit::fadeAndRemoveCall(s, 17, 0.3f, "fade absent")}));
    driver->step();
    const auto logs = driver->logTexts(LogKind::Engine);
    for (const char* who : {"swap absent: no child with tag 17", "fade absent: no child with tag 17"})
        EXPECT_TRUE(std::find(logs.begin(), logs.end(), who) != logs.end()) << who;
    // Sheet unload: the frames, then the texture.
    kit::loadChapterSheet("game_picture/game_picture14");
    s->runAction(kit::sheetUnload("game_picture/game_picture14", "unload 14"));
    driver->step();
    const auto frames = driver->frameNames();
    EXPECT_TRUE(std::find(frames.begin(), frames.end(), "game_picture_14.png") == frames.end());
    const auto textures = driver->textureKeys();
    for (const std::string& key : textures) EXPECT_EQ(key.find("game_picture14"), std::string::npos) << key;
}

}  // namespace
}  // namespace lap2test
