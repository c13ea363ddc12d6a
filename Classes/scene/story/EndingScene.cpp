#include "scene/story/EndingScene.h"

#include "CommonGlobal.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "data/GalleryData.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/AudioEngine.h"
#include "scene/Event/EventSceneBaseSelect.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"
#include "scene/Title/TitleScene.h"
#include "ui/RPGLabel.h"

using kit::Begin;
using kit::End;
using kit::LabelRow;
using kit::Reveal;

namespace {

constexpr const char* kEndMusic = "Sound/bgm_end_1.mp3";
constexpr const char* kStoryMusic = "Sound/bgm_story.mp3";
constexpr const char* kSelectMusic = "Sound/bgm_select_1.mp3";
constexpr const char* kLaugh1 = "Sound/voice/a_laugh_1.mp3";
constexpr const char* kLaugh2 = "Sound/voice/a_laugh_2.mp3";
constexpr const char* kLaugh3 = "Sound/voice/a_laugh_3.mp3";
constexpr const char* kDecide = "Sound/select_decide_1.mp3";
constexpr const char* kDecideYes = "Sound/select_decide_yes_1.mp3";
constexpr const char* kFont = "Font/ipam.ttf";
constexpr const char* kFinalAnswer = "絶対、辛くない";

constexpr const char* kDaughterSheet = "game_daughter/game_daughter_1";
constexpr const char* kStaffrollSheet = "staffroll/staffroll1";
constexpr const char* kCommonGameSheet = "game/gamecommon";

StoryScene::Frame endingFrame() {
    // Mark, close button, leaving step, font size, readied by the factory,
    // sheets loaded and unloaded, voices by kind.
    return {EndingScene::kTagMark, EndingScene::kTagClose, EndingScene::kStepLeaving, 15.0f, false,
            {kStaffrollSheet, "gallery/gallery1", "gallery/gallery2"},
            {kStaffrollSheet, kDaughterSheet, kCommonGameSheet},
            {{"Sound/text_girl.wav", false}, {"Sound/text_boy.wav", true}}};
}

// The ending reads at its own pace: the player's text speed does not apply.
constexpr Reveal reveal(float endWait) { return Reveal{0.12f, 0.0f, 0.5f, 0.5f, endWait, false}; }

// The answer widgets live on 93 to 106 here, with a smaller confirmation.
eventscene_select::Widgets endingWidgets() {
    eventscene_select::Widgets w;
    w.question = EndingScene::kTagQuestion;
    w.confirmText = EndingScene::kTagConfirm;
    w.answer = EndingScene::kTagAnswer;
    w.answerGlow = EndingScene::kTagAnswerGlow;
    w.yes = EndingScene::kTagYes;
    w.no = EndingScene::kTagNo;
    w.confirmSize = 15.0f;
    return w;
}

// Fades the child out in `d` and removes it, when it is there.
void fadeAway(engine::Node* scene, int tag, float d) { kit::runOnChild(scene, tag, kit::fadeAndRemove(d)); }

// A hidden picture of the roll comes on: shown, fading in over `d`.
void fadeIntoView(engine::Node* scene, int tag, float d) {
    if (engine::Node* node = scene->getChildByTag(tag)) {
        node->setVisible(true);
        node->runAction(kit::fadeIn(d));
    }
}

// A portrait's line goes with its portrait: fully opaque first, whatever its
// letters show, then faded out.
void fadeLine(engine::Node* scene, int tag, float d) {
    if (engine::Node* line = scene->getChildByTag(tag)) {
        line->setCascadeOpacityEnabled(true);
        line->setOpacity(255);
        line->runAction(kit::fadeAndRemove(d));
    }
}

}  // namespace

const std::vector<std::string> EndingScene::staffroll_images = {
    "staffroll_papa.png", "staffroll_mama.png", "staffroll_suzune.png", "staffroll_me.png", "staffroll_ako.png"};

engine::Scene* EndingScene::scene() { return storyscene::sceneWith<EndingScene>("EndingScene"); }
engine::Scene* scenes::ending() { return EndingScene::scene(); }

EndingScene* EndingScene::create() { return engine::createAndInit(new EndingScene()); }

EndingScene::EndingScene() : StoryScene(endingFrame()) {}

