#pragma once
// The pass's adapters: `MissionPassGameEventDelegates` fills the event-side facades (event, reward catalogue,
// object pool, vibration, audio, no-internet notice) on top of the live-event framework when it wakes and carries
// the pass's named actions. The popup-side ones (analytics, reward display, main popup) are
// `MissionPassDelegates`, on the pass's popup.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/features/missionpass/mission_pass_facades.h"

namespace MissionPass {

class MissionPassGameEvent;
class MissionPassEventPopup;

class MissionPassGameEventDelegates : public engine::Component,
                                      public IMissionPassGameEvent,
                                      public IRewardTypeManager,
                                      public IObjectPool,
                                      public IVibrateSystem,
                                      public IAudioSystem,
                                      public IPanelNoInternet {
  public:
    static MissionPassGameEventDelegates* Instance();
    // The named actions ("OnBoughtPass", "ClaimReward", ...); the game subscribes.
    engine::Event<const std::string&> actionDelegate;
    static void RaiseAction(const std::string& name);

    engine::Ref<MissionPassGameEvent> missionPassGameEvent;
    RewardTypeManager* GetRewardTypeManager();

    void Awake() override;
    void OnDestroy() override;

    // IMissionPassGameEvent
    void CheckAvailable() override;
    bool CheckAutoShow(int inHomeCount) override;
    void RefreshData() override;
    bool Initialized() override;
    bool AnyClaimableGift(int index) override;
    void IncreaseProgress(int progressToAdd) override;
    void UpdateUIButtonMissionPass() override;
    void SetActiveButtonMissionPass(bool isActive) override;
    std::string GetVariantPrefabPath(const std::string& prefabName) override;
    std::string GetConfigFilePath(const std::string& configFileName) override;
    const MissionPassConfigData* GetConfigData() override;
    int GetOpenCount() override;
    void IncreaseOpenCount() override;
    // IRewardTypeManager
    std::optional<std::string> GetRewardTypeString(const std::string& abbreviationName) override;
    std::optional<RewardType> GetRewardType(const std::string& abbreviationName) override;
    std::optional<std::map<std::string, std::string>> GetRewardTypes() override;
    std::optional<std::string> GetSign(const std::string& abbreviationName) override;
    // IObjectPool
    engine::GameObject* Spawn(const std::string& templatePath) override;
    void Despawn(engine::GameObject* instance) override;
    // IVibrateSystem
    void LightImpact() override;
    void MediumImpact() override;
    void HeavyImpact() override;
    // IAudioSystem
    void PlaySound(const std::string& sound, bool loop) override;
    void StopSound(const std::string& sound) override;
    // IPanelNoInternet
    void Show(const std::string& message, float showDuration) override;
    void Hide() override;

  private:
    void InitRewardTypeManager();
    std::unique_ptr<RewardTypeManager> _rewardTypeManager;
};

// The game's sounds for the pass's named actions.
namespace MallPassPlaySoundHelper {
void OnAction(const std::string& actionName);
}

}  // namespace MissionPass
