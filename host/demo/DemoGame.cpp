/*
 * Builds a small game of two scenes that lead to each other. entry() creates the application
 * delegate, whose launch callback prepares the view and runs the title. A tap on the title's
 * button or the back key on the road builds the other scene afresh and fades to it. The scene
 * objects share no state, and each has its own _leaving flag so that it starts that change once.
 */
#include "host/demo/DemoGame.h"

#include <string>
#include <vector>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/platform/GLView.h"
#include "engine/graphics/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Sprite.h"
#include "engine/core/Touch.h"
#include "engine/core/Transition.h"

namespace host::demo {
namespace {

using namespace engine;

constexpr const char* kFont = "Font/ipam.ttf";
constexpr float kFade = 0.5f;
constexpr const char* kTitleMusic = "Sound/demo_title.mp3";
constexpr const char* kStartSound = "Sound/decide3.mp3";

// Declared ahead because each scene class names the other's function in its way out.
Scene* titleScene();
Scene* roadScene();

// Every letter starts transparent and fades in after the one before it.
void revealLetters(Label* label, float perLetter) {
    float delay = 0.0f;
    for (int i = 0; i < label->getStringLength(); ++i) {
        LabelLetter* letter = label->getLetter(i);
        if (!letter) continue;
        // Hidden at once, or the letter would show in full until its delay ran out.
        letter->setOpacity(0);
        letter->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(perLetter)));
        // Grows only for letters that exist, so a null one leaves no pause. At 0.05 s a letter,
        // the third starts at 0.10 s and is fully shown at 0.15 s.
        delay += perLetter;
    }
}

Scene* sceneWith(Layer* layer) {
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

class DemoTitleScene : public LayerColor {
public:
    static DemoTitleScene* create() { return createAndInit(new DemoTitleScene()); }

    bool init() override {
        if (!LayerColor::initWithColor(Color4B(0, 0, 0, 255))) return false;
        Sprite* splash = Sprite::create("Default@2x.png");
        // The centre of the 320 x 480 design size set at launch; the positions in both scenes
        // count on that size.
        splash->setPosition(160.0f, 240.0f);
        splash->setOpacity(80);
        addChild(splash, 0);
        Label* title = Label::createWithTTF("夜の山道", kFont, 32.0f);
        title->setPosition(160.0f, 360.0f);
        addChild(title, 1, 2);

        Label* prompt = Label::createWithTTF("ボタンを押して出発", kFont, 16.0f);
        prompt->setPosition(160.0f, 200.0f);
        prompt->setCascadeOpacityEnabled(true);
        prompt->setVisible(false);
        addChild(prompt, 1, 3);
        prompt->runAction(Sequence::create(
            DelayTime::create(0.5f), Show::create(),
            RepeatForever::create(Sequence::create(FadeTo::create(0.6f, 60), FadeTo::create(0.6f, 255)))));

        LayerColor* button = LayerColor::create(Color4B(90, 90, 90, 255), 120.0f, 40.0f);
        // The position is the box's lower left corner: it spans x 100 to 220 and y 100 to 140.
        button->setPosition(100.0f, 100.0f);
        addChild(button, 1, 1);

        auto* touch = EventListenerTouchAllAtOnce::create();
        touch->onTouchesEnded = [this](const std::vector<Touch*>& touches, Event*) {
            Node* b = getChildByTag(1);
            // Several fingers may lift together. The first hit sets _leaving, so a second one, or
            // a tap during the fade, does not replace the scene again.
            for (Touch* t : touches)
                if (!_leaving && b && b->getBoundingBox().containsPoint(t->getLocation())) {
                    _leaving = true;
                    AudioEngine::getInstance()->playEffect(kStartSound);
                    AudioEngine::getInstance()->stopBackgroundMusic();
                    Director::getInstance()->replaceScene(TransitionFade::create(kFade, roadScene()));
                }
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
        return true;
    }

    void onEnter() override {
        LayerColor::onEnter();
        // Started here and not in init(), because titleScene() builds the layer before the fade
        // back from the road begins.
        AudioEngine::getInstance()->playBackgroundMusic(kTitleMusic, true);
    }

private:
    bool _leaving = false;
};

class DemoRoadScene : public LayerColor {
public:
    static DemoRoadScene* create() { return createAndInit(new DemoRoadScene()); }

    bool init() override {
        if (!LayerColor::initWithColor(Color4B(10, 10, 30, 255))) return false;
        Label* text = Label::createWithTTF("", kFont, 16.0f, Size(280.0f, 120.0f), TextHAlignment::CENTER);
        text->setPosition(160.0f, 240.0f);
        addChild(text, 1, 10);
        // Makes an action and changes nothing yet: the text is set when the sequence reaches it.
        // The pointer `line` is kept until then, so it must outlive the action, as a string
        // literal does.
        auto say = [text](const char* line) {
            return CallFunc::create([text, line] {
                // Must come before revealLetters(), which walks the letters of the label's current
                // string.
                text->setString(line);
                revealLetters(text, 0.05f);
            });
        };
        // The letters fade by their own actions, so this sequence does not wait for them. The
        // first line's 13 letters are all in 0.65 s after it is set, before the second line
        // replaces it at 1 s; at this pace a line of more than 20 letters would be replaced
        // unfinished.
        runAction(Sequence::create(DelayTime::create(1.0f), say("ヘッドライトが闇を照らす。"), DelayTime::create(1.0f),
                                   say("決して車を止めてはいけない。")));

        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode code, Event*) {
            if (code != KeyCode::BACK || _leaving) return;
            _leaving = true;
            Director::getInstance()->replaceScene(TransitionFade::create(kFade, titleScene()));
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
        return true;
    }

private:
    bool _leaving = false;
};

Scene* titleScene() { return sceneWith(DemoTitleScene::create()); }
Scene* roadScene() { return sceneWith(DemoRoadScene::create()); }

class DemoApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* d = Director::getInstance();
        GLView* view = d->getOpenGLView();
        if (!view) {
            view = GLView::create("gameview");
            d->setOpenGLView(view);
        }
        d->setDisplayStats(false);
        setAnimationInterval(1.0f / 60.0f);
        view->setDesignResolutionSize(320.0f, 480.0f, ResolutionPolicy::SHOW_ALL, 0.0f);
        d->setContentScaleFactor(2.0f);
        // Comes after the view and the scale are set, since titleScene() creates its sprite and
        // labels right here.
        d->runWithScene(titleScene());
        return true;
    }
    void applicationDidEnterBackground() override {
        Director::getInstance()->stopAnimation();
        AudioEngine* audio = AudioEngine::getInstance();
        // Remembered so that coming back resumes only music that was playing: on the road the
        // title's loop has been stopped and must stay so.
        _musicPaused = audio->isBackgroundMusicPlaying();
        if (_musicPaused) audio->pauseBackgroundMusic();
        audio->pauseAllEffects();
    }
    void applicationWillEnterForeground() override {
        Director::getInstance()->startAnimation();
        AudioEngine* audio = AudioEngine::getInstance();
        if (_musicPaused) audio->resumeBackgroundMusic();
        _musicPaused = false;
        audio->resumeAllEffects();
    }

private:
    bool _musicPaused = false;
};

}  // namespace

void entry(void*) { new DemoApplication(); }

}  // namespace host::demo
