#pragma once
// `StateTeamOffer`: the team offer, three packs "Gold", "Silver" and "Bronze" sold in seasons of the remote
// "TeamOffer" schedule, each at most `purchaseLimit` times a season (0: no limit). The bought counts restart at 0
// with each new season number, also across runs ("teamOfferLastSeason").
//
// The popup (TeamOffer) shows the season's countdown (or "Lvl {0}" below the required level) and, per pack, its
// purchases left ("{0}/{1} Available") with the buy button, or the limit button once the limit is reached.
// A pack is granted from its paid transaction ("Team Offer Gold" ...) like every pack: its record is added and its
// count goes up. Buying also announces the purchase to the player's team; crediting the teammates' minutes is the
// back end's job and is not done by the client, so the fly-in never shows team minutes.
//
// The offer's widgets (home button, shop bundles, countdowns; team_offer_widgets.h) register themselves; the home
// button drives the offer's start and its per-second step, so the offer runs whether the popup was built or not:
// hidden (not running) -> locked (below the level: blurred button, no shop bundles) -> open, and at a season's end
// the next season starts or the offer hides ("Time End" on every countdown).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/io/json_record.h"
#include "engine/time/date_time.h"
#include "game/core/config/animate_resource.h"
#include "game/data/default_event_config.h"
#include "game/shop/iap_manager.h"
#include "game/ui/screens/screens.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class TimerUpdater;
class TeamOfferBundleInShop;
class TeamOfferHomeBtn;
class TeamOfferTimerControl;

struct TeamOfferConfig {
    bool enable = false;
    std::string startDate;
    std::string endDate;
    EventLoopConfig loop;
    int levelRequired = 0;
    int purchaseLimit = 0;
    static const engine::RecordFields<TeamOfferConfig>& Fields();
    DefaultEventConfig Schedule() const { return {enable, startDate, endDate, loop}; }
};

// How the offer shows: hidden (not running), locked (running, below the required level: blurred home button, no
// shop bundles) or open.
enum class TeamOfferShow { Hidden, Locked, Open };

class StateTeamOffer : public GamePopup {
  public:
    static constexpr const char* kTimerKey = "teamOfferTimer";
    static constexpr const char* kLastSeasonKey = "teamOfferLastSeason";
    static constexpr std::array<const char*, 3> kBundleNames = {"Gold", "Silver", "Bronze"};
    static constexpr std::array<const char*, 3> kCountKeys = {
        "teamOfferBoughtCountBundleGold", "teamOfferBoughtCountBundleSilver", "teamOfferBoughtCountBundleBronze"};
    static constexpr std::array<const char*, 3> kProductKeys = {"Team Offer Gold", "Team Offer Silver",
                                                                "Team Offer Bronze"};
    static constexpr int kDefaultLevel = 25;

    // Parsed team-offer settings; none until a fetch parsed them.
    static std::optional<TeamOfferConfig> teamOfferConfig;
    // The three packs' contents (index 0 Gold, 1 Silver, 2 Bronze).
    static std::array<AnimateResource, 3> animateResourceArray;
    // Purchases per pack and season, from the configuration once started.
    static inline int limitBuyBundle = 1;
    static inline int seasonCurrent = -1;
    static inline std::optional<engine::DateTime> startDate, endDate;

    // Parses the remote configuration's team-offer text (called once after a successful fetch).
    static void FetchRemoteConfig();
    // The configuration's `levelRequired`, or 25 without one.
    static int LevelShowTeamOffer();
    // Decides whether the offer runs at `now` (network time): a new season number resets the counts; true while
    // a season runs with time left.
    static bool StartEvent(engine::DateTime now);
    // Switched on and within its dates at `now` (no side effects).
    static bool Runs(engine::DateTime now);
    // `StartEvent` and the level lock together.
    static TeamOfferShow ShowState(engine::DateTime now, int displayLevel);
    // The countdowns' text below the required level: "Lvl " + the level.
    static std::string LockText() { return "Lvl " + std::to_string(LevelShowTeamOffer()); }
    // The stored count of pack 0, 1 or 2; 0 for any other index.
    static int GetCountBoughtBundle(int bundle);
    // `endDate` - now; zero without both bounds.
    static engine::TimeSpan GetTimeLeftEvent(engine::DateTime now);
    // "{0}/{1} Available" with (limit - count, limit); empty for a limit below 1.
    static std::string AvailableText(int bundle);
    // The pack can still be bought this season.
    static bool CanBuyBundle(int bundle);
    // Registers the three packs' grants with the store manager.
    static void RegisterGrants();
    // Grant hook: adds the pack named `bundleName`, counts it; with `isPlayAnim` the fly-in gets its record.
    static void OnBoughtTeamOffer(const std::string& bundleName, bool isPlayAnim);
    // Asks the store for pack `bundle` while it can be bought; a grant sets the fly-in record (without team
    // minutes for a player without a team) and opens the confirmation; `onOutcome` hears every answer.
    static void BuyBundle(int bundle, std::function<void(TamselLibs::PurchaseOutcome)> onOutcome);

    // ---- the offer's widgets ----
    // The offer needs the player to be in a team.
    static inline bool isNeedGuild = false;
    // Places the home button under `homeButtons` once (its tap runs `onClick`) and (re)starts the offer as soon
    // as its widgets and a configuration exist.
    static void DelayStart(engine::RectTransform* homeButtons, std::function<void()> onClick);
    static void SubscribeTimer(TeamOfferTimerControl* timer);
    static void SubscribeBundleInShop(TeamOfferBundleInShop* item);
    static void SubscribeHomeBtn(TeamOfferHomeBtn* homeBtn);
    static TeamOfferHomeBtn* HomeBtn();
    // Decides at `now` whether the offer runs and shows or hides every widget.
    static void StartEventWidgets(engine::DateTime now);
    static void ShowEvent();
    static void HideEvent();
    // After an account deletion: the home button off and the offer hidden until the home starts it again.
    static void OnDeleteAccount();
    // Frame step of the home button: the delayed start, then once a second the countdowns and the season's end.
    static void UpdateWidgets(float deltaTime, engine::DateTime now);
    // Every countdown's text.
    static void SetTimersText(const std::string& text);
    // The delayed start has completed.
    static bool IsInit();

    // ---- the popup ----
    // One pack's widgets (Gold, Silver, Bronze).
    struct PackRow {
        engine::Ref<engine::Button> buy;
        engine::Ref<engine::GameObject> limit;
        engine::Ref<engine::Text> available;
        engine::Ref<engine::Button> info;
    };
    std::array<PackRow, 3> rows;
    engine::Ref<engine::Text> timerText;
    engine::Ref<TimerUpdater> timerUpdater;  // formats the countdown into `timerText`
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> statusText;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void Update() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    // The per-second step: countdown or level lock, and the season's end.
    void Tick(engine::DateTime now);
    // Purchases left and the buy / limit buttons of each pack.
    void RefreshCounts();
    void OnClickBuy(int bundle);
    void OnClickInfoBtn(int bundle);
    void OnCloseClicked();

  private:
    float timeUpdate_ = 0;
};

}  // namespace game
