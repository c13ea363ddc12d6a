#include "engine/graphics/Renderer.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

DrawCommand makeDrawCommand(const Node& node, const std::string& kind, const Mat4& transform, const BlendFunc& blend) {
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

void Renderer::beginFrame() {
    _queue.clear();
    _executed.clear();
    _batches = 0;
}

void Renderer::addCommand(const DrawCommand& command) { _queue.push_back(command); }

void Renderer::flush() {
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
