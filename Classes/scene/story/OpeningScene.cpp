/*
 * Plays a conversation between two friends about a haunted road, driven by step tables, with two
 * whispers, a blackout and a falling ghost set between the lines. update passes the script to the
 * story runner; texts and labelRows supply each step's labels by step and tag, and a label's end
 * closure can begin the next label or start an effect. namedClosure looks up this scene's own
 * closures first and leaves the rest to StoryScene. The tap on step 37 leads to finish, which
 * records the checkpoint and starts the first lap.
 */
#include "scene/story/OpeningScene.h"

#include "data/DataPlayerManager.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Device.h"
#include "engine/graphics/Sprite.h"
#include "scene/SceneFactories.h"
#include "scene/kit/EventWords.h"
#include "scene/SceneSupport.h"
#include "ui/RPGLabel.h"

using namespace kit::rows;
using Act = kit::Act<OpeningScene>;
using Work = kit::Work<OpeningScene>;

namespace {

constexpr const char* kJibako = "Sound/effect/jibako.mp3";
constexpr const char* kGatan = "Sound/effect/gatan.mp3";
// Played as music, so step 10 preloads it with preloadsMusic, ahead of the blackout in step 18,
// while init preloads the two effects above.
constexpr const char* kWind = "Sound/effect/wind_low.mp3";
constexpr const char* kThink = "Sound/text_think.wav";

// Three label slots shared by all the dialogue. A step can fill several at once, so within one
// step each text needs a tag of its own.
constexpr int kTag8 = 8;
constexpr int kTag9 = 9;
constexpr int kTag10 = 10;

StoryScene::Frame openingFrame() {
    // Mark, close button, leaving step, font size, readied by the factory,
    // sheets loaded and unloaded, voices by kind, tables.
    return {OpeningScene::kTagMark, OpeningScene::kTagClose, OpeningScene::kStepLeaving, 15.0f, true,
            {"opening/opening1", "opening/opening2"},
            {"opening/opening1", "opening/opening2"},
            {{"Sound/text_girl.wav", true}, {"Sound/text_boy.wav", true}, {"Sound/text_girl2.wav", false}},
            OpeningScene::labelRows,
            OpeningScene::texts};
}

// A whisper: large type at mid-height, every letter sounding, 0.2 s a
// letter whatever the text speed.
void whisper(OpeningScene& s, const char* text, float endWait) {
    // Made directly and not through a label row, so it has no entry in texts or labelRows, and its
    // font size, colour and sound are set here.
    RPGLabel* label = RPGLabel::create(text, "Font/ipam.ttf", 17.0f, engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                       engine::TextVAlignment::TOP);
    label->setPosition(8, 240);
    label->setColor(engine::Color3B::WHITE);
    // Both whispers use this tag, so one still present is replaced and lookups by tag find the new
    // one.
    s.removeChildByTag(OpeningScene::kTagWhisper, true);
    s.addChild(label, OpeningScene::kTagWhisper, OpeningScene::kTagWhisper);
    label->SetSE(kThink);
    const Reveal r = rv(0.2f, 0.5f, 0.5f, endWait, false);
    // Only readied here. The script starts it later with Act::chain on kTagWhisper: in step 18
    // after the wind has blown for 4.5 s, in step 24 when the ghost has faded in.
    label->Ready(r.interval, r.fade, r.newline, r.space, r.endWait, r.playRate);
}
void whisperHalt(OpeningScene& s) { whisper(s, "  とまれぇぇ　とまれぇぇ　って", 0.0f); }
// The end wait of 1 s holds back the label's end, and with it the ghost's fall, which step 24
// hangs on that end.
void whisperBlack(OpeningScene& s) { whisper(s, "       くろいものぉぉ　が", 1.0f); }

// The black flash layer's waits before each flash, times the play rate.
constexpr float kFlashWaits[] = {4.3f, 3.0f, 2.0f, 1.7f, 0.3f};

// Builds one run of acts for the flash layer of step 26. At a play rate of 1 the flashes start at
// 4.3, 7.5, 9.7, 11.6 and 12.1 s, and the layer removes itself at 12.3 s. Only the waits follow
// the play rate; each flash keeps its 0.1 s up and 0.1 s down.
std::vector<Act> flashActs() {
    std::vector<Act> acts;
    for (float wait : kFlashWaits) {
        acts.push_back(Act::wait(kit::Time::rated(wait)));
        acts.push_back(Act::fadeTo(0.1f, 255));
        acts.push_back(Act::fadeTo(0.1f, 0));
    }
    acts.push_back(Act::removeSelf());
    return acts;
}

// The closures the label rows name.
struct ClosureRow {
    // Must equal the closure text in the label row letter for letter, since namedClosure compares
    // the two strings.
    const char* name;
    // Its step number is part of the match too: the same name in a label row of another step is
    // not found here.
    Work row;
};
const std::vector<ClosureRow>& closureRows() {
    // "black out" puts its waiting acts on the whisper label, so whisperHalt must already have
    // made that label when step 18's text ends. "picture flash" begins kTag8, which the label
    // table only readies in step 28, so dropping that call would leave the friend's line unspoken.
    static const std::vector<ClosureRow> rows = {
        // The screen goes black; 1.1 s later the wind, and 4.5 s after that
        // the whisper.
        {"black out", Work(18).layer(OpeningScene::kTagBlack, engine::Color4B(0, 0, 0, 255),
                                     {Act::fadeTo(0.6f, 255), Act::wait(0.5f),
                                      Act::performs("wind", Work(18).plays(kWind).on(
                                                                OpeningScene::kTagWhisper,
                                                                {Act::wait(4.5f), Act::chain(OpeningScene::kTagWhisper)}))})},
        // The friend goes on while the picture shows the ghost for 2 s.
        {"picture flash", Work(28).begins(kTag8).swaps(OpeningScene::kTagPicture, "opening_1.png")
                              .on(OpeningScene::kTagPicture,
                                  {Act::wait(2.0f), Act::swap(OpeningScene::kTagPicture, "opening_0.png")})},
    };
    return rows;
}

}  // namespace

