#include "scene/Event/EventSceneCore.h"

#include <functional>
#include <initializer_list>

#include "CommonGlobal.h"
#include "data/CheckPointData.h"
#include "data/DataPlayerManager.h"
#include "data/EndingData.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Device.h"
#include "scene/Event/AdvertTimeout.h"
#include "scene/Event/EventSceneShared.h"
#include "scene/Event/Layer/OverlayLayer.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"
#include "service/InterstitialDispatcher.h"
#include "service/MovieRewardDispatcher.h"
#include "ui/RPGLabel.h"

// The base step machine of the event scenes (EventSceneCore), driven by
// baseStep while the scene's step is StepBaseControl; its states are the
// BaseStep values:
//    0       idle
//    1 - 10  a question with its yes/no confirmation
//   11 - 16  the title of a bad ending, then the gallery (in a replay) or on
//   17 - 22  the continue texts, with the video offer (17) or without (19)
//   23 - 28  the rewarded video and the restart of the lap
//   29 - 38  the retry question: watch the video or not, confirmed
//   39 - 42  the interstitial after a confirmed answer
//   43, 44   one second of rest, then back to the scene at resumeStep
// Each update handles one value; where a value goes on with the next one
// in the same frame, update's loop runs it at once. Waits between values
// are sequences run by the scene layer, so they hold while it is paused.
//
// Nodes the machine acts on may be missing (a scene that did not lay its
// dark layer, cover or question picture): they are skipped, and the
// machine moves on all the same.

namespace {

// The yes, no and button-intro sounds are the dialogs' (overlay::).
constexpr const char* kSoundDecide = "Sound/select_decide_1.mp3";
constexpr const char* kSoundTextSend = "Sound/text_send.mp3";
constexpr const char* kSoundLaugh = "Sound/voice/a_laugh_1.mp3";
constexpr const char* kMusicContinue = "Sound/bgm_continue.mp3";

constexpr const char* kOfferText =
    "きっと、私は選択を間違えたのだ。\nこんな結末が私の人生なのだろうか？　\nそんなの、嫌だ。このまま終わりたくない。\n"
    "動画を見れば、選択をやり直せるようだ。\nさて、どうしようか？";
constexpr const char* kContinueText =
    "きっと、私は選択を間違えたのだ。\nこんな結末が私の人生なのだろうか？　\nそんなの、嫌だ。このまま終わりたくない。";
constexpr const char* kVoiceText = "「うふふ　諦めないで」";
constexpr const char* kNarrationText = "どこからか、Ａ子の声が聞こえた・・・";
constexpr const char* kWatch = "動画を見る";
constexpr const char* kDontWatch = "動画を見ない";

void preloadQuestionSounds() {
    scenesupport::preloadEffects({kSoundDecide, overlay::kSoundNo, overlay::kSoundYes, overlay::kSoundDialogIntro});
}

void playContinueMusic() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->preloadBackgroundMusic(kMusicContinue);
    audio->playBackgroundMusic(kMusicContinue, true);
}

void haltMusic() { engine::AudioEngine::getInstance()->stopBackgroundMusic(false); }

}  // namespace

void EventSceneCore::handOverQuestion(int resume) {
    resumeStep = resume;
    sceneStep = stepBaseControl;
    baseStep = BaseQuestion;
}

void EventSceneCore::handOverBadEnding(int ending) {
    endingId = ending;
    sceneStep = stepBaseControl;
    baseStep = BaseEndingTitle;
}

void EventSceneCore::update(float dt) {
    while (runBaseStep(dt)) {
    }
}

