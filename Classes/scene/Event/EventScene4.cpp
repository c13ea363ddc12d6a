/*
 * Sets up the scene for ending 30 on top of the shared base and passes frame updates and touches
 * on to that base.
 */
#include "scene/Event/EventScene4.h"

using namespace engine;

Scene* EventScene4::scene(int step) { return sceneOf<EventScene4>(step); }

EventScene4* EventScene4::create(void* arg) { return createAndInit(new EventScene4(), arg); }

bool EventScene4::init(void* arg) {
    endingId = 30;
    // The background halves below are used without a null check, so a failed base set-up must
    // leave here.
    if (!initEventScene(arg, false, {"common/common1"})) return false;
    // This chapter shows its pictures without the two background halves.
    getChildByTag(TagBackgroundTop)->setVisible(false);
    getChildByTag(TagBackgroundBottom)->setVisible(false);
    createTextend();
    return true;
}

void EventScene4::update(float dt) {
    if (updateFrame(dt)) return;
}

void EventScene4::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
    routeTouches(touches, event, [](Touch*) {});
}
