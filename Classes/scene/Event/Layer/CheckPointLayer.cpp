#include "scene/Event/Layer/CheckPointLayer.h"

CheckPointLayer* CheckPointLayer::create(void* arg) { return engine::createAndInit(new CheckPointLayer(), arg); }

bool CheckPointLayer::init(void*) { return engine::Layer::init(); }

void CheckPointLayer::SetEndFunc(engine::CallFunc* func) {
    if (func) func->retain();
    if (m_endFunc) m_endFunc->release();
    m_endFunc = func;
}

CheckPointLayer::~CheckPointLayer() {
    if (m_endFunc) m_endFunc->release();
}
