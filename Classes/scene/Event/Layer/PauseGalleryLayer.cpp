/*
 * Puts the question over a paused replay as a small step machine: updateGame lets one update pass,
 * builds the question in the next and then rests in StepAsk, the one step in which onTouchesBegan
 * takes an answer. An accepted answer moves on to StepLeaving, which has no branch in either
 * method, so a second answer cannot follow.
 */
#include "scene/Event/Layer/PauseGalleryLayer.h"

#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"

using namespace engine;

PauseGalleryLayer* PauseGalleryLayer::create(void* arg) { return createAndInit(new PauseGalleryLayer(), arg); }

bool PauseGalleryLayer::init(void*) {
    if (!initOverlay()) return false;
    pauseStep = StepOpen;
    return true;
}

void PauseGalleryLayer::updateGame(float) {
    switch (pauseStep) {
    case StepOpen:
        pauseStep = StepBuild;
        break;
    case StepBuild:
        pauseStep = StepAsk;
        // The step already reads StepAsk, so this flag alone keeps touches from answering until it
        // is set again.
        touchEnabled = false;
        preloadDialogSounds();
        addChild(createBackdrop(255), TagBackdrop, TagBackdrop);
        addLabel("ぎゃらりーに戻りますか？", 20, Color3B::WHITE, 160, 280, TagQuestion);
        addChild(createDialogButton("はい", Vec2(15, 170), 0), TagYes, TagYes);
        addChild(createDialogButton("いいえ", Vec2(175, 170), 1), TagNo, TagNo);
        break;
    default:
        break;
    }
}

void PauseGalleryLayer::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    for (Touch* touch : touches) {
        // Tested per touch, since an earlier touch of the same event may have answered.
        if (!touchEnabled || pauseStep != StepAsk) return;
        const Vec2 location = touch->getLocation();
        if (isHit(TagYes, location)) {
            pauseStep = StepLeaving;
            overlay::haltAllSound();
            scenesupport::playEffect(overlay::kSoundYes);
            scenesupport::fadeTo(scenes::gallery());
        } else if (isHit(TagNo, location) && hasEndFunc()) {
            pauseStep = StepLeaving;
            touchEnabled = false;
            runEndFunc();
            scenesupport::playEffect(overlay::kSoundNo);
        }
    }
}
