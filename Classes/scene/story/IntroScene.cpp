#include "scene/story/IntroScene.h"

#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "engine/platform/AudioEngine.h"
#include "scene/SceneSupport.h"
#include "scene/Title/TitleScene.h"
#include "scene/front/GalleryScene.h"

engine::Scene* IntroScene::scene() { return scenesupport::sceneWith<IntroScene>(); }

IntroScene* IntroScene::create() { return engine::createAndInit(new IntroScene()); }

bool IntroScene::init() { return initStory("――あの夜、少女はひとつだけ願いごとをした。"); }

void IntroScene::finish(bool replay) {
    if (replay) {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        audio->stopBackgroundMusic();
        audio->stopAllEffects();
        scenesupport::fadeTo(GalleryScene::scene());
        return;
    }
    DataSystem* system = DataSystemManager::getInstance().getData();
    if (system->firstLaunch != 0) {
        system->firstLaunch = 0;
        DataSystemManager::getInstance().Save();
    }
    DataPlayerManager& players = DataPlayerManager::getInstance();
    DataPlayer* record = players.getData(0);
    record->checkpointReached[0] = 1;
    record->checkpointCleared[0] = 1;
    players.Save(0);
    scenesupport::fadeTo(TitleScene::scene());
}
