#pragma once
// `CheatToLevel`: the developer's level jump. The text of its input field, a whole number, is clamped to 1 ...
// the remote "CheatLevelMax" and the player is moved there: the saved level becomes that level (shown level 2 at
// least), and everything on the home screen that depends on the level is refreshed (level chest, level label,
// offers, weekly challenge, hard-level look, task bar), the card row cleared and the next level prepared; the
// input shield is lifted at the end. A text that is no whole number does nothing (logged).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class InputField;
}

namespace game {

class LayoutContext;

class CheatToLevel : public engine::Component {
  public:
    engine::Ref<engine::InputField> _inputField;

    // The entered level clamped to 1 ... `max`; none for a text that is no whole number.
    static std::optional<int> ParseLevel(const std::string& text, int max);
    // The jump button: parses the field and jumps.
    void OnClickCheat();
    // Moves the player to `level` (1-based) and refreshes what depends on it.
    static void CheatLevel(int level);
    // Layout fields: "inputField" (the level's input field) and "buttonGo" (the jump).
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
};

}  // namespace game
