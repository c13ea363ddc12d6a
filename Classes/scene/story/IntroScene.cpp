#include "scene/story/IntroScene.h"

#include "CommonGlobal.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "engine/platform/AudioEngine.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"
#include "ui/RPGLabel.h"

using kit::Begin;
using kit::End;
using kit::LabelRow;
using kit::Reveal;

namespace {

constexpr const char* kGirl = "Sound/text_girl.wav";
constexpr const char* kLight = "Sound/effect/light.mp3";
constexpr const char* kLightQ = "Sound/effect/light_q.mp3";
constexpr const char* kWalkLeaf = "Sound/effect/walk_leaf.mp3";
constexpr const char* kSuzune = "Sound/effect/suzune.mp3";
constexpr const char* kCryMusic = "Sound/bgm_cry_jibako.mp3";
constexpr const char* kCrisisMusic = "Sound/bgm_crisis.mp3";
constexpr const char* kAppearMusic = "Sound/effect/jinako_appear.mp3";
constexpr const char* kRingMusic = "Sound/effect/miminari2.mp3";

constexpr int kTagText1 = 2;
constexpr int kTagText2 = 3;
constexpr int kTagText3 = 4;

StoryScene::Frame introFrame() {
    // Mark, close button, leaving step, font size, readied by the factory,
    // sheets loaded and unloaded, voices by kind.
    return {IntroScene::kTagMark, IntroScene::kTagClose, IntroScene::kStepLeaving, 20.0f, true,
            {"intro/intro1"},
            {"intro/intro1"},
            {{kGirl, false}}};
}

// The light sequence: a flash is 0.1 s in, 0.1 s lit, 0.1 s out; a lit
// light stays on for `lit` seconds (negative: for good).
struct LightRow {
    const char* sound;
    bool flash;
    float lit;
    float delayAfter;
};
const LightRow kLights[] = {
    {kLightQ, true, 0, 1.1f}, {kLightQ, true, 0, 0.1f}, {kLightQ, true, 0, 1.1f}, {kLight, false, 16.0f, 3.1f},
    {kLightQ, true, 0, 0.1f}, {kLightQ, true, 0, 0.1f}, {kLight, false, -1.0f, 0.0f},
};

// The flashed warning: each letter shows for `shown` s, then the pictures
// come back for `gap` s.
struct FlashRow {
    const char* letter;
    float shown;
    float gap;
};
const FlashRow kFlashes[] = {
    {"く", 0.5f, 0.3f}, {"る", 0.4f, 0.3f}, {"ま", 0.3f, 0.2f}, {"に", 0.2f, 0.2f}, {"き", 0.2f, 0.2f},
    {"を", 0.2f, 0.2f}, {"つ", 0.2f, 0.2f}, {"け", 0.2f, 0.2f}, {"て", 0.5f, 0.0f},
};
constexpr float kClosingHold = 3.8f;

const Reveal kGirlReveal{0.15f, 0.0f, 0.5f, 0.5f, 0.0f, true};

}  // namespace

engine::Scene* IntroScene::scene() { return storyscene::sceneWith<IntroScene>("IntroScene"); }
engine::Scene* scenes::intro() { return IntroScene::scene(); }

IntroScene* IntroScene::create() { return engine::createAndInit(new IntroScene()); }

IntroScene::IntroScene() : StoryScene(introFrame()) {}

const kit::TextTable& IntroScene::texts() {
    static const kit::TextTable table = [] {
        kit::TextTable t;
        t.add({
            {2, kTagText1, "おとうさーん\nおかあさーん\nどこにいったの？\n\nおなかが　すいたよ\nさむくて　うごけない\nおうちに　かえり　たい"},
            {4, kTagText2, "そこに　だれかいるの？"},
            {8, kTagText3, "まって　いかないで\nおねがいが　あるの"},
        });
        return t;
    }();
    return table;
}

const std::vector<LabelRow>& IntroScene::labelRows() {
    static const std::vector<LabelRow> rows = [] {
        Reveal second = kGirlReveal;
        second.endWait = 0.5f;
        LabelRow first{2, kTagText1, KindGirl, -1, kGirlReveal, Begin::Now, End::Mark, nullptr, 8, 370};
        LabelRow there{4, kTagText2, KindGirl, -1, second, Begin::Now, End::Closure, "step 6", 8, 130};
        LabelRow plea{8, kTagText3, KindGirl, -1, kGirlReveal, Begin::Now, End::Mark, nullptr, 8, 100};
        return std::vector<LabelRow>{first, there, plea};
    }();
    return rows;
}

