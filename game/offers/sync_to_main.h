#pragma once
// The offer plug-ins' adapters to the game ("sync to main"): what the home screen and the level screens call of the
// chain (Ferrow), deal (Zantor) and pick (Glimmet) offers. All three start from the remote configuration when the
// home screen sets itself up: the chain and the pick from their entries of the live-event list, the deal from its
// condition value.
//
// Contract:
// - `FerrowSyncToMain::AbleToShowAutoPopup`: the once-a-day stamp "Fw_AlreadyShowFerrow" allows it (no stamp, or a
//   later calendar day) and the plug-in says its popup may show. `CheckAutoShow`, when allowed, stamps the current
//   time and opens the chain-offer popup; `IsShowingFerrow` stays set only while that popup shows (a popup that does
//   not open clears it at once, so the home queue never waits on it).
// - `CheckShowBannerPosition` stores the banner position code (-1 without an offer); `ForceOpen*` answers through
//   its callback whether the popup opened. `InstallHomePort` also installs the level screens' offer port.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/config/animate_resource.h"
#include "game/home/screen/home_offer_port.h"
#include "game/level/screens/level_offer_port.h"
#include "game/offers/ferrow/ferrow_config.h"

namespace engine {
class Transform;
}

namespace FerrowPlugin {

class FerrowManager;

// The chain offer's adapter: feeds the module the displayed level, the price texts ("Ferrow {id}", else "$" + the
// default price) and the event validations, gives it the meta features' network clock and the game's handlers,
// answers its claims and turns a claimed slot into the player's resources.
// - A free slot is granted at once. A buy slot asks `IAPManager` for "Ferrow {id}"; the pack is granted by the
//   grant registered for that product when the store reports the payment (recorded under the transaction, once),
//   also at a later start; the popup then only shows what was granted. A paid pack granted while the popup did not
//   wait for it moves the saved chain past that buy slot.
// - Rewards of one name in a slot add up; "OTime" is double-collect time while the weekly challenge runs, else its
//   replacement; an unknown name is logged and granted as nothing.
class FerrowSyncToMain {
  public:
    static constexpr const char* kShownStamp = "Fw_AlreadyShowFerrow";
    static constexpr const char* kProductFormat = "Ferrow ";
    static constexpr const char* kComeOutSound = "Box_Close";
    static constexpr const char* kSlideSound = "Box_Slide";
    static constexpr const char* kUnlockSound = "Unlock";
    static constexpr const char* kTapToBoxSound = "Tap_To_Box";
    static constexpr const char* kPopupMusic = "homescreen1";
    static constexpr const char* kTitleOutSound = "BtnFallingDown";
    static constexpr const char* kTitleLeafSound = "Short_Whoosh";

    // Builds the module (popup, home buttons under `homeButtons`) and wires it; once per scene.
    static FerrowManager* Place(engine::Transform* homeButtons);

    // The home queue's busy flag of the chain offer.
    static bool& IsShowingFerrow();
    static bool AbleToShowAutoPopup();
    static void CheckAutoShow();
    // Re-validates and restarts the offer when network time is available.
    static void InitFerrow();
    static void CheckEventValidation();
    static void OpenFerrowUI();
    static void ClearKeyAutoShow();
    // The module's sound events on the game's audio.
    static void WireSounds();
    // The pirate title's sounds, each `delay` seconds later.
    static void PlayTitleOutSound(float volume, float delay);
    static void PlayTitleLeafSound(float volume, float delay);
    // Resumes the home music and stops the popup's sounds and music.
    static void StopPopupSound();
    // The popup closed: bars, sounds, the home queue's flag, and the community invitation after a purchase in it.
    static void OnClosePopup();
    static bool MeetLevelRequirements();
    // Test seams: whether the popup may show and opening it. Unset: the module answers.
    static std::function<bool()>& PluginMayShow();
    static std::function<bool()>& PluginOpenPopup();

    // A claim from the module.
    static void OnBuyPack(const EndlessSlotDto& slot, int packId, bool isBuySlot);
    // The paid pack's grant (registered for every "Ferrow {id}" product of the catalogue).
    static void GrantPaidPack(int packId);
    // Grants the paid packs owed from before the configuration was known ("Fw_owedPaidPacks").
    static void SettleOwedPacks();
    // Registers the grant of every "Ferrow {id}" product; before the store starts, so a payment an earlier run
    // left unfinished is granted (or owed) at start.
    static void RegisterPaidGrants();
    static constexpr const char* kOwedKey = "Fw_owedPaidPacks";
    // The player's resources of a slot's rewards (same names add up).
    static AnimateResource RecordOf(const std::vector<EndlessReward>& rewards);
    static std::vector<EventValidation>& EventValidationList();
};

}  // namespace FerrowPlugin

