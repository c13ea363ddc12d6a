// The closure kinds the second lap's steps hand to labels and sequences,
// one grouped test a kind, on the scene itself with its step machine held:
// what each leaves in the node tree and the audio log, when it runs, and
// that a child missing by then is left alone.
#include "Animation/AnimationPlayer.h"
#include "Lap1TestSupport.h"

namespace lap1test {
namespace {

class Lap1ClosureTest : public Lap1Test {
protected:
    void SetUp() override {
        Lap1Test::SetUp();
        s = start(2);
        driver->step(3);
        s->unschedule("update");  // only the closures act here
        s->stopAllActions();
        for (int tag : {5, 17, 18, 10, 25}) kit::removeChild(s, tag);
    }
    // Runs `action` on the scene and steps `frames` frames.
    void run(Action* action, int frames = 1) {
        s->runAction(action);
        driver->step(frames);
    }
    Sprite* picture(int tag = 17, const char* frame = "man_b_2.png") {
        return kit::addPicture(s, frame, Vec2(160, 280), 1.0f, tag);
    }
    EventScene2* s = nullptr;
};

// Label chain: begins the label with its tag when it runs, and only then;
// without the label it does nothing.
TEST_F(Lap1ClosureTest, ALabelChainBeginsItsLabel) {
    RPGLabel* label = s->CreateRPGLabel(EventScene2::LabelGirl2, 6, "あ", 15);
    label->Ready(0.01f, 0, 0, 0, 0, false);
    driver->step(30);
    EXPECT_FALSE(label->IsFinish());
    run(kit::labelChain(s, 6, "chain 6"), 30);
    EXPECT_TRUE(label->IsFinish());
    kit::removeChild(s, 6);
    run(kit::labelChain(s, 6, "chain 6"));  // nothing to begin, nothing breaks
    EXPECT_EQ(s->getChildByTag(6), nullptr);
}

// Step setter and the timed sequence: the nested closures run after their
// delays, made when the parent runs; the last setter wins.
TEST_F(Lap1ClosureTest, ATimedSequenceRunsItsNestedClosuresAfterTheirDelays) {
    int made = 0;
    auto* parent = kit::timedSequence(s, "timed", [&] {
        ++made;
        return std::vector<kit::Cue>{{0.5f, kit::stepSetter(s->sceneStep, 40, "to 40")},
                                     {0.5f, kit::stepSetter(s->sceneStep, 42, "to 42")}};
    }, [] { kit::playSound("Sound/effect/notice.mp3", kit::Sound::Effect); });
    testsupport::AudioWindow audio(*driver);
    s->sceneStep = 39;
    EXPECT_EQ(made, 0);
    run(parent);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(audio.effects(), std::vector<std::string>{"Sound/effect/notice.mp3"});
    EXPECT_EQ(driver->stepUntil([&] { return s->sceneStep == 40; }, 100), 30);
    EXPECT_EQ(driver->stepUntil([&] { return s->sceneStep == 42; }, 100), 30);
}

// Sound and music cues: an effect once at pitch 1, pan 0, gain 1; a music
// looped or once, preloaded first; ending the music first when asked.
TEST_F(Lap1ClosureTest, SoundAndMusicCuesPlayWhatTheySay) {
    testsupport::AudioWindow audio(*driver);
    run(kit::soundCue("Sound/effect/gatan.mp3", kit::Sound::Effect, "effect"));
    run(kit::soundCue("Sound/bgm_story.mp3", kit::Sound::MusicLoop, "music", true));
    run(kit::soundCue("Sound/effect/car_blinker.mp3", kit::Sound::MusicOnce, "once"));
    const auto calls = audio.calls();
    EXPECT_EQ(audio.lines(), (std::vector<std::string>{"effect play Sound/effect/gatan.mp3",
                                                       "music stop Sound/effect/car.mp3",
                                                       "audio preloadMusic Sound/bgm_story.mp3",
                                                       "music play Sound/bgm_story.mp3",
                                                       "audio preloadMusic Sound/effect/car_blinker.mp3",
                                                       "music play Sound/effect/car_blinker.mp3"}));
    EXPECT_EQ(calls[0].pitch, 1.0f);
    EXPECT_EQ(calls[0].pan, 0.0f);
    EXPECT_EQ(calls[0].gain, 1.0f);
    EXPECT_TRUE(calls[3].loop);
    EXPECT_FALSE(calls[5].loop);
}

// Sprite swap: a captured picture keeps being the one swapped after a new
// picture took the tag (and after it left the scene, nothing happens); a
// swap by tag works on the picture holding the tag when it runs.
TEST_F(Lap1ClosureTest, ACapturedSwapSurvivesARetagAndASwapByTagFollowsTheTag) {
    Sprite* old = picture();
    old->retain();
    auto* captured = kit::pictureSwap(old, "man_b_3.png", "captured");
    auto* byTag = kit::childSwap(s, 17, "man_b_4.png", "by tag", "Sound/effect/gatan.mp3");
    captured->retain();
    byTag->retain();
    old->setTag(16);  // the old picture moves aside, a new one takes 17
    Sprite* fresh = picture(17, "man_b_1_2.png");
    testsupport::AudioWindow audio(*driver);
    run(captured);
    run(byTag);
    EXPECT_EQ(old->getSpriteFrameName(), "man_b_3.png");
    EXPECT_EQ(fresh->getSpriteFrameName(), "man_b_4.png");
    EXPECT_EQ(audio.effects(), std::vector<std::string>{"Sound/effect/gatan.mp3"});
    // Gone from the scene: the captured swap leaves it alone.
    old->removeFromParent(true);
    run(kit::pictureSwap(old, "man_b_2.png", "too late"));
    EXPECT_EQ(old->getSpriteFrameName(), "man_b_3.png");
    kit::removeChild(s, 17);
    run(kit::childSwap(s, 17, "man_b_4.png", "none"));  // no picture, nothing breaks
    old->release();
    captured->release();
    byTag->release();
}

// Car speed: the road's speed changes; without the road nothing happens.
TEST_F(Lap1ClosureTest, ACarSpeedChangeSetsTheRoadsSpeed) {
    auto* road = s->getChildByTag<ss::Player>(0);
    ASSERT_NE(road, nullptr);
    run(kit::carSpeed(s, 2.5f, "faster"));
    EXPECT_FLOAT_EQ(road->getStep(), 2.5f);
}

// The flash layer: a red window layer fades in over 0.1 s, holds 0.5 s,
// tints to black in 0.1 s and runs its nested closure; it stays at y =
// minus the scene's y while the scene is shaken.
TEST_F(Lap1ClosureTest, AFlashLayerFadesHoldsTintsAndRunsItsClosure) {
    s->setPositionY(12);
    kit::Flash red{engine::Color3B(255, 0, 0), 255, 0.1f, 0.5f, 0.1f};
    red.effect = "Sound/effect/gatan.mp3";
    s->sceneStep = 300;
    run(kit::flashCall(s, red, "flash", [this] { return kit::stepSetter(s->sceneStep, EventScene2::kStepBadEnd, "end"); }));
    auto* layer = dynamic_cast<LayerColor*>(s->getChildByTag(25));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPositionY(), -12);
    EXPECT_EQ(layer->getLocalZOrder(), 25);
    EXPECT_EQ(layer->getContentSize(), Director::getInstance()->getWinSize());
    driver->step(7);
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_EQ(layer->getColor(), engine::Color3B(255, 0, 0));
    const int frames = driver->stepUntil([&] { return s->sceneStep == EventScene2::kStepBadEnd; }, 100);
    EXPECT_NEAR(frames, 36, 1);
    EXPECT_EQ(layer->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(s->getChildByTag(25), layer) << "the black layer stays for the retry offer";
}

// Sheet unload: the picture goes, the sheet's frames and texture leave the
// caches, then the effect plays.
TEST_F(Lap1ClosureTest, ASheetUnloadRemovesThePictureAndTheSheet) {
    kit::loadChapterSheet("game_picture/game_picture7");
    picture(17, "game_picture_7.png");
    testsupport::AudioWindow audio(*driver);
    run(kit::sheetUnload(s, "game_picture/game_picture7", "unload", true, "Sound/effect/gatan.mp3"));
    EXPECT_EQ(s->getChildByTag(17), nullptr);
    const auto sheets = driver->loadedSheets();
    EXPECT_EQ(std::find(sheets.begin(), sheets.end(), "Image/game_picture/game_picture7@2x.plist"), sheets.end());
    const auto keys = driver->textureKeys();
    for (const std::string& key : keys) EXPECT_EQ(key.find("game_picture7"), std::string::npos) << key;
    EXPECT_EQ(audio.effects(), std::vector<std::string>{"Sound/effect/gatan.mp3"});
}

// Move: relative to where the child stands when the call runs, or to a
// fixed place; a missing child is left alone.
TEST_F(Lap1ClosureTest, AMoveGoesFromWhereTheChildStandsThen) {
    Sprite* p = picture(18);
    auto* move = kit::moveChild(s, 18, 0.5f, Vec2(-40, 10), "move");
    p->setPosition(100, 100);  // moved after the call was made
    run(move, 31);
    EXPECT_EQ(p->getPosition(), Vec2(60, 110));
    run(kit::moveChild(s, 18, 0.0f, Vec2(5, 6), "to", false), 2);
    EXPECT_EQ(p->getPosition(), Vec2(5, 6));
    run(kit::moveChild(s, 19, 0.1f, Vec2(5, 6), "none"));
}

// Picture fade-out: the labels fade with their letters (cascading, from
// full opacity) over 3 s and leave.
TEST_F(Lap1ClosureTest, APictureFadeOutFadesTheLabelsAndRemovesThem) {
    for (int tag : {11, 12}) s->CreateRPGLabel(EventScene2::LabelGirl2, tag, "あい", 15)->setOpacity(0);
    run(kit::fadeOutCall(s, {11, 12}, 3.0f, "fade"), 90);
    ASSERT_NE(s->getChildByTag(11), nullptr);
    EXPECT_TRUE(s->getChildByTag(11)->isCascadeOpacityEnabled());
    EXPECT_NEAR(s->getChildByTag(11)->getOpacity(), 128, 6);
    driver->step(95);
    EXPECT_EQ(s->getChildByTag(11), nullptr);
    EXPECT_EQ(s->getChildByTag(12), nullptr);
}

// Picture show and the ghost flash: the eye shows at once with its sound;
// the ghost flickers twice to 240, runs its closure 1.2 s after the start
// and goes right after.
TEST_F(Lap1ClosureTest, APictureShowAndTheGhostFlash) {
    kit::loadChapterSheet("game_picture/game_picture13");
    testsupport::AudioWindow audio(*driver);
    run(kit::pictureShow(s, "game_picture_eye.png", Vec2(159, 323), 1.0f, 18, "eye", "Sound/effect/hirameki.mp3"));
    auto* eye = s->getChildByTag<Sprite>(18);
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->getSpriteFrameName(), "game_picture_eye.png");
    EXPECT_EQ(eye->getPosition(), Vec2(159, 323));
    s->sceneStep = 7;
    run(kit::ghostFlashCall(s, lap1::kGhost, 1.0f, engine::Color3B(80, 80, 80), 17, "ghost",
                            [this] { return kit::stepSetter(s->sceneStep, 8, "after"); }));
    EXPECT_EQ(audio.effects(), (std::vector<std::string>{"Sound/effect/hirameki.mp3", "Sound/effect/jibako.mp3"}));
    auto* ghost = s->getChildByTag<Sprite>(17);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->getSpriteFrameName(), "game_jibako_0.png");
    EXPECT_EQ(ghost->getPosition(), Vec2(160, 150));
    EXPECT_FLOAT_EQ(ghost->getScale(), 3.0f);
    EXPECT_EQ(ghost->getColor(), engine::Color3B(80, 80, 80));
    std::vector<int> opacity;
    const int frames = driver->stepUntil([&] {
        if (s->getChildByTag(17)) opacity.push_back(s->getChildByTag(17)->getOpacity());
        return s->sceneStep == 8;
    }, 200);
    EXPECT_NEAR(frames, 72, 1);
    int flashes = 0;  // the times it reaches 240
    for (size_t i = 0; i < opacity.size(); ++i)
        if (opacity[i] == 240 && (i == 0 || opacity[i - 1] != 240)) ++flashes;
    EXPECT_EQ(flashes, 2);
    EXPECT_EQ(*std::max_element(opacity.begin(), opacity.end()), 240);
    driver->step();
    EXPECT_EQ(s->getChildByTag(17), nullptr);
    kit::unloadChapterSheet("game_picture/game_picture13");
}

