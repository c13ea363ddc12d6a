#pragma once
// The base of the five event scenes, one per lap. Each scene runs its story
// as a step machine over its own step enum T, whose last three values have
// fixed roles for the base:
//   T::StepAutoWait     an autoWaitStep delay runs; the scene's update idles
//   T::StepBaseControl  the base's own step machine (baseStep) has the frame
//                       updates and the touches
//   T::StepIdle         nothing runs any more (the scene is being left)
// The base holds the state every step machine uses, the fixed furniture
// (background halves, skip button, autosave sign, menu or gallery-close
// button), the story-label factory and text-end mark, the checkpoint and
// ending saves, skip control and the pause overlay.
//
// A scene keeps this contract:
//   X::scene(step)   an engine scene holding X::create(&step)
//   X::create(arg)   constructs, calls init(arg), autoreleased or null
//   init(arg)        initEventScene(arg, ...), its own set-up, createTextend()
//   update(dt)       if (updateFrame(dt)) return; then its story steps
//   onTouchesBegan   routeTouches(touches, event, its waiting-step handler)
// A question is handed to the base with resumeStep, then sceneStep :=
// StepBaseControl and baseStep := 1 (handOverQuestion); a bad ending with
// endingId, then baseStep := 11 (handOverBadEnding). The base hands back
// after a question with sceneStep := resumeStep and baseStep := 0; a bad
// ending always leaves the scene.
//
// Destroying an event scene unloads the sheets of every chapter and all
// animation data, so a scene never goes straight to another event scene: it
// passes through the joint scene or the how-to pages, whose call builds the
// next event scene after this one is gone (eventscene::enterLapCall).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Animation/AnimationPlayer.h"
#include "ApplicationConfig.h"
#include "CommonGlobal.h"
#include "data/CheckPointData.h"
#include "data/DataPlayerManager.h"
#include "data/EndingData.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Device.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/graphics/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/core/Touch.h"
#include "scene/Event/AdvertTimeout.h"
#include "scene/Event/EventSceneShared.h"
#include "scene/SceneSupport.h"
#include "scene/Event/Layer/PauseGalleryLayer.h"
#include "scene/Event/Layer/PauseLayer.h"
#include "scene/Title/TitleScene.h"
#include "scene/front/GalleryScene.h"
#include "scene/front/HowtoScene.h"
#include "scene/front/JointScene.h"
#include "service/InterstitialDispatcher.h"
#include "service/MovieRewardDispatcher.h"
#include "ui/RPGLabel.h"

template <class T>
class EventSceneBase : public engine::LayerColor {
public:
    using Step = T;
    static constexpr int kStepAutoWait = static_cast<int>(T::StepAutoWait);
    static constexpr int kStepBaseControl = static_cast<int>(T::StepBaseControl);
    static constexpr int kStepIdle = static_cast<int>(T::StepIdle);
    static_assert(kStepBaseControl == kStepAutoWait + 1 && kStepIdle == kStepBaseControl + 1,
                  "the three base roles are the last three steps, in this order");

    // Speaker kind of a story label: its letter sound, and whether only the
    // letters inside 「」 sound (the say flag).
    enum LabelKind {
        LabelGirlSay = 0,  // "Sound/text_girl.wav", say flag
        LabelBoySay = 1,   // "Sound/text_boy.wav", say flag
        LabelThinkSay = 2, // "Sound/text_think.wav", say flag
        LabelBoy = 3,      // "Sound/text_boy.wav", every letter
        LabelGirl2 = 4,    // "Sound/text_girl2.wav", every letter
        LabelThink = 5,    // "Sound/text_think.wav", every letter
    };

