/*
 * Bends the progress of an interval action. The wrapper alone keeps time: the inner action is
 * never stepped, only started, updated with the eased progress, and stopped.
 */
#include "engine/core/ActionEase.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Timeline.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!action) {
        assertLog("action is NULL");
        return nullptr;
    }
    return createAndInit(new EaseOut(), action, rate);
}

bool EaseOut::init(ActionInterval* action, float rate) {
    _inner = action;
    _inner->retain();
    _rate = rate;
    _duration = action->getDuration();
    return true;
}

EaseOut::~EaseOut() {
    if (_inner) _inner->release();
}

void EaseOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void EaseOut::update(double p) {
    // With rate 2, p 0.25 becomes 0.5, so the inner action runs ahead early and slows towards its
    // end. Progress 1 bypasses pow so the end value is set exactly.
    _inner->update(p >= 1.0 ? 1.0 : std::pow(p, 1.0 / _rate));
}

void EaseOut::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void EaseOut::cancel() {
    ActionInterval::cancel();
    _inner->cancel();
}


bool EaseOut::describe(std::string& out) const {
    std::string d;
    if (!_inner || !_inner->describe(d)) return false;
    out += "eo" + timeline::num(_rate) + "(" + d + ")";
    return true;
}

}  // namespace engine
