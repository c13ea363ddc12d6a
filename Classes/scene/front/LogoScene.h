#pragma once
// The first scene of every run: the splash picture, the stored volumes and
// text speed applied, the maker's page started in the hidden web view (not
// on the first launch) and waited for at most 1.5 s, then the way on: the
// first-run text-speed choice while no speed has been chosen, else the intro
// on the first launch or while the intro has never been seen to its end,
// else the title.
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

class DataSystem;

class LogoScene : public engine::LayerColor {
public:
    static constexpr const char* kSplashImage = "Default@2x.png";
    static constexpr int kTagSplash = 0;
    // Seconds the logo waits for the maker's page.
    static constexpr float kWaitLimit = 1.5f;

    // A scene holding a new LogoScene.
    static engine::Scene* scene();
    static LogoScene* create();
    ~LogoScene() override;

    bool init() override;
    void updateGame(float dt);
    // One-shot: leaves for the speed choice, the intro or the title.
    void replaceScene();
    // Once a speed is chosen: the intro on the first launch or while it has
    // never been seen to its end, else the title (the speed choice uses it too).
    static engine::Scene* introOrTitleScene();

    int getLogoStep() const { return logoStep; }

protected:
    LogoScene();

private:
    float logoWaitLimit = kWaitLimit;
    float dpiScale = 1.0f;
    float dpiScaleX = 1.0f;
    bool logoLeaving = false;
    float logoTimer = 0.0f;
    int logoStep = 0;
    int titleReadAhead = 0;  // the next piece of the title's to read ahead while the logo waits; -1: done
    DataSystem* systemData = nullptr;  // the settings record, not owned
};
