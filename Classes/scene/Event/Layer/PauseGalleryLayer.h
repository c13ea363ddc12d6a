#pragma once
// The pause overlay of a gallery replay: a black screen asking whether to
// go back to the gallery. Yes leaves for the gallery; no runs the end
// function once, and the opener resumes the scene. It saves nothing.
//
// The opener places it at (0, 0), enables its touches by a call action,
// installs its end function with SetEndFunc and adds it with tag and
// z-order 53. Touches count only from 0.34 s after the question is built.
#include "scene/Event/Layer/OverlayLayer.h"

class PauseGalleryLayer : public OverlayLayer {
public:
    enum Tag { TagBackdrop = 0, TagQuestion = 1, TagYes = 2, TagNo = 3 };
    enum Step { StepOpen = 0, StepBuild = 1, StepAsk = 2, StepLeaving = 3 };

    // The argument (the opener's lap filter) is not read.
    static PauseGalleryLayer* create(void* arg);
    using OverlayLayer::init;
    virtual bool init(void* arg);

    int getPauseStep() const { return pauseStep; }

protected:
    void updateGame(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

private:
    int pauseStep = StepOpen;
};
