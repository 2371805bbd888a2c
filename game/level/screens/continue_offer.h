#pragma once
// The continue offers of the time-up and out-of-box popups, shared parts: the offer of an attempt with the built-in
// fallback, the lost-multiplier tag, and the cannot-pay route to the shop.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/config/popup_id.h"
#include "game/data/remote_json_configs.h"
#include "game/ui/screens/game_view.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Image;
}  // namespace engine

namespace game {

// The offer of continue attempt `attempt` (the level's revive count) from the "TimeUp" (isTimeUp) or
// "BombExploded" list. With no valid continue configuration the built-in defaults apply (logged once): time-up video
// not allowed (30 s) and coins 900 for 60 s; bomb video not allowed (15 s, stamp 15) and coins 900 for 30 s (stamp 30).
ContinueOption ContinueOfferFor(int attempt, bool isTimeUp);
// The built-in default offer.
ContinueOption DefaultContinueOffer(bool isTimeUp);

// The tag of the loss popups that tells the player a first-try win's hard-level multiplier is about to be lost
// ("x" followed by the multiplier).
class WarningLostMultipleLabel : public engine::Component {
  public:
    engine::Ref<engine::Text> textMeshProUGUI;

    // Shown with "x<M>" while the first-try flag is still set and the hard-level multiplier M is above 1; else hidden.
    void Show();
    void Hide();
    bool shown() const;
    void Awake() override;
};

// What the two continue popups (time-up, out-of-box) share: the coin, video and no-thanks buttons under "Panel", the
// price and description texts, the four warning panels, the lost-multiplier tag, the in-level coin counter shown
// while open, and the giving-up escalation.
class ContinuePopup : public GamePopup {
  protected:
    // Binds the shared parts (the price text at `pricePath` below the popup) and the three handlers.
    void BindContinueParts(const std::string& pricePath, std::function<void()> onCoin, std::function<void()> onAds,
                           std::function<void()> onNoThanks);
    void SetButtons(bool interactable);
    // Shows warning `which` alone: 1 the first, 2 the second, 3 the harvest basket, 4 the tournament.
    void ShowWarning(int which);
    void ShowTaskBar();
    void HideTaskbar();
    // One press of the giving-up button: shows the next warning and answers false, or, when nothing is left to
    // warn about, disables every button and answers true (the level is lost; a second press gets false).
    bool NoThanksLosesLevel();
    // The video button shown or hidden.
    void ShowVideoButton(bool shown);

    engine::Ref<engine::Button> buttonContinueCoin_, buttonContinueAds_, buttonNoThanks_;
    engine::Ref<engine::Text> txtCoinToContinue_, txtCoinContinueDescription_, txtAdsContinueDescription_;
    engine::Ref<engine::GameObject> warningBox_, warningBox2_, warningBox3_, warningBoxLostTournament_;
    engine::Ref<WarningLostMultipleLabel> lostMultipleLabel_;
    int closeClickCount_ = 0;
    ContinueOption _continueOption;
    int _coinToContinue = 0;
};

// The player cannot pay a continue: an offer placed at this screen opens (LevelOfferPort), else the shop opens with
// the purchase source `source` ("time_up", "obstacle") and "OutOfCoin" is reported with `placement`.
void OpenShopForContinue(const std::string& source, const std::string& placement, PopupID from);
// The shop part of the above.
void OpenShop(const std::string& source, const std::string& placement, PopupID from);

}  // namespace game
