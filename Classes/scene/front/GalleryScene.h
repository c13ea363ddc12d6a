#pragma once
// The photo gallery: the pictures of the gallery table six to a page, each
// unlocked once its checkpoint has been cleared, with the completion
// percentage at the top. Tapping an unlocked photo replays the story from that
// checkpoint under the gallery-replay flag, through a black joint scene.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace engine {
class Touch;
}

class GalleryScene : public engine::LayerColor {
public:
    static constexpr int kSlots = 6;

    // Child tags.
    enum Tag {
        TagBackground = 0,
        TagPercent = 1,
        TagPage = 2,
        TagPhotoFrame = 3,  // + slot
        TagPhoto = 10,      // + slot
        TagNamePlate = 17,  // + slot
        TagName = 24,       // + slot
        TagClose = 31,
        TagRight = 32,
        TagLeft = 33,
    };

    // The one way into the gallery; entering it ends any replay.
    static engine::Scene* scene();
    static GalleryScene* create();
    ~GalleryScene() override;

    bool init() override;
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;

    // Refreshes the six slots and the page number for `page`.
    void updatePhoto();
    // Stores the page shown in the progress record and saves it.
    void save();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);

    // What the joint scene runs for a replay: sets the replay flag and
    // replaces the running scene with the intro, the opening or the event
    // scene of `lap` at `step`, by the checkpoint row's scene kind. A kind
    // that names no scene goes back to the title.
    static void startReplay(int step, int lap, int sceneKind);

    int getPage() const { return page; }
    int getPageCount() const { return pageCount; }
    int getItemCount() const { return itemCount; }
    int getGalleryStep() const { return galleryStep; }

protected:
    GalleryScene() = default;

private:
    enum Step { StepWaitFade = 0, StepStart = 1, StepTaps = 4, StepLeaving = 7 };

    void tapPhoto(int slot);

    float dpiScale = 1.0f;
    float dpiScaleX = 1.0f;
    float dpiScaleY = 1.0f;
    float galleryTimer = 0.0f;
    int galleryStep = StepWaitFade;
    int page = 0;
    int pageCount = 1;
    int itemCount = 0;
};
