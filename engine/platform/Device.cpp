#include "engine/platform/Device.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct DeviceState {
    bool keepScreenOn = false;
};

bool& keepScreenOn() { return world::state<DeviceState>("device").keepScreenOn; }

}  // namespace

void Device::setKeepScreenOn(bool on) {
    keepScreenOn() = on;
    trace::record("device", {{"op", std::string("keepScreenOn")}, {"on", on}});
}

bool Device::isKeepScreenOn() { return keepScreenOn(); }

void Device::vibrate(float seconds) {
    trace::record("device", {{"op", std::string("vibrate")}, {"seconds", static_cast<double>(seconds)}});
}

void messageBox(const std::string& text, const std::string& title) {
    trace::record("message", {{"title", title}, {"text", text}});
}

}  // namespace engine
