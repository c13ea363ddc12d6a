#pragma once
// Layers: window-sized containers, anchored at their centre and placed by
// their bottom-left corner (so they scale about their centre). LayerColor
// fills its rect with one colour and carries a blend function.
#include "engine/core/Color.h"
#include "engine/core/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer();
};

class LayerColor : public Layer {
public:
    // Transparent black, window-sized.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    // Fails (returns false) when a test armed the fault point
    // kFaultLayerColorInit.
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    LayerColor() = default;

    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

// The fault point that makes the next LayerColor init fail.
constexpr const char* kFaultLayerColorInit = "LayerColor.init";

}  // namespace engine