// ---- Tables ------------------------------------------------------------------

const kit::TextTable& EndingScene::texts() {
    static const kit::TextTable table = [] {
        kit::TextTable t;
        t.add({
            // The portraits' lines, one each, in the roll's order.
            {4, kTagLine + 0, "娘を　救ってくれて　本当に　ありがとう"},
            {4, kTagLine + 1, "おかしくなっていて　ごめんね　ありがとう"},
            {4, kTagLine + 2, "みんなを　救ってくれて　ありがとう"},
            {4, kTagLine + 3, "ありがとう　わたしが　悪霊だったなんて・・"},
            {4, kTagLine + 4, "うふふふふふふふふふふふふふふふふふ"},
            // The friend's monologue.
            {10, kTagText,
             "Ａ子「あはははは、まだ　気づかないの？\n"
             "      あなたは　とっくに　死んでいるのよ。\n"
             "      自分でも　気づかない　うちにね。\n"
             "      あなたは　悪霊なんかじゃない。\n"
             "      そんな力　はじめから　なかったのよ」"},
            {12, kTagText,
             "Ａ子「それにね、わたしたち\n"
             "      友達なんかじゃ　なかったの。\n"
             "      友達だと　思っていたのは\n"
             "      あなただけ。\n"
             "      ぜんぶ　あなたの　思いこみよ」"},
            {14, kTagText,
             "Ａ子「つかれきった　顔をして\n"
             "      この山に　来た　あなたを　見たの。\n"
             "      生きることに　うんざりしてたでしょ？\n"
             "      だから　とりついて\n"
             "      手伝って　あげたのよ」"},
            {16, kTagText,
             "Ａ子「苦しんでいた　あの家族も\n"
             "      あなたも\n"
             "      わたしが　ぜんぶ\n"
             "      終わらせて　あげたの。\n"
             "      もう　苦しまなくて　いいのよ」"},
            {18, kTagText,
             "Ａ子「鈴音ちゃんも　お母さんも\n"
             "      あの家族を　みんな\n"
             "      あの場所へ　つれていったのは　わたし。\n"
             "      あなたに　あの話を\n"
             "      聞かせたのも　わたしよ」"},
            {20, kTagText,
             "Ａ子「生きている　人が　うらやましいの。\n"
             "      だからね、\n"
             "      生きるのが　辛い　人は\n"
             "      みんな　みんな\n"
             "      わたしが　終わらせて　あげる」"},
            {22, kTagText, "Ａ子「そこの　あなたも　辛そうね・・」"},
        });
        return t;
    }();
    return table;
}

const std::vector<LabelRow>& EndingScene::labelRows() {
    // A portrait's line has no end function: End::Closure with no closure.
    auto line = [](int j) {
        LabelRow row{4, kTagLine + j, KindGirl, -1, reveal(0.0f), Begin::Closure, End::Closure};
        row.x = 20.0f;
        row.y = 108.0f;
        return row;
    };
    static const std::vector<LabelRow> rows = {
        line(0),
        line(1),
        line(2),
        line(3),
        line(4),
        {10, kTagText, KindBoy, 0, reveal(0.0f), Begin::Closure},
        {12, kTagText, KindBoy, 0, reveal(0.0f), Begin::Closure},
        {14, kTagText, KindBoy, 0, reveal(0.0f), Begin::Closure},
        // Begun at once, and again by the step's callback (which changes
        // nothing).
        {16, kTagText, KindBoy, 0, reveal(0.0f), Begin::Now},
        {18, kTagText, KindBoy, 0, reveal(0.0f), Begin::Closure},
        {20, kTagText, KindBoy, 0, reveal(0.0f), Begin::Closure},
        {22, kTagText, KindBoy, 0, reveal(2.5f), Begin::Closure, End::Closure, "step 24"},
    };
    return rows;
}

