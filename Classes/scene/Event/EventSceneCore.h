#pragma once
// The part of the event scenes' base that does not depend on a scene's step
// enum, compiled once: the state every step machine uses, the fixed
// furniture (background halves, skip button, autosave sign, menu or
// gallery-close button), the story-label factory and text-end mark, the
// checkpoint and ending saves, skip control, the pause overlay, the choice
// widgets and the base's own step machine for questions, bad endings and
// adverts. It knows a scene's step enum only by the three values with fixed
// roles for it (StepAutoWait, StepBaseControl, StepIdle), handed over as
// numbers when it is built; EventSceneBase<T> (EventSceneBase.h) hands them
// over from T and is what a scene derives from.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "scene/Event/LapSheets.h"
#include "scene/SceneSupport.h"

namespace engine {
class CallFunc;
}  // namespace engine
namespace ss {
class Player;
}  // namespace ss
class RPGLabel;

class EventSceneCore : public engine::LayerColor {
public:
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
    // The road's animation data, added by every scene with a road.
    static constexpr const char* kRoadData = "Animation/ss_game/ss_game_scene.ssbp";

    // The states of the base step machine, the values of baseStep. A state
    // that does its work is mostly followed by one that waits (for a tap, a
    // timer or a timed call) until the next state is set.
    enum BaseStep {
        BaseIdle = 0,
        // A question with its yes/no confirmation.
        BaseQuestion = 1,           // the choice cleared, its sounds loaded
        BaseAwaitAnswer = 2,        // until an answer is tapped
        BaseAnswerTapped = 3,       // the confirmation comes
        BaseConfirmGrowing = 4,     // until it has come
        BaseConfirmShown = 5,
        BaseAwaitYesNo = 6,         // until yes or no is tapped
        BaseYes = 7,                // the answer goes, then the dark layer
        BaseYesFading = 8,          // until the interstitial's turn
        BaseNo = 9,                 // the answers come back
        BaseNoReturning = 10,       // until they are back, then the question again
        // The title of a bad ending.
        BaseEndingTitle = 11,       // the ending saved, its title fading in
        BaseTitleFadeIn = 12,       // 0.5 s
        BaseTitleHold = 13,
        BaseTitleShown = 14,        // 4 s, or until a tap
        BaseTitleFadeOut = 15,
        BaseTitleFading = 16,       // until the continue decision
        // The continue texts.
        BaseOffer = 17,             // the text with the video offer
        BaseOfferReading = 18,      // until a tap once it has ended
        BaseContinueTexts = 19,     // the texts without the offer
        BaseContinueReading = 20,   // until a tap once they have ended
        BaseRetryPromptDue = 21,
        BaseAwaitRetryPrompt = 22,  // the wait on the cover
        // The rewarded video and the restart.
        BaseVideo = 23,
        BaseVideoShowing = 24,      // until the video is closed
        BaseVideoWatched = 25,      // the retry from the deciding checkpoint
        BaseLeavingToCheckpoint = 26,
        BaseRestartLap = 27,        // the lap again from its start
        BaseLeavingToLapStart = 28,
        // The retry question: watch the video or not, confirmed.
        BaseRetryQuestion = 29,
        BaseRetryAwaitAnswer = 30,
        BaseRetryAnswerTapped = 31,
        BaseRetryConfirmGrowing = 32,
        BaseRetryConfirmShown = 33,
        BaseRetryAwaitYesNo = 34,
        BaseRetryYes = 35,
        BaseRetryYesFading = 36,
        BaseRetryNo = 37,
        BaseRetryNoReturning = 38,
        // The interstitial after a confirmed answer, then the rest before
        // the hand-back.
        BaseAdvertDue = 39,
        BaseAdvertCheck = 40,
        BaseAdvertShow = 41,
        BaseAdvertShowing = 42,     // until the advert is closed
        BaseRest = 43,
        BaseResting = 44,           // 1 s, then back to the scene at resumeStep
    };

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
    void autoWaitStep(float delay, int next);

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
    void handOverQuestion(int resume);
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
    int32_t baseStep = BaseIdle;  // the base step machine's state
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
    // The values of the scene's steps StepAutoWait, StepBaseControl and
    // StepIdle.
    EventSceneCore(int autoWait, int baseControl, int idle);
    ~EventSceneCore() override;

    // The common part of a scene's init: the black colour layer, the start
    // step (the int `arg` points to when `takeStep`, 0 meaning 2; else 2),
    // the DPI scales, the 0.016 s update, the touch and key listeners, the
    // scene's sheets ("Image/<name>@2x.plist" with its image), then the
    // basic interface. False when the colour layer fails.
    bool initEventScene(void* arg, bool takeStep, eventscene::SheetFolders sheets);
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
    void leaveAtLapEnd(int lap, const std::function<engine::Scene*()>& nextScene, bool lapChange,
                       float fadeTime = scenesupport::kFadeTime, bool haltAudio = false);

    // The base step machine's pieces (EventSceneBaseStep.cpp). runBaseStep
    // does the work of the current baseStep; true when the new value's work
    // follows in the same frame.
    bool runBaseStep(float dt);
    void takeBaseTouch(const engine::Vec2& location);
    void tapAnswer(const engine::Vec2& location, BaseStep next);
    void tapYesNo(const engine::Vec2& location, BaseStep yes, BaseStep no);
    void tapContinue(std::initializer_list<int> texts, BaseStep next);
    void setBaseStepAfter(float delay, BaseStep next);
    // An answer is chosen, in the question or the retry question: its
    // confirmation comes (`growing` while it does, then `shown`); the yes
    // (`fading` until next() is set; the dark layer fades when
    // `darkLayerStep`); the no (`returning` until `askAgain`).
    void showConfirmation(BaseStep growing, BaseStep shown);
    void acceptAnswer(BaseStep fading, bool darkLayerStep, std::function<BaseStep()> next);
    void takeAnswerBack(BaseStep returning, BaseStep askAgain);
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

    // The scene's steps with fixed roles for the base.
    const int32_t stepAutoWait;
    const int32_t stepBaseControl;
    const int32_t stepIdle;
    // What pauseScene held, for resumeScene (retained while held).
    std::vector<engine::Node*> heldChildren;
    bool heldSelf = false;
    // Seconds since the interstitial or rewarded video was shown, for
    // kAdvertCloseTimeout.
    float advertTimer = 0.0f;
};

template <class X>
engine::Scene* EventSceneCore::sceneOf(int step) {
    engine::Scene* scene = engine::Scene::create();
    if (X* layer = X::create(&step))
        scene->addChild(layer);
    else
        engine::log("an event scene started at step %d could not be made: the scene stays empty", step);
    return scene;
}

template <class F>
void EventSceneCore::routeTouches(const std::vector<engine::Touch*>& touches, engine::Event* event, F&& storyTap) {
    if (!touchEnabled) return;
    for (engine::Touch* touch : touches) {
        // The skip or menu button has acted: the rest of the event is done.
        if (isToucheBasicUI(touch->getLocation())) return;
        if (sceneStep == stepBaseControl) {
            // The whole list again for every touch: a base step that acted
            // on the first pass has moved on, so the repeat changes nothing.
            EventSceneCore::onTouchesBegan(touches, event);
            continue;
        }
        storyTap(touch);
    }
}
