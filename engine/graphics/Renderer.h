#pragma once
// The recording renderer: headless drawing. Nodes queue commands while the
// tree is visited (phase 4); a flush (explicit, or at the end of the frame)
// executes the queue in global-z order (stable) and counts one batch per
// executed command. The last frame's executed commands stay readable until
// the next frame begins.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Mat4.h"

namespace engine {

class Node;

struct DrawCommand {
    std::string kind;            // what was drawn: "quad", "fade", ...
    const void* node = nullptr;  // identity only: never dereference
    int tag = -1;
    float globalZOrder = 0.0f;
    Mat4 transform;              // model-view of the node
    Size size;                   // the drawn rect, in the node's space
    Color4B color;               // displayed colour and opacity
    BlendFunc blend;
};

// A command for `node` as it stands: its tag, global z, content size and
// displayed colour and opacity.
DrawCommand makeDrawCommand(const Node& node, const std::string& kind, const Mat4& transform,
                            const BlendFunc& blend = BlendFunc());

class Renderer {
public:
    void beginFrame();
    void endFrame() { flush(); }
    void addCommand(const DrawCommand& command);
    // Executes everything queued so far; a custom draw flushes before it
    // draws by itself so that the drawing order holds.
    void flush();
    // Counts a batch drawn outside the queue.
    void addDrawnBatches(int n) { _batches += n; }
    // A command drawn outside the queue (a custom draw, after its own
    // flush): listed with what the frame drew, in order, as one batch.
    void addDrawnCommand(const DrawCommand& command);

    const std::vector<DrawCommand>& executedCommands() const { return _executed; }
    int getDrawnBatches() const { return _batches; }
    // Whether the last frame drew something of this node.
    bool drew(const void* node) const;

private:
    std::vector<DrawCommand> _queue;
    std::vector<size_t> _order;  // the flush's sorted order, kept between flushes
    std::vector<DrawCommand> _executed;
    int _batches = 0;
};

}  // namespace engine
