#pragma once
// The pause menu of the event scenes: music and effect volumes in eleven
// steps, the close button that resumes the scene, the way back to the title
// after a confirmation and, once the how-to pages have been seen, a
// rewarded video after which the player may restart from any reached
// checkpoint through the checkpoint list.
//
// The opener (the event-scene base) places it above the screen, slides it
// down and then sets touchEnabled, installs its end function with
// SetEndFunc and adds it with tag and z-order 53. The close button runs the
// end function once; the title and a chosen checkpoint leave the scene.
#include "scene/Event/Layer/OverlayLayer.h"

class PauseLayer : public OverlayLayer {
public:
    // Child tags; each is also the child's z-order.
    enum Tag {
        TagBackdrop = 0,
        TagFrame = 1,
        TagTitle = 2,
        TagSoundTitle = 3,
        TagBgmCaption = 4,
        TagBgmLevel = 5,
        TagBgmUp = 6,
        TagBgmDown = 7,
        TagSeCaption = 8,
        TagSeLevel = 9,
        TagSeUp = 10,
        TagSeDown = 11,
        TagVideo = 12,
        TagVideoOff = 13,
        TagToTitle = 14,
        TagClose = 15,
        TagQuitBackdrop = 16,
        TagQuitQuestion = 17,
        TagQuitWarning = 18,
        TagQuitYes = 19,
        TagQuitNo = 20,
        TagOfferBackdrop = 21,
        TagOfferText = 22,
        TagOfferTitle = 23,
        TagOfferWatch = 24,
        TagOfferSkip = 25,
        TagOfferPicture = 26,
        TagCheckPoints = 27,
    };

    // The PauseStep values.
    enum Step {
        StepOpen = 0,
        StepSettle = 1,
        StepMenu = 2,
        StepBuildQuit = 3,
        StepQuit = 4,
        StepBuildOffer = 5,
        StepOffer = 6,
        StepCloseOffer = 7,
        StepStartVideo = 8,
        StepVideo = 9,
        StepRewarded = 10,
        StepCheckPoints = 11,
        StepWatchFade = 12,
        StepLeaving = 13,
    };

    // The argument points to an int lap filter (-1 from the event scenes),
    // handed on to the checkpoint list.
    static PauseLayer* create(void* arg);
    using OverlayLayer::init;
    virtual bool init(void* arg);

    // A volume of the settings record (0.0 to 1.0) as a menu level 0 to 10,
    // and back; in single precision, so every level survives a save.
    static int LevelOf(float volume);
    static float VolumeOf(int level);

    int getPauseStep() const { return pauseStep; }
    int getBgmLevel() const { return bgmLevel; }
    int getSeLevel() const { return seLevel; }

protected:
    void updateGame(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // Writes the two levels into the settings record and saves it.
    void save();

private:
    void buildMenu();
    void buildQuitDialog();
    void buildOffer();
    void openCheckPoints();
    void pollVideo(float dt);
    void touchMenu(const engine::Vec2& location);
    void touchQuit(const engine::Vec2& location);
    void touchOffer(const engine::Vec2& location);
    void changeBgm(int delta);
    void changeSe(int delta);
    void setLevelLabel(int tag, int level);

    int pauseStep = StepOpen;
    int lapFilter = -1;
    int bgmLevel = 0;
    int seLevel = 0;
    // Seconds since the rewarded video was shown, for kAdvertCloseTimeout.
    float videoTimer = 0.0f;
};
