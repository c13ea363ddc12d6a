#pragma once
// Easing wrappers around an interval action.
#include "engine/core/ActionInterval.h"

namespace engine {

// Maps progress p to p^(1/rate).
class EaseOut : public ActionInterval {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    ~EaseOut() override;

    void startWithTarget(Node* target) override;
    void update(double progress) override;
    void stop() override;
    bool describe(std::string& out) const override;
    void cancel() override;

private:
    ActionInterval* _inner = nullptr;
    double _rate = 1.0;
};

}  // namespace engine