    // Children of the scene layer, by tag (z-order = tag unless noted).
    enum ChildTag {
        TagRoad = 0,           // the road animation player
        TagBackgroundTop = 2,  // "bg_game.png"
        TagBackgroundBottom = 3,
        TagMenu = 4,           // menu button, or in a replay the gallery-close button (z 51)
        TagSelectLayer = 10,   // dark layer under a question
        TagPicture = 17,       // story pictures 17 to 19
        TagCover = 25,         // black cover left by every bad route
        TagEndingTitle = 26,
        TagContinueText = 27,  // the continue texts after a bad ending, 27 to 29
        TagContinueVoice = 28,
        TagContinueNarration = 29,
        TagQuestion = 32,      // "question.png"
        TagConfirmText = 33,   // "本当にいいですか？"
        TagAnswer = 34,        // answer buttons 34 to 37
        TagAnswerGlow = 39,    // their blink overlays 39 to 42
        TagYes = 44,
        TagNo = 45,
        TagTextend = 48,       // the text-end mark
        TagSkip = 49,          // the skip button
        TagAutosave = 50,      // the autosave sign
        TagPause = 53,         // the pause overlay
    };
    static constexpr int kGalleryCloseZ = 51;
    static constexpr int kMaxAnswers = 4;     // answer indexes 0 to 3
    static constexpr int kLastPausedTag = 50;  // pauseScene holds the children tagged 0 to this
    // The story labels' tags, in the order SkipText visits them.
    static constexpr int kLabelTags[] = {5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24};

    // ---- Kind of scene (every scene answers) ----------------------------
    // The CheckPointData::SceneKind of the scene: 2 for every event scene.
    virtual int getCheckPointKind() = 0;
    // The lap, 0 to 4.
    virtual int getLap() = 0;
    // Whether reading may be fast-forwarded here.
    virtual bool IsSkip();

    // ---- Engine hooks ----------------------------------------------------
    // Does nothing, and does not pass the notice on to the children.
    void onEnterTransitionDidFinish() override {}
    // The base step machine (questions, bad endings, adverts); the scene's
    // update calls it while its step is StepBaseControl.
    void update(float dt) override;
    // The base step machine's touches; the scene's touch handler passes the
    // whole list while its step is StepBaseControl.
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    // The back key shows the exit advert.
    virtual void onKeyPressed(engine::KeyCode code, engine::Event* event);

    // ---- Set-up ------------------------------------------------------------
    // The background halves, the skip button, the autosave sign and the menu
    // (or, in a gallery replay, the gallery-close) button. Needs the sheet
    // "Image/common/common1@2x.plist" in the cache.
    void loadBasicUI();
    // The text-end mark, tag 48: hidden, its bob held until a text ends.
    void createTextend();

    // ---- Story text and steps -------------------------------------------
    // A story label under `tag` (replacing a label there, whose pending end
    // call then never runs), white, in "Font/ipam.ttf" at `size`, line height
    // 1.5 times the font's, voiced by `kind`. The caller places it, Ready's
    // it with textSpeed, sets its end call and begins it.
    RPGLabel* CreateRPGLabel(LabelKind kind, int tag, const std::string& text, float size);
    // A call that shows the text-end mark (for the last label of a step).
    engine::CallFunc* createFuncAppearTextsend();
    bool IsTextend() const;
    void HideTextend();
    // Asks for the adverts, sets StepAutoWait and sets `next` after `delay`
    // seconds of the scene's own time (a pause lengthens the wait).
    void autoWaitStep(float delay, T next);
    void autoWaitStep(float delay, int next) { autoWaitStep(delay, static_cast<T>(next)); }

    // ---- Saves (nothing during a gallery replay) ------------------------
    // At a checkpoint step: the step's row becomes current, the one left
    // cleared, the record is saved and the autosave sign slides in.
    void SaveCheckPoint();
    // When an ending plays (endingId 0 to 31): the ending is seen, the
    // current checkpoint cleared, the record saved.
    void SaveEnding();
    // Slides the autosave sign in and out: long and mid-height for a new
    // checkpoint, short at the bottom edge for a revisit.
    void appearSignAutosave(bool isNew);

    // ---- Skip -------------------------------------------------------------
    void SkipOn();
    void SkipOff();
    // End and begin a stretch that must play at normal speed.
    void SkipOK();
    void SkipNG();
    // Fast-forward off when it is on and no longer allowed here.
    void CheckSkip();
    // Every story label on screen finishes at once.
    void SkipText();
    // The skip button and the menu button take a touch here first; true when
    // one of them used it up.
    bool isToucheBasicUI(const engine::Vec2& point);

    // ---- Pause ------------------------------------------------------------
    // Opens the pause overlay (the pause menu, or in a replay the question
    // whether to go back to the gallery) over the frozen scene.
    void startPauseLayer(int lapFilter);
    // Closes the overlay and thaws the scene; the overlay's end call.
    void endPauseLayer();
    // Holds the tagged children 0 to 50, the effects, the music and the
    // scene layer; resumeScene releases exactly what this held, so a node
    // that was already paused (the hidden text-end mark, a stopped road)
    // stays paused.
    void pauseScene();
    void resumeScene();

