/*
 * Runs the pause menu as a step machine held in pauseStep: a touch mostly just picks the next
 * step, and updateGame builds, removes or waits on a later update. The quit dialog returns to the
 * menu through StepSettle; the video offer runs on through fade, video and checkpoint list, and
 * its ways back all pass StepCloseOffer, which removes the offer. Volume changes are heard at once
 * but reach the settings record only through save().
 */
#include "scene/Event/Layer/PauseLayer.h"

#include <algorithm>

#include "CommonGlobal.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Device.h"
#include "engine/core/Log.h"
#include "scene/Event/AdvertTimeout.h"
#include "scene/Event/Layer/CheckPointLayer.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"
#include "service/MovieRewardDispatcher.h"

using namespace engine;

namespace {

bool howtoSeen() { return DataPlayerManager::getInstance().getData(0)->howtoSeen != 0; }

}  // namespace

PauseLayer* PauseLayer::create(void* arg) { return createAndInit(new PauseLayer(), arg); }

// The cast truncates, so the float product matters: 0.7f is slightly below 0.7, but times 10.0f it
// rounds to 7.0f and gives level 7. In double it would stay just under 7 and give 6.
int PauseLayer::LevelOf(float volume) { return static_cast<int>(volume * 10.0f); }

float PauseLayer::VolumeOf(int level) { return static_cast<float>(level) / 10.0f; }

bool PauseLayer::init(void* arg) {
    if (!initOverlay()) return false;
    // The int is copied, so the caller's variable need not outlive this call; a null argument
    // means -1.
    lapFilter = arg ? *static_cast<const int*>(arg) : -1;
    pauseStep = StepOpen;
    const DataSystem* settings = DataSystemManager::getInstance().getData();
    // Both levels must be read before buildMenu, which prints them into the labels.
    bgmLevel = LevelOf(settings->bgmVolume);
    seLevel = LevelOf(settings->seVolume);
    buildMenu();
    return true;
}

void PauseLayer::buildMenu() {
    // Starts at 0; StepOpen fades it up to 255 in 0.3 s.
    addChild(createBackdrop(0), TagBackdrop, TagBackdrop);
    Sprite* frame = addSprite("bg_menu.png", 160, 238, TagFrame);
    frame->setScale(dpiScale * 1.2f, dpiScale * 0.9f);
    addSprite("game_menu_title.png", 250, 371, TagTitle);
    addSprite("btn_menu_close.png", 160, 114, TagClose);
    const bool seen = howtoSeen();
    Sprite* video = addSprite(seen ? "btn_reward_ad.png" : "btn_reward_ad_off.png", 160, 179, TagVideo);
    // The TagVideoOff picture doubles as a flag: touchMenu refuses the offer while it exists. It
    // is decided once, here, so a video that finishes loading later does not open the offer in
    // this menu.
    if (seen && !MovieRewardDispatcher::getInstance()->IsLoaded()) {
        video->setColor(Color3B(20, 20, 20));
        addSprite("reward_ad_off_man.png", 82, 175, TagVideoOff);
    }
    addSprite("btn_title_back.png", 160, 39, TagToTitle);
    addSprite("sound_title.png", 85, 339, TagSoundTitle);
    addSprite("sound_se.png", 85, 302, TagSeCaption);
    addSprite("btn_sounddown.png", 142, 302, TagSeDown);
    addSprite("btn_soundup.png", 238, 302, TagSeUp);
    addLabel(format("%d", seLevel), 24, Color3B::WHITE, 190, 302, TagSeLevel);
    addSprite("sound_bgm.png", 85, 252, TagBgmCaption);
    addSprite("btn_sounddown.png", 142, 252, TagBgmDown);
    addSprite("btn_soundup.png", 238, 252, TagBgmUp);
    addLabel(format("%d", bgmLevel), 24, Color3B::WHITE, 190, 252, TagBgmLevel);
}

void PauseLayer::save() {
    DataSystemManager& manager = DataSystemManager::getInstance();
    DataSystem* settings = manager.getData();
    settings->seVolume = VolumeOf(seLevel);
    settings->bgmVolume = VolumeOf(bgmLevel);
    manager.Save();
}

