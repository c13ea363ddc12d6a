#include "scene/story/EndingScene.h"

#include "CommonGlobal.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "data/GalleryData.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/AudioEngine.h"
#include "scene/Event/EventSceneBaseSelect.h"
#include "scene/SceneFactories.h"
#include "scene/kit/EventWords.h"
#include "scene/SceneSupport.h"
#include "scene/Title/TitleScene.h"
#include "ui/RPGLabel.h"

using namespace kit::rows;
using Act = kit::Act<EndingScene>;
using Work = kit::Work<EndingScene>;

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
    // sheets loaded and unloaded, voices by kind, tables. The ending reads
    // at its own pace: the player's text speed does not apply.
    return {EndingScene::kTagMark, EndingScene::kTagClose, EndingScene::kStepLeaving, 15.0f, false,
            {kStaffrollSheet, "gallery/gallery1", "gallery/gallery2"},
            {kStaffrollSheet, kDaughterSheet, kCommonGameSheet},
            {{"Sound/text_girl.wav", false}, {"Sound/text_boy.wav", true}},
            EndingScene::labelRows,
            EndingScene::texts};
}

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

// The friend's three pulses, then `then`.
std::vector<Act> pulsesThen(std::vector<Act> then) {
    std::vector<Act> acts;
    for (int i = 0; i < 3; ++i) {
        acts.push_back(Act::scaleTo(0.05f, 2.5f));
        acts.push_back(Act::scaleTo(0.05f, 1.8f));
    }
    acts.insert(acts.end(), then.begin(), then.end());
    return acts;
}

// The whole scene layer throbs three times, then `then`.
std::vector<Act> throbsThen(Act then) {
    std::vector<Act> acts;
    for (int i = 0; i < 3; ++i) {
        acts.push_back(Act::scaleTo(0.09f, 1.8f));
        acts.push_back(Act::scaleTo(0.09f, 1.0f));
    }
    acts.push_back(Act::wait(1.0f));
    acts.push_back(then);
    return acts;
}

// A text of the monologue, begun 0.4 s after it is made.
Work text(int step) { return Work(step).labels().after(0.4f, {Act::chain(EndingScene::kTagText)}); }

}  // namespace

const std::vector<std::string> EndingScene::staffroll_images = {
    "staffroll_papa.png", "staffroll_mama.png", "staffroll_suzune.png", "staffroll_me.png", "staffroll_ako.png"};

void EndingScene::readSheetsAhead() {
    for (const char* sheet : endingFrame().sheets) engine::SpriteFrameCache::getInstance()->readAhead(scenesupport::sheetPlist(sheet));
}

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
        LabelRow row{4, kTagLine + j, KindGirl, -1, kCommonUnrated, kBy, kClosure};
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
        {10, kTagText, KindBoy, 0, kCommonUnrated, kBy},
        {12, kTagText, KindBoy, 0, kCommonUnrated, kBy},
        {14, kTagText, KindBoy, 0, kCommonUnrated, kBy},
        // Begun at once, and again by the step's callback (which changes
        // nothing).
        {16, kTagText, KindBoy, 0, kCommonUnrated, kNow},
        {18, kTagText, KindBoy, 0, kCommonUnrated, kBy},
        {20, kTagText, KindBoy, 0, kCommonUnrated, kBy},
        {22, kTagText, KindBoy, 0, rv(0.12f, 0.5f, 0.5f, 2.5f, false), kBy, kClosure, "step 24"},
    };
    return rows;
}