    // ---- Choices ----------------------------------------------------------
    // None of these waits: each starts its animations and returns how many
    // seconds they take; the caller waits exactly that long before it goes
    // on. Answer indexes run from 0 to 3; any other index is refused (its
    // tags would fall on other buttons), builds nothing and returns 0.
    //
    // Answer `index`: "btn_choice.png" with `text` centred, standing centred
    // on x 160 at y 240 + yOffset - 100 * index, growing in red-to-white
    // after 0.5 * index + 0.5 s, with a hidden red glow over it. Replaces an
    // answer with the same index. Returns 0.5 * index + 1.1. The last
    // argument is not read.
    float createSelect(int index, const char* text, float fontSize, float yOffset, float unused);
    // Fades the text of answer `index` (and of its glow) out, swaps it for
    // `text` (copied now) and fades it in again. Returns 0.5 * index + 2.0.
    // The size is not read.
    float changeSelect(int index, const char* text, float unusedSize);
    // Lifts answer selectIndex to y 250 and makes it glow, fades the others
    // out, and shows "本当にいいですか？" where the question picture (tag 32)
    // stands with the yes and no buttons under it. Returns 1.04.
    float confirmSelect();
    // The chosen answer blinks and fades to black; everything else of the
    // question but its picture goes. Returns 1.2 (the answer is gone 2 s
    // after the call).
    float confirmYes();
    // The chosen answer goes back where it stood, the others fade in again,
    // yes and no go. Returns 0.4; confirmSelect may follow again.
    float confirmNo();

    // ---- Hand-over to the base step machine ------------------------------
    // At the scene's StepSelect, once the dark layer (tag 10, unless
    // keepSelectLayer), the question picture (tag 32) and the answers are on
    // screen and the last createSelect's time has passed: the base waits for
    // an answer and its confirmation, fades the dark layer, shows an
    // interstitial when one is due, rests 1 s and sets sceneStep to `resume`
    // with selectIndex holding the answer (0 to 3).
    void handOverQuestion(T resume);
    void handOverQuestion(int resume) { handOverQuestion(static_cast<T>(resume)); }
    // At the end of a bad route, its cover layer (tag 25) left on screen:
    // the base saves ending `ending`, shows its title and either goes back
    // to the gallery (a replay) or offers the retry and restarts the lap.
    void handOverBadEnding(int ending);

    // ---- Leaving ------------------------------------------------------------
    // Back to the gallery in a 0.5 s fade.
    void replaceGalleryScene();

    // ---- State every step machine uses ----------------------------------
    float dpiScale = 0.0f;
    float dpiScaleX = 0.0f;
    float dpiScaleY = 0.0f;
    int32_t sceneStep = 0;
    int32_t resumeStep = 2;
    int32_t baseStep = 0;
    float stepTimer = 0.0f;
    bool touchEnabled = false;
    bool bgmWasPlaying = false;
    int32_t endingId = -1;
    int32_t selectIndex = -1;
    int32_t selectCount = 0;
    bool keepSelectLayer = false;
    engine::Vec2 selectHomePosition;
    float textSpeed = 0.1f;
    int32_t skipState = 0;
    bool skipAllowed = true;
    float firstTextDelay = 0.9f;

protected:
    EventSceneBase();
    ~EventSceneBase() override;

    // The common part of a scene's init: the black colour layer, the start
    // step (the int `arg` points to when `takeStep`, 0 meaning 2; else 2),
    // the DPI scales, the 0.016 s update, the touch and key listeners, the
    // scene's sheets ("Image/<name>@2x.plist" with its image), then the
    // basic interface. False when the colour layer fails.
    bool initEventScene(void* arg, bool takeStep, std::initializer_list<const char*> sheets);
    // An engine scene holding X::create(&step).
    template <class X>
    static engine::Scene* sceneOf(int step);

    // The frames every scene shares: the start (step 0 clears the timer,
    // step 1 goes to resumeStep, both in one update), the auto-wait, the
    // base's control and idle. True when the step was one of them.
    bool updateFrame(float dt);
    // The touch frame every scene shares: nothing while touches are off;
    // then touch by touch: the basic interface first (a touch it takes ends
    // the handling of the whole list); at StepBaseControl the base gets the
    // whole list, once for each touch; otherwise the touch goes to
    // `storyTap`, the scene's waiting-step handler.
    template <class F>
    void routeTouches(const std::vector<engine::Touch*>& touches, engine::Event* event, F&& storyTap);

