/*
 * Collects a frame's draw commands; each flush sorts the pending ones by globalZOrder and appends
 * them to the executed list, which drew() searches.
 */
#include "engine/Renderer.h"

#include <algorithm>

namespace engine {

void Renderer::beginFrame() {
    _queue.clear();
    _executed.clear();
    _batches = 0;
}

void Renderer::addCommand(const DrawCommand& command) { _queue.push_back(command); }

void Renderer::flush() {
    // The sort is stable, so commands of equal globalZOrder keep the order they were added in.
    std::stable_sort(_queue.begin(), _queue.end(),
                     [](const DrawCommand& a, const DrawCommand& b) { return a.globalZOrder < b.globalZOrder; });
    for (auto& c : _queue) _executed.push_back(c);
    _batches += static_cast<int>(_queue.size());
    _queue.clear();
}

bool Renderer::drew(const void* node) const {
    return std::any_of(_executed.begin(), _executed.end(), [&](const DrawCommand& c) { return c.node == node; });
}

}  // namespace engine
