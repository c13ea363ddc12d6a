#pragma once
// The last scene of the game, in one step machine:
//   0-9    the staff roll: the ending music once, the 34 gallery photos with
//          their short titles and two credits, five portraits with a line
//          each, then the maker logo rising to the daughter's picture; a tap
//          once the logo has come to rest goes on
//   10-23  the friend's monologue, seven texts, six of them read on by a tap
//   24-39  the final question, which the scene answers itself: both answers
//          become "絶対、辛くない", the first is chosen and the yes taken
//   26, 27 the completion (also in a gallery replay) and the fade to black
//   41     leaving, for the title (or the gallery in a replay)
// The steps run in the order ...24, 25, 28 to 31, 34 to 39, 26, 27, 41.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "scene/kit/ScriptKit.h"
#include "scene/kit/ScriptKitStory.h"
#include "scene/story/StoryScene.h"

class EndingScene : public StoryScene {
public:
    enum LabelKind { KindGirl = 0, KindBoy = 1 };

    static constexpr int kPhotoCount = 34;
    static constexpr int kPortraitCount = 5;

    static constexpr int kTagPhoto = 0;      // photos 0 to 33
    static constexpr int kTagTitle = 35;     // their titles 35 to 68
    static constexpr int kTagPortrait = 70;  // portraits 70 to 74
    static constexpr int kTagLine = 76;      // their lines 76 to 80
    static constexpr int kTagLogo = 83;
    static constexpr int kTagCredit0 = 84;
    static constexpr int kTagCredit1 = 85;
    static constexpr int kTagDaughter = 86;
    static constexpr int kTagText = 87;      // the monologue's current text
    static constexpr int kTagFriend = 90;
    static constexpr int kTagMark = 91;
    static constexpr int kTagOverlay = 92;
    static constexpr int kTagQuestion = 93;
    static constexpr int kTagConfirm = 94;
    static constexpr int kTagAnswer = 95;    // answers 95 and 96
    static constexpr int kTagAnswerGlow = 100;
    static constexpr int kTagYes = 105;
    static constexpr int kTagNo = 106;
    static constexpr int kTagClose = 107;
    static constexpr int kStepLeaving = 41;

    // The portraits' frames, in the roll's order.
    static const std::vector<std::string> staffroll_images;

    static engine::Scene* scene();
    static EndingScene* create();
    bool init() override;

    static const kit::StoryScript<EndingScene>& script();
    // Reads the frame tables of the scene's own sheets ahead of their load,
    // in a waiting frame.
    static void readSheetsAhead();
    static const std::vector<kit::LabelRow>& labelRows();
    static const kit::TextTable& texts();

    // The answer widgets of the final question (the event scenes' own, on
    // this scene's tags). Each returns the seconds its animation takes.
    float createSelect(int index, const char* text, float fontSize, float yOffset);
    float changeSelect(int index, const char* text);
    float confirmSelect();
    float confirmYes();

    int photoIndex = 0;
    int portraitIndex = 0;
    int selectIndex = -1;
    int selectCount = 0;

protected:
    EndingScene();
    void update(float dt) override;
    void tapAt(const engine::Vec2& location) override;
    engine::CallFunc* namedClosure(const kit::LabelRow& row) override;

private:
    // The steps' own work: the roll's photo and portrait counters, and the
    // question's steps, timed by what the answer widgets take.
    static void nextPhoto(EndingScene& s);
    static void nextPortrait(EndingScene& s);
    static void setUpQuestion(EndingScene& s);
    static void relabel(EndingScene& s);
    static void confirm(EndingScene& s);
    static void accept(EndingScene& s);
    static void complete(EndingScene& s);
    static void finish(EndingScene& s);
};