    // Adds the road animation player as child 0 at (160, 240), playing
    // `animation` ("pack/normal") endlessly from frame 0, and returns it.
    ss::Player* addRoadPlayer(const std::string& animation);
    // Runs `then` after `delay` s of the scene layer's own time.
    void afterDelay(float delay, std::function<void()> then);

    // Lap ends. In a gallery replay both go back to the gallery instead.
    // After a main ending: a rewarded video is asked for, the record moves
    // to the start of `nextLap` and is saved, the scene leaves through a
    // black joint scene for that lap, and every effect and the music end.
    void leaveForLap(int nextLap);
    // After the last story of a run: the record goes back to lap 0 at its
    // start, is saved, and the scene leaves for the title in a fade of
    // `fadeTime`; with `haltAudio` every effect and the music end first, so
    // the title's music is the one that plays.
    void leaveForTitle(float fadeTime = scenesupport::kFadeTime, bool haltAudio = false);
    // Makes the scene idle and deaf before it is left; false when it was
    // already leaving.
    bool beginLeaving();

private:
    template <class L>
    void openOverlay(L* overlay, bool slide);
    // Outside a replay: the record moves to the start of `lap` and is saved,
    // then the scene fades to nextScene() in `fadeTime`. A lap change also
    // asks for a rewarded video first and ends the sounds after the change;
    // `haltAudio` ends them before nextScene() is made.
    template <class F>
    void leaveAtLapEnd(int lap, F&& nextScene, bool lapChange, float fadeTime = scenesupport::kFadeTime,
                       bool haltAudio = false);

    // The base step machine's pieces (EventSceneBaseStep.h). runBaseStep
    // does the work of the current baseStep; true when the new value's work
    // follows in the same frame.
    bool runBaseStep(float dt);
    void takeBaseTouch(const engine::Vec2& location);
    void tapAnswer(const engine::Vec2& location, int next);
    void tapYesNo(const engine::Vec2& location, int yes, int no);
    void tapContinue(std::initializer_list<int> texts, int next);
    void setBaseStepAfter(float delay, int next);
    // An answer is chosen: its confirmation (3, 31), the yes (7, 35) and
    // the no (9, 37), each moving on to the following value.
    void showConfirmation();
    void acceptAnswer(bool darkLayerStep, std::function<int()> next);
    void takeAnswerBack(int askAgain);
    void fadeQuestion(bool in);
    void fadeSelectLayer();
    void continueAfterTitle();
    void showContinueOffer();
    void showContinueTexts();
    // A continue text at (8, y), size 15, ready to begin, `end` its end call.
    RPGLabel* continueLabel(LabelKind kind, int tag, const char* text, float y, float interval, float endWait,
                            engine::CallFunc* end);
    void showRetryPrompt();
    void retryFromCheckpoint();
    void restartLap();
    void leaveForRestart(int step);

    // Calls `f(index, button, chosen)` for each answer button on screen.
    template <class F>
    void eachAnswer(F&& f);

    // What pauseScene held, for resumeScene (retained while held).
    std::vector<engine::Node*> heldChildren;
    bool heldSelf = false;
    // Seconds since the interstitial or rewarded video was shown, for
    // kAdvertCloseTimeout.
    float advertTimer = 0.0f;
};

// ---- Construction and set-up ------------------------------------------------

template <class T>
EventSceneBase<T>::EventSceneBase() {
    // A new scene starts with fast-forward off, whatever the last one left.
    RPGLabel::setSkipRate(-0.1f);
    eventscene::sceneBuilt();
}

template <class T>
EventSceneBase<T>::~EventSceneBase() {
    for (engine::Node* node : heldChildren) node->release();
    heldChildren.clear();
    // The road players point into the animation data: they go before it.
    removeAllChildren(true);
    RPGLabel::setSkipRate(-0.1f);
    eventscene::sceneGone();
    eventscene::releaseChapterSheets();
    eventscene::releaseAnimationData();
}

template <class T>
template <class X>
engine::Scene* EventSceneBase<T>::sceneOf(int step) {
    engine::Scene* scene = engine::Scene::create();
    if (X* layer = X::create(&step))
        scene->addChild(layer);
    else
        engine::log("an event scene started at step %d could not be made: the scene stays empty", step);
    return scene;
}