// Picture action: the child runs what is built when the call runs; none,
// nothing.
TEST_F(Lap1ClosureTest, APictureActionRunsOnTheChildOfItsTag) {
    Sprite* p = picture();
    run(kit::childAction(s, 17, "tint", [] { return kit::tintTo(0.1f, 0, 0, 0); }), 8);
    EXPECT_EQ(p->getColor(), engine::Color3B(0, 0, 0));
    run(kit::childAction(s, 19, "none", [] { return kit::fadeOut(0.1f); }));
}

// The choice prompt of the first choice: the question picture fades in at
// (160, 350), the two answers come, the select music starts and StepSelect
// follows once the answers have grown in.
TEST_F(Lap1ClosureTest, TheChoicePromptAsksAndHandsOver) {
    s->schedule([this](float dt) { s->update(dt); }, 0.016f, "update");
    s->sceneStep = 10;
    testsupport::AudioWindow audio(*driver);
    driver->step();
    EXPECT_EQ(s->sceneStep, 11);
    EXPECT_EQ(s->resumeStep, 12);
    EXPECT_TRUE(s->keepSelectLayer);
    ASSERT_NE(s->getChildByTag(10), nullptr) << "a new dark layer";
    const int frames = driver->stepUntil([&] { return s->baseStep == 1 || s->sceneStep == 493; }, 400);
    // 0.6 s fade, 0.5 s wait, then the answers' 1.6 s.
    EXPECT_NEAR(frames, 162, 3);
    auto* question = s->getChildByTag<Sprite>(32);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getPosition(), Vec2(160, 350));
    EXPECT_NE(s->getChildByTag(34), nullptr);
    EXPECT_NE(s->getChildByTag(35), nullptr);
    EXPECT_EQ(audio.count("music play", "Sound/bgm_select_0.mp3"), 1);
}

}  // namespace
}  // namespace lap1test

