#include "scene/Title/TitleScene.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "ApplicationConfig.h"
#include "engine/core/ReusableSequence.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/graphics/Animation.h"
#include "engine/platform/AudioEngine.h"
#include "engine/graphics/LabelBMFont.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"
#include "service/InterstitialDispatcher.h"

int TitleScene::title_count = 0;
int TitleScene::advert_count = 0;

bool TitleScene::cleared(const DataPlayer& record, int checkpoint) {
    return checkpoint >= 0 && static_cast<size_t>(checkpoint) < record.checkpointCleared.size() &&
           record.checkpointCleared[checkpoint] != 0;
}

namespace {

constexpr const char* kTitleSheet2 = "Image/title/title2@2x.plist";
constexpr const char* kTitleImage2 = "Image/title/title2@2x.png";
constexpr const char* kFont = "Image/font/title_font.fnt";
constexpr const char* kSoundLight = "Sound/effect/light.mp3";
constexpr const char* kSoundLightQ = "Sound/effect/light_q.mp3";
constexpr const char* kSoundLightS = "Sound/effect/light_s.mp3";

// The checkpoint at the start of the fourth lap.
constexpr int kFourthLapCheckpoint = 92;
// The checkpoint at the end of the opening: the how-to button shows from then on.
constexpr int kOpeningCheckpoint = 1;

const engine::Vec2 kGhostHome(169, 232);
const engine::Vec2 kLogoPosition(265, 310);

// Every draw of the ambient loops is a fresh uniform value in [0, 1); the
// loops draw in the order their cycles are written, one statement a draw.
float roll() { return engine::Random::uniform(); }
// One out of n.
int choice(int n) { return static_cast<int>(roll() * 10000.0f) % n; }

using Actions = std::vector<engine::Action*>;

// The cycles' calls find the node they change in a slot that the title
// holding the cycles fills (TitleScene::Ambient), when they run.
template <class N>
using Slot = N* const*;

engine::Action* delay(float seconds) { return engine::DelayTime::create(seconds); }
engine::Action* show() { return engine::Show::create(); }
engine::Action* hide() { return engine::Hide::create(); }
engine::Action* frameTo(Slot<engine::Sprite> sprite, const char* frame) {
    return engine::CallFunc::create([sprite, frame] { (*sprite)->setSpriteFrame(frame); });
}
template <class N>
engine::Action* opacityTo(Slot<N> node, uint8_t opacity) {
    return engine::CallFunc::create([node, opacity] { (*node)->setOpacity(opacity); });
}
// The title's scale times `factor`.
engine::Action* scaleTo(Slot<engine::Sprite> node, const float* scale, float factor) {
    return engine::CallFunc::create([node, scale, factor] { (*node)->setScale(*scale * factor); });
}
// The scale each arming leaves in `scale`.
engine::Action* scaleToArmed(Slot<engine::Sprite> node, const float* scale) {
    return engine::CallFunc::create([node, scale] { (*node)->setScale(*scale); });
}
// Hides the node when the arming set `when`, as a hide member that the
// cycle has only then.
engine::Action* hideIf(Slot<engine::Sprite> node, const bool* when) {
    return engine::CallFunc::create([node, when] {
        if (*when) (*node)->setVisible(false);
    });
}
engine::Action* sound(const char* file) {
    return engine::CallFunc::create([file] { scenesupport::playEffect(file); });
}

// One cycle of an ambient loop, built once and run again with new lengths.
using Cycle = engine::ReusableSequence;

// The copies of one variant of a cycle. A cycle arms the next from its own
// last call, while it still runs, so each variant keeps two; a third is
// built only if a cycle was armed again while both still ran. A copy is
// built ahead (buildAhead) in a frame that has time for it, or when it is
// first armed, so that the title's first frame builds at most the cycles it
// starts and its steady frames build none.
class CyclePool {
public:
    using Build = std::function<std::unique_ptr<Cycle>()>;
    explicit CyclePool(Build build) : _build(std::move(build)) {}
    // Builds one of the two copies not yet built; false when both are.
    bool buildAhead() {
        if (_copies.size() >= 2) return false;
        _copies.push_back(_build());
        return true;
    }
    void arm(engine::Node* node, std::initializer_list<float> lengths) {
        for (auto& copy : _copies)
            if (copy->idle()) return copy->arm(node, lengths);
        _copies.push_back(_build());
        _copies.back()->arm(node, lengths);
    }
    // No copy is queued or running.
    bool idle() const {
        for (const auto& copy : _copies)
            if (!copy->idle()) return false;
        return true;
    }

private:
    Build _build;
    std::vector<std::unique_ptr<Cycle>> _copies;
};

// A delay whose length each arming sets.
engine::Action* timedDelay(std::vector<engine::ActionInterval*>& timed) {
    auto* d = engine::DelayTime::create(0.0f);
    timed.push_back(d);
    return d;
}
template <class Fade>
engine::Action* timedFade(std::vector<engine::ActionInterval*>& timed) {
    auto* f = Fade::create(0.0f);
    timed.push_back(f);
    return f;
}

}  // namespace