template <class T>
bool EventSceneBase<T>::initEventScene(void* arg, bool takeStep, std::initializer_list<const char*> sheets) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 255))) return false;
    resumeStep = takeStep && arg ? *static_cast<const int*>(arg) : 0;
    if (resumeStep == 0) resumeStep = 2;
    const ApplicationConfig& config = ApplicationConfig::getInstance();
    dpiScale = config.GetDpiScale();
    dpiScaleX = config.GetDpiScaleX();
    dpiScaleY = config.GetDpiScaleY();
    keepSelectLayer = false;
    schedule([this](float dt) { update(dt); }, 0.016f, "update");
    scenesupport::listenTouches(this, [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); });
    scenesupport::listenKeys(this, [this](engine::KeyCode code, engine::Event* e) { onKeyPressed(code, e); });
    for (const char* sheet : sheets) {
        const std::string name = std::string("Image/") + sheet;
        scenesupport::loadSheet(name + "@2x.plist", name + "@2x.png");
    }
    touchEnabled = true;
    stepTimer = 0.0f;
    loadBasicUI();
    return true;
}

template <class T>
void EventSceneBase<T>::loadBasicUI() {
    using scenesupport::addFrameSprite;
    addFrameSprite(this, "bg_game.png", engine::Vec2(160, 492), dpiScale * 1.25f, TagBackgroundTop);
    addFrameSprite(this, "bg_game.png", engine::Vec2(160, 63), dpiScale * 1.25f, TagBackgroundBottom);
    addFrameSprite(this, "btn_skip_0.png", engine::Vec2(20, 409), dpiScale, TagSkip)->setVisible(false);
    addFrameSprite(this, "cp_save.png", engine::Vec2(260, 130), dpiScale, TagAutosave)->setVisible(false);
    if (CommonGlobal::getInstance().galleryReplay) {
        addFrameSprite(this, "btn_gallery_close.png", engine::Vec2(284, 408), dpiScale, TagMenu)
            ->setLocalZOrder(kGalleryCloseZ);
    } else if (getLap() != 4) {
        addFrameSprite(this, "btn_game_menu.png", engine::Vec2(284, 408), dpiScale, TagMenu);
    }
}

template <class T>
void EventSceneBase<T>::createTextend() {
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("btn_next_0.png");
    mark->setPosition(300, 13);
    mark->setScale(dpiScale);
    mark->setVisible(false);
    const engine::Vec2 at = mark->getPosition();
    mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(0.1f, engine::Vec2(at.x, at.y + 5)), engine::DelayTime::create(0.5f),
        engine::MoveTo::create(0.0f, at))));
    mark->pause();
    addChild(mark, TagTextend, TagTextend);
}

template <class T>
void EventSceneBase<T>::onKeyPressed(engine::KeyCode code, engine::Event*) {
    scenesupport::onKeyPressed(code);
}

template <class T>
ss::Player* EventSceneBase<T>::addRoadPlayer(const std::string& animation) {
    // A key already registered answers "" and keeps its set; the data is
    // released with the scene (eventscene::releaseAnimationData).
    ss::ResourceManager::getInstance()->addData("Animation/ss_game/ss_game_scene.ssbp", ss::ResourceManager::s_null);
    ss::Player* road = ss::Player::create(nullptr);
    road->setContentScaleEneble(false);
    road->setData("ss_game_scene");
    road->play(animation, 0, 0);
    road->setPosition(160, 240);
    addChild(road, TagRoad, TagRoad);
    return road;
}

// ---- The shared frame of the scenes' step machines --------------------------

template <class T>
bool EventSceneBase<T>::updateFrame(float dt) {
    switch (sceneStep) {
    case 0:
        stepTimer = 0.0f;
        sceneStep = 1;
        [[fallthrough]];
    case 1:
        sceneStep = resumeStep;
        return true;
    default:
        break;
    }
    if (sceneStep == kStepBaseControl) {
        EventSceneBase::update(dt);
        return true;
    }
    return sceneStep == kStepAutoWait || sceneStep == kStepIdle;
}

