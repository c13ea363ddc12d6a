#pragma once

namespace host {

// The version the build's project declares ("x.y.z").
const char* version();

}  // namespace host
