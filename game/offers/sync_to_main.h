#pragma once
// The offer plug-ins' adapters to the game ("sync to main"): what the home screen and the level screens call of the
// deal (Zantor), pick (Glimmet) and chain (Ferrow) offers. The plug-ins themselves are not in the game: none has an
// offer, so no banner shows, no popup opens and the chain offer never asks to auto-show.
//
// Contract:
// - `FerrowSyncToMain::AbleToShowAutoPopup`: the once-a-day stamp "Fw_AlreadyShowFerrow" allows it (no stamp, or a
//   later calendar day) and the plug-in says its popup may show. `CheckAutoShow`, when allowed, stamps the current
//   time and opens the chain-offer popup; `IsShowingFerrow` stays set only while that popup shows (a popup that does
//   not open clears it at once, so the home queue never waits on it).
// - `ZantorSyncToMain` / `GlimmetSyncToMain`: `Init*` do nothing; `CheckShowBannerPosition` stores the banner
//   position code (-1 without an offer); `ForceOpen*` answers through its callback whether the popup opened.
#include <functional>

namespace FerrowPlugin {

class FerrowSyncToMain {
  public:
    static constexpr const char* kShownStamp = "Fw_AlreadyShowFerrow";

    // The home queue's busy flag of the chain offer.
    static bool& IsShowingFerrow();
    static bool AbleToShowAutoPopup();
    static void CheckAutoShow();
    // Re-validates the chain offer's event entry when network time is available (nothing without the plug-in).
    static void InitFerrow();
    // The chain-offer plug-in: whether its popup may show, and opening it (true when it opened). Unset: never.
    static std::function<bool()>& PluginMayShow();
    static std::function<bool()>& PluginOpenPopup();
};

}  // namespace FerrowPlugin

namespace ZantorPlugin {

class ZantorSyncToMain {
  public:
    static int& UIShowPositionCode();
    static void InitZantor() {}
    static void CheckShowBannerPosition();
    static void ForceOpenZantor(const std::function<void(bool)>& callback);
};

}  // namespace ZantorPlugin

namespace GlimmetPlugin {

class GlimmetSyncToMain {
  public:
    static int& UIShowPositionCode();
    static void InitGlimmet() {}
    static void CheckShowBannerPosition();
    static void ForceOpenGlimmet(const std::function<void(bool)>& callback);
};

}  // namespace GlimmetPlugin

namespace OfferPlugins {

// Installs the offers' adapter as the home screen's offer plug-in port.
void InstallHomePort();

}  // namespace OfferPlugins
