#pragma once
// The pause menu: volumes, the way to the title and to the checkpoint list. Until it is built it closes at once.
#include "engine/ActionInstant.h"
#include "engine/Layer.h"

class PauseLayer : public engine::Layer {
public:
    // The argument points to the opener's int lap filter.
    static PauseLayer* create(void* arg);
    using engine::Layer::init;
    virtual bool init(void* arg);
    // Keeps and retains the call run once when the layer closes without
    // leaving the scene; releases the one held before.
    void SetEndFunc(engine::CallFunc* func);
    ~PauseLayer() override;

    // Set by the opener when the entrance has ended.
    bool touchEnabled = false;

protected:
    engine::CallFunc* m_endFunc = nullptr;
};