namespace ZantorPlugin {

struct DealDetailDto;

// The deal's adapter. `InitZantor` (the home screen's set-up and refresh) starts the manager with the displayed
// level, the price of the last purchase and the "Zantor {id}" price texts; the condition comes from the remote value
// "ZantorDealCondition". A buy asks `IAPManager`, whose registered grant of the product grants the pack's items once
// per paid transaction (also at a later start). Without a deal the position code is -1 and `ForceOpenZantor`
// answers false (the level screens then open the shop).
class ZantorSyncToMain {
  public:
    static constexpr const char* kProductFormat = "Zantor ";
    static constexpr const char* AlreadyShowZantor = "Zn_AlreadyShowZantor";
    // The developer switch of the deal and pick offers (run flag --dev-offers): the pick falls back to its built-in
    // configuration when the live-event list names none in season.
    static bool& DeveloperStart();
    static int& UIShowPositionCode();
    // The catalogue price of the player's last purchase of any product (0 before one).
    static float LastPriceBought();
    // The once-a-day automatic opening (stamp "Zn_AlreadyShowZantor", rolled back when the popup did not open).
    static bool AbleToShowAutoPopup();
    // Builds the deal's button (under `homeButtons`) and popup; once per scene.
    static void Place(engine::Transform* homeButtons);
    static void InitZantor();
    // Whether the remote configuration's first fetch has answered (its condition is a remote value).
    static bool RemoteFetchAnswered();
    static void CheckShowBannerPosition();
    static void ForceOpenZantor(const std::function<void(bool)>& callback);
    static void RegisterPaidGrants();
    // The player's resources of a pack (timed boosters as minutes where the game has them, else as counts).
    static AnimateResource RecordOf(const DealDetailDto& pack);
    static void GrantDeal(int dealId);
};

}  // namespace ZantorPlugin

namespace GlimmetPlugin {

struct PackDto;

// The pick offer's adapter (game/offers/glimmet/glimmet_sync_to_main.cpp). `InitGlimmet` starts the manager with the
// displayed level, the last purchase's price, the "Glimmet {id}" price texts and the configuration of the live-event
// list (type "magicalchest", the last entry in its event and season); without one the offer is off (position -1,
// `ForceOpenGlimmet` answers false), unless the developer switch uses the built-in configuration. A buy keeps the
// slot's chosen items under the product before asking `IAPManager`; the product's registered grant grants the pack with
// those items once per paid transaction (also at a later start), never from screen state.
class GlimmetSyncToMain {
  public:
    static constexpr const char* kProductFormat = "Glimmet ";
    static constexpr const char* kEventType = "magicalchest";
    static constexpr const char* AlreadyShowGlimmet = "Gm_AlreadyShowGlimmet";
    // The chosen items of a pending buy of pack {id}: "Gm_chosenItems_{id}", item names joined by ",".
    static constexpr const char* kChosenItemsKey = "Gm_chosenItems_";
    static int& UIShowPositionCode();
    // Builds the pick's button (under `homeButtons`) and popup; once per scene.
    static void Place(engine::Transform* homeButtons);
    static void InitGlimmet();
    static void CheckShowBannerPosition();
    static void ForceOpenGlimmet(const std::function<void(bool)>& callback);
    // The once-a-day automatic opening (stamp "Gm_AlreadyShowGlimmet", rolled back when the popup did not open).
    static bool AbleToShowAutoPopup();
    static void RegisterPaidGrants();
    static void OnBuyPack(const PackDto& pack);
    static void GrantPack(int packId);
    // The player's resources of a pack; `names` gets the granted items' names.
    static AnimateResource RecordOf(const PackDto& pack, std::vector<std::string>* names = nullptr);
    // "all" for more than two names, "a_b" for two, the name for one, "none" for none.
    static std::string TrackingText(const std::vector<std::string>& names);
};

}  // namespace GlimmetPlugin

namespace TamselLibs {
struct Product;
}

namespace OfferPlugins {

// The catalogue products named `prefix` + an id ("Zantor 2"), with that id; other names are skipped.
std::vector<std::pair<const TamselLibs::Product*, int>> ProductsWithId(const char* prefix);
// The price texts of those products: the store's text when it is ready, else the catalogue's default.
std::vector<std::pair<int, std::string>> PriceTexts(const char* prefix);
// Adds one item to `r` ("magnet", "undo", "freeze", "lightning", "extraTime"): lightning and extra time in minutes
// as timed boosters, other minute forms as counts (at least one); false for a name with no grant.
bool AddItem(AnimateResource& r, const std::string& name, bool isUseBuffTime, int amount, int minToBuff);

// The once-a-day automatic opening of an offer that `available`: the stamp `key` allows it (none, or a later calendar
// day), is written, and `forceOpen` opens the popup; a popup that did not open deletes the stamp again.
bool OnceADayOpening(const char* key, bool available,
                     const std::function<void(const std::function<void(bool)>&)>& forceOpen);

// The offers' answers to the home screen's and the level screens' offer questions (start-up installs them).
std::unique_ptr<game::OfferPluginHomePort> MakeHomePort();
std::unique_ptr<game::LevelOfferPort> MakeLevelPort();

}  // namespace OfferPlugins
