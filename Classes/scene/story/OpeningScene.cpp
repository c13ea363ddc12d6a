#include "scene/story/OpeningScene.h"

#include "data/DataPlayerManager.h"
#include "scene/Event/EventSceneUtil.h"
#include "scene/SceneSupport.h"
#include "scene/front/GalleryScene.h"

engine::Scene* OpeningScene::scene() { return scenesupport::sceneWith<OpeningScene>(); }

OpeningScene* OpeningScene::create() { return engine::createAndInit(new OpeningScene()); }

bool OpeningScene::init() { return initStory("Ａ子「ねぇねぇ　あの廃道のうわさ　知ってる？」"); }

void OpeningScene::finish(bool replay) {
    if (replay) {
        scenesupport::fadeTo(GalleryScene::scene());
        return;
    }
    DataPlayerManager& players = DataPlayerManager::getInstance();
    DataPlayer* record = players.getData(0);
    record->checkpointReached[1] = 1;
    record->checkpointCleared[1] = 1;
    players.Save(0);
    // The first lap from its start.
    scenesupport::fadeTo(EventSceneUtil::CreateEventScene(0, 2));
}
