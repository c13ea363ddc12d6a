#pragma once
// The maker's web addresses and the game's store page. The values are
// placeholders under a reserved example domain until the real pages are known.
#include <string>

#include "engine/core/Log.h"

namespace settings {

// The maker's web panel: the advert page shown in the hidden web view at the
// logo and on the title. The app id is the one the panel expects. The title
// reloads the bare address (without query) after a failed load.
constexpr const char kWebPanelAddress[] = "https://example.com/app/production/horror/index.php";
constexpr int kWebPanelAppId = 68;

// The panel's page with its query, "<address>?app_id=<id>".
inline std::string webPanelUrl() { return engine::format("%s?app_id=%d", kWebPanelAddress, kWebPanelAppId); }

// The maker's privacy policy and its list of other Android apps (options).
constexpr const char kPrivacyPolicyAddress[] = "https://example.com/privacy";
constexpr const char kAppListAddress[] = "https://example.com/app/android";

// The game's store details page: the review question opens it and the share
// texts carry it.
constexpr const char kStorePageAddress[] = "https://example.com/store/apps/details?id=com.example.nightdrive";

}  // namespace settings
