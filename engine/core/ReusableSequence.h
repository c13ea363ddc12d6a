#pragma once
// A sequence built once and run again with new lengths. Work that repeats
// for as long as a scene stays open (an ambient loop, a label's end wait)
// would otherwise build a sequence, its members and their closures anew on
// every run.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/ActionInterval.h"

namespace engine {

class ReusableSequence {
public:
    // `members` as one sequence; the lengths of `timed` (members of it) are
    // set by every arming, in this order. `owner` names the user in the log
    // line of a wrong arming.
    ReusableSequence(const std::vector<Action*>& members, std::vector<ActionInterval*> timed, std::string owner);
    ~ReusableSequence();
    ReusableSequence(const ReusableSequence&) = delete;
    ReusableSequence& operator=(const ReusableSequence&) = delete;

    // Nothing but this object holds the sequence: it is neither queued nor
    // running, so it may be armed again.
    bool idle() const;
    // Gives the timed members `lengths` (a missing one is 0 and logged) and
    // runs the sequence on `node`.
    void arm(Node* node, std::initializer_list<float> lengths);

private:
    Sequence* _sequence;  // retained
    std::vector<ActionInterval*> _timed;
    std::string _owner;
};

}  // namespace engine
