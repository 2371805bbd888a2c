#pragma once
// The drawn parts of the level flow: the clock and the goal-card row at the top of the in-level screen
// ("Layouts/LevelHud") and the transition screen ("Layouts/TransitionLoading"). The views only draw what the
// clock, the card row and the transition controller hold; behaviour stays in those classes.
//
// Contract:
// - `BuildLevelHud` builds both layouts under `parent`, gives the card row its slot rectangles (the goal-icon
//   flight's targets) and the level controller its icon-tile template. A missing layout logs and the level still
//   plays (the cards then count at once).
// - A goal without an icon sprite shows its name (the part after the last '_') on its card.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;
class GameObject;
}  // namespace engine

namespace engine {
class BoneRig;
}

namespace game {

class LevelHudView : public engine::Component {
  public:
    void Awake() override;
    void LateUpdate() override;

  private:
    struct Slot {
        engine::GameObject* root = nullptr;
        engine::RectTransform* card = nullptr;
        engine::Image* face = nullptr;
        engine::Image* icon = nullptr;
        engine::Text* label = nullptr;
        engine::Text* quantity = nullptr;
        engine::GameObject* cover = nullptr;
        engine::GameObject* tick = nullptr;
        std::string shownId;
        int punches = 0;
        float punchTime = 0;
    };
    void DrawClock();
    void DrawCards();
    engine::GameObject* clock_ = nullptr;
    engine::Image* clockBox_ = nullptr;
    engine::Text* timeText_ = nullptr;
    engine::RectTransform* hand_ = nullptr;
    engine::RectTransform* bar_ = nullptr;
    engine::RectTransform* fill_ = nullptr;
    std::array<engine::RectTransform*, 3> stars_{};
    std::array<Slot, 6> slots_;
    engine::GameObject* row_ = nullptr;
    float handAngle_ = 0;
};

class TransitionLoadingView : public engine::Component {
  public:
    void Awake() override;
    void LateUpdate() override;

  private:
    engine::Canvas* canvas_ = nullptr;
    engine::Image* backdrop_ = nullptr;
    engine::RectTransform* banner_ = nullptr;
    engine::Text* time_ = nullptr;
    // The mascot's skeleton: it plays while the overlay shows and hides, frozen, while the game is paused.
    engine::BoneRig* mascot_ = nullptr;
    bool wasOn_ = false;
    struct Item {
        engine::GameObject* root = nullptr;
        engine::Image* icon = nullptr;
        engine::Text* label = nullptr;
        engine::Text* count = nullptr;
        std::string goalId;  // the goal the slot pictures now
    };
    std::array<Item, 6> items_;
    float bannerY_ = 1400;
};

// Builds the level's clock, card row and transition screen under `parent`.
void BuildLevelHud(engine::Transform* parent);

// The name a goal shows without an icon ("Fruits_Grapes" -> "Grapes").
std::string GoalShortName(const std::string& goalId);

}  // namespace game
