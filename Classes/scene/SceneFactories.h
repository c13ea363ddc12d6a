#pragma once
// How one scene enters another. Each factory returns a new engine scene, not
// yet running, for the caller to hand to a scene replacement. They are
// declared here, apart from the scenes' classes, so that a scene that only
// goes to another includes this header rather than the other's, and no two
// scenes include each other's headers. Each of the `scenes` functions is
// defined beside its scene and does just what the scene's own factory does.
namespace engine {
class CallFunc;
class Scene;
struct Color3B;
}  // namespace engine

namespace EventSceneUtil {
// The event scene of `lap` at start step `step`: lap 1 to 4 give the second
// to fifth scenes, anything else the first. The lap and the step usually
// come from the save file, so they are checked first: an unknown lap, or a
// step at which the lap cannot be entered (see EntryStep in
// EventSceneUtil.h), starts that lap (the first one for an unknown lap) at
// step 2, with a log line. The one way in for the title, the gallery, the
// checkpoint list, the retry flow and the lap ends.
engine::Scene* CreateEventScene(int lap, int step);
}  // namespace EventSceneUtil

namespace scenes {

// EventScene::scene(step) to EventScene5::scene(step): the event scene of
// lap 0 to 4 at `step` (0 meaning 2), unchecked.
engine::Scene* lap0(int step);
engine::Scene* lap1(int step);
engine::Scene* lap2(int step);
engine::Scene* lap3(int step);
engine::Scene* lap4(int step);

// TitleScene::scene().
engine::Scene* title();
// GalleryScene::scene().
engine::Scene* gallery();
// ConfigScene::scene().
engine::Scene* config();
// JointScene::scene(action, color): a blank scene of `color` that runs
// `action` once it is shown.
engine::Scene* joint(engine::CallFunc* action, const engine::Color3B& color);
// HowtoScene::scene(HowtoScene::KindEvent, action): the how-to pages before
// an event scene, then `action`.
engine::Scene* howtoBeforeEvent(engine::CallFunc* action);
// IntroScene::scene(), OpeningScene::scene() and EndingScene::scene().
engine::Scene* intro();
engine::Scene* opening();
engine::Scene* ending();

}  // namespace scenes
