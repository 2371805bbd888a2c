/*
 * Splits each outside service into an abstract port and a struct of static functions over it, so
 * pass code can call the service from anywhere without holding an object. A call runs from the
 * static function through a shared pointer to the port's virtual method. The pointers are inline
 * statics and therefore one per program, and installing a port replaces the previous one without
 * telling it. Plain pointers carry no synchronisation, so installing and calling have to happen on
 * the same thread.
 */
#pragma once
// The nine ports through which the pass's model and screens reach the game, the live-event framework and the main
// popup. Each facade holds one port that the pass's adapters install; without a port every call does nothing or
// answers false, 0 or none, so the model runs alone (tests).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "game/data/dynamic_reward.h"
#include "game/data/mission_pass_reward.h"

namespace engine {
// Forward declarations suffice because these types appear only as pointers here.
class GameObject;
class Transform;
}  // namespace engine

namespace MissionPass {

// Only pointers to it cross the port, so code that reads its fields has to include the full
// definition itself.
struct MissionPassConfigData;

class IAnalyticService {
  public:
    // Virtual so that deleting an adapter through its port type runs the adapter's own destructor;
    // the facades themselves delete no port.
    virtual ~IAnalyticService() = default;
    virtual void TrackEventFinishMissionPass() = 0;
    virtual void TrackEventCompleteCheckPoint(int checkPointIndex) = 0;
    virtual void TrackOpenDeepLink() = 0;
    // The first argument receives the rewardType given to the facade, whatever the parameter is
    // called here.
    virtual void TrackClaimReward(const std::string& free, int checkPointIndex) = 0;
    virtual void TrackOpenMainUI() = 0;
    virtual void TrackOpenActivationUI() = 0;
    virtual void TrackUnlockBonusBank() = 0;
    virtual void TrackClaimBonusBank() = 0;
    virtual void TrackFullBonusBank() = 0;
};

class IFloatingRewardAndClaimAllReward {
  public:
    virtual ~IFloatingRewardAndClaimAllReward() = default;
    // The rewards come by reference and are sure to live only for the length of the call, so an
    // adapter that animates over several frames needs its own copy.
    virtual void PlayAnimationClaim(const std::vector<DynamicReward::RewardData>& rewards, engine::Vector3 position,
                                    bool hasOverlay, int bonus, bool useLocalPosition) = 0;
    virtual void ShowClaimAllReward(const std::vector<DynamicReward::RewardData>& rewards) = 0;
};

// The life cycle behind the main-popup facade: its Init without arguments arrives as Init,
// ShowMainPopup as OnEnter and HideMainPopup as OnExit.
class IPopup {
  public:
    virtual ~IPopup() = default;
    virtual void Init() = 0;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
};

// MissionPassEventPopup implements this, so code that holds only the facade can drive the screen
// without knowing its class.
class IMissionPassGameEventPopup : public IPopup {
  public:
    virtual void OpenInfo() = 0;
    virtual void UpdateUIButtonActive() = 0;
    virtual void UpdateUICheckPoints(bool hasAnimation) = 0;
    virtual void OpenShop() = 0;
    virtual void OnCloseShop() = 0;
    virtual void UpdateUIBonusBank(bool isCompleteAllCheckPoint) = 0;
    virtual void SetAsLastSiblingBonusBank() = 0;
    virtual engine::Transform* GetTransformBonusBank() = 0;
    virtual bool ClaimBonusBankReady() = 0;
    virtual void PlayAnimationBonusBank() = 0;
    virtual void StopAnimationBonusBank() = 0;
    virtual void InitDataProgressView() = 0;
    // Running the action is left wholly to the implementation; the facade does not call it.
    virtual void PlayAnimationIncrease(int startIndex, int currentCheckPointIndex, bool skipAnimationProgress,
                                       std::function<void()> action) = 0;
    virtual void CenterOnItem(engine::Transform* transformCenter, float duration, float delay) = 0;
    virtual void ShowPopupNotEnoughLevel() = 0;
    virtual void Dismiss() = 0;
    virtual void SetEnableBannerAds(bool enable) = 0;
};

class IMissionPassGameEvent {
  public:
    virtual ~IMissionPassGameEvent() = default;
    virtual void CheckAvailable() = 0;
    // MissionPassGameEvent treats a count of 0 as the first check, the only one on which a waiting
    // deep link is looked at.
    virtual bool CheckAutoShow(int inHomeCount) = 0;
    virtual void RefreshData() = 0;
    virtual bool Initialized() = 0;
    // In MissionPassGameEvent the index selects a kind of check, not a check point, so passing a
    // check point's position gives an unrelated answer.
    virtual bool AnyClaimableGift(int index) = 0;
    // MissionPassGameEvent keeps the amount as a pending count while the ladder is unfinished, so
    // this call alone does not fill a check point.
    virtual void IncreaseProgress(int progressToAdd) = 0;
    virtual void UpdateUIButtonMissionPass() = 0;
    virtual void SetActiveButtonMissionPass(bool isActive) = 0;
    virtual std::string GetVariantPrefabPath(const std::string& prefabName) = 0;
    virtual std::string GetConfigFilePath(const std::string& configFileName) = 0;
    virtual const MissionPassConfigData* GetConfigData() = 0;
    virtual int GetOpenCount() = 0;
    virtual void IncreaseOpenCount() = 0;
};

class IRewardTypeManager {
  public:
    virtual ~IRewardTypeManager() = default;
    // The answer is optional on the port itself, so an implementation can say that it has none for
    // a name.
    virtual std::optional<std::string> GetRewardTypeString(const std::string& abbreviationName) = 0;
    virtual std::optional<RewardType> GetRewardType(const std::string& abbreviationName) = 0;
    virtual std::optional<std::map<std::string, std::string>> GetRewardTypes() = 0;
    virtual std::optional<std::string> GetSign(const std::string& abbreviationName) = 0;
};

class IAudioSystem {
  public:
    virtual ~IAudioSystem() = default;
    // There is no default for loop here: the facade supplies it, since a default on a virtual
    // method follows the static type of the pointer and could differ between classes.
    virtual void PlaySound(const std::string& sound, bool loop) = 0;
    virtual void StopSound(const std::string& sound) = 0;
};

class IObjectPool {
  public:
    virtual ~IObjectPool() = default;
    // Spawn takes a template path but Despawn only the object, so an adapter that reuses instances
    // has to know which template each one came from.
    virtual engine::GameObject* Spawn(const std::string& templatePath) = 0;
    virtual void Despawn(engine::GameObject* instance) = 0;
};

class IVibrateSystem {
  public:
    virtual ~IVibrateSystem() = default;
    virtual void LightImpact() = 0;
    virtual void MediumImpact() = 0;
    virtual void HeavyImpact() = 0;
};

class IPanelNoInternet {
  public:
    virtual ~IPanelNoInternet() = default;
    virtual void Show(const std::string& message, float showDuration) = 0;
    virtual void Hide() = 0;
};

// Ports are plain pointers owned by their adapters; an adapter clears its own on destruction.
struct AnalyticServiceManager {
    static inline IAnalyticService* _delegate = nullptr;
    // Passing null uninstalls the port. An adapter going away has to check that the pointer is
    // still its own before clearing it, or it would remove a newer adapter's port.
    static void Init(IAnalyticService* port) { _delegate = port; }
    static void TrackEventFinishMissionPass();
    static void TrackEventCompleteCheckPoint(int checkPointIndex);
    static void TrackOpenDeepLink();
    static void TrackClaimReward(const std::string& rewardType, int checkPointIndex);
    static void TrackOpenMainUI();
    static void TrackOpenActivationUI();
    static void TrackUnlockBonusBank();
    static void TrackClaimBonusBank();
    static void TrackFullBonusBank();
};

struct FloatingRewardAndClaimAllRewardManager {
    static inline IFloatingRewardAndClaimAllReward* _delegate = nullptr;
    // Installs the port, as Init does on the analytics facade.
    static void Delegate(IFloatingRewardAndClaimAllReward* port) { _delegate = port; }
    static void PlayAnimationClaim(const std::vector<DynamicReward::RewardData>& rewards, engine::Vector3 position,
                                   bool hasOverlay, int bonus, bool useLocalPosition);
};

struct MissionPassPopupMainManager {
    static inline IMissionPassGameEventPopup* _popupMain = nullptr;
    // Two overloads share the name: with a pointer the popup is installed, without one the
    // installed popup is initialised. Init(nullptr) therefore removes the port, whereas Init()
    // does nothing while none is set.
    static void Init(IMissionPassGameEventPopup* port) { _popupMain = port; }
    static void Init();
    static void ShowMainPopup();
    static void HideMainPopup();
    static void OpenShop();
    static void OnCloseShop();
    static void OpenInfo();
    static void UpdateUIButtonActive();
    static void UpdateUICheckPoints(bool hasAnimation);
    static void UpdateUIBonusBank(bool isCompleteAllCheckPoint);
    static void PlayAnimationBonusBank();
    static void SetAsLastSiblingBonusBank();
    static void StopAnimationBonusBank();
    static engine::Transform* GetTransformBonusBank();
    static void InitDataProgressView();
    static void PlayAnimationIncrease(int startIndex, int currentCheckPointIndex, bool skipAnimationProgress,
                                      std::function<void()> action);
    static void CenterOnItem(engine::Transform* transform, float duration, float delay);
    static void ShowPopupNotEnoughLevel();
    static void Dismiss();
    static void SetEnableBannerAds(bool enable);
};

struct MissionPassGameEventManager {
    static inline IMissionPassGameEvent* _missionPassGameEvent = nullptr;
    static void Init(IMissionPassGameEvent* port) { _missionPassGameEvent = port; }
    static void CheckAvailable();
    static bool CheckAutoShow(int inHomeCount);
    static void RefreshData();
    static bool Initialized();
    static bool AnyClaimableGift(int index);
    static void IncreaseProgress(int progressToAdd);
    static void UpdateUIButtonMissionPass();
    static void SetActiveButtonMissionPass(bool isActive);
    static std::optional<std::string> GetVariantPrefabPath(const std::string& prefabName);
    static std::optional<std::string> GetConfigFilePath(const std::string& configFileName);
    // Null without a port, so fields may be read only after a test.
    static const MissionPassConfigData* GetConfigData();
    // The 0 given without a port looks the same as a pass that has not been opened yet.
    static int GetOpenCount();
    static void IncreaseOpenCount();
};

struct MissionPassRewardTypeManager {
    static inline IRewardTypeManager* _delegate = nullptr;
    static void Init(IRewardTypeManager* port) { _delegate = port; }
    static std::optional<std::string> GetRewardTypeString(const std::string& abbreviationName);
    static std::optional<RewardType> GetRewardType(const std::string& abbreviationName);
    static std::optional<std::string> GetSign(const std::string& abbreviationName);
    static std::optional<std::map<std::string, std::string>> GetRewardTypes();
};

struct MissionPassAudioSystem {
    static inline IAudioSystem* _audioSystemDelegate = nullptr;
    static void Init(IAudioSystem* port) { _audioSystemDelegate = port; }
    // The default plays the sound without looping; a looping one is ended through StopSound with
    // the same name.
    static void PlaySound(const std::string& sound, bool loop = false);
    static void StopSound(const std::string& sound);
};

struct MissionPassObjectPool {
    static inline IObjectPool* _objectPoolDelegate = nullptr;
    static void Init(IObjectPool* port) { _objectPoolDelegate = port; }
    static engine::GameObject* Take(const std::string& templatePath);
    static void Return(engine::GameObject* instance);
};

struct MissionPassVibrateSystem {
    static inline IVibrateSystem* _vibrateSystemDelegate = nullptr;
    static void Init(IVibrateSystem* port) { _vibrateSystemDelegate = port; }
    static void LightImpact();
    static void MediumImpact();
    static void HeavyImpact();
};

struct PanelNoInternetManager {
    static inline IPanelNoInternet* _delegate = nullptr;
    static void Delegate(IPanelNoInternet* port) { _delegate = port; }
    // Logs "Show No Internet", then shows "NO INTERNET" for 1.5 s through the port.
    static void Show();
};

}  // namespace MissionPass