// Every cycle of the three loops: the lengths and values drawn for a cycle
// are handed to it when it is armed, and the nodes it moves are read from
// here when it runs. One set serves every title of a run: it is built while
// an earlier screen waits (readAhead) or in the title's first frames, held
// by the title that shows it and handed on to the next one.
struct TitleScene::Ambient {
    // What the holding title binds: the cycles' nodes, the title that
    // re-arms them and its scale.
    TitleScene* title = nullptr;
    engine::Sprite* ghostNode = nullptr;
    engine::Sprite* logoA = nullptr;
    engine::Sprite* logoB = nullptr;
    engine::Sprite* logoC = nullptr;
    engine::Node* lightNode = nullptr;
    float scale = 1.0f;

    // Ghost: fade in and out, a flicker, and the two close-ups.
    std::vector<CyclePool> ghost;
    // Logo: frame flicker (0) or scale jolt (1), one pool a layer (A, B, C).
    std::vector<CyclePool> logo[2];
    // Drawn for the running logo cycle, read by its calls.
    bool hideA = false;
    bool hideC = false;
    float armedScale[3] = {1.0f, 1.0f, 1.0f};
    // Light: one flash, a double flash, a triple stutter.
    std::vector<CyclePool> light;

    bool builtAhead = false;  // every pool has its two copies

    // True as soon as `fn` is for one pool.
    template <class Fn>
    bool anyPool(Fn&& fn) {
        for (std::vector<CyclePool>* pools : {&ghost, &logo[0], &logo[1], &light})
            for (CyclePool& pool : *pools)
                if (fn(pool)) return true;
        return false;
    }
    // Builds one copy not yet built, of any loop; false when none is left.
    bool buildAheadOnce() {
        if (!builtAhead) builtAhead = !anyPool([](CyclePool& pool) { return pool.buildAhead(); });
        return !builtAhead;
    }
    bool idle() {
        return !anyPool([](CyclePool& pool) { return !pool.idle(); });
    }
    void unbind() {
        title = nullptr;
        ghostNode = logoA = logoB = logoC = nullptr;
        lightNode = nullptr;
    }
};

engine::Scene* TitleScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (TitleScene* layer = TitleScene::create()) scene->addChild(layer, kLayerTag, kLayerTag);
    return scene;
}

engine::Scene* scenes::title() { return TitleScene::scene(); }

bool TitleScene::readAhead(int piece) {
    // Each sheet with its image, then the font with its page: the title's
    // entry then reads none of its files.
    auto sheet = [](const char* plist, const char* image) {
        engine::SpriteFrameCache::getInstance()->readAhead(plist);
        engine::TextureCache::getInstance()->readAhead(image);
        return true;
    };
    switch (piece) {
        case 0: return sheet(scenesupport::kCommonSheet, scenesupport::kCommonImage);
        case 1: return sheet(scenesupport::kTitleSheet, scenesupport::kTitleImage);
        case 2: return sheet(kTitleSheet2, kTitleImage2);
        case 3: engine::LabelBMFont::readAhead(kFont); return true;
        default: break;
    }
    // Then the ambient loops' cycles, for the first title to take.
    std::unique_ptr<Ambient>& spare = spareAmbient();
    if (!spare) {
        spare = std::make_unique<Ambient>();
        buildCycles(*spare);
        return true;
    }
    return spare->buildAheadOnce();
}