bool EventSceneCore::runBaseStep(float dt) {
    InterstitialDispatcher* interstitial = InterstitialDispatcher::getInstance();
    MovieRewardDispatcher* reward = MovieRewardDispatcher::getInstance();
    // True: the new value's work follows in this same frame.
    switch (baseStep) {
    // ---- A question -----------------------------------------------------
    case BaseQuestion:
        selectIndex = -1;
        preloadQuestionSounds();
        baseStep = BaseAwaitAnswer;
        return false;
    case BaseAnswerTapped:
        showConfirmation(BaseConfirmGrowing, BaseConfirmShown);
        return false;
    case BaseConfirmShown:
        baseStep = BaseAwaitYesNo;
        return false;
    case BaseYes:
        acceptAnswer(BaseYesFading, true, [] { return BaseAdvertDue; });
        return false;
    case BaseNo:
        takeAnswerBack(BaseNoReturning, BaseQuestion);
        return false;

    // ---- The ending title ---------------------------------------------------
    case BaseEndingTitle: {
        baseStep = BaseTitleFadeIn;
        stepTimer = 0.0f;
        SaveEnding();
        const EndingData::_endingInfo row = EndingData::getInstance().GetInfo(endingId);
        engine::Label* title = engine::Label::createWithTTF(row.title, "Font/ipam.ttf", 20.0f);
        title->setPosition(160, 250);
        title->setOpacity(0);
        title->runAction(engine::FadeIn::create(0.2f));
        addChild(title, TagEndingTitle, TagEndingTitle);
        return true;
    }
    case BaseTitleFadeIn:
        stepTimer += dt;
        if (stepTimer > 0.5f) baseStep = BaseTitleHold;
        return false;
    case BaseTitleHold:
        baseStep = BaseTitleShown;
        stepTimer = 0.0f;
        return true;
    case BaseTitleShown:
        stepTimer += dt;
        if (stepTimer > 4.0f) baseStep = BaseTitleFadeOut;
        return false;
    case BaseTitleFadeOut: {
        baseStep = BaseTitleFading;
        stepTimer = 0.0f;
        auto* decide = engine::CallFunc::create([this] { continueAfterTitle(); });
        if (engine::Node* title = getChildByTag(TagEndingTitle))
            title->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), decide, engine::RemoveSelf::create()));
        else
            runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), decide));
        return true;
    }
    case BaseTitleFading:       // until the continue decision
    case BaseOfferReading:      // until a tap once the text has ended
    case BaseContinueReading:   // likewise
    case BaseAwaitRetryPrompt:  // until the retry prompt
        stepTimer += dt;
        return false;

    // ---- The continue texts -------------------------------------------------
    case BaseOffer:
        showContinueOffer();
        return true;
    case BaseContinueTexts:
        showContinueTexts();
        return true;
    case BaseRetryPromptDue: {
        baseStep = BaseAwaitRetryPrompt;
        auto* prompt = engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                engine::CallFunc::create([this] { showRetryPrompt(); }));
        // Without a cover left by the route the scene layer waits instead,
        // so the retry prompt still comes.
        if (engine::Node* cover = getChildByTag(TagCover))
            cover->runAction(prompt);
        else
            runAction(prompt);
        return true;
    }

    // ---- The rewarded video and the restart ------------------------------
    case BaseVideo:
        stepTimer = 0.0f;
        if (reward->IsLoaded()) {
            baseStep = BaseVideoShowing;
            advertTimer = 0.0f;
            reward->Display();
        } else {
            engine::messageBox(kVideoNotLoaded, kVideoErrorTitle);
            baseStep = BaseRestartLap;
        }
        return false;
    case BaseVideoShowing:
        stepTimer += dt;
        // An advert that never reports closing counts as closed after
        // kAdvertCloseTimeout rather than holding the game for ever.
        if (!advertClosed(reward->IsClose(), advertTimer, dt, "rewarded video")) return false;
        if (reward->IsReward()) {
            baseStep = BaseVideoWatched;  // the confirmation sound comes with the retry
        } else {
            engine::messageBox(kVideoNotFinished, kVideoErrorTitle);
            baseStep = BaseRestartLap;
        }
        return false;
    case BaseVideoWatched:
        retryFromCheckpoint();
        // Played after the retry has halted every effect, or it would be cut
        // within a frame of starting.
        scenesupport::playEffect(kSoundTextSend);
        return false;
    case BaseRestartLap:
        restartLap();
        return false;

    // ---- The retry question -------------------------------------------------
    case BaseRetryQuestion:
        preloadQuestionSounds();
        baseStep = BaseRetryAwaitAnswer;
        return false;
    case BaseRetryAnswerTapped:
        showConfirmation(BaseRetryConfirmGrowing, BaseRetryConfirmShown);
        return false;
    case BaseRetryConfirmShown:
        baseStep = BaseRetryAwaitYesNo;
        return false;
    case BaseRetryYes:  // watch the video (answer 0) or restart the lap
        acceptAnswer(BaseRetryYesFading, false, [this] { return selectIndex == 0 ? BaseVideo : BaseRestartLap; });
        return false;
    case BaseRetryNo:
        takeAnswerBack(BaseRetryNoReturning, BaseRetryQuestion);
        return false;

    // ---- The interstitial and the rest before the hand-back -----------
    case BaseAdvertDue:
        baseStep = BaseAdvertCheck;
        return true;
    case BaseAdvertCheck: {
        bool show = false;
        // The final chapter's quiz neither counts answers nor shows adverts.
        if (getLap() != 4) {
            CommonGlobal& global = CommonGlobal::getInstance();
            global.sceneAdCount += 1;
            show = interstitial->IsLoaded() && global.sceneAdCount > 0;
        }
        baseStep = show ? BaseAdvertShow : BaseRest;
        return false;
    }
    case BaseAdvertShow:
        baseStep = BaseAdvertShowing;
        advertTimer = 0.0f;
        interstitial->Display();
        return true;
    case BaseAdvertShowing:
        if (!advertClosed(interstitial->IsClose(), advertTimer, dt, "interstitial advert")) return false;  // likewise
        interstitial->Load();
        scenesupport::playEffect(kSoundTextSend);
        baseStep = BaseRest;
        return false;
    case BaseRest:
        baseStep = BaseResting;
        stepTimer = 0.0f;
        return true;
    case BaseResting:
        stepTimer += dt;
        if (stepTimer > 1.0f) {
            sceneStep = resumeStep;
            baseStep = BaseIdle;
        }
        return false;
    default:
        return false;  // idle, and the states waiting for a touch or a timed call
    }
}

