#pragma once
// Base of the home screen's parts; owns the play button's level text.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace game {

class HomeUIRefBase : public engine::Component {
  public:
    // The play button's level text.
    engine::Ref<engine::Text> LevelTMP;
    // The display level last written.
    int _currentLevel = 0;
    // Shows `text`, or the standard level text when none is given.
    void UpdateTextLevel(const std::optional<std::string>& text);
    // Writes the standard level text: "Level " and the display level, zero-padded below 10 ("Level 07", "Level 10").
    void ForceUpdate() { UpdateTextLevel(std::nullopt); }
    static std::string LevelText(int displayLevel);
};

}  // namespace game
