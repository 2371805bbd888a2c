#pragma once
// The tournament's side elements made on demand: the join banner (a node of the tournament that joins the open race
// and opens its popup) with its loader, and the developer's panel that adds stars, loses a level and shows the
// banner and the "multiplier lost" warning.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/liveevents/game_event_popup.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Transform;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace Tournament {

class TourElementAnimation;

// A node of the tournament: its panel starts hidden and hides with it.
class TourGameEventNode : public game::GameEventNode {
  public:
    engine::Ref<engine::GameObject> mainPanel;
    const game::GameEventInfo& GameEventType() const override;
    void OnHide() override;
    void OnEnable() override;
};

class TournamentBanner : public TourGameEventNode {
  public:
    engine::Ref<engine::Button> joinButton;
    std::vector<engine::Ref<TourElementAnimation>> elementAnimation;
    bool OnShow() override;
    void OnHide() override;
    virtual void SetUpJoinButton();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    bool _isHaveSetupButton = false;
};

// Loads side elements from the tournament's templates under `spawnPosition`.
class TourSideElementManager : public engine::Component {
  public:
    engine::Ref<engine::Transform> spawnPosition;
    // The theme's "<name>_Variant" (the default theme's when the theme lacks it); false when none builds a T.
    template <typename T>
    bool LoadUIElement(const std::string& name, T*& result);
};

class TournamentBannerManager : public TourSideElementManager {
  public:
    // False unless the player has not joined, the race is open and its flow exists; the banner is made once.
    bool ShowBanner();
    bool HideBanner();
    TournamentBanner* Banner() const { return _tournamentBanner.get(); }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Ref<TournamentBanner> _tournamentBanner;
};

class TournamentCheat : public engine::Component {
  public:
    engine::Ref<engine::InputField> inputField;
    engine::Ref<TournamentBannerManager> _tournamentBanner;
    // Where the "multiplier lost" warning shows.
    engine::Ref<engine::Transform> multiplierLostPosition;

    // Stars as a won level reports them, the amount typed in the field.
    void IncreaseScoreCheat();
    void LoseLevel();
    void CallShowBanner();
    void CallShowMultiplierLost();
    void CallOnShowHide(bool isOnShow);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

void RegisterTournamentSideElements();

}  // namespace Tournament
