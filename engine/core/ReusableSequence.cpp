/*
 * Holds one retained sequence and rewrites the durations of its timed members before each run, so
 * a caller checks idle() first and then calls arm().
 */
#include "engine/core/ReusableSequence.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {

ReusableSequence::ReusableSequence(const std::vector<Action*>& members, std::vector<ActionInterval*> timed,
                                   std::string owner)
    : _sequence(Sequence::create(members)), _timed(std::move(timed)), _owner(std::move(owner)) {
    _sequence->retain();
}

ReusableSequence::~ReusableSequence() { _sequence->release(); }

bool ReusableSequence::idle() const { return heldByOwnerOnly(_sequence); }

void ReusableSequence::arm(Node* node, std::initializer_list<float> lengths) {
    if (lengths.size() != _timed.size()) assertLog(_owner + ": a reused sequence armed with the wrong number of lengths");
    auto length = lengths.begin();
    // With two timed members and lengths {1.5}, the second member gets 0; surplus lengths are
    // ignored.
    for (ActionInterval* member : _timed) member->setDuration(length != lengths.end() ? *length++ : 0.0f);
    // Comes after the members have their new lengths and before the run starts.
    _sequence->updateDuration();
    node->runAction(_sequence);
}

}  // namespace engine
