/*
 * Shows the reached checkpoints page by page and either restarts the game at the chosen one or
 * hands control back to the opener. A fixed set of row buttons and labels is built once and
 * refilled on a page change. A row on screen maps to page * kRowsPerPage + k in rows, whose entry
 * is in turn the index into the checkpoint table. The music found on opening is remembered for the
 * close button; choosing a row leaves the scene and does not bring it back.
 */
#include "scene/Event/Layer/CheckPointLayer.h"

#include <algorithm>

#include "data/CheckPointData.h"
#include "data/DataPlayerManager.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/AudioEngine.h"
#include "engine/core/Director.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"

using namespace engine;

CheckPointLayer* CheckPointLayer::create(void* arg) { return createAndInit(new CheckPointLayer(), arg); }

bool CheckPointLayer::init(void* arg) {
    if (!initOverlay()) return false;
    // The filter is copied here, so the caller's int need not outlive init. A null argument means
    // every lap.
    lapFilter = arg ? *static_cast<const int*>(arg) : -1;
    AudioEngine* audio = AudioEngine::getInstance();
    // The scene's music, given back when the list is closed.
    sceneMusic = audio->state().music;
    sceneMusicFile = audio->state().musicFile;
    sceneMusicLoop = audio->state().musicLoop;
    audio->preloadBackgroundMusic("Sound/bgm_story.mp3");
    // The scene's music must have been noted before this, because from here on the audio state
    // describes the list's own track.
    audio->playBackgroundMusic("Sound/bgm_story.mp3", true);
    // These three calls depend on their order: buildChildren needs the row count to decide on the
    // arrows, and updateBtnCheckPoint looks up the children by tag.
    collectRows();
    buildChildren();
    updateBtnCheckPoint();
    return true;
}

void CheckPointLayer::collectRows() {
    const DataPlayer* record = DataPlayerManager::getInstance().getData(0);
    const CheckPointData& table = CheckPointData::getInstance();
    rows.clear();
    for (int r = 0; r < CheckPointData::kCount; ++r) {
        const CheckPointData::_checkpointInfo info = table.GetInfo(r);
        if (lapFilter >= 0 && info.lap != lapFilter) continue;
        // Intro, opening and the final chapter cannot be restarted from here.
        if (info.sceneKind != CheckPointData::SceneEvent || info.lap == 4) continue;
        // The saved list may be shorter than the table; a row beyond its end counts as not
        // reached.
        const bool reached = r < static_cast<int>(record->checkpointReached.size()) && record->checkpointReached[r] != 0;
        if (reached) rows.push_back(r);
    }
    const int n = static_cast<int>(rows.size());
    // Rounds up: 5 rows give 1 page and 6 give 2. An empty list still gets one page, which keeps
    // the modulo by pageCount in onTouchesBegan from dividing by zero.
    pageCount = n / kRowsPerPage;
    if (n % kRowsPerPage != 0 || pageCount == 0) ++pageCount;
    // Opens on the page holding the current checkpoint: position 7 in rows gives page 1. If the
    // filter left that checkpoint out, the first page is shown.
    const auto current = std::find(rows.begin(), rows.end(), record->currentCheckpoint);
    page = current == rows.end() ? 0 : static_cast<int>(current - rows.begin()) / kRowsPerPage;
    if (page < 0 || page >= pageCount) page = 0;
}

void CheckPointLayer::buildChildren() {
    const Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(0, 0, 0, 255), win.width, win.height), TagBackdrop, TagBackdrop);
    addSprite("bg_menu.png", 160, 200, TagFrame);
    addSprite("checkpoint_title.png", 160, 337, TagTitle);
    // Shown, so that the player can always go back to the pause menu.
    addSprite("btn_menu_close.png", 160, 57, TagClose);
    // Buttons take tags 3 to 7 and labels 9 to 13, so more than six rows to a page would make the
    // ranges collide.
    for (int k = 0; k < kRowsPerPage; ++k)
        addSprite("btn_checkpoint.png", 160, rowY(k), TagRowButton + k)->setVisible(false);
    for (int k = 0; k < kRowsPerPage; ++k)
        addLabel("", 14, Color3B::RED, 160, rowY(k), TagRowLabel + k)->setVisible(false);
    // Hiding the arrows also disables them, because touches are tested against visible children.
    const bool paged = rows.size() > static_cast<size_t>(kRowsPerPage);
    addSprite("btn_right.png", 231, 57, TagPageRight)->setVisible(paged);
    addSprite("btn_left.png", 89, 57, TagPageLeft)->setVisible(paged);
    Sprite* picture = addSprite("occult_man.png", 160, 400, TagPicture);
    // Replaces the scale addSprite has set, so dpiScale is applied once.
    picture->setScale(dpiScale * 0.8f);
}

