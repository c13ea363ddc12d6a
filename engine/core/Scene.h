#pragma once
// The root of a tree the director runs. A scene is window-sized, anchored at
// its centre and placed by its bottom-left corner.
#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene();
};

}  // namespace engine
