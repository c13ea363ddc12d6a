#pragma once
// The list of reached event-scene checkpoints, five to a page, opened from
// the pause menu after a rewarded video. Choosing a row records it as the
// current checkpoint, saves, and hops through a black joint scene into the
// event scene of that checkpoint's lap at its step. The close button runs
// the end function once and leaves the list without leaving the scene.
//
// The opener places it at (0, 0), enables its touches by a call action,
// installs its end function with SetEndFunc and adds it with tag and
// z-order 27.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/platform/AudioEngine.h"
#include "scene/Event/Layer/OverlayLayer.h"

class CheckPointLayer : public OverlayLayer {
public:
    static constexpr int kRowsPerPage = 5;

    // Child tags; each is also the child's z-order. Row k of a page is
    // button TagRowButton + k and label TagRowLabel + k.
    enum Tag {
        TagBackdrop = 0,
        TagFrame = 1,
        TagTitle = 2,
        TagRowButton = 3,
        TagRowLabel = 9,
        TagPageRight = 15,
        TagPageLeft = 16,
        TagClose = 17,
        TagPicture = 18,
    };

    // The argument points to an int lap filter: that lap's checkpoints, or
    // every lap's when negative.
    static CheckPointLayer* create(void* arg);
    using OverlayLayer::init;
    virtual bool init(void* arg);

    // Shows the rows of the current page.
    void updateBtnCheckPoint();

    // The colour of a row's label: red for the current checkpoint, else by lap.
    static engine::Color3B RowColor(int lap, bool current);

    int getPage() const { return page; }
    int getPageCount() const { return pageCount; }
    const std::vector<int>& getRows() const { return rows; }

protected:
    void updateGame(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

private:
    void collectRows();
    void buildChildren();
    void chooseRow(int index);
    // Closing: the music the scene had when the list opened, in the same state.
    void restoreSceneMusic();
    // Design y of row k of a page: 292, 248, 204, 160, 116.
    static float rowY(int k);

    int page = 0;
    int pageCount = 1;
    engine::MusicState sceneMusic = engine::MusicState::Stopped;
    std::string sceneMusicFile;
    bool sceneMusicLoop = false;
    int lapFilter = -1;
    // CheckPointData rows offered, in table order.
    std::vector<int> rows;
};