template <class T>
template <class F>
void EventSceneBase<T>::routeTouches(const std::vector<engine::Touch*>& touches, engine::Event* event, F&& storyTap) {
    if (!touchEnabled) return;
    for (engine::Touch* touch : touches) {
        // The skip or menu button has acted: the rest of the event is done.
        if (isToucheBasicUI(touch->getLocation())) return;
        if (sceneStep == kStepBaseControl) {
            // The whole list again for every touch: a base step that acted
            // on the first pass has moved on, so the repeat changes nothing.
            EventSceneBase::onTouchesBegan(touches, event);
            continue;
        }
        storyTap(touch);
    }
}

// ---- Story text and steps -----------------------------------------------------

template <class T>
RPGLabel* EventSceneBase<T>::CreateRPGLabel(LabelKind kind, int tag, const std::string& text, float size) {
    removeChildByTag(tag, true);
    RPGLabel* label = RPGLabel::create(text, "Font/ipam.ttf", size, engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                       engine::TextVAlignment::TOP);
    label->setColor(engine::Color3B(255, 255, 255));
    label->setLineHeight(label->getLineHeight() * 1.5f);
    const char* sound = nullptr;
    bool say = false;
    if (eventscene::voiceOf(kind, &sound, &say)) {
        label->SetSE(sound);
        label->SetSayFlag(say);
    }
    addChild(label, tag, tag);
    return label;
}

template <class T>
engine::CallFunc* EventSceneBase<T>::createFuncAppearTextsend() {
    return engine::CallFunc::create([this] {
        if (engine::Node* mark = getChildByTag(TagTextend)) {
            mark->resume();
            mark->setVisible(true);
        }
    });
}

template <class T>
bool EventSceneBase<T>::IsTextend() const {
    const engine::Node* mark = getChildByTag(TagTextend);
    return mark && mark->isVisible();
}

template <class T>
void EventSceneBase<T>::HideTextend() {
    if (engine::Node* mark = getChildByTag(TagTextend)) {
        mark->pause();
        mark->setVisible(false);
    }
}

template <class T>
void EventSceneBase<T>::autoWaitStep(float delay, T next) {
    InterstitialDispatcher::getInstance()->Load();
    MovieRewardDispatcher::getInstance()->Load();
    sceneStep = kStepAutoWait;
    const int32_t step = static_cast<int32_t>(next);
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, step] { sceneStep = step; })));
}

// ---- Saves ----------------------------------------------------------------------

template <class T>
void EventSceneBase<T>::SaveCheckPoint() {
    if (CommonGlobal::getInstance().galleryReplay) return;
    DataPlayerManager& players = DataPlayerManager::getInstance();
    DataPlayer& record = *players.getData(0);
    const int index = CheckPointData::getInstance().SearchIndex(getCheckPointKind(), getLap(), sceneStep);
    const int current = eventscene::currentCheckpoint(record);
    if (index != current && index >= 0 && index < CheckPointData::kCount) {
        // The checkpoint left behind counts as cleared; row 0 (the intro)
        // is never marked here.
        if (current > 0) eventscene::setFlag(record.checkpointCleared, current);
        record.currentCheckpoint = index;
        const bool isNew = !eventscene::flagSet(record.checkpointReached, index);
        eventscene::setFlag(record.checkpointReached, index);
        appearSignAutosave(isNew);
        players.Save(0);
    }
    CheckSkip();
}

template <class T>
void EventSceneBase<T>::SaveEnding() {
    if (CommonGlobal::getInstance().galleryReplay || endingId < 0 || endingId > 31) return;
    DataPlayerManager& players = DataPlayerManager::getInstance();
    DataPlayer& record = *players.getData(0);
    eventscene::setFlag(record.endingReached, endingId);
    const int current = eventscene::currentCheckpoint(record);
    if (current > 0) eventscene::setFlag(record.checkpointCleared, current);
    players.Save(0);
}

template <class T>
void EventSceneBase<T>::appearSignAutosave(bool isNew) {
    engine::Node* sign = getChildByTag(TagAutosave);
    if (!sign) return;
    const float y = isNew ? 130.0f : 13.0f;
    const float hold = isNew ? 1.5f : 0.7f;
    sign->runAction(engine::Sequence::create(
        engine::Place::create(engine::Vec2(360, y)), engine::Show::create(),
        engine::MoveTo::create(0.1f, engine::Vec2(260, y)), engine::DelayTime::create(hold),
        engine::MoveTo::create(0.1f, engine::Vec2(360, y)), engine::Hide::create()));
}

