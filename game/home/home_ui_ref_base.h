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
    // Shows `text`, or the standard level text ("Level N") when none is given.
    void UpdateTextLevel(const std::optional<std::string>& text);
};

}  // namespace game
