/*
 * Builds a scene whose content size is taken from the director's window when init() runs.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene::Scene() {
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
    setPlacedByCorner(true);
}

Scene* Scene::create() { return createAndInit(new Scene()); }

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
