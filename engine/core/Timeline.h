#pragma once
// The timeline: what a player would see and hear, frame by frame, as plain
// text, for tests that pin a whole play down and show what a change moved.
// Off unless a test starts it; then the engine's hooks below cost one
// predictable check of `recording()` each and nothing else.
//
// One event a line, in the order the events happen within the frame, each
// prefixed with the engine's frame number:
//   + ID [@x,y] [sc..] [o..] [hid] [z..] [c..] [sz..] [r..] ["text"] [in PARENT]
//       a node joined a scene's tree (the running one or one being built;
//       a subtree added at once lists each of its nodes, parents first);
//       the values are those at the end of the frame (what is drawn), so
//       that the order of a node's setters around its addChild is free
//   - ID                     a node left a scene's tree (its subtree with it)
//   ~ ID [vis0|vis1] [f=FRAME] [t="text"]
//       a node already shown changed its visibility, picture or text
//       (its state at the end of the frame against the one before)
//   a ID DESCRIPTION         an action was run on a node (Action::describe)
//   go NAME [fade T [cRRGGBB]]   a scene change was asked for
//   scene NAME               a scene became the running one
//   ... and what the audio engine and the game add (note, letter, saved):
//   bgm/se (sounds), lt (letters), save (records written), anim.
// ID is the class, "#tag" when it has one and ":frame" (a sprite's frame
// name or image file). NAME is the class of the scene's first child.
//
// Left out, since a player cannot see them as nodes of their own:
// - a label's letters and any child of a label: the label's text is on its
//   line and the game writes each letter as it appears (`letter`), so a
//   label may reveal its letters however it likes;
// - the parts below a node that draws itself from data and asked to be
//   recorded as one (setTimelineParts(false): the animation player);
// - actions that change nothing shown (delays and calls alone, as timers):
//   what they then do is on the timeline when they do it;
// - actions on letters and on nodes left out above;
// - the fade transition's own scene (the `go` line says it).
//
// Numbers are written with at most three decimals (no trailing zeros,
// never "-0"): float sums repeat exactly on every build with
// -ffp-contract=off, and three decimals leave room for what the last bits of
// a sine might do.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Action;
class Node;
class Scene;
}  // namespace engine

namespace engine::timeline {

namespace detail {
extern bool g_recording;
}
inline bool recording() { return detail::g_recording; }

// ---- For tests ---------------------------------------------------------
// Starts a new recording (what an earlier one held is dropped).
void start();
// Ends the recording: the text so far, every line complete. A world reset
// ends it too, dropping what it held.
std::string take();

// ---- For the game --------------------------------------------------------
// One line at the current frame, as given.
void note(std::string_view line);
// A letter of `label` shows, fading in over `fade` seconds (0: at once):
// "lt TAG[/FADE] letters", letters of one label in one frame on one line.
void letter(const Node* label, std::string_view glyph, double fade = 0.0);
// A record written to `file`: each field as its name and values (one for a
// scalar). The line lists the fields that differ from the record last
// written to that file in this recording (all of them the first time, the
// zero entries of a list left out): "save FILE name=v list[3,5-7]=1".
using Field = std::pair<std::string, std::vector<std::string>>;
void saved(std::string_view file, const std::vector<Field>& fields);
// The one form of a number on the timeline.
std::string num(double value);
// A node as the lines name it.
std::string idOf(const Node* node);

// While one lives, changes of shown nodes are not written: for work whose
// action line already says them (a frame animation's frames).
struct Quiet {
    Quiet();
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
};

// ---- The engine's hooks (call only while recording()) ---------------------
void added(Node* child);
void removing(Node* child);
// The node's parent is being destroyed and releases it (the node is still whole).
void released(Node* node);
// In ~Node: forget the node.
void destroyed(Node* node);
// Visibility, picture or text of `node` is about to change.
void changing(Node* node);
void actionRun(Node* target, const Action* action);
void sceneAsked(Scene* scene);
void sceneRunning(Scene* scene);
// The end of the frame's phase 3: every line of the frame is completed.
void frameEnd();

}  // namespace engine::timeline