// ---- Touches ------------------------------------------------------------------

void EventSceneCore::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Each touch is taken by the value baseStep has when its turn comes, so
    // a second touch in the list after an answer is ignored.
    for (engine::Touch* touch : touches) takeBaseTouch(touch->getLocation());
}

void EventSceneCore::takeBaseTouch(const engine::Vec2& location) {
    switch (baseStep) {
    case BaseAwaitAnswer:
        tapAnswer(location, BaseAnswerTapped);
        break;
    case BaseAwaitYesNo:
        tapYesNo(location, BaseYes, BaseNo);
        break;
    case BaseTitleShown:
        stepTimer = 5.0f;  // the next frame ends the title's wait
        break;
    case BaseOfferReading:
        tapContinue({TagContinueText}, BaseRetryPromptDue);
        break;
    case BaseContinueReading:
        tapContinue({TagContinueText, TagContinueVoice, TagContinueNarration}, BaseRestartLap);
        break;
    case BaseRetryAwaitAnswer:
        tapAnswer(location, BaseRetryAnswerTapped);
        break;
    case BaseRetryAwaitYesNo:
        tapYesNo(location, BaseRetryYes, BaseRetryNo);
        break;
    default:
        break;
    }
}

void EventSceneCore::tapAnswer(const engine::Vec2& location, BaseStep next) {
    // The lowest index wins where buttons overlap.
    for (int i = 0; i < kMaxAnswers; ++i) {
        if (!scenesupport::hits(getChildByTag(TagAnswer + i), location)) continue;
        scenesupport::playEffect(kSoundDecide);
        selectIndex = i;
        baseStep = next;
        return;
    }
}

void EventSceneCore::tapYesNo(const engine::Vec2& location, BaseStep yes, BaseStep no) {
    if (scenesupport::hits(getChildByTag(TagYes), location)) {
        scenesupport::playEffect(overlay::kSoundYes);
        baseStep = yes;
    } else if (scenesupport::hits(getChildByTag(TagNo), location)) {
        scenesupport::playEffect(overlay::kSoundNo);
        baseStep = no;
    }
}

void EventSceneCore::tapContinue(std::initializer_list<int> texts, BaseStep next) {
    if (!IsTextend()) return;
    HideTextend();
    for (int tag : texts) removeChildByTag(tag, true);
    scenesupport::playEffect(kSoundTextSend);
    baseStep = next;
}

// ---- Pieces of the machine -----------------------------------------------------

void EventSceneCore::afterDelay(float delay, std::function<void()> then) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(then))));
}

void EventSceneCore::setBaseStepAfter(float delay, BaseStep next) {
    afterDelay(delay, [this, next] { baseStep = next; });
}

void EventSceneCore::showConfirmation(BaseStep growing, BaseStep shown) {
    baseStep = growing;
    const float t = confirmSelect();
    fadeQuestion(false);
    setBaseStepAfter(t, shown);
}

void EventSceneCore::acceptAnswer(BaseStep fading, bool darkLayerStep, std::function<BaseStep()> next) {
    baseStep = fading;
    const float t = confirmYes();
    removeChildByTag(TagQuestion, true);
    runAction(engine::Sequence::create(engine::DelayTime::create(t), engine::CallFunc::create([this, darkLayerStep] {
                                           if (darkLayerStep) fadeSelectLayer();
                                       }),
                                       engine::DelayTime::create(1.0f), engine::CallFunc::create([this, next] {
                                           haltMusic();
                                           baseStep = next();
                                       })));
}

void EventSceneCore::takeAnswerBack(BaseStep returning, BaseStep askAgain) {
    baseStep = returning;
    const float t = confirmNo();
    fadeQuestion(true);
    setBaseStepAfter(t, askAgain);
}

void EventSceneCore::fadeQuestion(bool in) {
    if (engine::Node* picture = getChildByTag(TagQuestion))
        picture->runAction(in ? static_cast<engine::Action*>(engine::FadeIn::create(0.1f)) : engine::FadeOut::create(0.1f));
}

void EventSceneCore::fadeSelectLayer() {
    if (keepSelectLayer) {
        keepSelectLayer = false;  // the next question fades its layer again
        return;
    }
    if (engine::Node* layer = getChildByTag(TagSelectLayer))
        layer->runAction(engine::Sequence::create(engine::FadeTo::create(0.6f, 0), engine::RemoveSelf::create()));
}

