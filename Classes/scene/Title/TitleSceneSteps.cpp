// What the title does after its set-up: the per-frame step machine, the
// menu taps and the overlays it opens.
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "scene/Title/SpeedLayer.h"
#include "scene/Title/TitleScene.h"

void TitleScene::update(float dt) { titleTimer += dt; }

void TitleScene::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {
    if (!titleTouchEnabled || titleLeaving) return;
}

void TitleScene::startSpeed() {
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    titleTouchEnabled = false;
    SpeedLayer* panel = SpeedLayer::create();
    if (!panel) {
        titleTouchEnabled = true;
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
        return;
    }
    panel->setPosition(engine::Vec2(0, 480.0f * dpiScaleY));
    panel->runAction(engine::Sequence::create(engine::Show::create(),
                                              engine::MoveTo::create(0.2f, engine::Vec2(0, 0)),
                                              engine::CallFunc::create([panel] {
                                                  panel->setSpeedTouchEnabled(true);
                                                  panel->updateSpeedText();
                                              })));
    addChild(panel, TagSpeedLayer, TagSpeedLayer);
}

void TitleScene::endSpeed() {
    titleTimer = 0.0f;
    engine::Node* panel = getChildByTag(TagSpeedLayer);
    if (!panel) {
        engine::log("TitleScene::endSpeed: no text-speed panel to close");
        return;
    }
    panel->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, engine::Vec2(0, 480.0f * dpiScaleY)),
                                              engine::Hide::create(), engine::CallFunc::create([this] {
                                                  titleTouchEnabled = true;
                                                  engine::AudioEngine::getInstance()->resumeBackgroundMusic();
                                              }),
                                              engine::RemoveSelf::create()));
}
