#include "scene/story/EndingScene.h"

#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "scene/SceneSupport.h"
#include "scene/Title/TitleScene.h"
#include "ui/RPGLabel.h"

namespace {

StoryScene::Frame endingFrame() {
    // Mark, close button, leaving step, font size, readied by the factory,
    // sheets loaded and unloaded, voices by kind.
    return {EndingScene::kTagMark, EndingScene::kTagClose, EndingScene::kStepLeaving, 15.0f, false,
            {"staffroll/staffroll1", "gallery/gallery1", "gallery/gallery2"},
            {"staffroll/staffroll1", "game_daughter/game_daughter_1", "game/gamecommon"},
            {{"Sound/text_girl.wav", false}, {"Sound/text_boy.wav", true}}};
}

}  // namespace

engine::Scene* EndingScene::scene() { return storyscene::sceneWith<EndingScene>("EndingScene"); }

EndingScene* EndingScene::create() { return engine::createAndInit(new EndingScene()); }

EndingScene::EndingScene() : StoryScene(endingFrame()) {}

const kit::StoryScript<EndingScene>& EndingScene::script() {
    static const kit::StoryScript<EndingScene> s{
        {{0, 1, stepStart, true}, {2, 3, stepLine}, {4, 5, stepEnd}},
        {{1, 1.0f, 2}, {3, kLineSeconds, 4}},
        {},
    };
    return s;
}

bool EndingScene::init() {
    if (!initFrame()) return false;
    loadSheets();
    stepTimer = 0.0f;
    addCloseButton();
    addTextEndMark();
    return true;
}

void EndingScene::update(float dt) { kit::runStoryStep(*this, script(), dt); }

void EndingScene::tapAt(const engine::Vec2&) {
    if (sceneStep == 3) finish();
}

void EndingScene::stepStart(EndingScene& s) {
    s.stepTimer = 0.0f;
    RPGLabel::setSkipRate(-0.1f);
}

void EndingScene::stepLine(EndingScene& s) {
    s.stepTimer = 0.0f;
    // Not readied: the whole line shows at once.
    RPGLabel* line = s.CreateRPGLabel(KindGirl, kTagLine, "――長い夜が、ようやく明けようとしていた。");
    line->setPosition(160, 240);
}

void EndingScene::stepEnd(EndingScene& s) { s.finish(); }

void EndingScene::finish() {
    leave([] {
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
    });
}