namespace lap1test {
namespace {

// The special closures of the opening drive, as the player meets them.
class Lap1SpecialTest : public Lap1Test {
protected:
    void SetUp() override {
        Lap1Test::SetUp();
        RPGLabel::setPlayRate(0.1f);
    }
};

// The drink is handed over (end of step 6's second label): a take sound, a
// dark layer at 200 and the cup sliding up to (160, 274) in 0.1 s.
TEST_F(Lap1SpecialTest, TheDrinkSlidesUpOverADarkLayer) {
    EventScene2* s = start(6);
    testsupport::AudioWindow audio(*driver);
    ASSERT_GE(driver->stepUntil([&] { return audio.count("effect play", "Sound/effect/take.mp3") > 0; }, 2000), 0);
    Node* cup = s->getChildByTag(17);
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->getPosition(), Vec2(160, -110));
    driver->step(13);
    EXPECT_EQ(cup->getPosition(), Vec2(160, 274));
    ASSERT_NE(s->getChildByTag(10), nullptr);
    EXPECT_EQ(s->getChildByTag(10)->getOpacity(), 200);
}

// Into the closed road (step 46): the notice's picture fades, its labels
// go, the engine loops again and the scene goes on at 48.
TEST_F(Lap1SpecialTest, LeavingTheNoticeClearsItAndGoesOnAt48) {
    EventScene2* s = start(44);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 49; }), 0);
    EXPECT_EQ(s->getChildByTag<ss::Player>(0)->getPlayPackName(), "ss_game_scen_1_2time");
    EXPECT_TRUE(s->getChildByTag(0)->isVisible());
    EXPECT_EQ(driver->audio().musicFile, "Sound/effect/car.mp3");
    EXPECT_TRUE(driver->isMusicPlaying());
    driver->step(15);
    EXPECT_EQ(s->getChildByTag(17), nullptr);
}