std::unique_ptr<TitleScene::Ambient>& TitleScene::spareAmbient() {
    struct Spare {
        std::unique_ptr<Ambient> held;
    };
    return engine::world::state<Spare>("TitleScene.ambient", engine::world::kStageResources).held;
}

TitleScene* TitleScene::create() { return engine::createAndInit(new TitleScene()); }

TitleScene::~TitleScene() {
    // A game scene prepared but never entered (the title replaced first).
    if (gameScene) gameScene->release();
    gameScene = nullptr;
    removeAllChildren(true);
    // The ambient cycles wait for the next title, once none of them runs.
    if (ambient && ambient->idle() && !spareAmbient()) {
        ambient->unbind();
        spareAmbient() = std::move(ambient);
    }
    scenesupport::unloadSheet(scenesupport::kTitleSheet, scenesupport::kTitleImage);
    scenesupport::unloadSheet(kTitleSheet2, kTitleImage2);
    scenesupport::unloadSheet(kProductionSheet, kProductionImage);
}

bool TitleScene::init() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 255))) return false;
    const ApplicationConfig& config = ApplicationConfig::getInstance();
    dpiScale = config.GetDpiScale();
    dpiScaleX = config.GetDpiScaleX();
    dpiScaleY = config.GetDpiScaleY();

    ++title_count;
    InterstitialDispatcher::getInstance()->Load();

    titleStep = 0;
    schedule([this](float dt) { update(dt); }, 0.016f, "update");
    scenesupport::listenTouches(this, [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    });
    scenesupport::listenBackKey(this);

    scenesupport::loadSheet(scenesupport::kCommonSheet, scenesupport::kCommonImage);
    scenesupport::loadSheet(scenesupport::kTitleSheet, scenesupport::kTitleImage);
    scenesupport::loadSheet(kTitleSheet2, kTitleImage2);

    titleTouchEnabled = true;
    titleLeaving = false;

    DataPlayerManager& players = DataPlayerManager::getInstance();
    const DataPlayer& record = *players.getData(0);
    const int percent = players.GetPercent(0);
    const bool fourthLapOpen = cleared(record, kFourthLapCheckpoint);
    if (record.gameCompleted != 0)
        titleState = StateCompleted;
    else if (fourthLapOpen && percent == 100)
        titleState = StateTrueEndOpen;
    else
        titleState = StatePlaying;

    // The review question may open at once only for a completed game; the
    // step machine opens it in its first frame and skips the adverts then.
    const int reviewState = DataSystemManager::getInstance().getData()->reviewState;
    if ((reviewState == 0 || reviewState == 1) && title_count > 0 && titleState == StateCompleted) {
        title_count = -10;
        titleStep = 5;
    }

    addChildren(percent, fourthLapOpen);
    startMusic();

    scenesupport::preloadEffects(
        {kSoundLight, kSoundLightQ, kSoundLightS, scenesupport::kSoundDecide, scenesupport::kSoundDecideNo});
    return true;
}

