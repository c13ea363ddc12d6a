#include "scene/Event/Layer/PauseLayer.h"

PauseLayer* PauseLayer::create(void* arg) { return engine::createAndInit(new PauseLayer(), arg); }

bool PauseLayer::init(void*) { return engine::Layer::init(); }

void PauseLayer::SetEndFunc(engine::CallFunc* func) {
    if (func) func->retain();
    if (m_endFunc) m_endFunc->release();
    m_endFunc = func;
}

PauseLayer::~PauseLayer() {
    if (m_endFunc) m_endFunc->release();
}
