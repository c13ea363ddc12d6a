#include "scene/Event/lap3/EventScene4.h"

#include "scene/Event/lap3/EventScene4Script.h"
#include "scene/SceneFactories.h"
#include "service/MovieRewardDispatcher.h"

using namespace engine;

namespace {

// The hint: who plays on learns how the last chapter opens.
constexpr const char* kHint =
    "ここまで遊んでくれて、ありがとう。\nタイトル画面の寂れた道に\n花が咲き、落書きの上を\n蝶が舞うとき、\nきっと扉は開かれるでしょう。";

// A tap at the caption's hold ends it at the next update.
void cutCaptionShort(EventScene4& s) { s.stepTimer = 8.0f; }

// Once the hint has ended a tap leaves: no sound, no wait, the mark stays.
void leaveAfterHint(EventScene4& s) {
    if (s.IsTextend()) s.sceneStep = EventScene4::kStepLeave;
}

}  // namespace

namespace lap3 {

// The ending's taps: the caption's hold and the hint. (Its steps are the
// kit's caption and the scene's own.)
const Segment& endingSegment() {
    static const Segment segment{
        {},
        {},
        {},
        {
            TapRow(EventScene4::kStepCaptionHold, {}, 0.0f).anyTimeDoes(cutCaptionShort),
            TapRow(EventScene4::kStepHintWait, {}, 0.0f).anyTimeDoes(leaveAfterHint),
        },
        {},
    };
    return segment;
}

}  // namespace lap3

Scene* EventScene4::scene(int step) { return sceneOf<EventScene4>(step); }
Scene* scenes::lap3(int step) { return EventScene4::scene(step); }

EventScene4* EventScene4::create(void* arg) { return createAndInit(new EventScene4(), arg); }

bool EventScene4::init(void* arg) {
    endingId = 30;
    // The chapter has one checkpoint, at its start: every entry starts there.
    if (!initEventScene(arg, false, eventscene::kLap3Sheets)) return false;
    // This chapter shows its pictures on black, without the background halves.
    getChildByTag(TagBackgroundTop)->setVisible(false);
    getChildByTag(TagBackgroundBottom)->setVisible(false);
    createTextend();
    return true;
}

const kit::Lap<EventScene4>& EventScene4::lap() {
    static const kit::Lap<EventScene4> descriptor = [] {
        kit::Lap<EventScene4> d;
        d.tableStep = kit::runStoryTableStep<EventScene4>;
        d.script = lap3::script;
        d.caption = &lap3::caption();
        d.own = [](EventScene4& s, float) { return s.runOwnStep(); };
        return d;
    }();
    return descriptor;
}

void EventScene4::update(float dt) {
    if (updateFrame(dt)) return;
    kit::runLap(*this, lap(), dt);
}

bool EventScene4::runOwnStep() {
    switch (sceneStep) {
    case kStepHintPreload:
        preloadReward();
        return true;
    case kStepHint:
        showHint();
        return true;
    case kStepLeave:
        endLap();
        sceneStep = kStepLeaving;
        return true;
    default:
        return false;
    }
}

std::vector<RPGLabel*> EventScene4::showStepLabels(int step) { return kit::showStepLabels(*this, lap3::script(), step); }

void EventScene4::preloadReward() {
    MovieRewardDispatcher::getInstance()->Load();
    sceneStep = kStepHint;
}

void EventScene4::showHint() {
    sceneStep = kStepHintWait;
    RPGLabel* hint = CreateRPGLabel(LabelGirl2, 27, kHint, kit::kFontSize);
    hint->SetSE("Sound/text_think.wav");
    hint->setPosition(kit::kTextX, kit::kSlotY[0]);
    hint->Ready(0.12f, 0, 0.5f, 0.5f, 0.5f, true);
    hint->SetEndFunc(createFuncAppearTextsend());
    hint->Begin();
}

void EventScene4::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
    routeTouches(touches, event, [this](Touch*) {
        if (const lap3::TapRow* row = lap3::script().tap(sceneStep)) kit::runTap(*this, *row);
    });
}