engine::Scene* OpeningScene::scene() { return storyscene::sceneWith<OpeningScene>("OpeningScene"); }
engine::Scene* scenes::opening() { return OpeningScene::scene(); }

OpeningScene* OpeningScene::create() { return engine::createAndInit(new OpeningScene()); }

OpeningScene::OpeningScene() : StoryScene(openingFrame()) {}

const kit::TextTable& OpeningScene::texts() {
    // Built once, on the first call, and shared by later scenes. A step and a tag together pick
    // out a text, so each pair here has its partner in labelRows.
    static const kit::TextTable table = [] {
        kit::TextTable t;
        t.add({
            {2, kTag8, "Ａ子「ねぇ、あの　うわさ　知ってる？」"},
            {4, kTag9, "「うわさって？　なんのこと？」"},
            {6, kTag10, "Ａ子「Ｈ県のＡ市に　もう使われていない\n      古い道が　あるんだけど、\n      そこに　でるんだって」"},
            {8, kTag8, "「また　そういう話？\n  ほんと　好きだよね。\n  どうせ　作り話でしょ」"},
            {10, kTag9, "Ａ子「ふふふ、作り話？\n      さぁ、どうかな」"},
            {18, kTag8, "Ａ子「真夜中に　その道を　車で走ると\n      声が　聞こえるんだって」"},
            {20, kTag9, "「・・・・・」"},
            {22, kTag8, "Ａ子「それでね、うしろを　ふりかえると\n      ついてくるんだって」"},
            {22, kTag9, "「なにが？」"},
            {26, kTag8,
             "Ａ子「あはははは、あははははは！\n      ずっと　ずっと　ついてくるの。\n      とまれ　とまれ　って　よびながら　ね」"},
            {26, kTag9, "「もう　やめてよ、\n  こわくなってきた」"},
            {28, kTag8, "Ａ子「ごめん　ごめん。\n      でもね、なにがあっても\n      車を　止めちゃ　だめなんだって」"},
            {28, kTag9, "「もう、いいかげんにしてよ」"},
            {30, kTag10, "「それって　どういう意味？」"},
            {30, kTag8, "Ａ子「止まったら　どうなるのか\n      それは　わたしも\n      知らないんだよね」"},
            {30, kTag9, "「止まったら　どうなるの？」"},
            {32, kTag9, "「ばかみたい。\n  やっぱり　だれかの作り話じゃない」"},
            {32, kTag8, "Ａ子「ネットで　読んだんだけど、\n      どうなるのかは\n      書いてなかったんだ」"},
            {34, kTag9, "「いやよ、ぜったい　いや」"},
            {34, kTag8,
             "Ａ子「ねぇ、今度の週末　その廃道まで\n      ドライブしようよ。\n      声が　ほんとうか　たしかめるの。\n      きっと　楽しいよ」"},
            {36, kTag9, "困ったなぁ・・・"},
            {36, kTag8, "Ａ子「一生の　おねがい！\n      わたし　免許もってないし、\n      つれてってよ」"},
        });
        return t;
    }();
    return table;
}

