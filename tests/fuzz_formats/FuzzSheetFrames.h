#pragma once
// What the sheet fuzzers do with whatever frames a sheet loaded: each one
// looked up and drawn flipped, its quad finite.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace fuzzsupport {

inline void drawEveryLoadedFrame(engine::SpriteFrameCache& cache) {
    engine::Scene* scene = engine::Scene::create();
    for (const std::string& name : cache.getFrameNames()) {
        engine::SpriteFrame* frame = cache.findSpriteFrame(name);
        check(frame != nullptr);
        if (engine::Sprite* s = engine::Sprite::createWithSpriteFrame(frame)) {
            s->setFlippedX(true);
            scene->addChild(s);
            const engine::Quad& q = s->getQuad();
            check(std::isfinite(q.tl.uv.u) && std::isfinite(q.br.position.x));
        }
    }
}

}  // namespace fuzzsupport
