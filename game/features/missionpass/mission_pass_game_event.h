#pragma once
// The mission pass as a live event: decides whether the pass shows on the home screen, chooses and loads the
// running season (its ladder and the player's progress), turns won levels into pending progress, decides when the
// pass opens by itself, and pays what a finished season still owes through the claim-all screen.
//
// Contract:
// - Season questions use the device's local time.
// - `CheckAvailable` may refresh the season, and the refresh checks again; a check never starts a second refresh
//   from inside a running one.
// - A progress text from outside (`SetData`, the cloud copy) is parsed first: one that does not parse is logged and
//   the stored progress stays. It never turns premium on without the pass's purchase record, nor a claim back off;
//   one that arrives before the progress exists is kept and applied when the progress is made.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/liveevents/game_event.h"

namespace MissionPass {

class MissionPassButton;

// The premium right: the store's paid transaction recorded for the pass ("IAPGranted_" + transaction), tied to the
// progress's event and season, in the preference store beside the purchase ledger.
namespace PremiumRecord {
std::string Key(const MissionPassUserProgress& progress);
// Stores the transaction for the progress's season (the buy path calls it once the store's grant is recorded).
void Record(const MissionPassUserProgress& progress, const std::string& transactionId);
bool Has(const MissionPassUserProgress& progress);
}  // namespace PremiumRecord

class MissionPassGameEvent : public game::GameEvent {
  public:
    static constexpr const char* kPendingCloudKey = "PendingCloudProgress";
    static MissionPassGameEvent* Instance();

    // ---- set in the scene ----
    engine::Ref<MissionPassButton> missionPassButton;
    bool WillOpenMissionPass = false;

    static inline bool AutoShow = true;
    // Run once after a claim-all screen this event opened completes.
    static inline std::function<void()> ActionInvokeAfterClaimAllReward;

    MissionPassButton* GetMissionPassButton() const { return missionPassButton.get(); }
    const MissionPassConfigData& ConfigData();
    int OpenCount = 0;

    // ---- framework hooks ----
    const game::GameEventInfo& GameEventType() const override;
    void FetchConfig() override;
    void SetData(const std::string& data) override;
    std::optional<std::string> GetData() override;
    void EnterHome(int inHomeCount) override;
    bool IsEnableInHomeUI() override;
    bool CheckAutoShow(int inHomeCount) override;
    void Show() override;
    void CompleteLevel(const game::GameEventParameters& parameters) override;
    void Awake() override;
    void OnDestroy() override;

    // ---- the pass ----
    bool Initialized() const { return _initialized; }
    bool CheckAvailable();
    void RefreshData();
    void LoadAndUpdateConfig();
    void InitData(const std::string& rawData);
    void SetEventConfig(const MissionPassEventConfig* config);
    bool AnyClaimableGift(int type);
    bool IsNotEnoughLevel();
    bool AbleToBuyVip();
    void IncreaseProgress(int valueToAdd);
    std::pair<bool, bool> CheckToShowMissionPass(bool firstTimeCheck);
    void CheckToShowPopUp(std::function<void()> continuation);
    // The season of the progress is over (another season or key runs now, or the event ended) and it still owes
    // rewards: pays them through the claim-all screen, then loads the running season. True when it paid.
    bool SettleEndedSeason();
    void UpdateUIButtonMissionPass();
    void SetActiveButtonMissionPass(bool isActive);
    void OnButtonMissionPassClicked() { Show(); }
    std::string GetKeyAutoShow() { return ConfigData().MissionPassName + MissionPassConstant::AutoShowMissionPass; }

    const std::vector<MissionPassEventConfig>& Configs() const { return _configs; }
    // The display level the host reports.
    int CurrentLevel() const;

    // An account switch or deletion: the old account's progress goes, a fresh one starts for the running season.
    void OnDeleteAccountData();

  private:
    void InitUserProgress();
    // The claim-all screen of what a season left unclaimed, paid under `claimKey` with `cellKeys` noted as paid.
    void ShowClaimAll(const std::vector<RewardData>& rewards, const std::string& claimKey = "",
                      const std::vector<std::string>& cellKeys = {});
    void ApplyPendingCloud();
    // Copies the saved records into the ladder's missions (the home button and the rules read them).
    static void SyncModel();
    void OpenPopup();

    std::unique_ptr<MissionPassConfigData> _configData;
    bool _initialized = false;
    bool _refreshing = false;
    std::vector<MissionPassEventConfig> _configs;
    std::unique_ptr<MissionPassEventConfigList> missionPassEventConfigList;
    engine::EventToken _deleteAccountToken = 0;
};

}  // namespace MissionPass
