#pragma once
// Instant actions: they act when a sequence reaches them, in the same step.
#include <functional>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

// Calls a closure. With a name, each run is also written to the trace as
// {"ev":"call","name":...}, so scenario tests can check the order of
// closures. The engine never runs a call after its node was cleaned up or
// destroyed.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function, const std::string& name = "");
    bool init(std::function<void()> function, const std::string& name);
    void execute() override;
    bool describe(std::string&) const override { return false; }
    const std::string& getName() const { return _name; }

private:
    std::function<void()> _function;
    std::string _name;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void execute() override;
    bool describe(std::string& out) const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void execute() override;
    bool describe(std::string& out) const override;
};

// An instant move.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    void execute() override;
    bool describe(std::string& out) const override;

private:
    Vec2 _position;
};

// Removes the target from its parent, with clean-up by default; safe while
// the target's own actions are being stepped.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void execute() override;
    bool describe(std::string& out) const override;

private:
    bool _cleanup = true;
};

}  // namespace engine
