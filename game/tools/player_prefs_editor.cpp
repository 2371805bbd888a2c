#include "game/tools/player_prefs_editor.h"

#include <charconv>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/config/cheat_keys.h"

namespace game {
namespace {
constexpr const char* kNoData = "NO DATA!!!";

template <typename T>
bool ParseWhole(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [p, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && p == last;
}
}  // namespace

const char* PlayerPrefsEditor::NameOf(PlayerPrefsValueType type) {
    switch (type) {
        case PlayerPrefsValueType::STRING:
            return "STRING";
        case PlayerPrefsValueType::INT:
            return "INT";
        case PlayerPrefsValueType::FLOAT:
            return "FLOAT";
    }
    return "";
}

void PlayerPrefsEditor::Start() {
    if (!CheatKeys::IsDeveloperRun()) engine::Destroy(gameObject());
}

void PlayerPrefsEditor::UpdateValueType(float sliderValue) {
    currentValueType = static_cast<PlayerPrefsValueType>(static_cast<int>(sliderValue));
    if (txtCurrentValueType) txtCurrentValueType->SetText(NameOf(currentValueType));
    UpdatePlayerPrefsValue();
}

std::string PlayerPrefsEditor::ReadAs(const std::string& key, PlayerPrefsValueType type) {
    switch (type) {
        case PlayerPrefsValueType::FLOAT: {
            const float lowest = std::numeric_limits<float>::lowest();
            const float v = engine::Prefs::GetFloat(key, lowest);
            if (v == lowest) return kNoData;
            char text[32];
            auto [p, ec] = std::to_chars(text, text + sizeof text, v);
            return ec == std::errc() ? std::string(text, p) : kNoData;
        }
        case PlayerPrefsValueType::INT: {
            const int lowest = std::numeric_limits<int>::min();
            const int v = engine::Prefs::GetInt(key, lowest);
            return v == lowest ? std::string(kNoData) : std::to_string(v);
        }
        case PlayerPrefsValueType::STRING:
            return engine::Prefs::GetString(key, kNoData);
    }
    return "DATA NOT FOUND!!!";
}

void PlayerPrefsEditor::UpdatePlayerPrefsValue() {
    const std::string key = inputKey ? inputKey->text() : std::string();
    if (!engine::Prefs::HasKey(key)) return;
    if (inputCurrentValue) inputCurrentValue->SetText(ReadAs(key, currentValueType));
}

void PlayerPrefsEditor::OnEditValue() {
    const std::string key = inputKey ? inputKey->text() : std::string();
    const std::string text = inputValue ? inputValue->text() : std::string();
    if (text.empty()) return;
    switch (currentValueType) {
        case PlayerPrefsValueType::FLOAT: {
            float v = 0;
            if (ParseWhole(text, v))
                engine::Prefs::SetFloat(key, v);
            else
                engine::Log::Warning("PlayerPrefsEditor: \"" + text + "\" is no FLOAT for " + key + ", nothing stored");
            break;
        }
        case PlayerPrefsValueType::INT: {
            int v = 0;
            if (ParseWhole(text, v))
                engine::Prefs::SetInt(key, v);
            else
                engine::Log::Warning("PlayerPrefsEditor: \"" + text + "\" is no INT for " + key + ", nothing stored");
            break;
        }
        case PlayerPrefsValueType::STRING:
            engine::Prefs::SetString(key, text);
            break;
        default:
            return;
    }
    UpdatePlayerPrefsValue();
}

}  // namespace game
