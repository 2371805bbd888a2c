#pragma once
// The app's outside addresses, a build setting read from "Settings/AppLinks": the support and privacy-contact
// e-mail addresses, the privacy-policy page (an address, or the name of a page shipped with the app), and the
// store's web address for the update link. A missing or malformed asset logs and keeps the built-in values.
#include <string>

#include "engine/io/json_record.h"

namespace game {

struct AppLinks {
    std::string supportEmail = "support@sandlow.game";
    std::string privacyEmail = "privacy@sandlow.game";
    std::string privacyPolicyUrl = "https://sandlow.game/privacy";
    std::string storeWebAddress = "https://store.sandlow.game";
    static const engine::RecordFields<AppLinks>& Fields();

    // The settings of this build (read once).
    static const AppLinks& Get();
};

}  // namespace game
