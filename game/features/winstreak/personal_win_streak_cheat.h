#pragma once
// `PersonalWinStreakCheat`: the win streak's part of the developer's cheat panel. "Add wins" reports the typed
// number of won levels through the live-event manager, "Lose" a lost level, "Effect" plays the home button's climb,
// "Cloud text" builds the cloud-save text and only logs that it did.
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
}

class GEPersonalWinStreakGameEvent;

namespace PersonalWinStreak {

class PersonalWinStreakCheat : public engine::Component {
  public:
    engine::Ref<engine::InputField> inputField;
    engine::Ref<GEPersonalWinStreakGameEvent> gameEvent;

    // A whole number of wins, or none.
    static std::optional<int> ParseWins(const std::string& text);
    void IncreaseScoreCheat();
    void LoseLevel();
    void PlayIncreaseEffect();
    void GetData();
    void ShowGameEventPopup();
    void HideGameEventPopup();

    // Layout fields: "inputField" and the buttons "buttonAddWins", "buttonLose", "buttonEffect", "buttonCloudText".
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    GEPersonalWinStreakGameEvent* Event();
};

}  // namespace PersonalWinStreak
