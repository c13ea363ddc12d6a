/*
 * Requests go to the trace first and then to the platform in the seam, so a call is already logged
 * when an implementation starts on it. The keep-screen-on flag is also held in world state,
 * because the platform interface has no way to read it back.
 */
#include "engine/platform/Device.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/Seam.h"

namespace engine {
namespace {

struct DeviceState {
    bool keepScreenOn = false;
};

// Gives a reference into the world's state, so the setter assigns through it and the getter reads
// that same flag.
bool& keepScreenOn() { return world::state<DeviceState>("device").keepScreenOn; }

// Headless: nothing stays lit, vibrates or shows.
class HeadlessDevice : public DevicePlatform {
public:
    static constexpr const char* kSeamName = "device.platform";
    void setKeepScreenOn(bool) override {}
    void vibrate(float) override {}
    void messageBox(const std::string&, const std::string&) override {}
};

using DeviceSeam = Seam<DevicePlatform, HeadlessDevice>;

}  // namespace

void Device::setKeepScreenOn(bool on) {
    keepScreenOn() = on;
    trace::record("device", {{"op", std::string("keepScreenOn")}, {"on", on}});
    DeviceSeam::get().setKeepScreenOn(on);
}

bool Device::isKeepScreenOn() { return keepScreenOn(); }

void Device::vibrate(float seconds) {
    trace::record("device", {{"op", std::string("vibrate")}, {"seconds", static_cast<double>(seconds)}});
    DeviceSeam::get().vibrate(seconds);
}

void Device::setPlatform(std::unique_ptr<DevicePlatform> platform) { DeviceSeam::install(std::move(platform)); }

void messageBox(const std::string& text, const std::string& title) {
    trace::record("message", {{"title", title}, {"text", text}});
    DeviceSeam::get().messageBox(text, title);
}

}  // namespace engine