// The friend's face jolts in at 56 and flickers at 58: a thud at each
// jolt, and the face is back at 1.8 times the DPI scale in the end, where
// a start at 58 rebuilds it.
TEST_F(Lap1SpecialTest, TheFacesJoltsEndAtTheirOwnScale) {
    EventScene2* s = start(56);
    testsupport::AudioWindow audio(*driver);
    ASSERT_GE(driver->stepUntil([&] { return audio.count("effect play", "Sound/effect/gatan.mp3") == 1; }, 2000), 0);
    auto* face = s->getChildByTag<Sprite>(17);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getSpriteFrameName(), "man_b_3.png");
    driver->step(15);
    EXPECT_FLOAT_EQ(face->getScale(), 1.8f);
    EXPECT_EQ(s->getChildByTag(10)->getOpacity(), 200);
    leave();
    s = start(58);
    audio.mark();
    ASSERT_GE(driver->stepUntil([&] { return audio.count("effect play", "Sound/effect/gatan.mp3") == 3; }, 2000), 0);
    face = s->getChildByTag<Sprite>(17);
    EXPECT_EQ(face->getSpriteFrameName(), "man_b_1_2.png");
    driver->step(10);
    EXPECT_EQ(face->getSpriteFrameName(), "man_b_3.png");
    EXPECT_FLOAT_EQ(face->getScale(), 1.8f);
}

}  // namespace
}  // namespace lap1test
