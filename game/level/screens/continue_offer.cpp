#include "game/level/screens/continue_offer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/analytics/tracking_manager.h"
#include "game/app/screens/popup_manager.h"
#include "game/data/game_data.h"
#include "game/data/level_difficulty_reward_ctrl.h"

namespace game {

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

ContinueOption ContinueOfferFor(int attempt, bool isTimeUp) {
    std::optional<ContinueOption> option = ContinueCondition::GetOption(attempt < 0 ? 0 : attempt, isTimeUp);
    if (option && option->CoinContinue && option->VideoContinue) return *option;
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

void WarningLostMultipleLabel::Awake() { Hide(); }

bool WarningLostMultipleLabel::shown() const { return gameObject()->activeSelf(); }

void WarningLostMultipleLabel::Show() {
    int multiplier = LevelDifficultyRewardCtrl::WinHardLevelReward;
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

void OpenShopForContinue(const std::string& source, const std::string& placement, PopupID from) {
    (void)from;
    TrackingManager::IAPSource = source;
    if (PopupManager* popups = PopupManager::instance()) popups->LoadPopup(PopupID::Shop);
    TrackingManager::TrackEventFirebaseAndAppsflyer("OutOfCoin", TrackingParams{{"placement", placement}});
}

}  // namespace game