const kit::StoryScript<EndingScene>& EndingScene::script() {
    static const kit::StoryScript<EndingScene> s{
        {
            {0, 1, stepStart, true},
            {2, 3, stepRoll, true},
            {4, 5, stepPortraitLines, true},
            {6, 7, stepLogo},
            {8, 9, stepLogoOut},
            {10, 11, stepFriend},
            {12, 13, stepText},
            {14, 15, stepText},
            {16, 17, stepText},
            {18, 19, stepText},
            {20, 21, stepLaugh},
            {22, 23, stepFace},
            {24, 25, stepDarken},
            {28, 29, stepPreloadChoice, true},
            {30, 31, stepPulse, true},
            {34, 35, stepConfirm},
            {36, 37, stepYesWait, true},
            {38, 39, stepAccept},
            {26, 27, stepComplete},
        },
        {{29, 2.5f, 30}},
        {
            {11, {kTagText}, {}, 12},
            {13, {kTagText}, {}, 14},
            {15, {kTagText}, {}, 16},
            {17, {kTagText}, {}, 18},
            {19, {kTagText}, {}, 20},
            {21, {kTagText}, {}, 22},
        },
    };
    return s;
}

const std::vector<EndingScene::TimedRow>& EndingScene::timedRows() {
    static const std::vector<TimedRow> rows = {
        {1, 1.0f, playEndMusic},
        {3, 3.5f, nextPhoto},
        {5, 5.0f, nextPortrait},
        {37, 1.7f, takeYes},
    };
    return rows;
}

// ---- Set-up ----------------------------------------------------------------------

bool EndingScene::init() {
    if (!initFrame()) return false;
    photoIndex = 0;
    portraitIndex = 0;
    loadSheets();
    stepTimer = 0.0f;
    addCloseButton();
    addTextEndMark();

    // The logo waits below the screen.
    scenesupport::addFrameSprite(this, "vosquar_logo.png", engine::Vec2(160, -250), dpiScale, kTagLogo);
    for (int tag : {kTagCredit0, kTagCredit1}) {
        const char* frame = tag == kTagCredit0 ? "staffroll_credit_0.png" : "staffroll_credit_1.png";
        scenesupport::addFrameSprite(this, frame, engine::Vec2(160, 70), 1.25f * dpiScale, tag)->setOpacity(0);
    }
    for (int k = 0; k < kPhotoCount; ++k) {
        engine::Sprite* photo = scenesupport::addFrameSprite(this, engine::format("gallery_photo_%d.png", k),
                                                             engine::Vec2(160, 240), 3.4f * dpiScale, kTagPhoto + k);
        photo->setOpacity(0);
        photo->setVisible(false);
    }
    for (int j = 0; j < kPortraitCount; ++j) {
        engine::Sprite* portrait = scenesupport::addFrameSprite(this, staffroll_images[static_cast<size_t>(j)],
                                                                engine::Vec2(160, 240), 2.0f * dpiScale, kTagPortrait + j);
        portrait->setOpacity(0);
        portrait->setVisible(false);
    }
    for (int k = 0; k < kPhotoCount; ++k) {
        engine::Label* title = engine::Label::createWithTTF(GalleryData::getInstance().GetInfo2(k).title, kFont, 20.0f);
        title->setPosition(160, 390);
        title->setColor(engine::Color3B::WHITE);
        title->setVisible(false);
        title->setCascadeOpacityEnabled(true);
        title->setOpacity(0);
        addChild(title, kTagTitle + k, kTagTitle + k);
    }
    return true;
}

// ---- The machine ------------------------------------------------------------------

void EndingScene::update(float dt) {
    for (;;) {
        const int value = sceneStep;
        for (const TimedRow& row : timedRows()) {
            if (row.step != value) continue;
            stepTimer += dt;
            if (stepTimer > row.seconds) row.fire(*this);
            return;
        }
        const kit::StoryStepRow<EndingScene>* row = script().step(value);
        if (!row) break;
        sceneStep = row->next;
        row->run(*this);
        if (!row->fallThrough || sceneStep == value) return;
    }
    kit::runStoryStep(*this, script(), dt);
}

void EndingScene::tapAt(const engine::Vec2&) {
    if (sceneStep == 7) {
        // Counts only once the logo has come to rest (its callback sets the
        // timer past the mark; the step itself never counts).
        if (stepTimer > 1.0f) sceneStep = 8;
        return;
    }
    tapAdvance(script().tap(sceneStep));
}

engine::CallFunc* EndingScene::namedClosure(const LabelRow& row) {
    if (!row.closure) return nullptr;  // no end function
    return StoryScene::namedClosure(row);
}

