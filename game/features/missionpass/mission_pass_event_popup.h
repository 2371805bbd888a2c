#pragma once
// The pass's live-event popup: opened from the home button, the deep link and the auto-show. Each opening counts
// for the season, pays what an ended season still owes, or moves the pending level counts into the check points
// and animates where the ladder stands. Its panels are themed templates loaded on first use; while it is open it
// answers the pass's main-popup port.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/features/missionpass/mission_pass_facades.h"
#include "game/liveevents/game_event_popup.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace MissionPass {

class MissionPassCheckPointMono;
class MissionPassPanelInfo;
class MissionPassPanelShop;
class MissionPassPopup;
class MissionPassPopupNotEnoughLevel;

class MissionPassEventPopup : public game::GameEventPopup, public IMissionPassGameEventPopup {
  public:
    static inline bool IsOpening = false;
    static inline bool OpenTutorial = false;
    static inline bool InitCheckPoint = true;
    static constexpr const char* AutoShowPopupBuy = "AutoShowPopupBuyMissionPass";
    static constexpr float UpdateEverySeconds = 0.5f;
    // Runs when a popup closes (the home queue waits on it).
    static inline std::function<void()> OnClosed;

    void OnShow() override;
    void OnDismiss() override;
    void Update() override;
    void OnDestroy() override;

    // The panels, each loaded on first use from the running season's theme; none when its template is missing.
    MissionPassPopup* Main();
    MissionPassPanelShop* Shop();
    MissionPassPanelInfo* Info();
    MissionPassPopupNotEnoughLevel* NotEnoughLevel();

    // Moves pending counts into the check points, saves them and animates the rows that filled.
    void CheckPointProgress();
    void Refresh();
    // Pays a cell: marked claimed, reported, flown to the counters with the grant, saved, shown, then "ClaimReward".
    void Claim(int index, bool vip);
    bool WillOpenPopupBuy() const { return _willOpenPopupBuy; }
    int RowCount() const { return static_cast<int>(_rows.size()); }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

    // IMissionPassGameEventPopup
    void Init() override;
    void OnEnter() override;
    void OnExit() override;
    void OpenInfo() override;
    void UpdateUIButtonActive() override;
    void UpdateUICheckPoints(bool hasAnimation) override;
    void OpenShop() override;
    void OnCloseShop() override;
    void UpdateUIBonusBank(bool isCompleteAllCheckPoint) override;
    void SetAsLastSiblingBonusBank() override;
    engine::Transform* GetTransformBonusBank() override;
    bool ClaimBonusBankReady() override;
    void PlayAnimationBonusBank() override {}
    void StopAnimationBonusBank() override {}
    void InitDataProgressView() override;
    void PlayAnimationIncrease(int startIndex, int currentCheckPointIndex, bool skipAnimationProgress,
                               std::function<void()> action) override;
    void CenterOnItem(engine::Transform* transformCenter, float duration, float delay) override;
    void ShowPopupNotEnoughLevel() override;
    void Dismiss() override;
    void SetEnableBannerAds(bool enable) override;

  private:
    engine::GameObject* LoadPanel(const std::string& name);
    void BuildRows();
    void LayoutContent();
    // Scrolls to row `index` (nothing for an index outside the rows).
    void CenterOnRow(int index, float duration, float delay);
    void SetPreventTouch(bool on);
    engine::Ref<MissionPassPopup> _main;
    engine::Ref<MissionPassPanelShop> _shop;
    engine::Ref<MissionPassPanelInfo> _info;
    engine::Ref<MissionPassPopupNotEnoughLevel> _notEnoughLevel;
    std::vector<engine::Ref<MissionPassCheckPointMono>> _rows;
    bool _isShowing = false;
    bool _willOpenPopupBuy = false;
    int _activations = 0;
    int _animationRun = 0;
    float _timer = 0;
};

}  // namespace MissionPass
