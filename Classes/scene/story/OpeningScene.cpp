#include "scene/story/OpeningScene.h"

#include "data/DataPlayerManager.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Device.h"
#include "engine/graphics/Sprite.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"
#include "ui/RPGLabel.h"

using kit::Begin;
using kit::End;
using kit::LabelRow;
using kit::Reveal;

namespace {

constexpr const char* kJibako = "Sound/effect/jibako.mp3";
constexpr const char* kGatan = "Sound/effect/gatan.mp3";
constexpr const char* kWind = "Sound/effect/wind_low.mp3";
constexpr const char* kThink = "Sound/text_think.wav";

constexpr int kTag8 = 8;
constexpr int kTag9 = 9;
constexpr int kTag10 = 10;

StoryScene::Frame openingFrame() {
    // Mark, close button, leaving step, font size, readied by the factory,
    // sheets loaded and unloaded, voices by kind.
    return {OpeningScene::kTagMark, OpeningScene::kTagClose, OpeningScene::kStepLeaving, 15.0f, true,
            {"opening/opening1", "opening/opening2"},
            {"opening/opening1", "opening/opening2"},
            {{"Sound/text_girl.wav", true}, {"Sound/text_boy.wav", true}, {"Sound/text_girl2.wav", false}}};
}

constexpr Reveal reveal(float interval, float newline, float space, float endWait) {
    return Reveal{interval, 0.0f, newline, space, endWait, true};
}

// A whisper: large type at mid-height, every letter sounding, 0.2 s a
// letter whatever the text speed.
RPGLabel* whisper(OpeningScene& s, const char* text, float endWait, engine::CallFunc* end) {
    RPGLabel* label = RPGLabel::create(text, "Font/ipam.ttf", 17.0f, engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                       engine::TextVAlignment::TOP);
    label->setPosition(8, 240);
    label->setColor(engine::Color3B::WHITE);
    s.removeChildByTag(OpeningScene::kTagWhisper, true);
    s.addChild(label, OpeningScene::kTagWhisper, OpeningScene::kTagWhisper);
    label->SetSE(kThink);
    label->Ready(0.2f, 0.0f, 0.5f, 0.5f, endWait, false);
    label->SetEndFunc(end);
    return label;
}

constexpr const char* kWhisperHalt = "  とまれぇぇ　とまれぇぇ　って";
constexpr const char* kWhisperBlack = "       くろいものぉぉ　が";

}  // namespace

engine::Scene* OpeningScene::scene() { return storyscene::sceneWith<OpeningScene>("OpeningScene"); }
engine::Scene* scenes::opening() { return OpeningScene::scene(); }

OpeningScene* OpeningScene::create() { return engine::createAndInit(new OpeningScene()); }

OpeningScene::OpeningScene() : StoryScene(openingFrame()) {}

const kit::TextTable& OpeningScene::texts() {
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
    static const std::vector<LabelRow> rows = {
        {2, kTag8, KindFriend, 0, reveal(0.12f, 0.5f, 0.5f, 0)},
        // The protagonist's first reply speaks in the friend's voice.
        {4, kTag9, KindFriend, 1, reveal(0.12f, 0.5f, 0.0f, 0)},
        {6, kTag10, KindFriend, 2, reveal(0.12f, 0.5f, 0.5f, 0)},
        {8, kTag8, KindGirl, 0, reveal(0.12f, 0.5f, 0.5f, 0)},
        {10, kTag9, KindFriend, 3, reveal(0.12f, 0.5f, 0.5f, 0)},
        {18, kTag8, KindFriend, 0, reveal(0.12f, 0.5f, 0.5f, 1.0f), Begin::Now, End::Closure, "black out"},
        {20, kTag9, KindGirl, 3, reveal(0.3f, 0.5f, 0.5f, 0)},
        {22, kTag8, KindFriend, 0, reveal(0.12f, 0.5f, 0.5f, 0.2f), Begin::Now, End::Closure, "begin 9"},
        {22, kTag9, KindGirl, 3, reveal(0.1f, 0.5f, 0.5f, 0), Begin::Closure},
        {26, kTag8, KindFriend, 2, reveal(0.12f, 0.5f, 0.5f, 0), Begin::Closure},
        {26, kTag9, KindGirl, 0, reveal(0.15f, 0.5f, 0.5f, 0.5f), Begin::Now, End::Closure, "begin 8"},
        {28, kTag8, KindFriend, 2, reveal(0.12f, 0.3f, 0.5f, 0), Begin::Closure},
        {28, kTag9, KindGirl, 0, reveal(0.1f, 0.5f, 0.5f, 0.5f), Begin::Now, End::Closure, "picture flash"},
        {30, kTag10, KindGirl, 4, reveal(0.1f, 0.5f, 0.5f, 0), Begin::Closure},
        {30, kTag8, KindFriend, 1, reveal(0.12f, 0.5f, 0.5f, 0), Begin::Closure, End::Closure, "begin 10"},
        {30, kTag9, KindGirl, 0, reveal(0.15f, 0.5f, 0.5f, 0.5f), Begin::Now, End::Closure, "begin 8"},
        {32, kTag9, KindGirl, 3, reveal(0.1f, 0.5f, 0.5f, 0), Begin::Closure},
        {32, kTag8, KindFriend, 0, reveal(0.12f, 0.5f, 0.5f, 0), Begin::Now, End::Closure, "begin 9"},
        {34, kTag9, KindGirl, 4, reveal(0.1f, 0.5f, 0.5f, 0), Begin::Closure},
        {34, kTag8, KindFriend, 0, reveal(0.12f, 0.5f, 0.5f, 0.5f), Begin::Now, End::Closure, "begin 9"},
        {36, kTag9, KindThought, 4, reveal(0.2f, 0.5f, 0.5f, 0), Begin::Closure},
        {36, kTag8, KindFriend, 0, reveal(0.12f, 0.5f, 0.5f, 1.0f), Begin::Now, End::Closure, "begin 9"},
    };
    return rows;
}

