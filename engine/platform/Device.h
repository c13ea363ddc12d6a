#pragma once
// The phone's device services and the platform message box. Every call is
// recorded in the platform call log, whichever implementation serves it:
//   {"ev":"device","op":"keepScreenOn","on":true}
//   {"ev":"device","op":"vibrate","seconds":0.4}
//   {"ev":"message","title":...,"text":...}
// What the phone does with them is behind DevicePlatform; the default,
// headless one does nothing more.
#include <memory>
#include <string>

namespace engine {

class DevicePlatform {
public:
    virtual ~DevicePlatform() = default;
    virtual void setKeepScreenOn(bool on) = 0;
    virtual void vibrate(float seconds) = 0;
    // Returns at once; the player dismisses the box later.
    virtual void messageBox(const std::string& text, const std::string& title) = 0;
};

class Device {
public:
    static void setKeepScreenOn(bool on);
    // False after a world reset, as on a fresh start.
    static bool isKeepScreenOn();
    static void vibrate(float seconds);
    // The implementation that serves the calls; null puts the headless one
    // back (a world reset does too).
    static void setPlatform(std::unique_ptr<DevicePlatform> platform);
};

// Shows a message box with a title and a text. It returns at once; the
// player dismisses it later, and nothing is reported back.
void messageBox(const std::string& text, const std::string& title);

}  // namespace engine