void PauseLayer::updateGame(float dt) {
    switch (pauseStep) {
    case StepOpen:
        runOnChild(TagBackdrop, FadeTo::create(0.3f, 255));
        pauseStep = StepSettle;
        break;
    // Spends one update without taking touches, so further touches of the event that closed a
    // dialog cannot land on a menu button behind it.
    case StepSettle:
        pauseStep = StepMenu;
        break;
    case StepBuildQuit:
        pauseStep = StepQuit;
        // StepQuit already accepts answers, so clearing the flag is what holds touches off while
        // the dialog is new. The offer below does the same.
        touchEnabled = false;
        buildQuitDialog();
        break;
    case StepBuildOffer:
        pauseStep = StepOffer;
        touchEnabled = false;
        buildOffer();
        break;
    case StepCloseOffer:
        pauseStep = StepSettle;
        // After the watch fade these children still exist, faded to 0 or hidden, so they are
        // removed here on that path as well as after a refusal.
        removeChildren({TagOfferWatch, TagOfferSkip, TagOfferBackdrop, TagOfferText, TagOfferTitle, TagOfferPicture});
        break;
    case StepStartVideo:
        if (Node* video = getChildByTag(TagVideo)) video->setVisible(false);
        // Asked again because the answer from buildMenu may be old by now: the player has read the
        // offer and a two-second fade has run.
        if (MovieRewardDispatcher::getInstance()->IsLoaded()) {
            pauseStep = StepVideo;
            // Cleared for each showing, so a second video does not inherit the waiting time of the
            // first.
            videoTimer = 0.0f;
            MovieRewardDispatcher::getInstance()->Display();
        } else {
            messageBox(kVideoNotLoaded, kVideoErrorTitle);
            pauseStep = StepCloseOffer;
        }
        break;
    case StepVideo:
        pollVideo(dt);
        break;
    case StepRewarded:
        openCheckPoints();
        break;
    default:
        break;
    }
}

void PauseLayer::pollVideo(float dt) {
    MovieRewardDispatcher* reward = MovieRewardDispatcher::getInstance();
    // A video that never reports closing would hold the menu for ever.
    if (!advertClosed(reward->IsClose(), videoTimer, dt, "rewarded video")) return;
    // Asked only once the video counts as closed, by its own report or by the timeout. A video
    // that timed out therefore still opens the list if the reward was given.
    if (reward->IsReward()) {
        pauseStep = StepRewarded;
    } else {
        messageBox(kVideoNotFinished, kVideoErrorTitle);
        pauseStep = StepCloseOffer;
    }
}

void PauseLayer::openCheckPoints() {
    MovieRewardDispatcher::getInstance()->Load();
    CommonGlobal::getInstance().sceneAdCount = -1;
    // The list leaves the scene without coming back here, so the volumes
    // chosen in this menu are kept now; they cannot change while it is open.
    save();
    // Set before the early return below; left in StepRewarded, updateGame would call this method
    // again on every update.
    pauseStep = StepCheckPoints;
    if (getChildByTag(TagCheckPoints)) return;
    // The list gets the address of a member, which stays valid as long as this menu does.
    CheckPointLayer* list = CheckPointLayer::create(&lapFilter);
    if (!list) {
        pauseStep = StepCloseOffer;
        return;
    }
    list->setPosition(0.0f, 0.0f);
    list->runAction(CallFunc::create([list] { list->touchEnabled = true; }));
    list->SetEndFunc(CallFunc::create([this] {
        Node* open = getChildByTag(TagCheckPoints);
        if (!open) {
            pauseStep = StepCloseOffer;
            return;
        }
        // The step is set before RemoveSelf because removing the list can end its own actions, and
        // a call placed after it might not run. Hiding first takes the list out of sight at once.
        open->runAction(Sequence::create(Hide::create(), CallFunc::create([this] { pauseStep = StepCloseOffer; }),
                                         RemoveSelf::create()));
    }));
    addChild(list, TagCheckPoints, TagCheckPoints);
}

void PauseLayer::buildQuitDialog() {
    preloadDialogSounds();
    // Tag 16 is also the z-order, above the menu's 0 to 15, so this backdrop covers the whole menu
    // while its children stay in place. The offer uses 21 to 26 in the same way, and the
    // checkpoint list at 27 lies over both.
    addChild(createBackdrop(255), TagQuitBackdrop, TagQuitBackdrop);
    addLabel("本当にゲームを終了しますか？", 20, Color3B::WHITE, 160, 280, TagQuitQuestion);
    addLabel("チェックポイント後の進行は破棄されます。", 14, Color3B::RED, 160, 252, TagQuitWarning);
    addChild(createDialogButton("はい", Vec2(15, 170), 0), TagQuitYes, TagQuitYes);
    addChild(createDialogButton("いいえ", Vec2(175, 170), 1), TagQuitNo, TagQuitNo);
}

void PauseLayer::buildOffer() {
    preloadDialogSounds();
    addChild(createBackdrop(255), TagOfferBackdrop, TagOfferBackdrop);
    addLabel("同好会のサポート", 24, Color3B::RED, 160, 350, TagOfferTitle);
    Label* text = addLabel("動画広告を見ると\nホラー同好会の力で\n好きなチェックポイントから\nゲームを開始できます。", 20,
                           Color3B::WHITE, 30, 240, TagOfferText);
    // Scales the label's current line height, so it must run once per label; a second pass would
    // give 2.89 times.
    text->setLineHeight(1.7f * text->getLineHeight());
    // With the anchor on the left edge, x = 30 is where the lines begin, not their middle.
    text->setAnchorPoint(Vec2(0.0f, 0.5f));
    addSprite("occult_man.png", 265, 280, TagOfferPicture);
    addChild(createDialogButton("見る", Vec2(15, 130), 0), TagOfferWatch, TagOfferWatch);
    addChild(createDialogButton("見ない", Vec2(175, 130), 1), TagOfferSkip, TagOfferSkip);
}