void TitleScene::addChildren(int percent, bool fourthLapOpen) {
    const float s = dpiScale;
    auto add = [this, s](const char* frame, float x, float y, int tag) {
        return scenesupport::addFrameSprite(this, frame, engine::Vec2(x, y), s, tag);
    };

    if (percent > 30) add("title_flower_2.png", 236, 182, TagFlower2);
    if (percent > 60) add("title_flower_1.png", 286, 129, TagFlower1);
    if (percent > 90) add("title_flower_0.png", 69, 147, TagFlower0);

    if (titleState == StateCompleted)
        add("title_picture_1.png", 175, 124, TagPicture);
    else if (fourthLapOpen)
        add("title_picture_0.png", 178, 130, TagPicture);

    if (titleState == StateTrueEndOpen || titleState == StateCompleted) {
        engine::Sprite* butterfly = add("butterfly_0.png", 226, 137, TagButterfly);
        engine::Animation* flight = engine::Animation::createWithFrameNameFormat("butterfly_%d.png", 0, 5, 0.1f);
        butterfly->runAction(engine::RepeatForever::create(engine::Animate::create(flight)));
    }

    add("bg_title.png", 160, 240, TagBackground);
    add(titleState == StateTrueEndOpen ? "btn_gamestart_2.png" : "btn_gamestart.png", 160, 65, TagStart);

    add("title_logo_3.png", kLogoPosition.x, kLogoPosition.y, TagLogoA);
    add("title_logo_4.png", kLogoPosition.x, kLogoPosition.y, TagLogoB);
    add("title_logo_5.png", kLogoPosition.x, kLogoPosition.y, TagLogoC);
    logoBegin();

    engine::Sprite* ghost = add("title_jibako_0.png", kGhostHome.x, kGhostHome.y, TagGhost);
    ghost->setOpacity(0);
    ghost->setVisible(false);
    jibakoBegin();

    add("title_light_on_0.png", 63, 398, TagLight);
    lightBegin();

    add("btn_option.png", 27, 20, TagOption);
    add("btn_gallery.png", 270, 22, TagGallery);
    add("btn_tutorial.png", 69, 20, TagHowto)
        ->setVisible(cleared(*DataPlayerManager::getInstance().getData(0), kOpeningCheckpoint));
    add("btn_speed.png", 275, 87, TagSpeed);

    add("title_percent.png", 183, 16, TagPercentFrame);
    engine::LabelBMFont* label = engine::LabelBMFont::create(kFont, engine::format("%d", percent));
    label->setPosition(engine::Vec2(151, 22));
    label->setScale(s);
    label->setColor(engine::Color3B(255, 0, 0));
    addChild(label, TagPercent, TagPercent);

    const bool completed = titleState == StateCompleted;
    if (completed)
        add("bg_review_2.png", 160, 254, TagReviewBackground)->setVisible(false);
    else
        add("bg_review.png", 160, 267, TagReviewBackground)->setVisible(false);
    add("btn_review_yes.png", completed ? 136 : 133, completed ? 212 : 235, TagReviewYes)->setVisible(false);
    add("btn_review_no.png", completed ? 238 : 236, completed ? 212 : 235, TagReviewNo)->setVisible(false);
}

void TitleScene::startMusic() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (titleState == StateTrueEndOpen) {
        audio->stopBackgroundMusic();
        audio->preloadBackgroundMusic(kMusicEnd);
        audio->playBackgroundMusic(kMusicEnd, true);
    } else if (!audio->isBackgroundMusicPlaying()) {
        // Music already playing (from the gallery, say) goes on.
        audio->preloadBackgroundMusic(kMusicTitle);
        audio->playBackgroundMusic(kMusicTitle, true);
    }
}

TitleScene::TitleScene() = default;

