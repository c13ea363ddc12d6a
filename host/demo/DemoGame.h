#pragma once
// The host's own demo game, booted until the real game's launch exists: a
// title with a blinking prompt and a start button (tag 1), a fade to a road
// scene whose lines appear letter by letter, and the back key back to the
// title. It exercises what scripts and the terminal rely on: labels, a
// tappable node, timed actions and a scene change by fade.
//
//   DemoTitleScene: looping music "Sound/demo_title.mp3", the splash image
//                   "Default@2x.png" dimmed behind everything, label tag 2
//                   "夜の山道", prompt tag 3 (shown after 0.5 s, then
//                   blinking), button tag 1 (a 120 x 40 box centred at
//                   (160, 120)); a tap on the button plays "Sound/decide3.mp3",
//                   stops the music and fades (0.5 s) to
//   DemoRoadScene:  label tag 10, which gets its first line 1 s after the
//                   scene starts and its second 2 s after; the back key fades
//                   back to the title.
// In the background the loop stops and the music and effects pause.

namespace host::demo {

// The entry function, as the platform glue calls it: creates the demo's
// application delegate (the JNI env is unused and may be null).
void entry(void* jniEnv);

}  // namespace host::demo