const kit::StoryScript<IntroScene>& IntroScene::script() {
    static const kit::StoryScript<IntroScene> s{
        {
            {0, 1, stepStart, true},
            {2, 3, stepLabels},
            {4, 5, stepSecondText},
            {6, 7, stepGhost, true},
            {8, 9, stepLabels},
            {10, 11, stepWalls},
            {12, 13, stepDark, true},
            {14, 15, stepRush, true},
            {16, 17, stepFlashes},
        },
        {{1, 5.0f, 2}, {7, 2.0f, 8}, {13, 2.0f, 14}},
        {{3, {}, {}, 4}, {9, {kTagText1, kTagText2, kTagText3}, {}, 10}},
    };
    return s;
}

std::string IntroScene::wallText(int words) {
    std::string text;
    for (int line = 1; line <= 14; ++line) {
        if (line % 2 == 0) text += "  ";
        for (int w = 0; w < words; ++w) text += w ? "  たすけて" : "たすけて";
        if (line < 14) text += "\n";
    }
    return text;
}

bool IntroScene::init() {
    if (!initFrame()) return false;
    scenesupport::preloadEffects({kLight, kLightQ, kWalkLeaf, kSuzune});
    loadSheets();
    stepTimer = 0.0f;
    addCloseButton();
    engine::Sprite* picture =
        scenesupport::addFrameSprite(this, "intro_0.png", engine::Vec2(160, 240), dpiScale, kTagPicture);
    picture->setOpacity(0);
    engine::Sprite* ghost =
        scenesupport::addFrameSprite(this, "intro_3.png", engine::Vec2(160, -460), dpiScale * 3.0f, kTagGhost);
    ghost->setVisible(false);
    addTextEndMark();
    return true;
}

void IntroScene::update(float dt) { kit::runStoryStep(*this, script(), dt); }

void IntroScene::tapAt(const engine::Vec2&) {
    if (tapAdvance(script().tap(sceneStep))) kit::endMusic();
}

void IntroScene::stepStart(IntroScene& s) {
    s.stepTimer = 0.0f;
    kit::playSound(kCryMusic, kit::Sound::MusicLoop);
    RPGLabel::setSkipRate(-0.1f);
    std::vector<kit::Action*> light{kit::delay(1.0f)};
    for (const LightRow& row : kLights) {
        light.push_back(s.soundOnce(row.sound));
        light.push_back(kit::fadeIn(0.1f));
        if (row.flash) {
            light.push_back(kit::delay(0.1f));
            light.push_back(kit::fadeOut(0.1f));
        } else if (row.lit >= 0.0f) {
            light.push_back(kit::delay(row.lit));
            light.push_back(kit::fadeOut(0.1f));
        }
        if (row.delayAfter > 0.0f) light.push_back(kit::delay(row.delayAfter));
    }
    kit::runOnChild(&s, kTagPicture, kit::seq(light));
}

void IntroScene::stepLabels(IntroScene& s) { s.showLabels(labelRows(), texts(), s.sceneStep - 1); }

void IntroScene::stepSecondText(IntroScene& s) {
    s.stepTimer = 0.0f;
    stepLabels(s);
}

void IntroScene::stepGhost(IntroScene& s) {
    s.stepTimer = 0.0f;
    kit::runOnChild(&s, kTagGhost, kit::seq({kit::show(), kit::moveTo(0.2f, engine::Vec2(160, 20))}));
    kit::shakeNow(&s, kit::jolt());
    kit::playSound(kWalkLeaf, kit::Sound::Effect);
}

void IntroScene::stepWalls(IntroScene& s) {
    kit::playSound(kCrisisMusic, kit::Sound::MusicOnce);
    auto redden = [] { return kit::seq({kit::delay(2.0f), kit::tintTo(6.0f, 255, 0, 0)}); };

    RPGLabel* wallA = s.CreateRPGLabel(KindGirl, kTagText1, wallText(3));
    wallA->setPosition(8, 400);
    wallA->Ready(0.03f, 0.02f, 0.0f, 0.0f, 0.0f, false);
    wallA->SetSE("");
    wallA->Begin();
    wallA->runAction(redden());

    RPGLabel* wallB = s.CreateRPGLabel(KindGirl, kTagText2, wallText(4));
    wallB->setPosition(88, 420);
    wallB->Ready(0.025f, 0.0f, 0.0f, 0.0f, 0.0f, false);
    wallB->SetSE("");
    wallB->setRotation(30.0f);
    IntroScene* scene = &s;
    s.runAction(kit::seq({kit::delay(3.0f), s.cue("wall B", [scene, redden] {
                              if (auto* wall = scene->getChildByTag<RPGLabel>(kTagText2)) {
                                  wall->runAction(redden());
                                  wall->Begin();
                              }
                          })}));

    RPGLabel* wallC = s.CreateRPGLabel(KindGirl, kTagText3, wallText(4));
    wallC->setPosition(-152, 180);
    wallC->Ready(0.025f, 0.0f, 0.0f, 0.0f, 0.0f, false);
    wallC->SetSE("");
    wallC->setRotation(-40.0f);
    wallC->SetEndFunc(s.cue("wall C end", [scene] {
        scene->stopActionByTag(kActionChatter);
        scene->sceneStep = 12;
    }));
    s.runAction(kit::seq({kit::delay(6.0f), s.cue("wall C", [scene, redden] {
                              if (auto* wall = scene->getChildByTag<RPGLabel>(kTagText3)) {
                                  wall->runAction(redden());
                                  wall->Begin();
                              }
                              kit::runOnChild(scene, kTagGhost, kit::fadeOut(2.0f));
                              kit::runOnChild(scene, kTagPicture, kit::tintTo(4.0f, 255, 0, 0));
                          })}));

    engine::Action* chatter = engine::RepeatForever::create(kit::seq({s.soundOnce(kGirl), kit::delay(0.08f)}));
    chatter->setTag(kActionChatter);
    s.runAction(chatter);
}

