// Fills the ports the screens framework, the widgets and the world declare, with the home view and the level flow.
#include <memory>

#include "engine/core/game_object.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/gameplay/level/level_flow_port.h"
#include "game/home/state_home.h"
#include "game/level/booster_manager.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/state_game.h"
#include "game/liveevents/game_event_claim_all_reward.h"
#include "game/shop/state_piggy_bank_animation.h"
#include "game/startup/port_wiring.h"
#include "game/ui/screens/home_screen_port.h"
#include "game/ui/widgets/tool_tip_rewards_port.h"

namespace game {

namespace {

class HomeScreen : public HomeScreenPort {
  public:
    bool Exists() override { return StateHome::instance() != nullptr; }
    bool IsSpawningHomeObjects() override {
        StateHome* home = StateHome::instance();
        return home && home->isNeedDoSpawnHomeObj;
    }
    bool IsPiggyBankCoinAnimating() override {
        StatePiggyBankAnimation* piggy = StatePiggyBankAnimation::instance();
        return piggy && piggy->isCoinAnim;
    }
    bool IsHome() override {
        StateHome* home = StateHome::instance();
        return home && home->isHome;
    }
    void AfterSpeedingUpAnimations(engine::Component& runner, std::function<void()> then) override {
        if (StateHome* home = StateHome::instance())
            runner.StartRoutine(home->C_OnCheckSpeedUpAnimations(std::move(then)));
        else
            then();
    }
    void AdjustPlayButtonAndLevelProgressBarHeight(float diff) override {
        if (StateHome* home = StateHome::instance()) home->AdjustPlayButtonAndLevelProgressBarHeight(diff);
    }
    void OnLeaderboardClicked() override {
        if (StateHome* home = StateHome::instance()) home->OnLeaderboardClicked();
    }
    bool NeedsStarAnimation() override {
        StateHome* home = StateHome::instance();
        return home && home->NeedAnimate;
    }
    void OnDoneProgressBarAnimation(bool animated) override {
        if (StateHome* home = StateHome::instance()) home->OnDoneProgressBarAnimation(animated);
    }
    void OnDoneStarChestAnimation() override {
        if (StateHome* home = StateHome::instance()) home->OnDoneStarChestAnimation();
    }
    void OnDoneStarAnimation() override {
        if (StateHome* home = StateHome::instance()) home->OnDoneStarAnimation();
    }
};

class LevelFlow : public LevelFlowPort {
  public:
    float RewardAnimationSpeed() override {
        auto* ref = engine::FindObjectOfType<GameRefManager>();
        return ref ? ref->speed : 1.0f;
    }
    void ShowLevelBars(bool show) override {
        if (GameRefManager::IsInstanceValid() && GameRefManager::I()->cardController)
            GameRefManager::I()->cardController->SetUpCardCanvasBehavior(show);
        if (StateGame* view = StateGame::instance()) {
            view->SetUpBoosterCanvasBehavior(show);
            view->SetUpGameInfoData(show);
        }
    }
    void SpawnAdditionObject() override { GameRefManager::I()->SpawnAdditionObject(); }
    void OnQuitGameplay() override { GameRefManager::I()->OnQuitGameplay(); }
    void OnClearLevel() override { GameRefManager::I()->OnClearLevel(); }
    void OnTimeUp() override { GameRefManager::I()->OnTimeUp(); }
    void OnQuitBonusLevel() override { GameRefManager::I()->OnQuitBonusLevel(); }
    void OnClearBonusLevel() override { GameRefManager::I()->OnClearBonusLevel(); }
    void AllowBoosters() override { BoosterManager::CanUseBooster = true; }
    bool HasLevelView() override { return StateGame::instance() != nullptr; }
    engine::GameObject* RottenFruitParticle() override {
        StateGame* view = StateGame::instance();
        return view ? view->ParticleRottenFruit : nullptr;
    }
    engine::RectTransform* BoosterIndicationRect() override {
        StateGame* view = StateGame::instance();
        return view ? view->BoosterIndicationRT : nullptr;
    }
};

class ToolTipRewards : public ToolTipRewardsPort {
  public:
    std::optional<int> WeeklyObjectIndex(bool inChallengeOnly) override {
        auto* weekly = WeeklyChallenge::WeeklyChallengeManager::instance();
        if (!weekly || (inChallengeOnly && !weekly->IsInWeeklyChallenge())) return std::nullopt;
        return weekly->ObjectIndex();
    }
    engine::SpritePtr RewardIcon(const std::string& abbreviation) override {
        auto* list = GameEventClaimAllReward::Instance();
        return list ? list->RewardTypeList.GetSpriteByName(abbreviation) : nullptr;
    }
};

}  // namespace

void WireScreenPorts() {
    HomeScreenPort::Fill(std::make_unique<HomeScreen>());
    LevelFlowPort::Fill(std::make_unique<LevelFlow>());
    ToolTipRewardsPort::Fill(std::make_unique<ToolTipRewards>());
}

}  // namespace game