float CheckPointLayer::rowY(int k) { return static_cast<float>(480 - (188 + 44 * k)); }

Color3B CheckPointLayer::RowColor(int lap, bool current) {
    if (current) return Color3B(255, 0, 0);
    switch (lap) {
    case 1:
        return Color3B(255, 200, 200);
    case 2:
        return Color3B(204, 255, 204);
    case 3:
        return Color3B(255, 204, 255);
    default:
        return Color3B(255, 255, 255);
    }
}

void CheckPointLayer::updateBtnCheckPoint() {
    // Hides the whole page first, since the last one may be short: with 7 rows, page 1 fills two
    // places and stops at i = 7.
    for (int k = 0; k < kRowsPerPage; ++k) {
        if (Node* button = getChildByTag(TagRowButton + k)) button->setVisible(false);
        if (Node* label = getChildByTag(TagRowLabel + k)) label->setVisible(false);
    }
    const int current = DataPlayerManager::getInstance().getData(0)->currentCheckpoint;
    for (int k = 0; k < kRowsPerPage; ++k) {
        const size_t i = static_cast<size_t>(page * kRowsPerPage + k);
        if (i >= rows.size()) break;
        const CheckPointData::_checkpointInfo info = CheckPointData::getInstance().GetInfo(rows[i]);
        if (Node* button = getChildByTag(TagRowButton + k)) button->setVisible(true);
        if (Label* label = getChildByTag<Label>(TagRowLabel + k)) {
            label->setVisible(true);
            label->setString(info.title);
            label->setColor(RowColor(info.lap, rows[i] == current));
        }
    }
}

// The base class requires this override; the list has nothing to do on a tick.
void CheckPointLayer::updateGame(float) {}

void CheckPointLayer::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    for (Touch* touch : touches) {
        // Tested again for each touch, because an earlier one in the same event may have chosen a
        // row and turned touches off.
        if (!touchEnabled) return;
        const Vec2 location = touch->getLocation();
        if (isHit(TagClose, location, true)) {
            // Without an end function the close button does nothing, and the list stays usable.
            if (hasEndFunc()) {
                touchEnabled = false;
                restoreSceneMusic();
                runEndFunc();
            }
        } else if (isHit(TagPageRight, location, true)) {
            // Paging wraps at both ends: with 3 pages, right from page 2 leads to 0 and left from
            // 0 leads to 2.
            page = (page + 1) % pageCount;
            updateBtnCheckPoint();
        } else if (isHit(TagPageLeft, location, true)) {
            if (--page < 0) page = pageCount - 1;
            updateBtnCheckPoint();
        }
        for (int k = 0; k < kRowsPerPage; ++k) {
            if (!isHit(TagRowButton + k, location, true)) continue;
            chooseRow(page * kRowsPerPage + k);
            break;
        }
    }
}

void CheckPointLayer::restoreSceneMusic() {
    AudioEngine* audio = AudioEngine::getInstance();
    // With no track to return to, stopping the list's own music is enough.
    if (sceneMusic == MusicState::Stopped || sceneMusicFile.empty()) {
        audio->stopBackgroundMusic(false);
        return;
    }
    // A paused track is started first and then paused, so that the scene's track, not the list's,
    // is the one left waiting.
    audio->playBackgroundMusic(sceneMusicFile, sceneMusicLoop);
    if (sceneMusic == MusicState::Paused) audio->pauseBackgroundMusic();
}

void CheckPointLayer::chooseRow(int index) {
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    const int row = rows[static_cast<size_t>(index)];
    const CheckPointData::_checkpointInfo info = CheckPointData::getInstance().GetInfo(row);
    const int lap = info.lap;
    const int step = info.step;
    // Runs in two stages: after 0.8 s this layer fades to the joint scene, which receives the
    // restart call. Both lambdas capture plain ints and not this, since the layer may be gone when
    // restart runs. The record is changed and saved in that second stage, before the new scene is
    // created.
    runAction(Sequence::create(DelayTime::create(0.8f), CallFunc::create([row, lap, step] {
        CallFunc* restart = CallFunc::create([row, lap, step] {
            DataPlayerManager& players = DataPlayerManager::getInstance();
            DataPlayer* record = players.getData(0);
            record->currentCheckpoint = row;
            record->currentLap = lap;
            players.Save(0);
            scenesupport::fadeTo(EventSceneUtil::CreateEventScene(lap, step));
        });
        scenesupport::fadeTo(scenes::joint(restart, Color3B::BLACK));
    })));
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->stopBackgroundMusic(false);
    // Comes after stopAllEffects, which would otherwise cut this sound off.
    scenesupport::playEffect("Sound/decide3.mp3");
    // Blocks a second choice during the 0.8 s wait, which would queue another scene change.
    touchEnabled = false;
}
