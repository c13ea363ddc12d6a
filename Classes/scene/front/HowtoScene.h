#pragma once
// The how-to pages: one full-screen page at a time; a tap (after a 0.1 s
// guard) turns to the next, and after the last page the scene runs the call
// action its caller handed over, which builds and enters what follows.
// Kind 4 (before an event scene) records that the pages have been seen.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Layer.h"

namespace engine {
class CallFunc;
class Scene;
class Touch;
}  // namespace engine

class HowtoScene : public engine::LayerColor {
public:
    // Page sets.
    enum Kind {
        KindOpening = 0,  // page 0, before the opening of a first game
        KindPage1 = 1,    // page 1
        KindPage2 = 2,    // page 2
        KindButton = 3,   // the title's how-to button: page 0, and 1 and 2 once seen
        KindEvent = 4,    // pages 1 and 2 before an event scene; marks them seen
    };
    // Single pages; page p is frame "tutorial_<p>.png" of sheet tutorial<p+1>.
    enum KindHowto { Howto0 = 0, Howto1 = 1, Howto2 = 2 };

    // A scene showing the pages of `kind`, then running `action` (retained).
    static engine::Scene* scene(Kind kind, engine::CallFunc* action);
    static HowtoScene* create();

    ~HowtoScene() override;

    bool init() override;
    // Holds `action` (releasing one held before).
    void SetEndFunc(engine::CallFunc* action);
    void updateGame(float dt);
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onKeyPressed(engine::KeyCode code, engine::Event* event);

    // The pages of a kind, given the progress record's how-to flag.
    static std::vector<KindHowto> PagesOf(Kind kind, bool howtoSeen);

    static constexpr float kTapGuard = 0.1f;  // seconds a page ignores taps

protected:
    HowtoScene() = default;

private:
    void showPage();
    // Unloads the frames and images of all three pages.
    static void unloadPages();

    float howtoTimer = 0.0f;
    int howtoStep = 0;
    Kind howtoKind = KindOpening;
    engine::CallFunc* endFunc = nullptr;  // retained while held
    float dpiScale = 0.0f;
    float dpiScaleX = 0.0f;
    float dpiScaleY = 0.0f;
    std::vector<KindHowto> pages;
    int pageIndex = 0;
};