void PauseLayer::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    for (Touch* touch : touches) {
        if (!touchEnabled) return;
        const Vec2 location = touch->getLocation();
        // The step is read anew for each touch: once one touch has changed it, the next touch of
        // the same event meets the new step, and steps without a case here ignore it.
        switch (pauseStep) {
        case StepMenu:
            touchMenu(location);
            break;
        case StepQuit:
            touchQuit(location);
            break;
        case StepOffer:
            touchOffer(location);
            break;
        default:
            break;
        }
    }
}

void PauseLayer::touchMenu(const Vec2& location) {
    if (isHit(TagClose, location)) {
        // Without an end function nothing could resume the scene, so the menu stays open.
        if (!hasEndFunc()) return;
        pauseStep = StepLeaving;
        // Saved before the end function hands control back to the opener.
        save();
        touchEnabled = false;
        runEndFunc();
        scenesupport::playEffect(scenesupport::kSoundDecide);
    } else if (isHit(TagToTitle, location)) {
        pauseStep = StepBuildQuit;
    } else if (isHit(TagVideo, location)) {
        // The button keeps taking touches while hidden after a failed video.
        if (!getChildByTag(TagVideoOff) && howtoSeen()) pauseStep = StepBuildOffer;
    } else if (isHit(TagBgmUp, location)) {
        changeBgm(+1);
    } else if (isHit(TagBgmDown, location)) {
        changeBgm(-1);
    } else if (isHit(TagSeDown, location)) {
        changeSe(-1);
    } else if (isHit(TagSeUp, location)) {
        changeSe(+1);
    }
}

void PauseLayer::changeBgm(int delta) {
    // At level 10 another step up gives 11 and is cut back to 10; the volume is set again and the
    // sound still plays.
    bgmLevel = std::min(10, std::max(0, bgmLevel + delta));
    setLevelLabel(TagBgmLevel, bgmLevel);
    AudioEngine::getInstance()->setBackgroundMusicVolume(VolumeOf(bgmLevel));
    scenesupport::playEffect(scenesupport::kSoundDecide);
}

void PauseLayer::changeSe(int delta) {
    seLevel = std::min(10, std::max(0, seLevel + delta));
    setLevelLabel(TagSeLevel, seLevel);
    // Set before the effect below, so the player hears the tap at the new level.
    AudioEngine::getInstance()->setEffectsVolume(VolumeOf(seLevel));
    scenesupport::playEffect(scenesupport::kSoundDecide);
}

void PauseLayer::setLevelLabel(int tag, int level) {
    if (Label* label = getChildByTag<Label>(tag)) label->setString(format("%d", level));
}

void PauseLayer::touchQuit(const Vec2& location) {
    if (isHit(TagQuitYes, location)) {
        // Progress since the last checkpoint is dropped; the volumes are kept.
        pauseStep = StepLeaving;
        save();
        // Must come before the effect, which it would otherwise silence.
        overlay::haltAllSound();
        scenesupport::playEffect(overlay::kSoundYes);
        scenesupport::fadeTo(scenes::title());
    } else if (isHit(TagQuitNo, location)) {
        pauseStep = StepSettle;
        scenesupport::playEffect(overlay::kSoundNo);
        removeChildren({TagQuitYes, TagQuitNo, TagQuitBackdrop, TagQuitQuestion, TagQuitWarning});
    }
}

void PauseLayer::touchOffer(const Vec2& location) {
    if (isHit(TagOfferWatch, location)) {
        // This step has no branch for updates or touches, so the offer stays inert until the
        // delayed call below moves it on.
        pauseStep = StepWatchFade;
        if (Node* skip = getChildByTag(TagOfferSkip)) skip->setVisible(false);
        for (int tag : {TagOfferWatch, TagOfferPicture, TagOfferText, TagOfferTitle}) runOnChild(tag, FadeTo::create(2.0f, 0));
        // Runs on the menu itself and lasts as long as the 2.0 s fades above; change both
        // together. The offer's backdrop is not faded, so it still covers the menu when the video
        // starts.
        runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this] { pauseStep = StepStartVideo; })));
        scenesupport::playEffect(overlay::kSoundYes);
    } else if (isHit(TagOfferSkip, location)) {
        pauseStep = StepCloseOffer;
        scenesupport::playEffect(overlay::kSoundNo);
    }
}
