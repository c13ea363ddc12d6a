/*
 * Runs the lap 4 event scene: it prepares the black stage, hands each frame and tap to the lap's
 * script tables, and keeps the quiz record in player slot 0. The shared frame goes first in
 * update, and the lap's step runs when that frame has not taken over. The quiz record decides how
 * far fast reading may go, and a wrong answer leaves for the title or, in a replay, the gallery.
 */
#include "scene/Event/lap4/EventScene5.h"

#include "data/DataPlayerManager.h"
#include "scene/Event/lap4/EventScene5Script.h"
#include "scene/SceneFactories.h"

using namespace engine;

Scene* EventScene5::scene(int step) { return sceneOf<EventScene5>(step); }
Scene* scenes::lap4(int step) { return EventScene5::scene(step); }

EventScene5* EventScene5::create(void* arg) { return createAndInit(new EventScene5(), arg); }

bool EventScene5::init(void* arg) {
    endingId = 31;
    // A failed base init stops here, before the background nodes are fetched by tag and used
    // without a null check.
    if (!initEventScene(arg, false, eventscene::kLap4Sheets)) return false;
    // This chapter shows its pictures on a black ground, without the two
    // background halves.
    getChildByTag(TagBackgroundTop)->setVisible(false);
    getChildByTag(TagBackgroundBottom)->setVisible(false);
    createTextend();
    LayerColor* ground = LayerColor::create(Color4B(0, 0, 0, 255));
    // A child's position is relative to this layer, so the layer's own offset is taken back: at y
    // 40 the ground sits at -40 and starts at 0 on the parent.
    ground->setPositionY(-getPositionY());
    addChild(ground, TagSelectLayer, TagSelectLayer);
    return true;
}

const kit::Lap<EventScene5>& EventScene5::lap() {
    static const kit::Lap<EventScene5> descriptor = [] {
        kit::Lap<EventScene5> d;
        d.tableStep = kit::runStoryTableStep<EventScene5>;
        d.script = lap4::script;
        d.selectStep = kStepSelect;
        d.withQuiz(lap4::quiz(), lap4::quizParams());
        // The descriptor lives as long as the program and keeps just this address, so the caption
        // must last as long.
        d.caption = &lap4::caption();
        return d;
    }();
    return descriptor;
}

void EventScene5::update(float dt) {
    if (updateFrame(dt)) return;
    kit::runLap(*this, lap(), dt);
}

std::vector<RPGLabel*> EventScene5::showStepLabels(int step) { return kit::showStepLabels(*this, lap4::script(), step); }

void EventScene5::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
    routeTouches(touches, event, [this](Touch*) {
        if (const lap4::TapRow* row = lap4::script().tap(sceneStep)) kit::runTap(*this, *row);
    });
}

bool EventScene5::IsSkip() {
    if (sceneStep <= static_cast<int>(EventScene5Step::StepQuizLast))
        return DataPlayerManager::getInstance().getData(0)->quizProgress >= quizIndex;
    return EventSceneBase::IsSkip();
}

void EventScene5::saveQuiz(int n) {
    DataPlayerManager& players = DataPlayerManager::getInstance();
    DataPlayer& record = *players.getData(0);
    // The record never goes down, and an equal n returns without a save.
    if (n <= record.quizProgress) return;
    record.quizProgress = n;
    players.Save(0);
}

void EventScene5::leaveAfterWrongAnswer() {
    if (!beginLeaving()) return;
    if (CommonGlobal::getInstance().galleryReplay) {
        replaceGalleryScene();
        // The mocking laugh must not follow the player into the gallery.
        AudioEngine::getInstance()->stopAllEffects();
        // A replay ends here, leaving the title's ad count untouched.
        return;
    }
    CommonGlobal::getInstance().titleAdCount = 10;
    scenesupport::fadeTo(scenes::title());
}