const kit::StoryScript<OpeningScene>& OpeningScene::script() {
    static const kit::StoryScript<OpeningScene> s{
        {
            {0, 1, stepStart, true},
            {2, 3, stepLabels},
            {4, 5, stepLabels},
            {6, 7, stepLabels},
            {8, 9, stepLabels},
            {10, 11, stepWindLabels},
            {18, 19, stepVoice},
            {20, 21, stepLabels},
            {22, 23, stepLabels},
            {24, 25, stepBlackThing},
            {26, 27, stepFlashes},
            {28, 29, stepJolt},
            {30, 31, stepLabels},
            {32, 33, stepLabels},
            {34, 35, stepLabels},
            {36, 37, stepLastPicture},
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

std::vector<float> OpeningScene::flashDelays(float r) { return {4.3f * r, 3.0f * r, 2.0f * r, 1.7f * r, 0.3f * r}; }

bool OpeningScene::init() {
    if (!initFrame()) return false;
    loadSheets();
    stepTimer = 0.0f;
    scenesupport::preloadEffects({kJibako, kGatan});
    scenesupport::addFrameSprite(this, "opening_0.png", engine::Vec2(160, 278), dpiScale, kTagPicture);
    scenesupport::addFrameSprite(this, "bg_game.png", engine::Vec2(160, 492), dpiScale * 1.25f, kTagBgTop);
    scenesupport::addFrameSprite(this, "bg_game.png", engine::Vec2(160, 63), dpiScale * 1.25f, kTagBgBottom);
    addTextEndMark();
    addCloseButton();
    return true;
}

void OpeningScene::update(float dt) { kit::runStoryStep(*this, script(), dt); }

void OpeningScene::tapAt(const engine::Vec2&) {
    const kit::StoryTapRow* row = script().tap(sceneStep);
    if (tapAdvance(row) && row->next == kStepLeaving) finish();
}

engine::CallFunc* OpeningScene::namedClosure(const LabelRow& row) {
    OpeningScene* s = this;
    const std::string name = row.closure ? row.closure : "";
    if (name == "black out") {
        // The screen goes black; 1.1 s later the wind, and 4.5 s after that
        // the whisper.
        return cue(name, [s] {
            engine::LayerColor* black = kit::fullWindowLayer(s, engine::Color4B(0, 0, 0, 255), kTagBlack);
            black->runAction(kit::seq({kit::fadeTo(0.6f, 255), kit::delay(0.5f), s->cue("wind", [s] {
                                           kit::playSound(kWind, kit::Sound::MusicLoop);
                                           kit::runOnChild(s, kTagWhisper,
                                                           kit::seq({kit::delay(4.5f), s->chain(kTagWhisper)}));
                                       })}));
        });
    }
    if (name == "picture flash") {
        return cue(name, [s] {
            if (auto* next = s->getChildByTag<RPGLabel>(kTag8)) next->Begin();
            if (auto* picture = s->getChildByTag<engine::Sprite>(kTagPicture)) {
                picture->setSpriteFrame("opening_1.png");
                picture->runAction(kit::seq({kit::delay(2.0f), s->cue("picture back", [s] {
                                                 if (auto* p = s->getChildByTag<engine::Sprite>(kTagPicture))
                                                     p->setSpriteFrame("opening_0.png");
                                             })}));
            }
        });
    }
    return StoryScene::namedClosure(row);
}

void OpeningScene::stepStart(OpeningScene& s) {
    s.stepTimer = 0.0f;
    RPGLabel::setSkipRate(-0.1f);
}

void OpeningScene::stepLabels(OpeningScene& s) { s.showLabels(labelRows(), texts(), s.sceneStep - 1); }

void OpeningScene::stepWindLabels(OpeningScene& s) {
    stepLabels(s);
    engine::AudioEngine::getInstance()->preloadBackgroundMusic(kWind);
}

void OpeningScene::stepVoice(OpeningScene& s) {
    OpeningScene* scene = &s;
    auto* shown = scene->cue("whisper shown", [scene] {
        auto* reddened = scene->cue("whisper reddened", [scene] {
            kit::runOnChild(scene, kTagBlack,
                            kit::seq({kit::tintTo(0.5f, 255, 0, 0), kit::fadeOut(1.0f), kit::removeSelf()}));
            kit::endMusic();
        });
        kit::runOnChild(scene, kTagWhisper,
                        kit::seq({kit::delay(1.0f), kit::tintTo(1.0f, 255, 0, 0), kit::delay(1.0f), reddened,
                                  kit::tintTo(0.5f, 255, 100, 100), kit::fadeOut(2.0f), scene->stepTo(20),
                                  kit::removeSelf()}));
    });
    whisper(s, kWhisperHalt, 0.0f, shown);
    stepLabels(s);
}

void OpeningScene::stepBlackThing(OpeningScene& s) {
    OpeningScene* scene = &s;
    auto* fall = scene->cue("ghost falls", [scene] {
        kit::playSound(kJibako, kit::Sound::Effect);
        auto* gone = scene->cue("whisper gone", [scene] {
            kit::runOnChild(scene, kTagWhisper, kit::seq({kit::fadeOut(0.2f), kit::removeSelf()}));
            engine::Device::vibrate(0.4f);
        });
        kit::runOnChild(scene, kTagGhost,
                        kit::seq({kit::delay(0.0f), gone, kit::moveTo(0.3f, engine::Vec2(160, -260)), kit::fadeOut(2.0f),
                                  scene->stepTo(26), kit::removeSelf()}));
    });
    whisper(s, kWhisperBlack, 1.0f, fall);
    for (int tag : {kTag8, kTag9})
        if (engine::Node* label = s.getChildByTag(tag)) label->setVisible(false);
    engine::Sprite* ghost = kit::addPicture(&s, "jibako.png", engine::Vec2(160, 140), s.dpiScale * 6.0f, kTagGhost);
    ghost->setOpacity(0);
    ghost->runAction(kit::seq({kit::fadeTo(2.0f, 210), s.chain(kTagWhisper)}));
}

void OpeningScene::stepFlashes(OpeningScene& s) {
    const std::vector<float> delays = flashDelays(RPGLabel::m_play_rate);
    std::vector<kit::Action*> flashes;
    for (float d : delays) {
        flashes.push_back(kit::delay(d));
        flashes.push_back(kit::fadeTo(0.1f, 255));
        flashes.push_back(kit::fadeTo(0.1f, 0));
    }
    flashes.push_back(kit::removeSelf());
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 0), kTagFlash)->runAction(kit::seq(flashes));
    stepLabels(s);
}

void OpeningScene::stepJolt(OpeningScene& s) {
    stepLabels(s);
    kit::runOnChild(&s, kTag9,
                    kit::seq({kit::delay(0.6f * RPGLabel::m_play_rate),
                              s.gate(kit::shakeCall(&s, kit::jolt(), "jolt", kGatan))}));
}

void OpeningScene::stepLastPicture(OpeningScene& s) {
    stepLabels(s);
    if (auto* picture = s.getChildByTag<engine::Sprite>(kTagPicture)) picture->setSpriteFrame("opening_1.png");
}

void OpeningScene::finish() {
    leave([] {
        DataPlayerManager& players = DataPlayerManager::getInstance();
        DataPlayer* record = players.getData(0);
        record->checkpointReached[1] = 1;
        record->checkpointCleared[1] = 1;
        // Saved even when already set; a failed write is logged by the save
        // layer and the first lap starts all the same.
        players.Save(0);
        scenesupport::fadeTo(scenes::lap0(0));
    });
}
