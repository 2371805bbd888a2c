/*
 * Holds what the popups offering to continue a failed level share: the offer's terms, the warnings
 * shown before a level is given up, and the way to the shop. ContinueOfferFor picks the coin and
 * video terms for an attempt and fills gaps from built-in ones. A popup calls BindContinueParts
 * first, because the other ContinuePopup methods work on the parts it finds. A press on No Thanks
 * goes through NoThanksLosesLevel, which may show a warning instead of giving up the level.
 */
#include "game/level/screens/continue_offer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/tracking_manager.h"
#include "game/data/game_data.h"
#include "game/data/level_difficulty_reward_ctrl.h"
#include "game/level/screens/level_loss.h"
#include "game/level/screens/level_offer_port.h"
#include "game/level/screens/screen_parts.h"
#include "game/level/screens/tournament_level_port.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/shop_open_context.h"
#include "game/ui/screens/view_manager.h"

namespace game {

// Both cases cost 900 coins, but the coin offer gains 60 when time is up and 30 otherwise.
// AllowVideo is false in both, so falling back to these terms does not enable a video.
ContinueOption DefaultContinueOffer(bool isTimeUp) {
    ContinueOption option;
    if (isTimeUp) {
        option.VideoContinue = VideoContinueOption{.AllowVideo = false, .TimeGained = 30, .TimeStamp = 0};
        option.CoinContinue = CoinContinueOption{.CoinCost = 900, .TimeGained = 60, .TimeStamp = 0};
    } else {
        option.VideoContinue = VideoContinueOption{.AllowVideo = false, .TimeGained = 15, .TimeStamp = 15};
        option.CoinContinue = CoinContinueOption{.CoinCost = 900, .TimeGained = 30, .TimeStamp = 30};
    }
    return option;
}

// A negative attempt counts as 0. The configured option is used whole only when it has both
// halves; otherwise just the absent half is built in. For example, an option with coin terms alone
// keeps them and gets the default video terms.
ContinueOption ContinueOfferFor(int attempt, bool isTimeUp) {
    std::optional<ContinueOption> option = ContinueCondition::GetOption(attempt < 0 ? 0 : attempt, isTimeUp);
    if (option && option->CoinContinue && option->VideoContinue) return *option;
    // Static, so the warning is logged once per run and not at each failed level; later fallbacks
    // are silent.
    static bool logged = false;
    if (!logged) {
        engine::Log::Warning("ContinueOffer: no valid continue configuration, using the built-in offers");
        logged = true;
    }
    ContinueOption fallback = DefaultContinueOffer(isTimeUp);
    if (option && option->CoinContinue) fallback.CoinContinue = option->CoinContinue;
    if (option && option->VideoContinue) fallback.VideoContinue = option->VideoContinue;
    return fallback;
}

// The label starts hidden and appears only through Show.
void WarningLostMultipleLabel::Awake() { Hide(); }

bool WarningLostMultipleLabel::shown() const { return gameObject()->activeSelf(); }

void WarningLostMultipleLabel::Show() {
    int multiplier = LevelDifficultyRewardCtrl::WinHardLevelReward;
    // The warning makes sense only while there is a bonus to lose: the first-try value must be 1
    // and the multiplier above 1. A multiplier of 3 shows "x3"; a multiplier of 1 hides the label.
    if (GameData::GetFirstTryCurrentLevel() == 1 && multiplier > 1) {
        if (textMeshProUGUI) textMeshProUGUI->SetText("x" + std::to_string(multiplier));
        gameObject()->SetActive(true);
    } else {
        Hide();
    }
}

void WarningLostMultipleLabel::Hide() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

// Only the price text's path differs between popups, so it is passed in; the other parts must sit
// at these fixed paths in the layout.
void ContinuePopup::BindContinueParts(const std::string& pricePath, std::function<void()> onCoin,
                                      std::function<void()> onAds, std::function<void()> onNoThanks) {
    using level_screens::BindButton;
    buttonContinueCoin_ = BindButton(this, "Panel/buttonContinueCoin", std::move(onCoin));
    buttonContinueAds_ = BindButton(this, "Panel/buttonContinueAds", std::move(onAds));
    buttonNoThanks_ = BindButton(this, "Panel/NoThanks", std::move(onNoThanks));
    txtCoinToContinue_ = FindPart<engine::Text>(this, pricePath);
    txtCoinContinueDescription_ = FindPart<engine::Text>(this, "Panel/buttonContinueCoin/Description");
    txtAdsContinueDescription_ = FindPart<engine::Text>(this, "Panel/buttonContinueAds/Description");
    auto find = [this](const char* path) { return LayoutContext::FindIn<engine::GameObject>(gameObject(), path); };
    warningBox_ = find("Panel/warningBox");
    warningBox2_ = find("Panel/warningBox2");
    warningBox3_ = find("Panel/warningBox3");
    warningBoxLostTournament_ = find("Panel/warningBoxLostTournament");
    lostMultipleLabel_ = LayoutContext::FindIn<WarningLostMultipleLabel>(gameObject(), "Panel/lostMultipleLabel");
}

void ContinuePopup::SetButtons(bool interactable) {
    level_screens::SetInteractable(buttonContinueCoin_.get(), interactable);
    level_screens::SetInteractable(buttonContinueAds_.get(), interactable);
    level_screens::SetInteractable(buttonNoThanks_.get(), interactable);
}

// Shows one box at most: 1 to 4 select a box and hide the others, and another number, such as 0,
// hides them all.
void ContinuePopup::ShowWarning(int which) {
    level_screens::SetShown(warningBox_.get(), which == 1);
    level_screens::SetShown(warningBox2_.get(), which == 2);
    level_screens::SetShown(warningBox3_.get(), which == 3);
    level_screens::SetShown(warningBoxLostTournament_.get(), which == 4);
}

void ContinuePopup::ShowVideoButton(bool shown) {
    level_screens::SetShown(buttonContinueAds_ ? buttonContinueAds_->gameObject() : nullptr, shown);
}

void ContinuePopup::ShowTaskBar() {
    if (ViewManager* views = ViewManager::instance()) {
        views->SetActiveInGameTaskbarComponent(TaskBarComp::Coin, true);
        views->SetActiveAddCoinIcon(true);
    }
}

void ContinuePopup::HideTaskbar() {
    if (ViewManager* views = ViewManager::instance()) {
        views->SetActiveTaskbarComponent(TaskBarComp::All, false);
        views->SetActiveInGameTaskbarComponent(TaskBarComp::Coin, false);
    }
}

// Returns true only when the level is really to be given up. LevelLoss::Advance picks the next
// step from the click count, and each warning uses up one press. If it answers Second and then
// None, the first press shows box 2 and returns false, and the second goes on to return true.
bool ContinuePopup::NoThanksLosesLevel() {
    switch (LevelLoss::Advance(closeClickCount_, true)) {
        case LossWarning::Second:
            ShowWarning(2);
            if (lostMultipleLabel_) lostMultipleLabel_->Show();
            return false;
        case LossWarning::Basket:
            ShowWarning(3);
            return false;
        case LossWarning::Tournament:
            ShowWarning(4);
            TournamentLevelPort::Get().ShowMultiplierLost(
                warningBoxLostTournament_ ? warningBoxLostTournament_->transform() : nullptr);
            return false;
        case LossWarning::None:
            break;
    }
    // Reached only when no warning is left. Warning presses return earlier and skip AcceptPress
    // and SetButtons, so the button stays usable for the next press.
    if (!level_screens::AcceptPress(buttonNoThanks_.get())) return false;
    SetButtons(false);
    return true;
}

// Tries an offer first and falls back to the shop, either when the offer reports it did not open
// or through the second callback. A source popup other than TimeUp counts as OutOfBox. The lambdas
// copy the strings because they may run after this function returns.
void OpenShopForContinue(const std::string& source, const std::string& placement, PopupID from) {
    // An offer placed at this screen opens instead of the shop.
    const LevelOfferPort::Place place = from == PopupID::TimeUp ? LevelOfferPort::TimeUp : LevelOfferPort::OutOfBox;
    LevelOfferPort::Get().ForceOpenOffer(
        place,
        [source, placement, from](bool opened) {
            if (!opened) OpenShop(source, placement, from);
        },
        [source, placement, from] { OpenShop(source, placement, from); });
}

void OpenShop(const std::string& source, const std::string& placement, PopupID from) {
    // The purchase source and the shop's context are set before the popup loads, so the shop finds
    // them in place. The event is tracked even when there is no PopupManager.
    TrackingManager::IAPSource = source;
    ShopOpenContext::OutOfCoinFrom(from, true);
    if (PopupManager* popups = PopupManager::instance()) popups->LoadPopup(PopupID::Shop);
    TrackingManager::TrackEventFirebaseAndAppsflyer("OutOfCoin", TrackingParams{{"placement", placement}});
}

}  // namespace game
