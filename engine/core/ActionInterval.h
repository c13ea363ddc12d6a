#pragma once
// Composite and interval actions.
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

// Holds member actions, retained; cancelling it cancels every member. Null
// members are logged and left out.
class ActionGroup : public FiniteTimeAction {
public:
    ~ActionGroup() override;
    void cancel() override;

protected:
    void setMembers(const std::vector<Action*>& actions);

    std::vector<Action*> _members;
};

// Runs its members one after another. Instant and zero-length members run as
// soon as they are reached, in order, within one step; time left when a
// member ends carries into the next.
class Sequence : public ActionGroup {
public:
    template <typename... A>
    static Sequence* create(A*... actions) {
        return create(std::vector<Action*>{static_cast<Action*>(actions)...});
    }
    static Sequence* create(const std::vector<Action*>& actions);
    bool init(const std::vector<Action*>& actions);
    // Sums the members' lengths again, after one of them was given a new one.
    void updateDuration();
    // The members that show, each with its start in the sequence where it
    // does not follow the one written before it ("0.5:fd0.3>255"); nested
    // sequences flattened; a lone member without the "seq(...)" around it.
    bool describe(std::string& out) const override;
    // Adds the members that show to `body`, from `at` seconds on; `end` is
    // where the member written last ends, `count` how many were written.
    void describeFrom(double& at, double& end, std::string& body, int& count) const;

    void startWithTarget(Node* target) override;
    bool step(double dt) override;
    void stop() override;

private:
    size_t _current = 0;
    bool _currentStarted = false;
    double _held = 0.0;  // left over when the node stopped running mid-step
};

// Runs its members together, each stepped in order with the same time; it
// ends with its longest member.
class Spawn : public ActionGroup {
public:
    template <typename... A>
    static Spawn* create(A*... actions) {
        return create(std::vector<Action*>{static_cast<Action*>(actions)...});
    }
    static Spawn* create(const std::vector<Action*>& actions);
    bool init(const std::vector<Action*>& actions);
    bool describe(std::string& out) const override;

    void startWithTarget(Node* target) override;
    bool step(double dt) override;
    void stop() override;

private:
    std::vector<bool> _done;
};

// Restarts its action whenever it ends, carrying the leftover time into the
// next cycle. A zero-length cycle runs once per step. Ends only when stopped.
class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* action);
    bool init(Action* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    bool step(double dt) override;
    void stop() override;
    void cancel() override;
    double getDuration() const override;
    bool describe(std::string& out) const override;

private:
    Action* _inner = nullptr;
};

// Runs its action `times` times, carrying leftover time like RepeatForever.
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(Action* action, unsigned times);
    bool init(Action* action, unsigned times);
    bool describe(std::string& out) const override;
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    bool step(double dt) override;
    void stop() override;
    void cancel() override;

private:
    Action* _inner = nullptr;
    unsigned _times = 0;
    unsigned _done = 0;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(double) override {}
    bool describe(std::string&) const override { return false; }
};

// Moves to an absolute position.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    bool describe(std::string& out) const override;

private:
    Vec2 _start;
    Vec2 _end;
};

// Scales to absolute factors; x and y each start from their own value.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    bool describe(std::string& out) const override;

private:
    float _startX = 1.0f;
    float _startY = 1.0f;
    float _endX = 1.0f;
    float _endY = 1.0f;
};

// Fades the node's own opacity from its current value; visibility is left alone.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    bool describe(std::string& out) const override;

protected:
    uint8_t _from = 0;
    uint8_t _to = 0;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

// Tints the node's own colour from its current value.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    bool describe(std::string& out) const override;

private:
    Color3B _from;
    Color3B _to;
};

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// A cubic Bezier from the position at start, through two absolute control
// points, to an absolute end; the curve parameter runs linearly with time.
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    bool describe(std::string& out) const override;

private:
    BezierConfig _config;
    Vec2 _start;
};

}  // namespace engine
