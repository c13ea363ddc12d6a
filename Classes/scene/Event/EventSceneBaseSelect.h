#pragma once
// The choice widgets of the event scenes: the answer buttons of a question,
// their relabelling, and the yes/no confirmation of the chosen answer. They
// never wait; each returns the seconds its animation takes. They are free
// functions over any scene node and a Widgets (tags, confirmation size), so
// a scene that is no event scene builds its choices from the same code; the
// event scenes' members (EventSceneCore) pass the defaults.
namespace engine {
class Node;
struct Vec2;
}  // namespace engine

namespace eventscene_select {

// The tags a set of choice widgets lives on, and the size of its
// confirmation text. The defaults are the event scenes' own; a scene with
// other children on those tags (the ending) passes its own.
struct Widgets {
    int question = 32;     // the question picture the confirmation stands on
    int confirmText = 33;  // "本当にいいですか？"
    int answer = 34;       // answers, answer + 0 to 3
    int answerGlow = 39;   // their glows, answerGlow + 0 to 3
    int yes = 44;
    int no = 45;
    float confirmSize = 30.0f;
};
constexpr int kMaxAnswers = 4;

// Answer `index` of `scene` and its hidden glow; see EventSceneCore.
float createSelect(engine::Node* scene, const Widgets& w, float dpiScale, int index, const char* text,
                   float fontSize, float yOffset);
float changeSelect(engine::Node* scene, const Widgets& w, int index, const char* text);
// `home`, when given, receives where the chosen answer stood.
float confirmSelect(engine::Node* scene, const Widgets& w, float dpiScale, int selectIndex,
                    engine::Vec2* home = nullptr);
float confirmYes(engine::Node* scene, const Widgets& w, int selectIndex);

}  // namespace eventscene_select
