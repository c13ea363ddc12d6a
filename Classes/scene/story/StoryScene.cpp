#include "scene/story/StoryScene.h"

#include "ApplicationConfig.h"
#include "CommonGlobal.h"
#include "engine/platform/AudioEngine.h"
#include "engine/graphics/Label.h"
#include "engine/core/Touch.h"
#include "scene/SceneSupport.h"
#include "scene/front/GalleryScene.h"
#include "ui/RPGLabel.h"

StoryScene::~StoryScene() { removeAllChildren(true); }

bool StoryScene::initStory(const char* line) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 255))) return false;
    // Story text here is never in skip mode.
    RPGLabel::setSkipRate(-0.1f);
    schedule([this](float dt) { tick(dt); }, 0.016f, "update");
    scenesupport::listenTouches(this, [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    });
    scenesupport::listenBackKey(this);

    engine::Label* text = engine::Label::createWithTTF(line, "Font/ipam.ttf", 15.0f, engine::Size::ZERO,
                                                       engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    text->setColor(engine::Color3B::WHITE);
    text->setPosition(engine::Vec2(160, 240));
    addChild(text, kTagText, kTagText);

    if (CommonGlobal::getInstance().galleryReplay) {
        scenesupport::loadSheet(scenesupport::kCommonSheet, scenesupport::kCommonImage);
        scenesupport::addFrameSprite(this, "btn_gallery_close.png", engine::Vec2(284, 408),
                                     ApplicationConfig::getInstance().GetDpiScale(), kTagGalleryClose);
    }
    return true;
}

void StoryScene::onEnterTransitionDidFinish() {
    engine::LayerColor::onEnterTransitionDidFinish();
    storyRunning = true;
    storyTimer = 0.0f;
}

void StoryScene::tick(float dt) {
    if (!storyRunning || storyLeaving) return;
    storyTimer += dt;
    if (storyTimer > kLineSeconds) end();
}

void StoryScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) {
        if (storyLeaving) return;
        if (scenesupport::hits(getChildByTag(kTagGalleryClose), touch->getLocation()))
            closeToGallery();
        else
            end();
    }
}

void StoryScene::end() {
    if (storyLeaving) return;
    storyLeaving = true;
    finish(CommonGlobal::getInstance().galleryReplay);
}

void StoryScene::closeToGallery() {
    if (storyLeaving) return;
    storyLeaving = true;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->stopAllEffects();
    scenesupport::fadeTo(GalleryScene::scene());
}
