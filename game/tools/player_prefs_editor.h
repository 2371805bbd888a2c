#pragma once
// `PlayerPrefsEditor`: a developer's editor of one stored key/value entry. It reads the key in `inputKey` as the
// chosen kind (text, int or float) into `inputCurrentValue` and stores the text of `inputValue` as that kind.
//
// Contract:
// - A read with a kind the key does not hold answers that kind's sentinel default, shown as "NO DATA!!!" (a stored
//   int of exactly the lowest int, or a float of exactly the lowest float, shows the same); a key that is not stored
//   leaves the current-value field as it was.
// - An edit stores nothing for an empty text, nor for a text that is no number of the chosen kind (logged); the
//   field then shows the stored value again.
// - Outside a developer run (`CheatKeys::IsDeveloperRun`) the editor removes its own object when its scene starts.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class InputField;
class Slider;
class Text;
}  // namespace engine

namespace game {

class LayoutContext;

enum class PlayerPrefsValueType { STRING = 0, INT = 1, FLOAT = 2 };

class PlayerPrefsEditor : public engine::Component {
  public:
    engine::Ref<engine::InputField> inputKey, inputValue, inputCurrentValue;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Text> txtCurrentValueType;
    PlayerPrefsValueType currentValueType = PlayerPrefsValueType::STRING;

    // The kind slider moved: its value cut to a whole number picks the kind.
    void UpdateValueType(float sliderValue);
    // Shows the stored value of the key as the chosen kind.
    void UpdatePlayerPrefsValue();
    // Stores the typed value as the chosen kind.
    void OnEditValue();
    // The stored value of `key` read as `type`, or the sentinel texts above.
    static std::string ReadAs(const std::string& key, PlayerPrefsValueType type);
    static const char* NameOf(PlayerPrefsValueType type);

    void Start() override;

    // Layout fields: "inputKey", "inputValue", "inputCurrentValue" (input fields), "slider" (the kind), "txtType"
    // (the kind's name), "buttonRead" and "buttonWrite". Ending the key's edit reads it too.
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
};

}  // namespace game