// ---- Skip ------------------------------------------------------------------------

template <class T>
bool EventSceneBase<T>::IsSkip() {
    if (CommonGlobal::getInstance().galleryReplay) return true;
    const DataPlayer& record = *DataPlayerManager::getInstance().getData(0);
    const int current = eventscene::currentCheckpoint(record);
    return record.howtoSeen != 0 && current >= 0 && eventscene::flagSet(record.checkpointCleared, current);
}

template <class T>
void EventSceneBase<T>::SkipOn() {
    if (skipState != 0) return;
    auto* button = getChildByTag<engine::Sprite>(TagSkip);
    if (!button) return;
    button->stopAllActions();
    button->setOpacity(255);
    skipState = 1;
    if (skipAllowed) {
        RPGLabel::setSkipRate(1.0f);
        SkipText();
        button->setSpriteFrame("btn_skip_1.png");
    } else {
        button->setSpriteFrame("btn_skip_2.png");
    }
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::FadeOut::create(1.0f), engine::FadeIn::create(1.0f))));
}

template <class T>
void EventSceneBase<T>::SkipOff() {
    if (skipState != 1) return;
    auto* button = getChildByTag<engine::Sprite>(TagSkip);
    if (!button) return;
    button->stopAllActions();
    button->setOpacity(255);
    RPGLabel::setSkipRate(-0.1f);
    skipState = 0;
    button->setSpriteFrame("btn_skip_0.png");
    button->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeOut::create(1.0f),
                                               engine::Hide::create()));
}

template <class T>
void EventSceneBase<T>::SkipOK() {
    auto* button = getChildByTag<engine::Sprite>(TagSkip);
    if (skipState == 1) {
        RPGLabel::setSkipRate(1.0f);
        if (button) button->setSpriteFrame("btn_skip_1.png");
    } else if (button) {
        button->setSpriteFrame("btn_skip_0.png");
    }
    skipAllowed = true;
}

template <class T>
void EventSceneBase<T>::SkipNG() {
    RPGLabel::setSkipRate(-0.1f);
    if (auto* button = getChildByTag<engine::Sprite>(TagSkip)) button->setSpriteFrame("btn_skip_2.png");
    skipAllowed = false;
}

template <class T>
void EventSceneBase<T>::CheckSkip() {
    if (skipState == 1 && !IsSkip()) SkipOff();
}

template <class T>
void EventSceneBase<T>::SkipText() {
    for (int tag : kLabelTags)
        if (auto* label = getChildByTag<RPGLabel>(tag)) label->Skip();
}

template <class T>
bool EventSceneBase<T>::isToucheBasicUI(const engine::Vec2& point) {
    if (engine::Node* skip = getChildByTag(TagSkip); scenesupport::hits(skip, point)) {
        if (!IsSkip()) return true;  // used up: nothing happens
        if (skip->isVisible()) {
            if (skipState == 0)
                SkipOn();
            else if (skipState == 1)
                SkipOff();
        } else {
            // A flash of the button; a second tap while it shows switches
            // fast-forward on.
            skip->runAction(engine::Sequence::create(engine::FadeTo::create(0.0f, 255), engine::Show::create(),
                                                     engine::DelayTime::create(2.0f), engine::FadeOut::create(1.0f),
                                                     engine::Hide::create()));
        }
        return true;
    }
    if (scenesupport::hits(getChildByTag(TagMenu), point)) {
        startPauseLayer(-1);
        return true;
    }
    return false;
}

// ---- Pause -----------------------------------------------------------------------

template <class T>
void EventSceneBase<T>::startPauseLayer(int lapFilter) {
    if (getChildByTag(TagPause)) return;  // already open
    int filter = lapFilter;  // read by the overlay's init only
    if (CommonGlobal::getInstance().galleryReplay)
        openOverlay(PauseGalleryLayer::create(&filter), false);
    else
        openOverlay(PauseLayer::create(&filter), true);
}

template <class T>
template <class L>
void EventSceneBase<T>::openOverlay(L* overlay, bool slide) {
    if (!overlay) return;
    auto* enable = engine::CallFunc::create([overlay] { overlay->touchEnabled = true; });
    if (slide) {
        overlay->setPosition(0, 480 * dpiScaleY);
        overlay->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, engine::Vec2(0, 0)), enable));
    } else {
        overlay->setPosition(0, 0);
        overlay->runAction(enable);
    }
    overlay->SetEndFunc(engine::CallFunc::create([this] { endPauseLayer(); }));
    addChild(overlay, TagPause, TagPause);
    pauseScene();
    scenesupport::playEffect(scenesupport::kSoundDecide);
}

