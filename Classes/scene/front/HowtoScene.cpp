/*
 * Shows a run of full-screen pictures and hands control to a stored action after the last. One
 * step counter, shared by the frame callback and the touch callback, drives it: the first update
 * picks the page list, the next loads and shows a page, and later ones count how long it has been
 * up. An accepted tap either sends the counter back to load the next page or ends the run. The
 * kind must be set before the first update, because the page list is fixed there.
 */
#include "scene/front/HowtoScene.h"

#include <string>

#include "ApplicationConfig.h"
#include "data/DataPlayerManager.h"
#include "engine/core/ActionInstant.h"
#include "engine/platform/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/Texture2D.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"

using namespace engine;

namespace {

constexpr int kPageTag = 0;
constexpr int kPageCount = 3;

std::string pageSheet(int page) { return format("Image/tutorial/tutorial%d@2x.plist", page + 1); }
std::string pageImage(int page) { return format("Image/tutorial/tutorial%d@2x.png", page + 1); }
std::string pageFrame(int page) { return format("tutorial_%d.png", page); }

}  // namespace

Scene* HowtoScene::scene(Kind kind, CallFunc* action) {
    Scene* scene = Scene::create();
    HowtoScene* layer = create();
    if (layer) {
        // Set after create() has already run init(); this works because the kind is not read until
        // step 0 of updateGame.
        layer->howtoKind = kind;
        layer->SetEndFunc(action);
        scene->addChild(layer);
    }
    return scene;
}

Scene* scenes::howtoBeforeEvent(CallFunc* action) { return HowtoScene::scene(HowtoScene::KindEvent, action); }

HowtoScene* HowtoScene::create() { return createAndInit(new HowtoScene()); }

bool HowtoScene::init() {
    if (!initWithColor(Color4B(0, 0, 0, 255))) return false;
    // An engine-wide default that outlasts this scene.
    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);
    const ApplicationConfig& config = ApplicationConfig::getInstance();
    dpiScale = config.GetDpiScale();
    dpiScaleX = config.GetDpiScaleX();
    dpiScaleY = config.GetDpiScaleY();
    schedule([this](float dt) { updateGame(dt); }, 0.016f, "updateGame");
    scenesupport::listenTouches(this, [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); });
    scenesupport::listenKeys(this, [this](KeyCode code, Event* event) { onKeyPressed(code, event); });
    howtoTimer = 0.0f;
    // The shared furniture sheet stays loaded for the scenes that follow.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/common/common1@2x.plist");
    howtoStep = 0;
    AudioEngine::getInstance()->preloadEffect(scenesupport::kSoundDecide);
    return true;
}

HowtoScene::~HowtoScene() {
    removeAllChildren(true);
    // The sprites go first, so no page is still on display when its sheet is unloaded.
    unloadPages();
    if (endFunc) endFunc->release();
}

void HowtoScene::SetEndFunc(CallFunc* action) {
    if (action) action->retain();  // before the release: the same action may come again
    if (endFunc) endFunc->release();
    endFunc = action;
}

std::vector<HowtoScene::KindHowto> HowtoScene::PagesOf(Kind kind, bool howtoSeen) {
    switch (kind) {
    case KindOpening:
        return {Howto0};
    case KindPage1:
        return {Howto1};
    case KindPage2:
        return {Howto2};
    case KindButton:
        if (howtoSeen) return {Howto0, Howto1, Howto2};
        return {Howto0};
    case KindEvent:
        return {Howto1, Howto2};
    }
    // A value outside the enum still gets one page, so the list is never empty; showPage indexes
    // it unchecked.
    return {Howto0};
}

void HowtoScene::unloadPages() {
    for (int page = 0; page < kPageCount; ++page) scenesupport::unloadSheet(pageSheet(page), pageImage(page));
}

void HowtoScene::showPage() {
    const int page = pages[static_cast<size_t>(pageIndex)];
    scenesupport::loadSheet(pageSheet(page), pageImage(page));
    scenesupport::addFrameSprite(this, pageFrame(page), Vec2(160.0f, 240.0f), dpiScale, kPageTag);
}

void HowtoScene::updateGame(float dt) {
    switch (howtoStep) {
    case 0:
        pageIndex = 0;
        pages = PagesOf(howtoKind, DataPlayerManager::getInstance().getData(0)->howtoSeen != 0);
        howtoStep = 1;
        break;
    case 1:
        howtoTimer = 0.0f;
        showPage();
        howtoStep = 2;
        // Step 2 runs in the same frame and counts its dt. At 0.016 s a frame the page takes taps
        // after seven updates (0.112 s), as six give only 0.096.
        [[fallthrough]];
    case 2:
        howtoTimer += dt;
        howtoStep = 3;
        break;
    case 3:
        howtoTimer += dt;
        break;
    default:
        break;
    }
}

// With pages {1, 2}, the first accepted tap moves the index to 1 and turns the page; the second
// makes it 2, equal to the size, and ends the run.
void HowtoScene::onTouchesBegan(const std::vector<Touch*>&, Event*) {
    // One page per touch event, however many fingers it carries.
    if (howtoStep != 3 || !(howtoTimer > kTapGuard)) return;
    ++pageIndex;
    scenesupport::playEffect("Sound/decide2.mp3");
    if (pageIndex < static_cast<int>(pages.size())) {
        // The next sprite is added under the same tag by showPage in a later update, so the old
        // one must be gone by then.
        removeChildByTag(kPageTag, true);
        unloadPages();
        howtoStep = 1;
        return;
    }
    if (howtoKind == KindEvent) {
        DataPlayerManager& players = DataPlayerManager::getInstance();
        DataPlayer* record = players.getData(0);
        if (record->howtoSeen == 0) record->howtoSeen = 1;
        players.Save(0);
    }
    if (CallFunc* action = endFunc) {
        // No case handles step 4, and taps need step 3, so the action cannot run twice. The member
        // is cleared before the call and the reference dropped after it, which keeps the action
        // alive while it runs and leaves the destructor nothing to release.
        howtoStep = 4;
        endFunc = nullptr;
        action->execute();
        action->release();
    }
}

void HowtoScene::onKeyPressed(KeyCode code, Event*) { scenesupport::onKeyPressed(code); }
