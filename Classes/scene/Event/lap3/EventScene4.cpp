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
            {EventScene4::kStepCaptionHold, {}, 0.0f, 0, cutCaptionShort, nullptr, true},
            {EventScene4::kStepHintWait, {}, 0.0f, 0, leaveAfterHint, nullptr, true},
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
    if (!initEventScene(arg, false, {"common/common1"})) return false;
    // This chapter shows its pictures on black, without the background halves.
    getChildByTag(TagBackgroundTop)->setVisible(false);
    getChildByTag(TagBackgroundBottom)->setVisible(false);
    createTextend();
    return true;
}

void EventScene4::update(float dt) {
    if (updateFrame(dt)) return;
    if (kit::runCaption(*this, lap3::caption(), dt)) return;
    switch (sceneStep) {
    case kStepHintPreload:
        preloadReward();
        return;
    case kStepHint:
        showHint();
        return;
    case kStepLeave:
        endLap();
        sceneStep = kStepLeaving;
        return;
    default:
        runTableStep(sceneStep);
    }
}

void EventScene4::runTableStep(int step) { kit::runStoryTableStep(*this, lap3::script(), step); }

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
