#pragma once
// `StateWelcomeBackGift` (popup `WelcomeBackGift`): a gift after an absence of two days or more: minutes of
// unlimited lives for everybody, and the same minutes of the lightning (saved level >= 9) and extra-time (>= 17)
// timed boosters. The home screen starts its queue once the check has answered.
//
// Contract:
// - Gates: "WelcomeBackRemote" is 1 (stored from the remote "WelcomeBackGift" after each completed fetch), the network
// clock has a time, "LastTimeOpenGame" is not empty and parses (the
//   invariant form first, then the device culture's form of older saves). Otherwise no gift.
// - Whole hours H away: < 48 none, < 168 15 min, < 336 30, < 720 60, else 120.
// - The timed boosters are added when the popup opens; the lives are a pending span that lands with the fly-in.
#include <functional>
#include <string>

#include "game/core/config/animate_resource.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Text;
}

namespace game {

class StateWelcomeBackGift : public GamePopup {
  public:
    // Minutes of gift for whole hours away (0: none).
    static int MinutesForHours(int64_t hours);
    // Decides, opens the popup and answers through `callback(shown)`; returns whether the popup opened.
    static bool CheckForWelcomeBackGift(std::function<void(bool)> callback);
    static void CheatMinuteReceive(int minutes) { _minutesReceive() = minutes; }
    static int& _minutesReceive();

    engine::Ref<engine::GameObject> lightningIcon, extraTimeIcon, heartIcon;
    engine::Ref<engine::Text> lightningText, extraTimeText, heartText;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnClickClaim();
    void GetRewards();

  private:
    AnimateResource _animateResource;
    bool claimed_ = false;
};

}  // namespace game
