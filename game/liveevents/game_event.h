#pragma once
// `GameEvent`: the base of every live event the framework drives. A concrete event is a component on a scene object,
// registered with the manager, which calls its hooks when the game signals something (home entered, level failed,
// progress added, new remote configuration). The base fixes the hooks with harmless defaults, gives the event its
// own store (`PlayerPrefs`) and opens its popup (`Show`).
//
// `GameEventElement` is the base of every framework component that loads its own assets: template paths are
// "<PrefabFolderPath>/<name>_Variant", configuration assets "<ConfigFilesFolderPath>/<name>".
// `GameEventConfig` is the live-event list as remote configuration holds it ({"events": [{"key", "type"}]}), and
// `GameEventData::FetchConfig<T>` reads one listed configuration into a configuration class.
#include <any>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/io/json_record.h"
#include "engine/ui/sprite.h"
#include "game/liveevents/game_event_info.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/liveevents/game_event_ports.h"

namespace engine {
class GameObject;
}

namespace game {

class GameEventPopup;

// The parameter map of `OnCompleteLevel`.
using GameEventParameters = std::map<std::string, std::any>;

// An element's asset data: its sound list.
struct GameEventAssetData {
    game::GameEventAudioList GameEventAudioList;
    static const engine::RecordFields<GameEventAssetData>& Fields();
};

// Shared by all events.
struct GameEventGeneralConfig {
    bool AutoDestroyAudioObject = true;
    static const engine::RecordFields<GameEventGeneralConfig>& Fields();
};

class GameEventElement : public engine::Component {
  public:
    static constexpr const char* kDefaultPrefabFolder = "GameEvent";
    static constexpr const char* kDefaultConfigFolder = "Configs/GameEvent";

    std::string PrefabFolderPath = kDefaultPrefabFolder;
    std::string ConfigFilesFolderPath = kDefaultConfigFolder;

    std::string VariantPrefabPath(const std::string& name) const { return PrefabFolderPath + "/" + name + "_Variant"; }
    std::string ConfigFilePath(const std::string& name) const { return ConfigFilesFolderPath + "/" + name; }

    // "<ConfigFilesFolderPath>/GameEventAssetData", loaded on first use (tried again while missing).
    std::shared_ptr<GameEventAssetData> AssetData();
    // Built once from the asset data; none without it.
    GameEventAudioManager* AudioSystem();

  private:
    std::shared_ptr<GameEventAssetData> _assetData;
    std::unique_ptr<GameEventAudioManager> _audioSystem;
};

// The remote value of a remote-configuration key (empty when it has none).
std::string GameEventRemoteValue(const std::string& key);

// One listed configuration.
struct GameEventData {
    std::string key;
    std::string type;

    // The configuration under `key` read into T (which has `bool FromJson(const json&)` and `SetKey`); none when
    // key or type is empty, the value is empty, or it is not readable as T. Nothing is logged.
    template <typename T>
    std::optional<T> FetchConfig() const {
        if (key.empty() || type.empty()) return std::nullopt;
        const std::string text = GameEventRemoteValue(key);
        if (text.empty()) return std::nullopt;
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded()) return std::nullopt;
        T config;
        if (!config.FromJson(json)) return std::nullopt;
        config.SetKey(key);
        return config;
    }
};

// The live-event list.
struct GameEventConfig {
    std::vector<GameEventData> events;
    // None when the text is not a JSON object or its entries are malformed; a list without "events" has none.
    static std::optional<GameEventConfig> Parse(const std::string& text, std::string* error = nullptr);
};

class GameEvent : public GameEventElement {
  public:
    // ---- set in the scene ----
    // The event's button on the home screen.
    engine::Ref<engine::GameObject> InHomeButton;
    // Opens `DemoPopup` instead of the event's popup template.
    bool isDemoGameEvent = false;
    engine::Ref<GameEventPopup> DemoPopup;
    // The game's music pauses while the event's popup shows.
    bool PauseGameMusicOnShow = false;
    // True once the event finished its set-up.
    bool initialized = false;

    // ---- hooks, in slot order ----
    virtual const GameEventInfo& GameEventType() const = 0;
    // Re-reads the event's configurations after the list was fetched.
    virtual void FetchConfig() = 0;
    // Replaces the saved state (empty text wipes it).
    virtual void SetData(const std::string& data) = 0;
    // The saved state; none when there is nothing to give.
    virtual std::optional<std::string> GetData() = 0;
    // Drops the saved state (the player's data is deleted); events that tell "no copy" from "wipe" override it.
    virtual void WipeData() { SetData(""); }
    virtual void EnterHome(int inHomeCount);
    // Shows or hides the home button by `IsEnableInHomeUI`; a hidden event takes no space in the home layout.
    virtual void RefreshInHomeButton();
    virtual bool IsEnableInHomeUI() = 0;
    virtual bool CheckAutoShow(int inHomeCount) = 0;
    virtual bool CheckRewardsOnButtonAtHome() { return false; }
    virtual bool NeedToBackHome() { return false; }
    virtual engine::SpritePtr GetInternalItemSprite(const std::string& /*itemID*/) { return nullptr; }
    virtual void IncreaseInternalItem(const std::string& /*itemID*/, int /*amount*/) {}
    // Opens the popup template "GE_Popup" (or `DemoPopup`).
    virtual void Show();
    virtual void OnHide() {}
    virtual void CompleteLevel(const GameEventParameters& /*parameters*/) {}
    virtual void LevelFail() {}
    virtual void PlayGame() {}
    virtual void SaveCurrentGame() {}
    virtual void RestorePreviousGame() {}
    virtual void OnAddProgress(const std::string& /*progressType*/, int /*valueToAdd*/) {}
    // A message delivered by name (`GameEventManager::SendMessage`); unknown names are ignored.
    virtual void OnMessage(const std::string& /*function*/, const GameEventParameters& /*dictionary*/) {}

    // The event's store, fetched once.
    GameEventPlayerPrefs* PlayerPrefs();

  private:
    GameEventPlayerPrefs* _playerPrefs = nullptr;
};

}  // namespace game
