/*
 * Layers size themselves to the Director's window at init. LayerColor's init and its one-argument
 * initWithColor both lead to the three-argument one, which sets colour, opacity and size, so a
 * change there reaches all of them.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/Faults.h"
#include "engine/graphics/Renderer.h"

namespace engine {

Layer::Layer() {
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
    setPlacedByCorner(true);
}

Layer* Layer::create() { return createAndInit(new Layer()); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create() { return createAndInit(new LayerColor()); }

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    // The layer has not been autoreleased when init fails, so it is deleted directly and the
    // caller gets null.
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Tested before anything is set, so an armed failure leaves the layer as constructed.
    if (faults::shouldFail(kFaultLayerColorInit)) return false;
    if (!Layer::init()) return false;
    _realColor = _displayedColor = Color3B(color.r, color.g, color.b);
    _realOpacity = _displayedOpacity = color.a;
    // Has to follow Layer::init, which sets the window's size and would overwrite the one asked
    // for.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    renderer->addCommand(*this, "quad", transform, _blendFunc);
}

}  // namespace engine
