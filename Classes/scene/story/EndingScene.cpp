#include "scene/story/EndingScene.h"

#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "scene/SceneSupport.h"
#include "scene/Title/TitleScene.h"
#include "scene/front/GalleryScene.h"

engine::Scene* EndingScene::scene() { return scenesupport::sceneWith<EndingScene>(); }

EndingScene* EndingScene::create() { return engine::createAndInit(new EndingScene()); }

bool EndingScene::init() { return initStory("――長い夜が、ようやく明けようとしていた。"); }

void EndingScene::finish(bool replay) {
    if (replay) {
        // A replay saves nothing.
        scenesupport::fadeTo(GalleryScene::scene());
        return;
    }
    DataPlayerManager& players = DataPlayerManager::getInstance();
    DataPlayer* record = players.getData(0);
    if (record->gameCompleted == 0) {
        record->gameCompleted = 1;
        players.Save(0);
    }
    DataSystemManager::getInstance().getData()->reviewState = 1;
    DataSystemManager::getInstance().Save();
    // The next title entry asks for a review.
    TitleScene::title_count = 10;
    scenesupport::fadeTo(TitleScene::scene());
}
