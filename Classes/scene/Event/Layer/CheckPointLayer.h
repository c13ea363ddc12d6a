#pragma once
// The paged list of reached checkpoints. Until it is built it closes at once.
#include "engine/ActionInstant.h"
#include "engine/Layer.h"

class CheckPointLayer : public engine::Layer {
public:
    // The argument points to the opener's int lap filter.
    static CheckPointLayer* create(void* arg);
    using engine::Layer::init;
    virtual bool init(void* arg);
    // Keeps and retains the call run once when the layer closes without
    // leaving the scene; releases the one held before.
    void SetEndFunc(engine::CallFunc* func);
    ~CheckPointLayer() override;

    // Set by the opener when the entrance has ended.
    bool touchEnabled = false;

protected:
    engine::CallFunc* m_endFunc = nullptr;
};
