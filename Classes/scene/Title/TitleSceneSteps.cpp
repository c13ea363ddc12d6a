// What the title does after its set-up: the per-frame step machine, the
// menu taps and the overlays it opens.
#include "scene/Title/TitleScene.h"

void TitleScene::update(float dt) { titleTimer += dt; }

void TitleScene::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {
    if (!titleTouchEnabled || titleLeaving) return;
}
