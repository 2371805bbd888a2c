#pragma once
// The host-service ports of the live events: audio, store, social and haptics. Each has an interface the host
// implements, an adapter slot component through which it is bound (`InitWithAdapter`, called by the manager when it
// is created) and a static access class that answers harmlessly while nothing is bound: silence, no haptics, price
// requests queued until a store is bound, and fake users from the built-in tables.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/io/json_record.h"
#include "engine/ui/sprite.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

// A player as the live events see one: "displayName" and "country" (two letters, "OTH", or for the fake current
// user the device language's name).
using GameEventUserRecord = std::map<std::string, std::string>;
using GameEventUsersCallback = std::function<void(std::vector<GameEventUserRecord>)>;

// ---- the four port interfaces ----

class IGameEventAudioManager {
  public:
    virtual ~IGameEventAudioManager() = default;
    virtual engine::GameObject* PlaySound(const std::string& soundName, float volume) = 0;
    virtual engine::GameObject* PlaySoundLoop(const std::string& soundName, float volume) = 0;
    virtual void RemoveEffect(engine::GameObject* removeObject) = 0;
    virtual void PauseMusicInGame() = 0;
    virtual void ResumeMusicInGame() = 0;
};

class IGameEventIAPManager {
  public:
    virtual ~IGameEventIAPManager() = default;
    virtual void UpdateLocalizationPrice(engine::Text* priceText, const std::string& purchaseID) = 0;
    // The host runs `onPurchaseSucceeded` once when the pack was granted, never otherwise.
    virtual void PurchaseIAP(const std::string& purchaseID, std::function<void()> onPurchaseSucceeded) = 0;
};

class IGameEventSocialManager {
  public:
    virtual ~IGameEventSocialManager() = default;
    virtual GameEventUserRecord GetCurrentUser() = 0;
    virtual void GetAroundUsers(const std::string& leaderboardID, int numberOfUser,
                                GameEventUsersCallback callBack) = 0;
    virtual engine::SpritePtr GetFlagSprite(const std::string& countryCode) = 0;
};

class IGameEventVibrateManager {
  public:
    virtual ~IGameEventVibrateManager() = default;
    virtual void TriggerLightImpact() = 0;
    virtual void TriggerMediumImpact() = 0;
    virtual void TriggerHeavyImpact() = 0;
};

// ---- adapter slots ----

class GEAudio_Adapter : public engine::Component {
  public:
    virtual IGameEventAudioManager* InitDelegate() { return nullptr; }
};
class GEIAP_Adapter : public engine::Component {
  public:
    virtual IGameEventIAPManager* InitDelegate() { return nullptr; }
};
class GEVibrate_Adapter : public engine::Component {
  public:
    virtual IGameEventVibrateManager* InitDelegate() { return nullptr; }
};

struct GameEventLeaderboardData {
    std::string LeaderboardID;
    std::string LeaderboardName;
};

// The social slot answers with built-in fake data itself.
class GESocial_Adapter : public engine::Component, public IGameEventSocialManager {
  public:
    virtual IGameEventSocialManager* InitDelegate() { return this; }
    virtual std::vector<GameEventLeaderboardData> GetLeaderboardIDs();
    GameEventUserRecord GetCurrentUser() override;
    void GetAroundUsers(const std::string& leaderboardID, int numberOfUser, GameEventUsersCallback callBack) override;
    engine::SpritePtr GetFlagSprite(const std::string& countryCode) override;

    // The built-in tables: 4,945 given names (each but the last with a trailing space) and 180 country codes.
    static const std::vector<std::string>& FakeNames();
    static const std::vector<std::string>& FakeCountries();
    // {"displayName": "You", "country": the device language's name}.
    static GameEventUserRecord GetFakeCurrentUser();
    // min(n, names) users with distinct names, each with a random country; empty for n <= 0.
    static std::vector<GameEventUserRecord> GetFakeUsers(int numberOfUser);
};

// ---- access classes ----

// A live-event sound list entry: the alias event code uses, the host's sound name and its volume.
struct GameEventAudioItem {
    std::string AudioName;
    std::string RealName;
    float Volumn = 1;
    static const engine::RecordFields<GameEventAudioItem>& Fields();
};
struct GameEventAudioList {
    std::vector<GameEventAudioItem> GameEventAudioItems;
    const GameEventAudioItem* GetAudioItem(const std::string& itemName) const;
    static const engine::RecordFields<GameEventAudioList>& Fields();
};

