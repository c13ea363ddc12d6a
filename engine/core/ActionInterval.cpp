/*
 * Composite actions that pass time on to their members, and leaf actions that set one property of
 * the target from a progress. A composite starts a member, steps it, reads its leftover() once it
 * reports its end, then stops it; a sequence or a repeat gives that leftover to what follows. The
 * leaves take their start value in startWithTarget() and blend towards a fixed end in update(). A
 * member's step can run game code that cancels the whole tree, so composites check _cancelled
 * straight after each step. The describe() methods build the timeline text from the lengths and
 * end values, without running anything.
 */
#include "engine/core/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Timeline.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// Infinite as soon as one member is a RepeatForever.
double sumDurations(const std::vector<Action*>& members) {
    double sum = 0.0;
    for (Action* a : members) sum += a->getDuration();
    return sum;
}

double maxDuration(const std::vector<Action*>& members) {
    double m = 0.0;
    for (Action* a : members) m = std::max(m, a->getDuration());
    return m;
}

// Rounded, so that float noise in the progress cannot take a whole unit off.
uint8_t lerpByte(uint8_t from, uint8_t to, double p) {
    if (p >= 1.0) return to;
    // From 0 to 255 at p 0.5 the blend is 127.5, which rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(from + (static_cast<double>(to) - from) * p, 0.0, 255.0)));
}

float lerp(float from, float to, double p) {
    // from + (to - from) can miss `to` by a rounding error, so the end value is returned as it is.
    if (p >= 1.0) return to;
    return static_cast<float>(from + (static_cast<double>(to) - from) * p);
}

}  // namespace

// ---- ActionGroup ----------------------------------------------------------

ActionGroup::~ActionGroup() {
    for (Action* a : _members) a->release();
}

void ActionGroup::setMembers(const std::vector<Action*>& actions) {
    for (Action* a : actions) {
        if (!a) {
            assertLog("action is NULL");
            continue;
        }
        // The group shares ownership until its destructor releases each entry; an action listed
        // twice is retained twice and released twice.
        a->retain();
        _members.push_back(a);
    }
}

void ActionGroup::cancel() {
    Action::cancel();
    // Passed down to every member because the one running may be a composite whose own loop has to
    // see the flag. Action::startWithTarget() clears it again.
    for (Action* a : _members) a->cancel();
}

// ---- Sequence -------------------------------------------------------------

Sequence* Sequence::create(const std::vector<Action*>& actions) { return createAndInit(new Sequence(), actions); }

bool Sequence::init(const std::vector<Action*>& actions) {
    setMembers(actions);
    updateDuration();
    return true;
}

// Reads only the direct members' lengths, so a nested sequence has to be updated before the one
// around it. step() does not use the sum; describe() and the zero-length check of a repeat do.
void Sequence::updateDuration() { _duration = sumDurations(_members); }

// Members are not started here but when step() reaches them, so each one reads its start values
// after those before it have finished.
void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
    _held = 0.0;
}

bool Sequence::step(double dt) {
    // With members of 0.1 s and 0.2 s and a dt of 0.25, the first ends with 0.15 left, and the
    // second is started and stepped by 0.15 in this same call.
    double remaining = dt + _held;
    _held = 0.0;
    while (_current < _members.size()) {
        Action* member = _members[_current];
        if (!_currentStarted) {
            // An earlier member paused its node or took it out of the tree:
            // the rest waits, with the time left over, until the node runs.
            if (_current > 0 && _target && (!_target->isRunning() || _target->isPaused())) {
                // Added to the dt of the next step, so the pause costs the sequence no time: 0.1
                // held and a dt of 0.02 give the waiting member 0.12.
                _held = remaining;
                return false;
            }
            member->startWithTarget(_target);
            _currentStarted = true;
        }
        bool done = member->step(remaining);
        // A member's call may have stopped this sequence (stopAllActions,
        // clean-up of the target): nothing after it runs.
        if (_cancelled) return false;
        // A member still running has taken all the remaining time, so there is nothing to carry
        // over.
        if (!done) return false;
        remaining = member->leftover();
        member->stop();
        ++_current;
        _currentStarted = false;
    }
    _leftover = remaining;
    return true;
}

void Sequence::stop() {
    // Members before _current were stopped as they ended and later ones never started, so only the
    // running one is left to stop.
    if (_current < _members.size() && _currentStarted) _members[_current]->stop();
    Action::stop();
}

// ---- Spawn ----------------------------------------------------------------

Spawn* Spawn::create(const std::vector<Action*>& actions) { return createAndInit(new Spawn(), actions); }

bool Spawn::init(const std::vector<Action*>& actions) {
    setMembers(actions);
    _duration = maxDuration(_members);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // One flag per member, reset on each start so that a spawn inside a repeat runs all its
    // members again.
    _done.assign(_members.size(), false);
    for (Action* a : _members) a->startWithTarget(target);
}

