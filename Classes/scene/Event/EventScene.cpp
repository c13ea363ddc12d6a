/*
 * Runs the lap 0 story as a step machine driven by the script's tables. Each frame, the shared
 * frame work, the two hand-over steps, captions and forced steps get their turn first, and any of
 * them can end the frame before the current step's rows are looked up. Touches use the same
 * sceneStep to find their tap row.
 */
#include "scene/Event/EventScene.h"

#include "scene/Event/EventSceneScript.h"

using namespace engine;

Scene* EventScene::scene(int step) { return sceneOf<EventScene>(step); }

EventScene* EventScene::create(void* arg) { return createAndInit(new EventScene(), arg); }

bool EventScene::init(void* arg) {
    if (!initEventScene(arg, true, {"common/common1", "game/game1", "game/gamecommon"})) return false;
    addRoadPlayer(resumeStep == 2 ? "ss_game_scene_3/normal" : "ss_game_scene/normal");
    AudioEngine::getInstance()->preloadBackgroundMusic("Sound/effect/car.mp3");
    createTextend();
    return true;
}

void EventScene::update(float dt) {
    if (updateFrame(dt)) return;
    switch (sceneStep) {
    case kStepBadEnd:
        handOverBadEnding(endingId);
        return;
    case kStepSelect:
        handOverQuestion(resumeStep);
        return;
    default:
        break;
    }
    if (kit::runCaption(*this, lap0::caption(), dt)) return;
    if (kit::runForced(*this, lap0::forced(), dt)) return;
    runTableStep(sceneStep);
}

void EventScene::runTableStep(int step) {
    const lap0::Script& script = lap0::script();
    const lap0::StepRow* own = script.stepRow(step);
    if (own && own->everyFrame) {
        own->run(*this);
        return;
    }
    // Comes before the returns below, so on a wait step it runs again every frame.
    if (own && own->early) own->early(*this);
    if (const kit::ChoiceRow* choice = script.choice(step)) {
        kit::choiceStep(*this, *choice, kStepSelect, kStepForcedSelect);
        return;
    }
    // A selectIndex equal to branchOption jumps to branchTarget. Otherwise an otherTarget of 0 or
    // more is taken, while a negative one lets the step carry on below as an ordinary one.
    if (const kit::ChoiceRow* branch = script.branch(step)) {
        if (selectIndex == branch->branchOption) {
            sceneStep = branch->branchTarget;
            return;
        }
        if (branch->otherTarget >= 0) {
            sceneStep = branch->otherTarget;
            return;
        }
    }
    if (!script.hasCase(step)) return;  // a wait step
    // The framework finds the checkpoint by the step still being this one.
    if (script.checkpoint(step)) SaveCheckPoint();
    if (const kit::BadRouteRow* head = script.badRouteHead(step)) {
        endingId = head->ending;
        CheckSkip();
    }
    // Advanced before the skip and run calls, so a sceneStep set by the step's own work is not
    // overwritten. The labels still use the old number in step: for step 10, sceneStep is already
    // 11 when the labels of 10 are shown.
    sceneStep = step + 1;
    if (const kit::SkipRow* skip = script.skip(step)) {
        if (skip->mark == kit::SkipMark::NG)
            SkipNG();
        else
            SkipOK();
    }
    if (own && own->run) own->run(*this);
    if (!own || !own->ownLabels) kit::showStepLabels(*this, script, step);
}

std::vector<RPGLabel*> EventScene::showStepLabels(int step) { return kit::showStepLabels(*this, lap0::script(), step); }

void EventScene::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
    routeTouches(touches, event, [this](Touch*) {
        if (const lap0::TapRow* row = lap0::script().tap(sceneStep)) kit::runTap(*this, *row);
    });
}