// The pools of every loop that has none yet; their copies are built later.
void TitleScene::buildCycles(Ambient& am) {
    using Timed = std::vector<engine::ActionInterval*>;
    auto cycle = [](const Actions& members, Timed timed) {
        return std::make_unique<Cycle>(members, std::move(timed), "TitleScene");
    };
    Ambient* const self = &am;
    const float* const s = &am.scale;

    if (am.ghost.empty()) {
        Slot<engine::Sprite> ghost = &am.ghostNode;
        auto again = [self] {
            return engine::CallFunc::create([self] { self->title->jibakoBegin(); }, "TitleScene::jibakoBegin");
        };
        am.ghost.emplace_back([=] {
            Timed t;
            const Actions members = {show(),        timedFade<engine::FadeIn>(t),
                                     timedDelay(t), timedFade<engine::FadeOut>(t),
                                     hide(),        timedDelay(t),
                                     again()};
            return cycle(members, std::move(t));
        });
        am.ghost.emplace_back([=] {
            Timed t;
            const Actions members = {show(),
                                     frameTo(ghost, "title_jibako_1.png"),
                                     engine::FadeTo::create(0.1f, 255),
                                     frameTo(ghost, "title_jibako_0.png"),
                                     delay(0.1f),
                                     frameTo(ghost, "title_jibako_1.png"),
                                     engine::FadeTo::create(0.1f, 0),
                                     hide(),
                                     frameTo(ghost, "title_jibako_0.png"),
                                     timedDelay(t),
                                     again()};
            return cycle(members, std::move(t));
        });
        // A sudden close-up: the ghost jumps at the player for a blink.
        for (int variant = 2; variant < 4; ++variant) {
            const float zoom = variant == 2 ? 4.0f : 6.0f;
            const engine::Vec2 at = variant == 2 ? engine::Vec2(169, 132) : engine::Vec2(169, -470);
            am.ghost.emplace_back([=] {
                Timed t;
                const Actions members = {scaleTo(ghost, s, zoom),
                                         engine::Place::create(at),
                                         show(),
                                         opacityTo(ghost, 255),
                                         delay(0.2f),
                                         opacityTo(ghost, 0),
                                         hide(),
                                         engine::Place::create(kGhostHome),
                                         scaleTo(ghost, s, 1.0f),
                                         timedDelay(t),
                                         again()};
                return cycle(members, std::move(t));
            });
        }
    }

    if (am.logo[0].empty()) {
        Slot<engine::Sprite> a = &am.logoA;
        Slot<engine::Sprite> b = &am.logoB;
        Slot<engine::Sprite> c = &am.logoC;
        auto again = [self] {
            return engine::CallFunc::create([self] { self->title->logoBegin(); }, "TitleScene::logoBegin");
        };
        std::vector<CyclePool>& flicker = am.logo[0];
        flicker.emplace_back([=] {
            Timed t;
            const Actions members = {show(),
                                     timedDelay(t),
                                     frameTo(a, "title_logo_0.png"),
                                     timedDelay(t),
                                     timedDelay(t),
                                     hideIf(a, &self->hideA),
                                     timedDelay(t),
                                     frameTo(a, "title_logo_3.png"),
                                     timedDelay(t),
                                     again()};
            return cycle(members, std::move(t));
        });
        flicker.emplace_back([=] {
            Timed t;
            const Actions members = {timedDelay(t), frameTo(b, "title_logo_1.png"), timedDelay(t), timedDelay(t),
                                     frameTo(b, "title_logo_4.png")};
            return cycle(members, std::move(t));
        });
        flicker.emplace_back([=] {
            Timed t;
            const Actions members = {show(),        timedDelay(t),           frameTo(c, "title_logo_2.png"),
                                     timedDelay(t), hideIf(c, &self->hideC), frameTo(c, "title_logo_5.png")};
            return cycle(members, std::move(t));
        });
        std::vector<CyclePool>& jolt = am.logo[1];
        jolt.emplace_back([=] {
            Timed t;
            const Actions members = {show(),
                                     timedDelay(t),
                                     scaleToArmed(a, &self->armedScale[0]),
                                     timedDelay(t),
                                     timedDelay(t),
                                     timedDelay(t),
                                     scaleTo(a, s, 1.0f),
                                     timedDelay(t),
                                     again()};
            return cycle(members, std::move(t));
        });
        jolt.emplace_back([=] {
            Timed t;
            const Actions members = {timedDelay(t), scaleToArmed(b, &self->armedScale[1]), timedDelay(t),
                                     timedDelay(t), scaleTo(b, s, 1.0f)};
            return cycle(members, std::move(t));
        });
        jolt.emplace_back([=] {
            Timed t;
            const Actions members = {show(), timedDelay(t), scaleToArmed(c, &self->armedScale[2]), timedDelay(t),
                                     scaleTo(c, s, 1.0f)};
            return cycle(members, std::move(t));
        });
    }

    if (am.light.empty()) {
        Slot<engine::Node> light = &am.lightNode;
        auto again = [self] {
            return engine::CallFunc::create([self] { self->title->lightBegin(); }, "TitleScene::lightBegin");
        };
        am.light.emplace_back([=] {
            Timed t;
            const Actions members = {opacityTo(light, 100), sound(kSoundLight),    show(), delay(0.1f), hide(),
                                     timedDelay(t),         opacityTo(light, 255), again()};
            return cycle(members, std::move(t));
        });
        am.light.emplace_back([=] {
            Timed t;
            const Actions members = {sound(kSoundLightS), show(), delay(0.1f),   hide(), delay(0.2f), show(),
                                     delay(0.4f),         hide(), timedDelay(t), again()};
            return cycle(members, std::move(t));
        });
        am.light.emplace_back([=] {
            Timed t;
            Actions actions = {opacityTo(light, 180)};
            for (int i = 0; i < 3; ++i)
                actions.insert(actions.end(), {sound(kSoundLightQ), show(), delay(0.1f), hide(), delay(0.1f)});
            actions.insert(actions.end(), {timedDelay(t), opacityTo(light, 255), again()});
            return cycle(actions, std::move(t));
        });
    }
}

