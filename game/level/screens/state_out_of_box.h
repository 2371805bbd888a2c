#pragma once
// `StateOutOfBox`: the popup shown when the hole ate a bomb (popup `OutOfBox`, opened by the level controller with
// the level paused). It offers to clear the box and revive for coins or a rewarded video, adding time only when the
// clock is nearly out; the very first clear is free, with a hand pointing at the button. Its no-thanks button walks
// through the same warnings as the time-up popup before the level is lost and the fail popup opens.
//
// Rules:
// - The offer is the revive count's entry of the "BombExploded" list, else the built-in one.
// - Time rule: an option adds its `TimeGained` only while the remaining seconds are below its `TimeStamp`; its
//   description then reads "Revive + <color=orange>{0}s", else "Revive".
// - The first clear (stored "OOB_1stTutDon" unset) costs nothing, hides the video button and sets the flag; buying
//   the mission pass from the banner makes the next clear free again.
// - These continues do not count towards "ContinueCount" and send no "continue_" events.
#include <string>

#include "engine/tween/tween.h"
#include "game/level/screens/continue_offer.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class UIParticleSystem;
}  // namespace engine

namespace game {

class StateOutOfBox : public ContinuePopup {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    static StateOutOfBox* instance();
    // The description of an option that gains `timeGained` seconds with `timeStamp`, with `remaining` seconds left.
    static std::string ReviveText(int timeGained, int timeStamp, float remaining);
    // The seconds an option adds with `remaining` seconds left (0 at or above its stamp).
    static int GainedSeconds(int timeGained, int timeStamp, float remaining) {
        return remaining < static_cast<float>(timeStamp) ? timeGained : 0;
    }

    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;

    void OnCoinContinue();
    void OnAdsContinue();
    void OnNoThanksClicked();
    // Revives with the coin option's time rule.
    void OnBombRevive();
    // The next clear is free again (the mission pass bought from the banner).
    void SwitchToFreeClear();

  private:
    void ShowTutorPopup();
    // The free clear's hand: tapping at the button / stopped, its tap effect cleared and hidden.
    void ShowHandTutor();
    void ResetHandTutor();
    void SetupContinueConditionUI();
    void ReviveWith(int timeGained, int timeStamp);

    engine::Ref<engine::GameObject> tutorBox_, freeClearPart_, payClearPart_;
    engine::Ref<engine::RectTransform> tutorHand_;
    engine::Ref<engine::UIParticleSystem> preBoosterTapFx_;
    engine::Sequence _handSeq;
};

}  // namespace game
