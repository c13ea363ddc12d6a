#pragma once
// Shared set-up of the event-scene tests: the front-end set-up (driver, DPI
// scales of 1, the recording platform services, the engine file layer, a
// fresh progress record saving into the driver's writable directory), and a
// small fixture scene on the base with a two-label step and a tap that
// advances.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/CheckPointData.h"
#include "support/FrontTestSupport.h"
#include "CommonGlobal.h"
#include "scene/Event/EventSceneBase.h"

namespace eventtest {

using namespace engine;
using engine::testing::LetterSnapshot;
using engine::testing::NodeSnapshot;

enum class FixtureStep : int32_t { StepAutoWait = 8, StepBaseControl = 9, StepIdle = 10 };

// A scene on the base with a story of three steps: 2 shows a chain of two
// labels ending in the text-end mark, 3 waits for a tap on the finished
// text, 4 is where the tap leads (after the 0.4 s auto-wait). Step 6 asks
// a question the way the scenes do: the dark layer (tag 10, unless
// `darkLayer` is off), the question picture (tag 32, unless `picture` is
// off) and `answers` answers, handed to the base once they have grown in,
// to continue at step 4.
class FixtureScene : public EventSceneBase<FixtureStep> {
public:
    static Scene* scene(int step) { return sceneOf<FixtureScene>(step); }
    static FixtureScene* create(void* arg) { return createAndInit(new FixtureScene(), arg); }
    using LayerColor::init;
    virtual bool init(void* arg) {
        if (!initEventScene(arg, true, eventscene::kLap3Sheets)) return false;  // the common sheet alone
        createTextend();
        return true;
    }
    void update(float dt) override {
        if (updateFrame(dt)) return;
        switch (sceneStep) {
        case 2: {
            sceneStep = 3;
            RPGLabel* first = CreateRPGLabel(LabelGirlSay, 5, "「こんばんは」", 15);
            first->setPosition(8, 118);
            first->Ready(textSpeed, 0, 0.5f, 0.5f, 0, true);
            RPGLabel* second = CreateRPGLabel(LabelBoy, 6, "夜の道", 15);
            second->setPosition(8, 90);
            second->Ready(textSpeed, 0, 0.5f, 0.5f, 0, true);
            second->SetEndFunc(createFuncAppearTextsend());
            first->SetEndFunc(CallFunc::create([second] { second->Begin(); }));
            first->Begin();
            break;
        }
        case 4:
            if (reachedAt < 0) reachedAt = Director::getInstance()->getFrameNumber();
            break;
        case 6: {
            sceneStep = 7;
            if (darkLayer) {
                LayerColor* dark = LayerColor::create(Color4B(0, 0, 0, 160));
                addChild(dark, TagSelectLayer, TagSelectLayer);
            }
            if (picture) {
                Sprite* question = Sprite::createWithSpriteFrameName("question.png");
                question->setPosition(160, 350);
                addChild(question, TagQuestion, TagQuestion);
            }
            static const char* const texts[] = {"右へ", "左へ", "止まる", "戻る"};
            float wait = 0;
            for (int i = 0; i < answers; ++i) wait = createSelect(i, texts[i], 15, yOffset, 1.0f);
            runAction(Sequence::create(DelayTime::create(wait), CallFunc::create([this] { handOverQuestion(4); })));
            break;
        }
        default:
            break;
        }
    }
    void onTouchesBegan(const std::vector<Touch*>& touches, Event* event) override {
        routeTouches(touches, event, [this](Touch*) {
            if (sceneStep != 3 || !IsTextend()) return;
            HideTextend();
            removeChildByTag(5, true);
            removeChildByTag(6, true);
            AudioEngine::getInstance()->playEffect("Sound/text_send.mp3", false, 1.0f, 0.0f, 1.0f);
            autoWaitStep(0.4f, 4);
        });
    }
    int getCheckPointKind() override { return CheckPointData::SceneEvent; }
    int getLap() override { return lap; }

    using EventSceneBase::beginLeaving;

    int lap = 0;
    long reachedAt = -1;  // frame in which step 4 first ran
    int answers = 2;
    float yOffset = 0;
    bool darkLayer = true;
    bool picture = true;

protected:
    FixtureScene() = default;
};

// The yes and no buttons of a question's confirmation.
const Vec2 kYes(80, 130), kNo(240, 130);

class EventTest : public fronttest::FrontTest {
protected:
    void TearDown() override {
        testsupport::resetLabelRates();
        FrontTest::TearDown();
    }

    // Runs `scene` and steps one frame (entered; its first update comes in
    // the next frame). The event-scene layer of type X in it.
    template <class X>
    X* run(Scene* scene) {
        Director::getInstance()->runWithScene(scene);
        driver->step();
        return driver->findNode<X>();
    }
    FixtureScene* fixture(int step = 2) { return run<FixtureScene>(FixtureScene::scene(step)); }
    // Replaces the running scene by an empty one and steps until the old one
    // is gone, so that the next event scene is built alone.
    void leave() {
        Director::getInstance()->replaceScene(Scene::create());
        driver->step(2);
    }

    // The progress record as the save file holds it; false without a file.
    bool stored(DataPlayer& out) const { return testsupport::readSaved(savePath(), out); }
    void removeSave() const { std::filesystem::remove(savePath()); }

    long effectsPlayed(const std::string& file) const {
        const std::vector<std::string> files = testsupport::effectsPlayed(*driver);
        return std::count(files.begin(), files.end(), file);
    }
};

}  // namespace eventtest