class GameEventAudioManager {
  public:
    GameEventAudioManager(GameEventAudioList list, bool autoDestroyAudioObject)
        : _gameEventAudioList(std::move(list)), _autoDestroyAudioObject(autoDestroyAudioObject) {}

    static void SetDelegate(IGameEventAudioManager* d);
    static IGameEventAudioManager* GetDelegate();
    static GEAudio_Adapter* InitWithAdapter(GEAudio_Adapter* adapter, engine::Transform* atTransform, bool isRunTime);

    // Plays an alias once, or as a loop (one loop per alias).
    void PlaySound(const std::string& soundName, bool isLoop = false);
    void StopSound(const std::string& soundName);
    // Drops finished one-shot sounds from the records: destroyed ones and those returned to the host's pool.
    void CheckAndRemoveNoLoopSounds();
    size_t LoopCount() const { return _loopSounds.size(); }
    // One-shot sounds of an alias still on record.
    size_t OneShotCount(const std::string& soundName) const;

  private:
    GameEventAudioList _gameEventAudioList;
    std::map<std::string, engine::Ref<engine::GameObject>> _loopSounds;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> _noLoopSounds;
    bool _autoDestroyAudioObject = true;
};

class GameEventIAPButton;

class GameEventIAPManager {
  public:
    // Stores the store port; waiting buttons then get their price text in the order they asked.
    static void SetDelegate(IGameEventIAPManager* d);
    static IGameEventIAPManager* GetDelegate();
    static GEIAP_Adapter* InitWithAdapter(GEIAP_Adapter* adapter, engine::Transform* atTransform, bool isRunTime);
    static void UpdateLocalizationPrice(GameEventIAPButton* button);
    static void PurchaseIAP(GameEventIAPButton* button);
};

class GameEventSocialManager {
  public:
    static void SetDelegate(IGameEventSocialManager* d);
    static IGameEventSocialManager* GetDelegate();
    static GESocial_Adapter* InitWithAdapter(GESocial_Adapter* adapter, engine::Transform* atTransform, bool isRunTime);
    // Without a port: fake users, before this returns.
    static void GetAroundUsers(const std::string& leaderboardID, int numberOfUser, GameEventUsersCallback callBack);
    static GameEventUserRecord GetCurrentUser();
    static engine::SpritePtr GetFlagSprite(const std::string& countryCode);
    // The boards of the bound social adapter; the "Nope" entry without one.
    static std::vector<GameEventLeaderboardData> GetLeaderboardIDs();
};

class GameEventVibrateManager {
  public:
    static void SetDelegate(IGameEventVibrateManager* d);
    static IGameEventVibrateManager* GetDelegate();
    static GEVibrate_Adapter* InitWithAdapter(GEVibrate_Adapter* adapter, engine::Transform* atTransform,
                                              bool isRunTime);
    static void TriggerLightImpact();
    static void TriggerMediumImpact();
    static void TriggerHeavyImpact();
};

// A live-event screen's pack button: asks its price text once and buys through the store port.
class GameEventIAPButton : public engine::Component {
  public:
    engine::Ref<engine::Text> PriceText;
    std::string Id;
    // Raised when the host reports the pack granted.
    std::function<void()> OnPurchaseSucceeded;

    void OnEnable() override { AutoFetchLocalizationPrice(); }
    void Start() override;
    void AutoFetchLocalizationPrice();
    void OnBuyButtonClicked() { GameEventIAPManager::PurchaseIAP(this); }
    void CallBackPurchaseSucceeded() {
        if (OnPurchaseSucceeded) OnPurchaseSucceeded();
    }

  private:
    bool _fetchedLocalizationPrice = false;
};

// The countries' flag table ("Configs/GameEvent/GESocial_CountriesConfig"): its last entry is the fallback flag.
struct GECountry {
    std::string Code;
    std::string Name;
    std::string Flag;
    static const engine::RecordFields<GECountry>& Fields();
};
struct GESocial_CountriesConfig {
    std::vector<GECountry> Countries;
    static const engine::RecordFields<GESocial_CountriesConfig>& Fields();
    // Loads on demand; a missing asset logs and is looked for again on the next read.
    static std::shared_ptr<GESocial_CountriesConfig> Instance();
    static engine::SpritePtr GetFlagSprite(const std::string& countryCode);
};

}  // namespace game