void EventSceneCore::continueAfterTitle() {
    if (CommonGlobal::getInstance().galleryReplay) {
        // A replayed ending goes back to where the player chose it; nothing
        // runs in this scene any more.
        beginLeaving();
        replaceGalleryScene();
        return;
    }
    baseStep = MovieRewardDispatcher::getInstance()->IsLoaded() ? BaseOffer : BaseContinueTexts;
}

void EventSceneCore::showContinueOffer() {
    baseStep = BaseOfferReading;
    stepTimer = 0.0f;
    playContinueMusic();
    SkipOK();
    continueLabel(LabelGirl2, TagContinueText, kOfferText, 118, 0.09f, 0, createFuncAppearTextsend())->Begin();
}

void EventSceneCore::showContinueTexts() {
    baseStep = BaseContinueReading;
    stepTimer = 0.0f;
    SkipOK();
    playContinueMusic();
    engine::AudioEngine::getInstance()->preloadEffect(kSoundLaugh);
    // Each text begins the next one when it ends; the next is looked up
    // then, so a text replaced meanwhile is never touched.
    auto* afterText = engine::CallFunc::create([this] {
        if (auto* voice = getChildByTag<RPGLabel>(TagContinueVoice)) voice->Begin();
        scenesupport::playEffect(kSoundLaugh);
    });
    auto* afterVoice = engine::CallFunc::create([this] {
        if (auto* narration = getChildByTag<RPGLabel>(TagContinueNarration)) narration->Begin();
    });
    continueLabel(LabelGirl2, TagContinueText, kContinueText, 118, 0.09f, 0.5f, afterText)->Begin();
    continueLabel(LabelBoySay, TagContinueVoice, kVoiceText, 50.5f, 0.1f, 0.5f, afterVoice);
    continueLabel(LabelGirl2, TagContinueNarration, kNarrationText, 28, 0.09f, 0, createFuncAppearTextsend());
}

RPGLabel* EventSceneCore::continueLabel(LabelKind kind, int tag, const char* text, float y, float interval,
                                       float endWait, engine::CallFunc* end) {
    RPGLabel* label = CreateRPGLabel(kind, tag, text, 15);
    label->setPosition(8, y);
    label->Ready(interval, 0, 0.5f, 0.5f, endWait, true);
    label->SetEndFunc(end);
    return label;
}

void EventSceneCore::showRetryPrompt() {
    if (engine::Node* picture = getChildByTag(TagPicture))
        picture->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
    removeChildByTag(TagQuestion, true);
    engine::Sprite* question = engine::Sprite::createWithSpriteFrameName("question.png");
    question->setPosition(160, 350);
    question->setScale(3.0f * dpiScale);
    question->setOpacity(0);
    question->runAction(engine::FadeIn::create(0.4f));
    addChild(question, TagQuestion, TagQuestion);
    createSelect(0, kWatch, 15, 0, 1.0f);
    setBaseStepAfter(createSelect(1, kDontWatch, 15, 0, 1.0f), BaseRetryQuestion);
}

void EventSceneCore::retryFromCheckpoint() {
    MovieRewardDispatcher::getInstance()->Load();
    baseStep = BaseLeavingToCheckpoint;
    stepTimer = 0.0f;
    CommonGlobal::getInstance().sceneAdCount = -1;  // the next answer passes without an advert
    const EndingData::_endingInfo row = EndingData::getInstance().GetInfo(endingId);
    const CheckPointData::_checkpointInfo checkpoint = CheckPointData::getInstance().GetInfo(row.retryCheckpoint);
    // The retry stays in this lap: currentLap is not written.
    DataPlayerManager::getInstance().getData(0)->currentCheckpoint = row.retryCheckpoint;
    DataPlayerManager::getInstance().Save(0);
    leaveForRestart(checkpoint.step);
}

void EventSceneCore::restartLap() {
    baseStep = BaseLeavingToLapStart;
    stepTimer = 0.0f;
    MovieRewardDispatcher::getInstance()->Load();
    DataPlayerManager::getInstance().getData(0)->currentCheckpoint = -1;
    DataPlayerManager::getInstance().Save(0);
    leaveForRestart(2);  // the first story step of every event scene
}

void EventSceneCore::leaveForRestart(int step) {
    // The next event scene is built only once this one is gone: after the
    // how-to pages (never seen yet) or a black joint scene.
    engine::CallFunc* enter = eventscene::enterLapCall(getLap(), step);
    engine::Scene* next = DataPlayerManager::getInstance().getData(0)->howtoSeen == 0
                              ? scenes::howtoBeforeEvent(enter)
                              : scenes::joint(enter, engine::Color3B::BLACK);
    scenesupport::fadeTo(next);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->stopBackgroundMusic(false);
}