TitleScene::Ambient& TitleScene::boundAmbient() {
    if (!ambient) {
        ambient = std::move(spareAmbient());
        if (!ambient) ambient = std::make_unique<Ambient>();
        buildCycles(*ambient);
    }
    ambient->title = this;
    ambient->scale = dpiScale;
    return *ambient;
}

void TitleScene::buildAmbientAhead() {
    if (ambient) ambient->buildAheadOnce();
}

void TitleScene::jibakoBegin() {
    auto* ghost = getChildByTag<engine::Sprite>(TagGhost);
    if (!ghost) return;
    Ambient& am = boundAmbient();
    am.ghostNode = ghost;
    std::vector<CyclePool>& cycles = am.ghost;

    const int variant = choice(4);
    if (variant == 0) {
        const float wait = roll() * 7.0f + 4.8f;
        const float a = roll() * 2.0f + 0.8f;
        const float b = roll() * 2.0f + 0.8f;
        const float c = roll() * 2.0f + 0.8f;
        cycles[0].arm(ghost, {a, b, c, wait});
    } else if (variant == 1) {
        cycles[1].arm(ghost, {roll() * 7.0f + 0.8f});
    } else {
        cycles[static_cast<size_t>(variant)].arm(ghost, {roll() * 7.0f + 4.8f});
    }
}

void TitleScene::logoBegin() {
    auto* a = getChildByTag<engine::Sprite>(TagLogoA);
    auto* b = getChildByTag<engine::Sprite>(TagLogoB);
    auto* c = getChildByTag<engine::Sprite>(TagLogoC);
    if (!a || !b || !c) return;
    Ambient& am = boundAmbient();
    am.logoA = a;
    am.logoB = b;
    am.logoC = c;
    const float s = dpiScale;

    const int mode = choice(2);
    const float d1 = roll() + 0.1f;
    const float d2 = roll() + 0.1f;
    const float d3 = roll() + 0.1f;
    const float d4 = roll() * 3.0f + 0.8f;

    // The three layers start together; only A's sequence re-arms.
    std::vector<CyclePool>& cycles = am.logo[mode];
    if (mode == 0) {
        const float wait = roll() * 13.0f + 15.8f;
        am.hideA = roll() * 1000.0f > 500.0f;
        am.hideC = roll() * 1000.0f > 500.0f;
        cycles[0].arm(a, {d1, d2, d3, d4, wait});
        cycles[1].arm(b, {d1 + d2, d3, d4});
        cycles[2].arm(c, {d1 + d2 + d3, d4});
    } else {
        const float wait = roll() * 23.0f + 8.8f;
        const float s1 = roll() * 0.7f + 0.3f;
        const float s2 = roll() * 0.7f + 0.3f;
        const float s3 = roll() * 0.7f + 0.3f;
        am.armedScale[0] = s * s1;
        am.armedScale[1] = s * s2;
        am.armedScale[2] = s * s3;
        cycles[0].arm(a, {d1, d2, d3, d4, wait});
        cycles[1].arm(b, {d1 + d2, d3, d4});
        cycles[2].arm(c, {d1 + d2 + d3, d4});
    }
}

void TitleScene::lightBegin() {
    engine::Node* light = getChildByTag(TagLight);
    if (!light) return;
    Ambient& am = boundAmbient();
    am.lightNode = light;

    // About 10 % a double flash, 9 % a triple stutter, otherwise one flash.
    int kind = 0;
    if (roll() * 10000.0f > 9000.0f)
        kind = 1;
    else if (roll() * 10000.0f > 9000.0f)
        kind = 2;

    if (kind == 0)
        am.light[0].arm(light, {roll() * 4.0f + 0.8f});
    else if (kind == 1)
        am.light[1].arm(light, {roll() * 4.0f + 4.8f});
    else
        am.light[2].arm(light, {roll() * 4.0f + 10.0f});
}
