#pragma once
// The base of the five event scenes, one per lap. Each scene runs its story
// as a step machine over its own step enum T, whose last three values have
// fixed roles for the base:
//   T::StepAutoWait     an autoWaitStep delay runs; the scene's update idles
//   T::StepBaseControl  the base's own step machine (baseStep) has the frame
//                       updates and the touches
//   T::StepIdle         nothing runs any more (the scene is being left)
// All the base does is compiled once, in EventSceneCore, which is handed
// these three values when the scene is built; this template reads them
// from T and adds the overloads that take a T.
//
// A scene keeps this contract:
//   X::scene(step)   an engine scene holding X::create(&step)
//   X::create(arg)   constructs, calls init(arg), autoreleased or null
//   init(arg)        initEventScene(arg, ...), its own set-up, createTextend()
//   update(dt)       if (updateFrame(dt)) return; then its story steps
//   onTouchesBegan   routeTouches(touches, event, its waiting-step handler)
// A question is handed to the base with resumeStep, then sceneStep :=
// StepBaseControl and baseStep := 1 (handOverQuestion); a bad ending with
// endingId, then baseStep := 11 (handOverBadEnding). The base hands back
// after a question with sceneStep := resumeStep and baseStep := 0; a bad
// ending always leaves the scene.
//
// Destroying an event scene unloads the sheets of every chapter and all
// animation data, so a scene never goes straight to another event scene: it
// passes through the joint scene or the how-to pages, whose call builds the
// next event scene after this one is gone (eventscene::enterLapCall).
#include "scene/Event/EventSceneCore.h"

template <class T>
class EventSceneBase : public EventSceneCore {
public:
    using Step = T;
    static constexpr int kStepAutoWait = static_cast<int>(T::StepAutoWait);
    static constexpr int kStepBaseControl = static_cast<int>(T::StepBaseControl);
    static constexpr int kStepIdle = static_cast<int>(T::StepIdle);
    static_assert(kStepBaseControl == kStepAutoWait + 1 && kStepIdle == kStepBaseControl + 1,
                  "the three base roles are the last three steps, in this order");

    using EventSceneCore::autoWaitStep;
    void autoWaitStep(float delay, T next) { autoWaitStep(delay, static_cast<int>(next)); }
    using EventSceneCore::handOverQuestion;
    void handOverQuestion(T resume) { handOverQuestion(static_cast<int>(resume)); }

protected:
    EventSceneBase() : EventSceneCore(kStepAutoWait, kStepBaseControl, kStepIdle) {}
};
