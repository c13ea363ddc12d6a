#pragma once
// The recording renderer: headless drawing. Nodes queue commands while the
// tree is visited (phase 4); a flush (explicit, or at the end of the frame)
// executes the queue in global-z order (stable) and counts one batch per
// executed command. The commands themselves are built only while they are
// listed; the count is kept either way. When tests ask for it (engine/core/Instruments.h), the
// last frame's executed commands stay readable until the next frame begins.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FixedText.h"
#include "engine/core/Geometry.h"
#include "engine/core/Mat4.h"
#include "engine/core/Ring.h"

namespace engine {

class Node;

struct DrawCommand {
    FixedText<16> kind;          // what was drawn: "quad", "fade", ...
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
DrawCommand makeDrawCommand(const Node& node, const char* kind, const Mat4& transform,
                            const BlendFunc& blend = BlendFunc());

class Renderer {
public:
    static constexpr size_t kExecutedLimit = 4096;

    void beginFrame();
    void endFrame() { flush(); }
    // Whether the frame's commands are listed (a test keeps them,
    // engine/core/Instruments.h). When they are not, nothing reads them: a
    // draw is only counted as its batch, and builds no command.
    bool listsCommands() const;
    void addCommand(const DrawCommand& command);
    // A command for `node` as it stands (makeDrawCommand), built only when
    // the commands are listed.
    void addCommand(const Node& node, const char* kind, const Mat4& transform, const BlendFunc& blend = BlendFunc());
    // Executes everything queued so far; a custom draw flushes before it
    // draws by itself so that the drawing order holds.
    void flush();
    // Counts a batch drawn outside the queue.
    void addDrawnBatches(int n) { _batches += n; }
    // A command drawn outside the queue (a custom draw, after its own
    // flush): listed with what the frame drew, in order, as one batch.
    void addDrawnCommand(const DrawCommand& command);
    void addDrawnCommand(const Node& node, const char* kind, const Mat4& transform,
                         const BlendFunc& blend = BlendFunc());

    // The last frame's commands in the order drawn (at most
    // kExecutedLimit, the last ones), kept only when asked for.
    const Ring<DrawCommand>& executedCommands() const { return _executed; }
    int getDrawnBatches() const { return _batches; }
    // Whether the last frame drew something of this node.
    bool drew(const void* node) const;

private:
    std::vector<DrawCommand> _queue;  // listed commands only
    size_t _queued = 0;               // every command since the last flush
    std::vector<size_t> _order;  // the flush's sorted order, kept between flushes
    Ring<DrawCommand> _executed{kExecutedLimit};
    int _batches = 0;
};

}  // namespace engine
