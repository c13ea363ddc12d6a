/*
 * Replaces each set as a whole; setResting only stores its set and leaves the kept one unchanged.
 */
#include "engine/core/Instruments.h"

namespace engine::instruments {
namespace {
Set g_resting;
}  // namespace

void keep(const Set& kept) { detail::g_kept = kept; }
void setResting(const Set& resting) { g_resting = resting; }
const Set& resting() { return g_resting; }

}  // namespace engine::instruments
