/*
 * Records draws instead of performing them: commands are queued, and flush moves them in global-z
 * order into the executed ring. Counting runs apart from listing, so _queued and _batches advance
 * even when no command is built. Draws made outside the queue enter the ring directly and
 * therefore come after whatever was flushed before them.
 */
#include "engine/graphics/Renderer.h"

#include <algorithm>

#include "engine/core/Instruments.h"
#include "engine/core/Node.h"

namespace engine {

DrawCommand makeDrawCommand(const Node& node, const char* kind, const Mat4& transform, const BlendFunc& blend) {
    DrawCommand c;
    c.kind = kind;
    c.node = &node;
    c.tag = node.getTag();
    c.globalZOrder = node.getGlobalZOrder();
    c.transform = transform;
    c.size = node.getContentSize();
    c.color = Color4B(node.getDisplayedColor(), node.getDisplayedOpacity());
    c.blend = blend;
    return c;
}

// Commands still queued at this point are dropped without being counted.
void Renderer::beginFrame() {
    _queue.clear();
    _queued = 0;
    _executed.clear();
    _batches = 0;
}

bool Renderer::listsCommands() const { return instruments::kept().drawnCommands; }

void Renderer::addCommand(const DrawCommand& command) {
    ++_queued;
    if (listsCommands()) _queue.push_back(command);
}

void Renderer::addCommand(const Node& node, const char* kind, const Mat4& transform, const BlendFunc& blend) {
    ++_queued;
    if (listsCommands()) _queue.push_back(makeDrawCommand(node, kind, transform, blend));
}

void Renderer::flush() {
    // Counted before the early return, because the queue is also empty when commands are not
    // listed.
    _batches += static_cast<int>(_queued);
    _queued = 0;
    if (_queue.empty()) return;
    // Stable by global z: equal z keeps the order of queueing. Sorting
    // indices kept from flush to flush (the queue's order breaks ties)
    // needs no buffer of its own, unlike a stable sort of the commands.
    _order.clear();
    for (size_t i = 0; i < _queue.size(); ++i) _order.push_back(i);
    auto before = [this](size_t a, size_t b) {
        const float za = _queue[a].globalZOrder, zb = _queue[b].globalZOrder;
        return za < zb || (!(zb < za) && a < b);
    };
    // Global z of 0, 1, 0 gives the order 0, 2, 1. A queue already in order skips the sort.
    if (!std::is_sorted(_order.begin(), _order.end(), before)) std::sort(_order.begin(), _order.end(), before);
    // Asked again here: if listing ended after the commands were queued, they are counted but not
    // kept.
    if (listsCommands())
        for (size_t i : _order) _executed.push(_queue[i]);
    _queue.clear();
}

void Renderer::addDrawnCommand(const DrawCommand& command) {
    if (listsCommands()) _executed.push(command);
    ++_batches;
}

void Renderer::addDrawnCommand(const Node& node, const char* kind, const Mat4& transform, const BlendFunc& blend) {
    if (listsCommands()) _executed.push(makeDrawCommand(node, kind, transform, blend));
    ++_batches;
}

// A command still in the queue is not found until it is flushed.
bool Renderer::drew(const void* node) const {
    return std::any_of(_executed.begin(), _executed.end(), [&](const DrawCommand& c) { return c.node == node; });
}

}  // namespace engine