// ---- The staff roll ------------------------------------------------------------------

void EndingScene::stepStart(EndingScene& s) {
    s.stepTimer = 0.0f;
    engine::AudioEngine::getInstance()->preloadBackgroundMusic(kEndMusic);
    RPGLabel::setSkipRate(-0.1f);
}

void EndingScene::playEndMusic(EndingScene& s) {
    engine::AudioEngine::getInstance()->playBackgroundMusic(kEndMusic, false);
    s.sceneStep = 2;
}

void EndingScene::stepRoll(EndingScene& s) { s.stepTimer = 3.0f; }

void EndingScene::nextPhoto(EndingScene& s) {
    const int n = s.photoIndex;
    if (n >= kPhotoCount) {
        s.sceneStep = 4;
        fadeAway(&s, kTagPhoto + kPhotoCount - 1, 1.2f);
        fadeAway(&s, kTagTitle + kPhotoCount - 1, 0.8f);
        return;
    }
    fadeIntoView(&s, kTagPhoto + n, 1.2f);
    if (engine::Node* title = s.getChildByTag(kTagTitle + n)) {
        title->setVisible(true);
        title->runAction(kit::seq({kit::delay(1.9f), kit::fadeIn(0.5f)}));
    }
    if (n >= 1) {
        fadeAway(&s, kTagPhoto + n - 1, 1.2f);
        fadeAway(&s, kTagTitle + n - 1, 0.8f);
    }
    switch (n) {
    case 8: kit::runOnChild(&s, kTagCredit0, kit::fadeIn(1.0f)); break;
    case 11: fadeAway(&s, kTagCredit0, 0.5f); break;
    case 17: kit::runOnChild(&s, kTagCredit1, kit::fadeIn(1.0f)); break;
    case 20: fadeAway(&s, kTagCredit1, 0.5f); break;
    default: break;
    }
    // Photo 1 follows photo 0 after 4.5 s, every later one after 3.5 s.
    s.stepTimer = n == 0 ? -1.0f : 0.0f;
    s.photoIndex = n + 1;
}

void EndingScene::stepPortraitLines(EndingScene& s) {
    s.stepTimer = 3.6f;
    s.showLabels(labelRows(), texts(), 4);
}

void EndingScene::nextPortrait(EndingScene& s) {
    const int m = s.portraitIndex;
    if (m >= kPortraitCount) {
        s.sceneStep = 6;
        fadeAway(&s, kTagPortrait + kPortraitCount - 1, 0.8f);
        fadeLine(&s, kTagLine + kPortraitCount - 1, 0.4f);
        return;
    }
    fadeIntoView(&s, kTagPortrait + m, 0.8f);
    s.runAction(kit::seq({kit::delay(1.0f), s.chain(kTagLine + m)}));
    if (m >= 1) {
        fadeAway(&s, kTagPortrait + m - 1, 0.8f);
        fadeLine(&s, kTagLine + m - 1, 0.6f);
    }
    s.stepTimer = 0.0f;
    s.portraitIndex = m + 1;
}

void EndingScene::stepLogo(EndingScene& s) {
    s.stepTimer = 0.0f;
    kit::unloadChapterSheet("gallery/gallery1");
    kit::unloadChapterSheet("gallery/gallery2");
    kit::loadChapterSheet(kDaughterSheet);
    EndingScene* scene = &s;
    // The timer stands still at step 7: only this callback lets a tap count.
    kit::runOnChild(&s, kTagLogo,
                    kit::seq({kit::delay(2.0f), kit::moveTo(7.0f, engine::Vec2(160, 50)), kit::delay(1.0f),
                              s.cue("logo at rest", [scene] { scene->stepTimer = 2.0f; })}));
    kit::revealPicture(&s, "game_daughter_1.png", engine::Vec2(160, 265), s.dpiScale, kTagDaughter,
                       kit::seq({kit::delay(1.0f), kit::fadeIn(1.0f)}));
}

void EndingScene::stepLogoOut(EndingScene& s) {
    s.stepTimer = 0.0f;
    fadeAway(&s, kTagDaughter, 1.0f);
    kit::runOnChild(&s, kTagLogo, kit::seq({kit::fadeOut(1.0f), kit::delay(0.1f), s.stepTo(10), kit::removeSelf()}));
}

