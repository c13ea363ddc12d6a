#pragma once
// The maker's web addresses. The values are placeholders under a reserved
// example domain until the real pages are known.
#include <string>

#include "engine/Log.h"

namespace settings {

// The maker's web panel: the page shown in the hidden web view at the logo
// and on the title. The app id is the one the panel expects.
constexpr const char kWebPanelAddress[] = "https://example.com/nightdrive/panel";
constexpr int kWebPanelAppId = 68;

// The panel's page with its query, "<address>?app_id=<id>".
inline std::string webPanelUrl() { return engine::format("%s?app_id=%d", kWebPanelAddress, kWebPanelAppId); }

}  // namespace settings