bool Spawn::step(double dt) {
    bool allDone = true;
    // Counted afresh each step. With members of 0.1 s and 0.3 s and steps of 0.25, the first
    // member's leftover of 0.15 is dropped because the second still runs; the next step ends the
    // second with 0.2 left, and that is handed on. Without members the whole dt is.
    double leftover = dt;
    for (size_t i = 0; i < _members.size(); ++i) {
        if (_done[i]) continue;
        bool done = _members[i]->step(dt);
        if (_cancelled) return false;
        if (done) {
            _done[i] = true;
            // The member that ends last this step leaves the least time.
            leftover = std::min(leftover, _members[i]->leftover());
            _members[i]->stop();
        } else {
            allDone = false;
        }
    }
    if (!allDone) return false;
    _leftover = leftover;
    return true;
}

void Spawn::stop() {
    // _done is empty before the first start, so stopping a spawn that never ran touches no member.
    for (size_t i = 0; i < _members.size(); ++i)
        if (i < _done.size() && !_done[i]) _members[i]->stop();
    Action::stop();
}

// ---- RepeatForever and Repeat ---------------------------------------------

RepeatForever* RepeatForever::create(Action* action) {
    if (!action) {
        assertLog("action is NULL");
        return nullptr;
    }
    return createAndInit(new RepeatForever(), action);
}

