/*
 * Actions that do their whole work in execute(), which ActionInstant::step calls before it hands
 * the full dt on. CallFunc runs a closure; the others change _target, which is bound at start and
 * cleared at stop, so calling their execute() without a target does nothing. What describe()
 * writes is fixed at creation and needs no target.
 */
#include "engine/core/ActionInstant.h"

#include "engine/core/Node.h"
#include "engine/core/Timeline.h"
#include "engine/core/Trace.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function, const std::string& name) {
    return createAndInit(new CallFunc(), std::move(function), name);
}

bool CallFunc::init(std::function<void()> function, const std::string& name) {
    _function = std::move(function);
    _name = name;
    return true;
}

void CallFunc::execute() {
    // Recorded before the closure runs, so whatever the closure records itself comes after this
    // entry. A named call with an empty function is still recorded.
    if (!_name.empty() && trace::wanted()) trace::record("call", {{"name", _name}});
    if (_function) {
        // The closure may release the last reference to this action: held
        // until it returns, which keeps the closure alive too.
        retain();
        _function();
        release();
    }
}

Show* Show::create() { return createAndInit(new Show()); }
void Show::execute() {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return createAndInit(new Hide()); }
void Hide::execute() {
    if (_target) _target->setVisible(false);
}

Place* Place::create(const Vec2& position) { return createAndInit(new Place(), position); }
bool Place::init(const Vec2& position) {
    _position = position;
    return true;
}
void Place::execute() {
    if (_target) _target->setPosition(_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAndInit(new RemoveSelf(), cleanup); }
bool RemoveSelf::init(bool cleanup) {
    _cleanup = cleanup;
    return true;
}
void RemoveSelf::execute() {
    // Last statement on purpose: removal may clean up the node whose action this is.
    if (_target) _target->removeFromParent(_cleanup);
}


bool Show::describe(std::string& out) const {
    out += "show";
    return true;
}

bool Hide::describe(std::string& out) const {
    out += "hide";
    return true;
}

bool Place::describe(std::string& out) const {
    out += "pl>" + timeline::num(_position.x) + "," + timeline::num(_position.y);
    return true;
}

bool RemoveSelf::describe(std::string& out) const {
    out += "rm";
    return true;
}

}  // namespace engine