// ---- The monologue ----------------------------------------------------------------------

engine::Sequence* EndingScene::friendPulses(engine::CallFunc* then) {
    std::vector<kit::Action*> pulses;
    for (int i = 0; i < 3; ++i) {
        pulses.push_back(kit::scaleTo(0.05f, 2.5f * dpiScale));
        pulses.push_back(kit::scaleTo(0.05f, 1.8f * dpiScale));
    }
    pulses.push_back(then);
    return kit::seq(pulses);
}

void EndingScene::stepFriend(EndingScene& s) {
    kit::unloadChapterSheet(kDaughterSheet);
    kit::loadChapterSheet(kCommonGameSheet);
    engine::AudioEngine::getInstance()->preloadEffect(kLaugh1);
    EndingScene* scene = &s;
    s.runAction(kit::seq({kit::delay(1.1f), s.cue("friend enters", [scene] {
                              kit::addPicture(scene, "man_b_1.png", engine::Vec2(160, 280), 1.8f * scene->dpiScale,
                                              kTagFriend);
                              scenesupport::playEffect(kLaugh1);
                              kit::runOnChild(scene, kTagFriend,
                                              kit::seq({scene->friendPulses(scene->chain(kTagText)), kit::delay(1.0f),
                                                        scene->cue("story music", [] {
                                                            engine::AudioEngine::getInstance()->preloadBackgroundMusic(
                                                                kStoryMusic);
                                                            engine::AudioEngine::getInstance()->playBackgroundMusic(
                                                                kStoryMusic, true);
                                                        })}));
                          })}));
    s.showLabels(labelRows(), texts(), 10);
}

void EndingScene::stepText(EndingScene& s) {
    const int step = s.sceneStep - 1;
    if (step == 12) kit::unloadChapterSheet(kStaffrollSheet);
    s.showLabels(labelRows(), texts(), step);
    s.runAction(kit::seq({kit::delay(0.4f), s.chain(kTagText)}));
}

void EndingScene::stepLaugh(EndingScene& s) {
    engine::AudioEngine::getInstance()->preloadEffect(kLaugh3);
    s.showLabels(labelRows(), texts(), 20);
    EndingScene* scene = &s;
    s.runAction(kit::seq({kit::delay(0.5f), s.cue("friend laughs", [scene] {
                              scenesupport::playEffect(kLaugh1);
                              kit::runOnChild(scene, kTagFriend, scene->friendPulses(scene->chain(kTagText)));
                          })}));
}

void EndingScene::stepFace(EndingScene& s) {
    s.showLabels(labelRows(), texts(), 22);
    kit::runOnChild(&s, kTagFriend,
                    kit::seq({kit::spawn({kit::tintTo(0.5f, 0, 0, 0), kit::fadeOut(0.5f)}),
                              s.gate(kit::pictureSwapByTag(&s, kTagFriend, "man_b_4.png", "friend's face")),
                              kit::spawn({kit::tintTo(0.5f, 255, 255, 255), kit::fadeIn(0.5f)}), s.soundOnce(kLaugh3),
                              kit::delay(2.0f), s.chain(kTagText)}));
}

// ---- The final question --------------------------------------------------------------------

void EndingScene::stepDarken(EndingScene& s) {
    kit::endMusic();
    engine::AudioEngine::getInstance()->preloadBackgroundMusic(kSelectMusic);
    EndingScene* scene = &s;
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 0), kTagOverlay)
        ->runAction(kit::seq({kit::fadeTo(0.6f, 255), kit::delay(0.5f),
                              s.cue("question", [scene] { scene->setUpQuestion(); })}));
}

void EndingScene::setUpQuestion() {
    fadeAway(this, kTagFriend, 0.3f);
    kit::revealPicture(this, "question.png", engine::Vec2(160, 350), 3.0f * dpiScale, kTagQuestion, kit::fadeIn(0.4f));
    createSelect(0, "辛い", 15.0f, 0.0f);
    const float shown = createSelect(1, "辛くない", 15.0f, 0.0f);
    selectCount = 2;
    runAction(kit::seq({kit::delay(shown), cue("answers shown", [this] {
                            kit::removeChildren(this, {kTagText, kTagFriend});
                            sceneStep = 28;
                        })}));
    engine::AudioEngine::getInstance()->playBackgroundMusic(kSelectMusic, true);
}