void IntroScene::stepDark(IntroScene& s) {
    kit::endMusic();
    engine::AudioEngine::getInstance()->preloadBackgroundMusic(kAppearMusic);
    s.stepTimer = 0.0f;
    kit::removeChildren(&s, {kTagText1, kTagText2, kTagText3});
    if (engine::Node* picture = s.getChildByTag(kTagPicture)) {
        picture->setOpacity(0);
        picture->setColor(engine::Color3B(0, 0, 0));
    }
}

void IntroScene::stepRush(IntroScene& s) {
    kit::playSound(kAppearMusic, kit::Sound::MusicOnce);
    kit::runOnChild(&s, kTagPicture, kit::fadeIn(0.1f));
    IntroScene* scene = &s;
    if (engine::Node* ghost = s.getChildByTag(kTagGhost)) {
        ghost->runAction(kit::fadeIn(0.1f));
        ghost->runAction(kit::seq({kit::delay(4.8f),
                                   kit::spawn({kit::scaleTo(0.3f, 8.0f), kit::moveTo(0.3f, engine::Vec2(160, -250))}),
                                   s.cue("rush end", [scene] {
                                       kit::endMusic();
                                       engine::AudioEngine::getInstance()->preloadBackgroundMusic(kRingMusic);
                                       scene->sceneStep = 16;
                                   })}));
    }
    s.stepTimer = 0.0f;
}

void IntroScene::stepFlashes(IntroScene& s) {
    s.stepTimer = 0.0f;
    kit::playSound(kRingMusic, kit::Sound::MusicOnce);
    kit::runOnChild(&s, kTagGhost, kit::tintTo(6.0f, 0, 0, 0));
    IntroScene* scene = &s;
    auto pictures = [scene](bool visible) {
        for (int tag : {kTagPicture, kTagGhost})
            if (engine::Node* n = scene->getChildByTag(tag)) n->setVisible(visible);
    };
    std::vector<kit::Cue> cues;
    float wait = 0.0f;
    const size_t last = sizeof(kFlashes) / sizeof(kFlashes[0]) - 1;
    for (size_t i = 0; i <= last; ++i) {
        const FlashRow row = kFlashes[i];
        const bool final = i == last;
        cues.push_back({wait, s.cue(std::string("letter ") + row.letter, [scene, row, final, pictures] {
                            pictures(false);
                            engine::Label* letter =
                                engine::Label::createWithTTF(row.letter, "Font/ipam.ttf", 40.0f, engine::Size::ZERO,
                                                             engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
                            letter->setScale(2.5f);
                            letter->setPosition(160, 240);
                            scene->removeChildByTag(kTagText1, true);
                            scene->addChild(letter, kTagText1, kTagText1);
                            if (final) engine::AudioEngine::getInstance()->preloadEffect(kSuzune);
                        })});
        if (!final)
            cues.push_back({row.shown, s.cue("restore", [scene, pictures] {
                                scene->removeChildByTag(kTagText1, true);
                                pictures(true);
                            })});
        wait = final ? row.shown : row.gap;
    }
    cues.push_back({wait, s.cue("closing sound", [scene] {
                        scene->removeChildByTag(kTagText1, true);
                        kit::playSound(kSuzune, kit::Sound::Effect);
                    })});
    cues.push_back({kClosingHold, s.cue("intro end", [scene] { scene->finish(); })});
    kit::runProgram(&s, cues);
}

void IntroScene::finish() {
    leave([] {
        DataSystem* system = DataSystemManager::getInstance().getData();
        if (system->firstLaunch != 0) {
            system->firstLaunch = 0;
            DataSystemManager::getInstance().Save();
        }
        DataPlayerManager& players = DataPlayerManager::getInstance();
        DataPlayer* record = players.getData(0);
        if (record->checkpointReached[0] == 0) record->checkpointReached[0] = 1;
        if (record->checkpointCleared[0] == 0) record->checkpointCleared[0] = 1;
        // Saved every time; a failed write is logged by the save layer and
        // the title follows all the same.
        players.Save(0);
        scenesupport::fadeTo(scenes::title());
    });
}
