#pragma once
// The title screen and main menu. Every road back to the menu ends here.
//
// Its set-up (TitleScene.cpp) decides the progress state that picks its art
// and music, builds its children, counts the entries for the store-review
// question and starts three self re-arming random animations: the ghost, the
// logo flicker and the light flicker. What the scene does after set-up, its
// step machine and taps, lives in TitleSceneSteps.cpp.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace engine {
class Touch;
}
class DataPlayer;

class TitleScene : public engine::LayerColor {
public:
    // Child tags (the z order equals the tag).
    enum Tag {
        TagBackground = 0,
        TagLight = 1,
        TagFlower2 = 2,
        TagFlower1 = 3,
        TagFlower0 = 4,
        TagPicture = 5,
        TagButterfly = 6,
        TagStart = 7,
        TagLogoA = 8,
        TagLogoB = 9,
        TagLogoC = 10,
        TagOption = 11,
        TagGallery = 12,
        TagHowto = 13,
        TagSpeed = 14,
        TagPercentFrame = 15,
        TagPercent = 16,
        TagGhost = 17,
        TagReviewDim = 18,
        TagReviewBackground = 19,
        TagReviewYes = 20,
        TagReviewNo = 21,
        TagAdvertPage = 22,
        TagAdvertClose = 23,
        TagOptionLayer = 24,
        TagSpeedLayer = 25,
        TagNoticeShade = 26,
        TagNotice = 27,
    };

    // Steps of the machine that runs after set-up.
    enum Step {
        StepEntry = 0,
        StepDecide = 1,         // advert page, review question or interstitial
        StepAdvertOpen = 2,
        StepAdvertShown = 3,    // waits for the page's close button
        StepAdvertClose = 4,
        StepReviewOpen = 5,
        StepReviewShown = 6,    // waits for yes or no
        StepReviewClose = 7,
        StepInterstitial = 8,   // shows one while the title is still hidden
        StepInterstitialShown = 9,
        StepInterstitialClosed = 10,
        StepNewChapter = 11,
        StepMenu = 12,
        StepPrepareGame = 13,
        StepEndMusic = 15,
        StepLeaveForGame = 16,
        StepNoticeOpen = 17,
        StepNoticeShown = 18,   // waits for a tap
        StepLeaving = 19,
    };
    // The scene's tag and z order for the title layer.
    static constexpr int kLayerTag = 99999;

    static constexpr const char* kMusicTitle = "Sound/bgm_title.mp3";
    static constexpr const char* kMusicEnd = "Sound/bgm_end_1.mp3";
    // The sheet of the maker's advert page.
    static constexpr const char* kProductionSheet = "Image/production/production1@2x.plist";
    static constexpr const char* kProductionImage = "Image/production/production1@2x.png";

    // Progress states, fixed at set-up.
    enum State { StatePlaying = 0, StateTrueEndOpen = 1, StateCompleted = 2 };

    // Entries to the title in this run: raised by every set-up, set to -10
    // when the review question opens, to 10 by the ending scene.
    static int title_count;
    // Times the maker's advert page has been shown in this run; it is offered
    // only while this is 0.
    static int advert_count;

    // The one way into the title: a scene holding a new title layer with z
    // order and tag 99999.
    static engine::Scene* scene();
    // For a screen that waits before the title may come: reads the files of
    // the title's set-up ahead, then builds its ambient loops' cycles, a
    // piece a call (`piece` counts the calls that did something, from 0), so
    // that the title's first frame finds them made. False once all is done.
    // Nothing a player sees or hears depends on it.
    static bool readAhead(int piece);
    static TitleScene* create();
    ~TitleScene() override;

    bool init() override;
    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);

    // One cycle of each ambient animation; each cycle ends by starting the next.
    void jibakoBegin();
    void logoBegin();
    void lightBegin();

    // One-shot: leaves for the scene prepared by the start step.
    void replaceGameScene();
    // The option overlay: slides in from the top, and back out when its close
    // button calls endOption.
    void startOption();
    void endOption();
    // The text-speed overlay: slides in from the top, and back out when its
    // choice is confirmed (the overlay calls endSpeed).
    void startSpeed();
    void endSpeed();
    // One-shot exits to the gallery and to the how-to pages.
    void replaceGalleryScene();
    void replaceHowtoScene();

    int getTitleState() const { return titleState; }
    int getTitleStep() const { return titleStep; }
    bool isTitleTouchEnabled() const { return titleTouchEnabled; }

protected:
    TitleScene();

private:
    // Whether the record has cleared the checkpoint row.
    static bool cleared(const DataPlayer& record, int checkpoint);
    void addChildren(int percent, bool fourthLapOpen);
    // The ambient cycles this title holds, bound to it: the ones the last
    // title left, else new ones.
    struct Ambient;
    Ambient& boundAmbient();
    static void buildCycles(Ambient& am);
    // Where the cycles wait between titles (a world reset drops them).
    static std::unique_ptr<Ambient>& spareAmbient();
    // One copy of the ambient cycles not yet built (a frame's worth), until
    // all are.
    void buildAmbientAhead();
    void startMusic();

    // The steps that do more than move on.
    void decideEntry();
    void openAdvertPage();
    void closeAdvertPage();
    void openReview();
    void tryInterstitial();
    void checkNewChapter();
    void prepareGame();
    void askForTablesAhead();
    void openNotice();
    // A tap at the menu.
    void menuTap(const engine::Vec2& location);

    // The ambient loops' cycles, built once for the run and re-armed with
    // new lengths each time (TitleScene.cpp).
    std::unique_ptr<Ambient> ambient;
    engine::Scene* gameScene = nullptr;  // retained while held
    float dpiScale = 1.0f;
    float dpiScaleX = 1.0f;
    float dpiScaleY = 1.0f;
    bool titleLeaving = false;
    float titleTimer = 0.0f;
    bool titleTouchEnabled = true;
    int titleStep = 0;
    int titleState = StatePlaying;
    float advertWait = 0.0f;  // seconds an interstitial has been open
};
