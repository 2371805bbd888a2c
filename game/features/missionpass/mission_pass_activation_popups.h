#pragma once
// The game's two popups after the premium pass is granted: `StateMissionPassCompleted` (popup 34) confirms it, and
// when closed outside a level opens `StateMissionPassActivated` (popup 33), which reveals the three gains one tap at
// a time (golden name and frame, 8 lives at most, the team gift) and adds 3 lives when it closes.
#include <nlohmann/json.hpp>

#include "game/ui/screens/game_view.h"
#include "game/ui/screens/screens.h"

namespace engine {
class Text;
}

namespace MissionPass {

class StateMissionPassCompleted : public game::GamePopup {
  public:
    void Awake() override;
    void OnCloseClicked();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class StateMissionPassActivated : public game::GamePopup {
  public:
    static const char* DescriptionText(int step);

    engine::Ref<engine::Text> txtDescription;
    engine::Ref<engine::Text> txtTapToClaim;
    int step = 0;
    bool blockClick = false;

    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void ShowRewardIcons(int index);
    void OnCloseClicked();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void AnimationEffectThenHide();
};

}  // namespace MissionPass