const kit::StoryScript<EndingScene>& EndingScene::script() {
    static const kit::StoryScript<EndingScene> s{
        {
            // The staff roll: the photos and the portraits come one by one
            // (the waits below); the roll's first photo and portrait come
            // sooner than the rest.
            Work(0).restartsTimer().preloadsMusic(kEndMusic).setsSkipRate(-0.1f).fallsThrough(),
            Work(2).setsTimer(3.0f).fallsThrough(),
            Work(4).setsTimer(3.6f).fallsThrough(),
            // The logo rises to the daughter's picture; the timer stands
            // still at step 7 and only the logo's rest lets a tap count.
            Work(6).restartsTimer()
                .unloads({"gallery/gallery1", "gallery/gallery2"})
                .loads(kDaughterSheet)
                .on(kTagLogo, {Act::wait(2.0f), Act::moveTo(7.0f, engine::Vec2(160, 50)), Act::wait(1.0f),
                               Act::timerTo(2.0f)})
                .showsClear({nullptr, "game_daughter_1.png", engine::Vec2(160, 265), 1.0f, 0.0f, kTagDaughter},
                            {Act::wait(1.0f), Act::fadeIn(1.0f)}),
            Work(8).restartsTimer()
                .on(kTagDaughter, {Act::fadeOut(1.0f), Act::removeSelf()})
                .on(kTagLogo, {Act::fadeOut(1.0f), Act::wait(0.1f), Act::toStep(10), Act::removeSelf()}),
            // The friend's monologue.
            Work(10).unloads({kDaughterSheet}).loads(kCommonGameSheet).preloads({kLaugh1})
                .after(1.1f, {Act::performs("friend enters",
                                            Work(10).shows({nullptr, "man_b_1.png", engine::Vec2(160, 280), 1.8f, 0.0f, kTagFriend})
                                                .sounds(kLaugh1)
                                                .on(kTagFriend, pulsesThen({Act::chain(kTagText), Act::wait(1.0f),
                                                                            Act::performs("story music",
                                                                                          Work(10).plays(kStoryMusic))})))})
                .labels(),
            Work(12).unloads({kStaffrollSheet}).labels().after(0.4f, {Act::chain(kTagText)}),
            text(14),
            text(16),
            text(18),
            Work(20).preloads({kLaugh3}).labels()
                .after(0.5f, {Act::performs("friend laughs",
                                            Work(20).sounds(kLaugh1).on(kTagFriend, pulsesThen({Act::chain(kTagText)})))}),
            // The friend's true face.
            Work(22).labels().on(kTagFriend, {Act::together({Act::tintTo(0.5f, 0, 0, 0), Act::fadeOut(0.5f)}),
                                              Act::swap(kTagFriend, "man_b_4.png"),
                                              Act::together({Act::tintTo(0.5f, 255, 255, 255), Act::fadeIn(0.5f)}),
                                              Act::sound(kLaugh3), Act::wait(2.0f), Act::chain(kTagText)}),
            // The final question, answered by the scene itself.
            Work(24).endsMusic().preloadsMusic(kSelectMusic)
                .layer(kTagOverlay, engine::Color4B(0, 0, 0, 0),
                       {Act::fadeTo(0.6f, 255), Act::wait(0.5f), Act::call("question", setUpQuestion)}),
            Work(28).preloads({kDecide, "Sound/select_decide_no_1.mp3", kDecideYes, "Sound/select_intro.mp3", kLaugh1,
                               kLaugh2, kLaugh3})
                .restartsTimer()
                .fallsThrough(),
            Work(30).sounds(kLaugh1).onScene(throbsThen(Act::call("relabel", relabel))).fallsThrough(),
            Work(34).does(confirm),
            Work(36).restartsTimer().fallsThrough(),
            Work(38).does(accept),
            // The completion, then the fade to black.
            Work(26).does(complete).layer(kTagOverlay, engine::Color4B(0, 0, 0, 0),
                                          {Act::fadeTo(1.0f, 255), Act::call("leave", finish)}),
        },
        {
            {1, 1.0f, 2, Work(1).startsMusic(kEndMusic, false)},
            {3, 3.5f, -1, Work(3).does(nextPhoto)},
            {5, 5.0f, -1, Work(5).does(nextPortrait)},
            {29, 2.5f, 30},
            {37, 1.7f, 38, Work(37).sounds(kDecideYes).sounds(kLaugh3)},
        },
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
        engine::Sprite* photo = scenesupport::addFrameSprite(this, "gallery_photo_" + std::to_string(k) + ".png",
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

void EndingScene::update(float dt) { kit::runStoryStep(*this, script(), dt); }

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

// ---- The final question --------------------------------------------------------------------

// The answers grow in for as long as their widgets take: the step moves on
// when they have.
void EndingScene::setUpQuestion(EndingScene& s) {
    EndingScene* scene = &s;
    fadeAway(scene, kTagFriend, 0.3f);
    kit::revealPicture(scene, "question.png", engine::Vec2(160, 350), 3.0f * s.dpiScale, kTagQuestion, kit::fadeIn(0.4f));
    s.createSelect(0, "辛い", 15.0f, 0.0f);
    const float shown = s.createSelect(1, "辛くない", 15.0f, 0.0f);
    s.selectCount = 2;
    s.runAction(kit::seq({kit::delay(shown), s.cue("answers shown", [scene] {
                              kit::removeChildren(scene, {kTagText, kTagFriend});
                              scene->sceneStep = 28;
                          })}));
    engine::AudioEngine::getInstance()->playBackgroundMusic(kSelectMusic, true);
}

// Both answers become the final one; once they have, the first is chosen.
void EndingScene::relabel(EndingScene& s) {
    float wait = 0.0f;
    for (int i = 0; i < s.selectCount; ++i) wait = s.changeSelect(i, kFinalAnswer);
    EndingScene* scene = &s;
    s.runAction(kit::seq({kit::delay(wait), s.cue("first answer", [scene] {
                              scene->selectIndex = 0;
                              scene->sceneStep = 34;
                              scenesupport::playEffect(kDecide);
                              scenesupport::playEffect(kLaugh2);
                          })}));
}

// The confirmation shows for as long as its widget takes.
void EndingScene::confirm(EndingScene& s) {
    const float shown = s.confirmSelect();
    kit::runOnChild(&s, kTagQuestion, kit::fadeOut(0.1f));
    s.runAction(kit::seq({kit::delay(shown), s.stepTo(36)}));
}

// The yes is taken; the completion follows 2 s after the answer has gone.
void EndingScene::accept(EndingScene& s) {
    const float vanish = s.confirmYes();
    kit::removeChild(&s, kTagQuestion);
    EndingScene* scene = &s;
    s.runAction(kit::seq({kit::delay(vanish + 2.0f), s.cue("completion due", [scene] {
                              scene->sceneStep = 26;
                              kit::endMusic();
                          })}));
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

void EndingScene::complete(EndingScene&) {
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

void EndingScene::finish(EndingScene& s) {
    s.leave([] {
        kit::endMusic();
        scenesupport::fadeTo(TitleScene::scene());
    });
}
