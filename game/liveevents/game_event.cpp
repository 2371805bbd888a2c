/*
 * Backs the common parts of live events: loading their assets, parsing the remote event list and
 * keeping the home button and popup in step with the event. Assets are loaded lazily and chained,
 * since the sound system needs both the element's asset data and the manager's general
 * configuration. A failed step returns null and stores nothing, so a later call starts again.
 */
#include "game/liveevents/game_event.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/ui/layout_element.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_manager.h"

namespace game {

const engine::RecordFields<GameEventAssetData>& GameEventAssetData::Fields() {
    static const engine::RecordFields<GameEventAssetData> f{
        engine::Field("GameEventAudioList", &GameEventAssetData::GameEventAudioList)};
    return f;
}

const engine::RecordFields<GameEventGeneralConfig>& GameEventGeneralConfig::Fields() {
    static const engine::RecordFields<GameEventGeneralConfig> f{
        engine::Field("AutoDestroyAudioObject", &GameEventGeneralConfig::AutoDestroyAudioObject)};
    return f;
}

std::shared_ptr<GameEventAssetData> GameEventElement::AssetData() {
    if (_assetData) return _assetData;
    _assetData = engine::Resources::Load<GameEventAssetData>(ConfigFilePath("GameEventAssetData"));
    // Runs on the first successful load only, because later calls return at the cached pointer
    // above.
    if (_assetData)
        for (const auto& item : _assetData->GameEventAudioList.GameEventAudioItems) engine::Log::Info(item.AudioName);
    return _assetData;
}

GameEventAudioManager* GameEventElement::AudioSystem() {
    if (_audioSystem) return _audioSystem.get();
    auto data = AssetData();
    if (!data) return nullptr;
    GameEventManager* manager = GameEventManager::I();
    // The general configuration comes through the manager, so a call made before the manager
    // exists yields null and a later one can still build the system.
    auto general = manager ? manager->GeneralConfig() : nullptr;
    if (!general) return nullptr;
    _audioSystem = std::make_unique<GameEventAudioManager>(data->GameEventAudioList, general->AutoDestroyAudioObject);
    return _audioSystem.get();
}

// The parse is all or nothing: one malformed entry rejects the whole list. A missing or null field
// is no error and stays empty, so {"events":[{"key":"a"}]} gives one entry with key "a" and an
// empty type, while {"events":[{"key":5}]} fails.
std::optional<GameEventConfig> GameEventConfig::Parse(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<GameEventConfig> {
        if (error) *error = why;
        return std::nullopt;
    };
    // With exceptions switched off, bad text comes back as a discarded value, which the next check
    // turns into an error message.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return fail("not JSON");
    if (!json.is_object()) return fail("not a JSON object");
    GameEventConfig config;
    auto it = json.find("events");
    if (it == json.end() || it->is_null()) return config;
    if (!it->is_array()) return fail("\"events\" is not an array");
    for (const auto& entry : *it) {
        if (!entry.is_object()) return fail("an entry of \"events\" is not an object");
        GameEventData data;
        for (auto [name, field] : {std::pair{"key", &data.key}, std::pair{"type", &data.type}}) {
            auto m = entry.find(name);
            if (m == entry.end() || m->is_null()) continue;
            if (!m->is_string()) return fail(std::string("an entry's \"") + name + "\" is not a text");
            *field = m->get<std::string>();
        }
        config.events.push_back(std::move(data));
    }
    return config;
}

void GameEvent::EnterHome(int /*inHomeCount*/) { RefreshInHomeButton(); }

void GameEvent::RefreshInHomeButton() {
    engine::Log::Info("RefreshInHomeButton ");
    // The layout element sits on the event's own object, not on the button, and is added on the
    // first refresh if the scene has none.
    auto* layout = gameObject()->GetComponent<engine::LayoutElement>();
    if (!layout) layout = gameObject()->AddComponent<engine::LayoutElement>();
    const bool shown = IsEnableInHomeUI();
    if (InHomeButton) InHomeButton->SetActive(shown);
    layout->ignoreLayout = !shown;
}

void GameEvent::Show() {
    if (isDemoGameEvent) {
        GameEventExtensions::Show(this, DemoPopup.get());
        return;
    }
    GameEventExtensions::Show(this, VariantPrefabPath("GE_Popup"));
}

GameEventPlayerPrefs* GameEvent::PlayerPrefs() {
    if (!_playerPrefs) _playerPrefs = GameEventPlayerPrefsManager::Get(GameEventType());
    return _playerPrefs;
}

}  // namespace game