const std::vector<LabelRow>& OpeningScene::labelRows() {
    // In a step with several labels the kNow row starts by itself and the kBy rows wait to be
    // begun by another label's closure. Step 30 runs kTag9, whose end is "begin 8", then kTag8,
    // whose end is "begin 10", then kTag10. The spoken order therefore comes from the closures,
    // not from the order of the rows, and a wrong name breaks the chain.
    static const std::vector<LabelRow> rows = {
        {2, kTag8, KindFriend, 0, kCommonReveal},
        // The protagonist's first reply speaks in the friend's voice.
        {4, kTag9, KindFriend, 1, rv(0.12f, 0.5f, 0.0f, 0.0f)},
        {6, kTag10, KindFriend, 2, kCommonReveal},
        {8, kTag8, KindGirl, 0, kCommonReveal},
        {10, kTag9, KindFriend, 3, kCommonReveal},
        {18, kTag8, KindFriend, 0, kCommonLongHold, kNow, kClosure, "black out"},
        {20, kTag9, KindGirl, 3, rv(0.3f, 0.5f, 0.5f, 0.0f)},
        {22, kTag8, KindFriend, 0, rv(0.12f, 0.5f, 0.5f, 0.2f), kNow, kClosure, "begin 9"},
        {22, kTag9, KindGirl, 3, kQuickReveal, kBy},
        {26, kTag8, KindFriend, 2, kCommonReveal, kBy},
        {26, kTag9, KindGirl, 0, kSlowHold, kNow, kClosure, "begin 8"},
        {28, kTag8, KindFriend, 2, rv(0.12f, 0.3f, 0.5f, 0.0f), kBy},
        {28, kTag9, KindGirl, 0, rv(0.1f, 0.5f, 0.5f, 0.5f), kNow, kClosure, "picture flash"},
        {30, kTag10, KindGirl, 4, kQuickReveal, kBy},
        {30, kTag8, KindFriend, 1, kCommonReveal, kBy, kClosure, "begin 10"},
        {30, kTag9, KindGirl, 0, kSlowHold, kNow, kClosure, "begin 8"},
        {32, kTag9, KindGirl, 3, kQuickReveal, kBy},
        {32, kTag8, KindFriend, 0, kCommonReveal, kNow, kClosure, "begin 9"},
        {34, kTag9, KindGirl, 4, kQuickReveal, kBy},
        {34, kTag8, KindFriend, 0, kCommonHold, kNow, kClosure, "begin 9"},
        {36, kTag9, KindThought, 4, rv(0.2f, 0.5f, 0.5f, 0.0f), kBy},
        {36, kTag8, KindFriend, 0, kCommonLongHold, kNow, kClosure, "begin 9"},
    };
    return rows;
}

const kit::StoryScript<OpeningScene>& OpeningScene::script() {
    // Most steps are left by a tap, but steps 18 and 24 have no tap row and leave through toStep
    // at the end of their acts, so the whisper and the ghost cannot be tapped away. Once the first
    // whisper is out, its acts take 1 + 1 + 1 + 0.5 + 2 = 5.5 s to reach step 20; the black layer,
    // set off after 3 s, is gone at 4.5 s. toStep stands before removeSelf because the acts belong
    // to the node being removed.
    static const kit::StoryScript<OpeningScene> s{
        {
            Work(0).restartsTimer().setsSkipRate(-0.1f).fallsThrough(),
            Work(2),
            Work(4),
            Work(6),
            Work(8),
            Work(10).labels().preloadsMusic(kWind),
            // The whisper comes out of the dark, reddens and fades; the
            // black goes with it.
            Work(18).does(whisperHalt)
                .endsLabel(kTagWhisper,
                           Act::performs("whisper shown",
                                         Work(18).on(kTagWhisper,
                                                     {Act::wait(1.0f), Act::tintTo(1.0f, 255, 0, 0), Act::wait(1.0f),
                                                      Act::performs("whisper reddened",
                                                                    Work(18).on(kTagBlack, {Act::tintTo(0.5f, 255, 0, 0),
                                                                                            Act::fadeOut(1.0f),
                                                                                            Act::removeSelf()})
                                                                        .endsMusic()),
                                                      Act::tintTo(0.5f, 255, 100, 100), Act::fadeOut(2.0f),
                                                      Act::toStep(20), Act::removeSelf()})))
                .labels(),
            Work(20),
            Work(22),
            // The black thing: the second whisper, the ghost fading in, then
            // falling as the whisper goes.
            Work(24).does(whisperBlack)
                .endsLabel(kTagWhisper,
                           Act::performs("ghost falls",
                                         Work(24).sounds(kJibako).on(
                                             kTagGhost,
                                             {Act::wait(0.0f),
                                              Act::performs("whisper gone",
                                                            Work(24).on(kTagWhisper, {Act::fadeOut(0.2f), Act::removeSelf()})
                                                                .vibrates(0.4f)),
                                              Act::moveTo(0.3f, engine::Vec2(160, -260)), Act::fadeOut(2.0f),
                                              Act::toStep(26), Act::removeSelf()})))
                .hides({kTag8, kTag9})
                .showsClear({nullptr, "jibako.png", engine::Vec2(160, 140), 6.0f, 0.0f, kTagGhost},
                            {Act::fadeTo(2.0f, 210), Act::chain(kTagWhisper)}),
            Work(26).layer(kTagFlash, engine::Color4B(0, 0, 0, 0), flashActs()).labels(),
            Work(28).labels().on(kTag9, {Act::wait(kit::Time::rated(0.6f)), Act::jolts(kGatan)}),
            Work(30),
            Work(32),
            Work(34),
            Work(36).labels().swaps(kTagPicture, "opening_1.png"),
        },
        {{1, 1.0f, 2}},
        {
            {3, {}, {}, 4},
            {5, {}, {}, 6},
            {7, {kTag8, kTag9, kTag10}, {}, 8},
            {9, {}, {}, 10},
            {11, {kTag8, kTag9}, {}, 18},
            {21, {}, {kTag8, kTag9}, 22},
            {23, {}, {}, 24},
            {27, {}, {kTag8, kTag9}, 28},
            {29, {}, {kTag8, kTag9}, 30},
            {31, {}, {kTag8, kTag9, kTag10}, 32},
            {33, {}, {kTag8, kTag9}, 34},
            {35, {}, {kTag8, kTag9}, 36},
            {37, {}, {kTag8, kTag9}, kStepLeaving},
        },
    };
    return s;
}