template <class T>
void EventSceneBase<T>::endPauseLayer() {
    engine::Node* overlay = getChildByTag(TagPause);
    if (!overlay) return;
    auto* resume = engine::CallFunc::create([this] { resumeScene(); });
    if (CommonGlobal::getInstance().galleryReplay)
        overlay->runAction(engine::Sequence::create(engine::Hide::create(), resume, engine::RemoveSelf::create()));
    else
        overlay->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, engine::Vec2(0, 480 * dpiScaleY)),
                                                    engine::Hide::create(), resume, engine::RemoveSelf::create()));
}

template <class T>
void EventSceneBase<T>::pauseScene() {
    // Every child tagged 0 to 50 (all of them where a tag is shared). Nodes
    // the scene had paused itself are not taken, so resumeScene leaves them.
    for (engine::Node* child : getChildren()) {
        if (child->getTag() < 0 || child->getTag() > kLastPausedTag || child->isPaused()) continue;
        child->pause();
        child->retain();
        heldChildren.push_back(child);
    }
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->pauseAllEffects();
    if (audio->isBackgroundMusicPlaying()) {
        bgmWasPlaying = true;
        audio->pauseBackgroundMusic();
    }
    if (!isPaused()) {
        pause();
        heldSelf = true;
    }
    touchEnabled = false;
}

template <class T>
void EventSceneBase<T>::resumeScene() {
    std::vector<engine::Node*> held;
    held.swap(heldChildren);
    for (engine::Node* child : held) {
        if (child->getParent() == this) child->resume();
        child->release();
    }
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->resumeAllEffects();
    if (bgmWasPlaying) {
        bgmWasPlaying = false;
        audio->resumeBackgroundMusic();
    }
    if (heldSelf) {
        heldSelf = false;
        resume();
    }
    touchEnabled = true;
}

// ---- Leaving -----------------------------------------------------------------------

template <class T>
void EventSceneBase<T>::replaceGalleryScene() {
    scenesupport::fadeTo(GalleryScene::scene());
}

template <class T>
bool EventSceneBase<T>::beginLeaving() {
    if (sceneStep == kStepIdle) return false;
    sceneStep = kStepIdle;
    touchEnabled = false;
    return true;
}

template <class T>
template <class F>
void EventSceneBase<T>::leaveAtLapEnd(int lap, F&& nextScene, bool lapChange, float fadeTime, bool haltAudio) {
    if (!beginLeaving()) return;
    if (CommonGlobal::getInstance().galleryReplay) {
        replaceGalleryScene();
        return;
    }
    DataPlayerManager& players = DataPlayerManager::getInstance();
    DataPlayer& record = *players.getData(0);
    // The next lap may offer a video at once: ask for one now.
    if (lapChange) MovieRewardDispatcher::getInstance()->Load();
    record.currentCheckpoint = -1;
    record.currentLap = lap;
    players.Save(0);
    // Nothing of this lap sounds on into the next scene. The title starts
    // its music as it is made, so it is made after the halt; the joint scene
    // of a lap change is silent, and the halt follows the change.
    const auto silence = [] {
        engine::AudioEngine::getInstance()->stopAllEffects();
        engine::AudioEngine::getInstance()->stopBackgroundMusic(false);
    };
    if (haltAudio) silence();
    scenesupport::fadeTo(nextScene(), fadeTime);
    if (lapChange && !haltAudio) silence();
}

template <class T>
void EventSceneBase<T>::leaveForLap(int nextLap) {
    leaveAtLapEnd(nextLap, [nextLap] {
        return JointScene::scene(eventscene::enterLapCall(nextLap, 2), engine::Color3B::BLACK);
    }, true);
}

template <class T>
void EventSceneBase<T>::leaveForTitle(float fadeTime, bool haltAudio) {
    leaveAtLapEnd(0, [] { return TitleScene::scene(); }, false, fadeTime, haltAudio);
}

// The choice widgets and the base step machine live in their own files.
#include "scene/Event/EventSceneBaseSelect.h"
#include "scene/Event/EventSceneBaseStep.h"