void EndingScene::stepPreloadChoice(EndingScene& s) {
    scenesupport::preloadEffects({kDecide, "Sound/select_decide_no_1.mp3", kDecideYes, "Sound/select_intro.mp3", kLaugh1,
                                  kLaugh2, kLaugh3});
    s.stepTimer = 0.0f;
}

void EndingScene::stepPulse(EndingScene& s) {
    scenesupport::playEffect(kLaugh1);
    // The whole scene layer throbs.
    std::vector<kit::Action*> pulses;
    for (int i = 0; i < 3; ++i) {
        pulses.push_back(kit::scaleTo(0.09f, 1.8f * s.dpiScale));
        pulses.push_back(kit::scaleTo(0.09f, s.dpiScale));
    }
    pulses.push_back(kit::delay(1.0f));
    EndingScene* scene = &s;
    pulses.push_back(s.cue("relabel", [scene] { scene->relabel(); }));
    s.runAction(kit::seq(pulses));
}

void EndingScene::relabel() {
    float wait = 0.0f;
    for (int i = 0; i < selectCount; ++i) wait = changeSelect(i, kFinalAnswer);
    runAction(kit::seq({kit::delay(wait), cue("first answer", [this] {
                            selectIndex = 0;
                            sceneStep = 34;
                            scenesupport::playEffect(kDecide);
                            scenesupport::playEffect(kLaugh2);
                        })}));
}

void EndingScene::stepConfirm(EndingScene& s) {
    const float shown = s.confirmSelect();
    kit::runOnChild(&s, kTagQuestion, kit::fadeOut(0.1f));
    s.runAction(kit::seq({kit::delay(shown), s.stepTo(36)}));
}

void EndingScene::stepYesWait(EndingScene& s) { s.stepTimer = 0.0f; }

void EndingScene::takeYes(EndingScene& s) {
    scenesupport::playEffect(kDecideYes);
    scenesupport::playEffect(kLaugh3);
    s.sceneStep = 38;
}

void EndingScene::stepAccept(EndingScene& s) {
    const float vanish = s.confirmYes();
    kit::removeChild(&s, kTagQuestion);
    EndingScene* scene = &s;
    s.runAction(kit::seq({kit::delay(vanish + 2.0f), s.cue("completion due", [scene] {
                              scene->sceneStep = 26;
                              kit::endMusic();
                          })}));
}

void EndingScene::stepComplete(EndingScene& s) {
    s.complete();
    EndingScene* scene = &s;
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 0), kTagOverlay)
        ->runAction(kit::seq({kit::fadeTo(1.0f, 255), s.cue("leave", [scene] { scene->finish(); })}));
}

// ---- The answer widgets ----------------------------------------------------------------------

float EndingScene::createSelect(int index, const char* text, float fontSize, float yOffset) {
    return eventscene_select::createSelect(this, endingWidgets(), dpiScale, index, text, fontSize, yOffset);
}

float EndingScene::changeSelect(int index, const char* text) {
    return eventscene_select::changeSelect(this, endingWidgets(), index, text);
}

float EndingScene::confirmSelect() {
    return eventscene_select::confirmSelect(this, endingWidgets(), dpiScale, selectIndex);
}

float EndingScene::confirmYes() { return eventscene_select::confirmYes(this, endingWidgets(), selectIndex); }

// ---- The end ----------------------------------------------------------------------------------

void EndingScene::complete() {
    // Recorded in a gallery replay too. The progress file is written only
    // when the flag changes; the settings every time.
    DataPlayerManager& players = DataPlayerManager::getInstance();
    DataPlayer* record = players.getData(0);
    if (record->gameCompleted == 0) {
        record->gameCompleted = 1;
        players.Save(0);
    }
    // Every completion, a replay of the true end too, makes the review due
    // again, an answer given before included.
    DataSystemManager::getInstance().getData()->reviewState = 1;
    DataSystemManager::getInstance().Save();
    // The next title entry asks for a review.
    TitleScene::title_count = 10;
}

void EndingScene::finish() {
    leave([] {
        kit::endMusic();
        scenesupport::fadeTo(TitleScene::scene());
    });
}
