#pragma once
// The phone's device services and the platform message box. Headless, each
// call only changes a little state and is recorded in the platform call log:
//   {"ev":"device","op":"keepScreenOn","on":true}
//   {"ev":"device","op":"vibrate","seconds":0.4}
//   {"ev":"message","title":...,"text":...}
#include <string>

namespace engine {

class Device {
public:
    static void setKeepScreenOn(bool on);
    // False after a world reset, as on a fresh start.
    static bool isKeepScreenOn();
    static void vibrate(float seconds);
};

// Shows a message box with a title and a text. It returns at once; the
// player dismisses it later, and nothing is reported back.
void messageBox(const std::string& text, const std::string& title);

}  // namespace engine
