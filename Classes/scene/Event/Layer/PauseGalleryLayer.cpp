#include "scene/Event/Layer/PauseGalleryLayer.h"

PauseGalleryLayer* PauseGalleryLayer::create(void* arg) { return engine::createAndInit(new PauseGalleryLayer(), arg); }

bool PauseGalleryLayer::init(void*) { return engine::Layer::init(); }

void PauseGalleryLayer::SetEndFunc(engine::CallFunc* func) {
    if (func) func->retain();
    if (m_endFunc) m_endFunc->release();
    m_endFunc = func;
}

PauseGalleryLayer::~PauseGalleryLayer() {
    if (m_endFunc) m_endFunc->release();
}
