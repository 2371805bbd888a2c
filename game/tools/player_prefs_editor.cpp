/*
 * Shows and edits one stored preference, read as text, int or float. The slider's value sets
 * currentValueType, which steers both the read and the write; the key is taken afresh from its
 * input field at each action. Moving the slider, ending the key's edit and pressing the read
 * button lead to UpdatePlayerPrefsValue, and the write button stores the text and then goes the
 * same way. ReadLayout wires the widgets to these methods, which test a widget's reference before
 * using it.
 */
#include "game/tools/player_prefs_editor.h"

#include <charconv>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/config/cheat_keys.h"
#include "game/ui/screens/layout_builder.h"

namespace game {
namespace {
constexpr const char* kNoData = "NO DATA!!!";

// Succeeds when the whole text is one number that fits T. from_chars stops at the first character
// it cannot use, so for an int "12" passes, "12a" and "3.5" leave p short of the end, and an empty
// text, a leading space or a "+" fail at once. A value too big for T sets ec to an error.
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

// The cast drops the fraction, so 1.9 picks INT. A value of 3 or more matches no enumerator: the
// name turns empty, ReadAs answers "DATA NOT FOUND!!!" and an edit stores nothing.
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
            // to_chars gives the shortest text that reads back as the same float, so 0.1f shows as
            // 0.1. It writes no terminating zero, which is why the string is built from the range
            // up to p.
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
    // Reads back from the store after a refused number as well, so the field shows what is held,
    // not what was typed.
    UpdatePlayerPrefsValue();
}

void PlayerPrefsEditor::ReadLayout(engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
    auto* editor = go->AddComponent<PlayerPrefsEditor>();
    engine::Ref<PlayerPrefsEditor> self(editor);
    // Taking the member as a pointer lets one lambda bind the three input fields. The callback
    // captures by value, so it does not depend on this function's locals.
    auto field = [&](const char* name, engine::Ref<engine::InputField> PlayerPrefsEditor::*member) {
        ctx.Part<engine::InputField>(f, name, editor, [self, member](engine::InputField* in) {
            if (self) (*self).*member = in;
        });
    };
    field("inputKey", &PlayerPrefsEditor::inputKey);
    field("inputValue", &PlayerPrefsEditor::inputValue);
    field("inputCurrentValue", &PlayerPrefsEditor::inputCurrentValue);
    // A second request for the same widget, this time for its event. The listener ignores the text
    // it is handed because UpdatePlayerPrefsValue reads inputKey itself.
    ctx.Part<engine::InputField>(f, "inputKey", editor, [self](engine::InputField* in) {
        in->onEndEdit.AddListener([self](const std::string&) {
            if (self) self->UpdatePlayerPrefsValue();
        });
    });
    ctx.Part<engine::Text>(f, "txtType", editor, [self](engine::Text* t) {
        if (self) self->txtCurrentValueType = t;
    });
    ctx.Part<engine::Slider>(f, "slider", editor, [self](engine::Slider* s) {
        if (!self) return;
        self->_slider = s;
        s->onValueChanged.AddListener([self](float v) {
            if (self) self->UpdateValueType(v);
        });
    });
    auto button = [&](const char* name, void (PlayerPrefsEditor::*handler)()) {
        ctx.Part<engine::Button>(f, name, editor, [self, handler](engine::Button* b) {
            b->onClick.AddListener([self, handler] {
                if (self) ((*self).*handler)();
            });
        });
    };
    button("buttonRead", &PlayerPrefsEditor::UpdatePlayerPrefsValue);
    button("buttonWrite", &PlayerPrefsEditor::OnEditValue);
}

}  // namespace game
