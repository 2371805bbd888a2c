#pragma once
// `CheatPanel`: the developer's panel of switches (shifted clock, no ads, test seasonal board, donate many times)
// and the clock's day, hour and minute steps. Its switches live in the preference store ("Cheat*" keys,
// `CheatKeys`), where their readers find them.
//
// Contract:
// - Outside a developer run the panel removes its own object as soon as it wakes, so no player meets it.
// - The "Dev" sub-panel flips the six developer switches of `DevSetting` (stored, read when the main scene's
//   component wakes at the next start).
// - While active, a toggle button is white while its switch is 1 and red otherwise, and the clock label reads
//   `CheatKeys::ClockLabel`. Opening the panel recolours the buttons from the store without applying the no-ads
//   state; pressing no-ads switches the forced ads off when it stores 1 and on when it stores 0.
// - The leaderboard, seasonal and pass buttons act on what exists: no board, no pass button does nothing (logged).
// - `OnClickCheatButton(i)` shows sub-panel i (a second press hides it) and hides the others.
// - It is a panel of the settings popup (PopupSettings.json), shown and hidden by the popup's cheat toggle.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class LayoutContext;

class CheatPanel : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> cheatPanels;
    engine::Ref<engine::Button> buttonLocalTime, buttonDonateMultiTime, buttonNoAds, buttonTestSSL, buttonFpsLabel;
    // The developer switches of the main scene's `DevSetting`, in its order; each counts from the next start.
    std::vector<engine::Ref<engine::Button>> buttonDevSwitches;
    engine::Ref<engine::Text> textCheatDay;
    // The super-cheat panel: made from its template over the home view on first use, then kept.
    engine::Ref<engine::Button> buttonSuperCheat;
    std::string superCheatPanelPrefab = "Cheat/SuperCheatPanel";
    engine::Ref<engine::GameObject> superCheatPanel;

    // "CheatTestSSL" is 1 (in a developer run).
    static bool IsCheatTestSSL();

    void OnClickCheatButton(int index);
    void OnSuperCheatClicked() { ShowSuperCheatPanel(); }
    void ShowSuperCheatPanel();
    void OnClick_LocalTimeCheat();
    void OnClick_NoAds();
    void OnClick_TestSSL();
    void OnClick_DonateMultiTime();
    // Flips the stored developer switch `index` of `DevSetting::StoreKeys` and recolours its button.
    void OnClick_DevSwitch(int index);
    // Shows or removes the frames-per-second label over every screen, for this run only.
    void OnClick_FpsLabel();
    // The ray test on the first prop of the running level (nothing without one); the cup bundle test.
    void OnClick_RayTest();
    // Posts a team-offer chat message for `bundleName` (nothing outside a team).
    void OnClick_TeamOffer(const std::string& bundleName);
    // The offer key the panel's "Team offer" button posts.
    std::string teamOfferKey = "M_P";
    void OnClick_CupTest();
    static bool IsFpsLabelShown();
    // The running seasonal board gains `score`, then every board is pushed.
    static void OnClick_Leaderboard(int score);
    void OnClick_Leaderboard_1() { OnClick_Leaderboard(1); }
    void OnClick_Leaderboard_10() { OnClick_Leaderboard(10); }
    // The seasonal board's new-season popup is due.
    void OnClick_SeasonalNewSeason();
    // The home pass button moves ten pass levels on, one at a time.
    void OnClick_MissionPass10();
    void OnClick_CheatDay_Forward() { Step(&CheatKeysStepDay, 1); }
    void OnClick_CheatDay_Backward() { Step(&CheatKeysStepDay, -1); }
    void OnClick_CheatHour_Forward() { Step(&CheatKeysStepHour, 1); }
    void OnClick_CheatHour_Backward() { Step(&CheatKeysStepHour, -1); }
    void OnClick_CheatMinute_Forward() { Step(&CheatKeysStepMinute, 1); }
    void OnClick_CheatMinute_Backward() { Step(&CheatKeysStepMinute, -1); }
    void ResetLocalTimeCheat();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Layout fields: "cheatPanels" (list of sub-panel paths), "tabButtons" (list: button i opens sub-panel i), the
    // four toggles, "buttonDevSwitches" (list of six paths, in `DevSetting`'s order), "textCheatDay", the clock steps
    // ("buttonDayForward" ... "buttonMinuteBackward") and "buttonResetClock".
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);

  private:
    static void CheatKeysStepDay(int delta);
    static void CheatKeysStepHour(int delta);
    static void CheatKeysStepMinute(int delta);
    void Step(void (*step)(int), int delta);
    // Flips a stored switch (1 becomes 0, anything else 1) and answers the new value.
    static int Toggle(const std::string& key);
    void Recolour();
    void UpdateLabel();
};

// The super-cheat panel's root: a content area filled by its layout; the close button only hides it, so the
// panel is kept for the next press.
class SuperCheatPanel : public engine::Component {
  public:
    engine::Ref<engine::GameObject> content;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
};

}  // namespace game