bool RepeatForever::init(Action* action) {
    _inner = action;
    _inner->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

bool RepeatForever::step(double dt) {
    double remaining = dt;
    for (;;) {
        bool done = _inner->step(remaining);
        // Checked before the restart: otherwise a cycle that was stopped from inside itself would
        // begin again.
        if (_cancelled || !done) return false;
        // Has to be read before the restart below, which sets the leftover back to 0. With a 0.3 s
        // cycle and a dt of 1.0, three cycles end here and about 0.1 goes into the fourth.
        remaining = _inner->leftover();
        _inner->stop();
        _inner->startWithTarget(_target);
        // A cycle that takes no time would otherwise spin for ever.
        if (_inner->getDuration() <= kTimeEpsilon) return false;
    }
}

void RepeatForever::stop() {
    _inner->stop();
    Action::stop();
}

void RepeatForever::cancel() {
    Action::cancel();
    _inner->cancel();
}

double RepeatForever::getDuration() const { return std::numeric_limits<double>::infinity(); }

Repeat* Repeat::create(Action* action, unsigned times) {
    if (!action) {
        assertLog("action is NULL");
        return nullptr;
    }
    return createAndInit(new Repeat(), action, times);
}

bool Repeat::init(Action* action, unsigned times) {
    _inner = action;
    _inner->retain();
    _times = times;
    // Zero times gives length 0: the action is never started, and step() ends at once with the
    // whole dt left.
    _duration = action->getDuration() * times;
    return true;
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = 0;
    if (_times > 0) _inner->startWithTarget(target);
}

bool Repeat::step(double dt) {
    double remaining = dt;
    while (_done < _times) {
        bool done = _inner->step(remaining);
        if (_cancelled || !done) return false;
        remaining = _inner->leftover();
        _inner->stop();
        // Only a cycle with another one after it restarts the action. A zero-length action then
        // waits for the next step, so three repeats of a call take three steps, and the last one
        // ends the repeat within its own step.
        if (++_done < _times) {
            _inner->startWithTarget(_target);
            if (_inner->getDuration() <= kTimeEpsilon) return false;
        }
    }
    _leftover = remaining;
    return true;
}

void Repeat::stop() {
    // Once _done reaches _times the last cycle has already been stopped, and with zero times
    // nothing was started.
    if (_done < _times) _inner->stop();
    Action::stop();
}

void Repeat::cancel() {
    Action::cancel();
    _inner->cancel();
}

// ---- Leaf interval actions ------------------------------------------------

DelayTime* DelayTime::create(float duration) { return createAndInit(new DelayTime(), duration); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAndInit(new MoveTo(), duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    _end = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // In a sequence this runs after the previous member's final update, so two moves in a row join
    // without a jump.
    if (target) _start = target->getPosition();
}

void MoveTo::update(double p) {
    if (_target) _target->setPosition(Vec2(lerp(_start.x, _end.x, p), lerp(_start.y, _end.y, p)));
}

ScaleTo* ScaleTo::create(float duration, float scale) { return createAndInit(new ScaleTo(), duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAndInit(new ScaleTo(), duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        _startX = target->getScaleX();
        _startY = target->getScaleY();
    }
}

void ScaleTo::update(double p) {
    if (_target) _target->setScale(lerp(_startX, _endX, p), lerp(_startY, _endY, p));
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAndInit(new FadeTo(), duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    _to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _from = target->getOpacity();
}

void FadeTo::update(double p) {
    if (_target) _target->setOpacity(lerpByte(_from, _to, p));
}

// Starts from the node's current opacity, not from 0, so a node that is already opaque shows no
// change.
FadeIn* FadeIn::create(float duration) { return createAndInit(new FadeIn(), duration, uint8_t{255}); }

FadeOut* FadeOut::create(float duration) { return createAndInit(new FadeOut(), duration, uint8_t{0}); }

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return createAndInit(new TintTo(), duration, Color3B(red, green, blue));
}

bool TintTo::init(float duration, const Color3B& color) {
    _to = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _from = target->getColor();
}

void TintTo::update(double p) {
    if (_target)
        _target->setColor(Color3B(lerpByte(_from.r, _to.r, p), lerpByte(_from.g, _to.g, p), lerpByte(_from.b, _to.b, p)));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAndInit(new BezierTo(), duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    _config = config;
    return initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getPosition();
}

void BezierTo::update(double p) {
    if (!_target) return;
    // The end point is set directly, free of the rounding in the weighted sum.
    if (p >= 1.0) {
        _target->setPosition(_config.endPosition);
        return;
    }
    double u = p, v = 1.0 - p;
    // The cubic Bernstein weights, which add up to 1. At p 0.5 they are 0.125, 0.375, 0.375 and
    // 0.125, so the control points pull the path without lying on it in general.
    double a = v * v * v, b = 3.0 * v * v * u, c = 3.0 * v * u * u, d = u * u * u;
    auto axis = [&](float p0, float c1, float c2, float p3) {
        return static_cast<float>(a * p0 + b * c1 + c * c2 + d * p3);
    };
    _target->setPosition(Vec2(axis(_start.x, _config.controlPoint1.x, _config.controlPoint2.x, _config.endPosition.x),
                              axis(_start.y, _config.controlPoint1.y, _config.controlPoint2.y, _config.endPosition.y)));
}


// ---- The timeline's form ------------------------------------------------------

namespace {

using timeline::num;

std::string point(const Vec2& p) { return num(p.x) + "," + num(p.y); }

// Writes the members of `seq` that show, starting at `at` seconds.
void describeMembers(const std::vector<Action*>& members, double& at, double& end, std::string& body, int& count) {
    for (const Action* m : members) {
        // The nested sequence continues with the same at, end and count and moves `at` on itself,
        // so its length must not be added again below.
        if (const auto* inner = dynamic_cast<const Sequence*>(m)) {
            inner->describeFrom(at, end, body, count);
            continue;
        }
        std::string d;
        if (m->describe(d)) {
            if (count++) body += ";";
            // After a 0.5 s delay `at` is 0.5 while `end` is still 0, so a 0.3 s fade is written
            // with "0.5:" in front. It sets `end` to 0.8, and a member starting right there needs
            // no time.
            if (std::fabs(at - end) > kTimeEpsilon) body += num(at) + ":";
            body += d;
            end = at + m->getDuration();
        }
        // Members that write nothing still move `at` but leave `end` alone, which is how a delay
        // shows up as the next member's start time.
        at += m->getDuration();
    }
}

}  // namespace

void Sequence::describeFrom(double& at, double& end, std::string& body, int& count) const {
    describeMembers(_members, at, end, body, count);
}

bool Sequence::describe(std::string& out) const {
    double at = 0.0;
    double end = 0.0;
    std::string body;
    int count = 0;
    describeFrom(at, end, body, count);
    // `out` is untouched up to here, so a sequence of only delays and calls adds nothing, as
    // describe() promises.
    if (count == 0) return false;
    out += count == 1 ? body : "seq(" + body + ")";
    return true;
}

bool Spawn::describe(std::string& out) const {
    std::string body;
    int count = 0;
    for (const Action* m : _members) {
        std::string d;
        // Each member writes into its own string, so the separator is added only once it is known
        // to show.
        if (!m->describe(d)) continue;
        if (count++) body += ";";
        body += d;
    }
    if (count == 0) return false;
    out += count == 1 ? body : "sp(" + body + ")";
    return true;
}

bool RepeatForever::describe(std::string& out) const {
    std::string d;
    if (!_inner || !_inner->describe(d)) return false;
    // Writes the length of one cycle, since the action's own length is infinite.
    out += "ever/" + num(_inner->getDuration()) + "(" + d + ")";
    return true;
}

bool Repeat::describe(std::string& out) const {
    std::string d;
    if (!_inner || !_inner->describe(d)) return false;
    out += "rep" + std::to_string(_times) + "/" + num(_inner->getDuration()) + "(" + d + ")";
    return true;
}

bool MoveTo::describe(std::string& out) const {
    // Only the end point is written; the start is not known until the action begins.
    out += "mv" + num(getDuration()) + ">" + point(_end);
    return true;
}

bool ScaleTo::describe(std::string& out) const {
    out += "sc" + num(getDuration()) + ">" + num(_endX);
    // A uniform scale is written with one factor; the second appears only when it differs.
    if (_endY != _endX) out += "," + num(_endY);
    return true;
}

bool FadeTo::describe(std::string& out) const {
    // The byte is promoted to int here, so it is written as a number and not as a character.
    out += "fd" + num(getDuration()) + ">" + std::to_string(_to);
    return true;
}

bool TintTo::describe(std::string& out) const {
    out += "tn" + num(getDuration()) + ">" + std::to_string(_to.r) + "," + std::to_string(_to.g) + "," +
           std::to_string(_to.b);
    return true;
}

bool BezierTo::describe(std::string& out) const {
    out += "bz" + num(getDuration()) + ">" + point(_config.endPosition) + "/" + point(_config.controlPoint1) + "/" +
           point(_config.controlPoint2);
    return true;
}

}  // namespace engine
