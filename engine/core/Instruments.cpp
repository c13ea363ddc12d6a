#include "engine/core/Instruments.h"

namespace engine::instruments {
namespace {
Set g_kept;
}  // namespace

void keep(const Set& kept) { g_kept = kept; }
const Set& kept() { return g_kept; }

}  // namespace engine::instruments