// Gives the flash layer's waits as plain numbers for a play rate `r`, from the same array
// flashActs reads, so the two stay in step. With `r` at 2 the result is 8.6, 6.0, 4.0, 3.4 and
// 0.6.
std::vector<float> OpeningScene::flashDelays(float r) {
    std::vector<float> delays;
    for (float wait : kFlashWaits) delays.push_back(r * wait);
    return delays;
}

bool OpeningScene::init() {
    if (!initFrame()) return false;
    // Must come before the sprites below, which are made from frame names.
    loadSheets();
    stepTimer = 0.0f;
    scenesupport::preloadEffects({kJibako, kGatan});
    scenesupport::addFrameSprite(this, "opening_0.png", engine::Vec2(160, 278), dpiScale, kTagPicture);
    // The same frame is used twice, above and below the picture, to fill the rest of the screen's
    // height.
    scenesupport::addFrameSprite(this, "bg_game.png", engine::Vec2(160, 492), dpiScale * 1.25f, kTagBgTop);
    scenesupport::addFrameSprite(this, "bg_game.png", engine::Vec2(160, 63), dpiScale * 1.25f, kTagBgBottom);
    addTextEndMark();
    addCloseButton();
    return true;
}

void OpeningScene::update(float dt) { kit::runStoryStep(*this, script(), dt); }

void OpeningScene::tapAt(const engine::Vec2&) {
    // The step is looked up before tapAdvance, which may change it. The row is a pointer and is
    // read only after tapAdvance has returned true.
    const kit::StoryTapRow* row = script().tap(sceneStep);
    // Only the row of step 37 has kStepLeaving as its next step, so finish is called from the last
    // tap alone.
    if (tapAdvance(row) && row->next == kStepLeaving) finish();
}

engine::CallFunc* OpeningScene::namedClosure(const LabelRow& row) {
    // The test for a null closure comes before the string comparison, because comparing a
    // std::string with a null pointer is undefined. The table is static, so the row and name
    // handed to storyCall outlive the scene.
    for (const ClosureRow& c : closureRows())
        if (row.closure && c.row.step == row.step && std::string(c.name) == row.closure)
            return kit::storyCall(c.row, *this, c.name);
    // Names such as "begin 9" are not in the table above and are resolved by the base class.
    return StoryScene::namedClosure(row);
}

void OpeningScene::finish() {
    leave([] {
        DataPlayerManager& players = DataPlayerManager::getInstance();
        DataPlayer* record = players.getData(0);
        // Index 1 is this scene's checkpoint, next to the intro's index 0. Both fields are set to
        // 1 whatever they held, where the intro only replaces a zero.
        record->checkpointReached[1] = 1;
        record->checkpointCleared[1] = 1;
        // Saved even when already set; a failed write is logged by the save
        // layer and the first lap starts all the same.
        players.Save(0);
        // Follows the save, so the checkpoint is recorded before the first lap's scene is made.
        scenesupport::fadeTo(scenes::lap0(0));
    });
}
