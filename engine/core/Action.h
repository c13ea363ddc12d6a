#pragma once
// Timed actions. An action is run on a node (Node::runAction), stepped once a
// frame by the action manager and released when it ends or is stopped.
//
// Time: every duration is a float widened once to double; the elapsed time
// is a double sum of frame dts. A boundary counts as reached when the elapsed
// time is within kTimeEpsilon of it, so with 1/60 s frames a 0.3 s delay ends
// on its 18th step. Time left over when an action ends is handed on to what
// follows (the next member of a sequence, the next cycle of a repeat), which
// keeps long sequences exact: 34 moves of 0.05 s end on step 102.
//
// Interval actions read their start values when they start, that is when
// they are first stepped or reached inside a sequence, not when they are
// built. Their last step sets the end value exactly.
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Node;

constexpr double kTimeEpsilon = 1e-6;

class Action : public Ref {
public:
    // Binds the action to its target and resets its clock.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds. Returns true when the action has ended;
    // leftover() is then the time past its end.
    virtual bool step(double dt) = 0;
    // Unbinds the target; called when the action ends or is taken off.
    virtual void stop();
    // Marks the action and everything inside it as stopped. A sequence that
    // is running when this happens (its own call stopped it) goes no further.
    virtual void cancel();
    bool isCancelled() const { return _cancelled; }
    double leftover() const { return _leftover; }
    // Seconds; infinite for RepeatForever.
    virtual double getDuration() const { return 0.0; }
    // The action as the timeline writes it (engine/core/Timeline.h), added
    // to `out`: a short kind, the length and the target values. False, and
    // nothing added, when it changes nothing a player sees (a delay, a
    // call, a group of those). By default the class name and the length.
    virtual bool describe(std::string& out) const;
    Node* getTarget() const { return _target; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    int _tag = -1;
    bool _cancelled = false;
    double _leftover = 0.0;
};

class FiniteTimeAction : public Action {
public:
    double getDuration() const override { return _duration; }

protected:
    double _duration = 0.0;
};

// An action with a duration and a progress from 0 to 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool step(double dt) override;
    // Applies progress p in [0, 1]; p = 1 sets the end value exactly.
    virtual void update(double progress) = 0;
    double getElapsed() const { return _elapsed; }
    // A new length for the next run, as the action was built with it; for
    // work that is built once and run again (a sequence containing it then
    // needs its own updateDuration()).
    void setDuration(float duration) { initWithDuration(duration); }

protected:
    bool initWithDuration(float duration);

    double _elapsed = 0.0;
};

// Done on its first step, which hands the whole dt on.
class ActionInstant : public FiniteTimeAction {
public:
    bool step(double dt) override;
    // What the action does; may be called directly, outside the action system.
    virtual void execute() = 0;
};

}  // namespace engine
