// Fills the ports the screens framework, the widgets and the world declare, with the home view and the level flow.
#include <memory>

#include "engine/core/game_object.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/features/weekly/weekly_collect_ui.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_flow_port.h"
#include "game/home/state_home.h"
#include "game/level/booster_manager.h"
#include "game/level/boosters/in_game_collected_ui.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/state_game.h"
#include "game/level/tutorial_manager.h"
#include "game/liveevents/game_event_claim_all_reward.h"
#include "game/shop/state_piggy_bank_animation.h"
#include "game/startup/port_wiring.h"
#include "game/ui/game_ui_fly_effect.h"
#include "game/ui/screens/home_screen_port.h"
#include "game/ui/widgets/tool_tip_rewards_port.h"

namespace game {

namespace {

// Each call looks the home view up again through StateHome::instance(), so the adapter keeps no
// pointer that could outlive a scene. While no home view exists, the yes-or-no questions answer
// false and the commands are dropped, not queued. The piggy bank question is the exception: it
// asks StatePiggyBankAnimation and does not depend on the home view.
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
    // The continuation is called in both cases, but at different times. With a home view it is
    // moved into the home's routine, which runs on the caller's component; without one it runs at
    // once, before this method returns. Callers must therefore be ready for a synchronous call and
    // must pass a non-empty function, since the direct call does not test it.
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

// A plain function, so it can serve both as a direct call and as the callback handed to the fly
// effect. The counter is looked up at the moment of the call, so a flight that ends after the
// counter has gone redraws nothing.
void RedrawWeeklyCounter() {
    if (WeeklyChallenge::WeeklyCollectUI* ui = WeeklyChallenge::WeeklyCollectUI::I()) ui->UpdateUI();
}

// Translates the world's requests into calls on the level controller, the level view and the
// boosters. Methods that test IsInstanceValid, or look the object up and check it, can be called
// outside a level. The plain forwards dereference GameRefManager::I() directly, so they may be
// called only while a level controller exists.
class LevelFlow : public LevelFlowPort {
  public:
    // Without a level controller the speed is 1.
    float RewardAnimationSpeed() override {
        auto* ref = engine::FindObjectOfType<GameRefManager>();
        return ref ? ref->speed : 1.0f;
    }
    // The card row belongs to the level controller and the other bars to the level view. The two
    // are checked separately, so that one still follows the flag when the other is missing.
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
    engine::Component* LevelFlowObject() override { return GameRefManager::I(); }
    // False means either that the level is still running or that there is no level controller; the
    // caller cannot tell the two apart.
    bool IsLevelComplete() override { return GameRefManager::IsInstanceValid() && GameRefManager::I()->isComplete; }
    // The controller's total is raised first and does not depend on the view. With an amount of 3
    // and no level view, the controller still counts 3 and only the on-screen counter is skipped.
    // When the counter is there it takes the same amount and is then redrawn.
    void CoinsEaten(int amount) override {
        GameRefManager::I()->IncreaseCoinCollected(amount);
        if (StateGame* view = StateGame::instance(); view && view->inGameCoinCollectedUI) {
            view->inGameCoinCollectedUI->IncreaseCollect(amount);
            view->inGameCoinCollectedUI->UpdateUI();
        }
    }
    void IncreaseWeeklyProgress() override { GameRefManager::I()->IncreaseWeeklyProgress(); }
    // The weekly counter is redrawn on both paths. Without a fly effect it happens immediately, so
    // the new progress shows even though nothing flies; otherwise RedrawWeeklyCounter is passed
    // along as the flight's callback.
    void FlyWeeklyObject(engine::Vector3 from) override {
        StateGame* view = StateGame::instance();
        GameUIFlyEffect* fly = view ? view->gameObject()->GetComponent<GameUIFlyEffect>() : nullptr;
        if (!fly) {
            RedrawWeeklyCounter();
            return;
        }
        WeeklyChallenge::WeeklyChallengeManager* weekly = WeeklyChallenge::WeeklyChallengeManager::I();
        // A non-null effect implies a non-null view, because the effect was fetched from that
        // view, so the view needs no second check here. The icon may be null when there is no
        // weekly manager.
        fly->PlayEffect(from, weekly ? weekly->GetObjectIcon() : nullptr, view->shoppingJourneyBox, true,
                        &RedrawWeeklyCounter);
    }
    void RefreshWeeklyCounter() override { RedrawWeeklyCounter(); }
    void OnBombTriggering() override { GameRefManager::I()->OnBombTriggering(); }
    void OnClockEaten(TriggerableProp* prop) override { BoosterManager::OnClocks(prop); }
    void OnEnergyEaten() override { BoosterManager::OnEnergyUsed(); }
    bool HasLevelView() override { return StateGame::instance() != nullptr; }
    engine::GameObject* RottenFruitParticle() override {
        StateGame* view = StateGame::instance();
        return view ? view->ParticleRottenFruit : nullptr;
    }
    engine::RectTransform* BoosterIndicationRect() override {
        StateGame* view = StateGame::instance();
        return view ? view->BoosterIndicationRT : nullptr;
    }

    LevelDatabase* LevelList() override { return GameRefManager::I()->GetLevelDatabase(); }
    int CurrentLevel() override { return GameRefManager::I()->CurrentLevel; }
    void InitGameplayTimer(float seconds) override { GameRefManager::I()->InitGameplayTimer(seconds); }
    void StartTimer() override { GameRefManager::I()->StartTimer(); }
    void OnAllPropsCollected() override { GameRefManager::I()->OnAllPropInLevelCollected(); }
    // Gives the card row its goal counts and then the mechanic type of each goal, both taken from
    // the level. Without a card row nothing is set up, and the start animation is not reported as
    // complete either.
    void SetUpGoalCards(const Level& level, bool replayEntry) override {
        engine::Ref<GameRefManager> flow = GameRefManager::I();
        CardController* cards = flow->cardController;
        if (!cards) return;
        cards->SetupCardData(level.GetGoalCounts());
        cards->PopulateCardData(level.GetGoalMechanicTypes());
        // Only a replay starts the card animation from here. On any other entry this method fills
        // the cards and returns, so TriggerCardStartAnimComplete is not called through it.
        if (replayEntry)
            cards->AnimateCards(
                [flow] {
                    // The callback holds an engine reference, not a bare pointer, and tests it,
                    // because the level controller may be destroyed while the cards are still
                    // moving.
                    if (flow) flow->TriggerCardStartAnimComplete();
                },
                true);
    }
    engine::Component* GoalCards() override { return GameRefManager::I()->cardController; }
    void ReduceGoalCard(engine::Component* cards, const Prop& prop, std::function<void(const std::string&)> onReduced,
                        std::function<void(const std::string&)> onRemoved) override {
        // The caller passes back the component it received from GoalCards, whose real type the
        // port does not expose. Null or a component of another type fails the cast, and then
        // neither of the caller's callbacks is called.
        auto* row = dynamic_cast<CardController*>(cards);
        if (!row) return;
        // A flow gone before the card's animation ends hears nothing.
        engine::Ref<GameRefManager> flow =
            GameRefManager::IsInstanceValid() ? GameRefManager::I() : static_cast<GameRefManager*>(nullptr);
        row->DoPunchCard(prop);
        row->ReduceCard(
            prop, std::move(onReduced),
            [flow, onRemoved = std::move(onRemoved)](const std::string& goal) {
                // The caller's own callback runs before the level controller hears of the removal,
                // so its work is finished when OnGoalPropsRemoved starts. It is called untested
                // and must not be empty. It also runs when the controller has already gone.
                onRemoved(goal);
                if (flow) flow->OnGoalPropsRemoved();
            },
            [flow](const std::string&) {
                // The third callback ignores the goal's name and only tells the controller that
                // the closing animation is over.
                if (flow) flow->OnLevelEndAllAnimComplete();
            });
    }
    engine::RectTransform* GoalCardIcon(const Prop& prop) override {
        CardController* cards = GameRefManager::I()->cardController;
        return cards ? cards->GetCard(prop) : nullptr;
    }
    engine::SpritePtr GoalIcon(const std::string& goalId) override {
        CardController* cards = GameRefManager::I()->cardController;
        return cards ? cards->GetIcon(goalId) : nullptr;
    }
    engine::GameObject* GoalTileTemplate() override { return GameRefManager::I()->ItemSampleMoveTile; }
    // An empty result means there is no tutorial manager, which differs from a manager that
    // reports its tutorial check as done.
    std::optional<TutorialState> Tutorials() override {
        TutorialManager* tutorials = TutorialManager::instance();
        if (!tutorials) return std::nullopt;
        return TutorialState{tutorials->Tut(), tutorials->IsCheckingTutDone()};
    }
};

class ToolTipRewards : public ToolTipRewardsPort {
  public:
    // The flag decides how strict the lookup is. Outside a running challenge, false still yields
    // the manager's object index, while true yields nothing. Without a manager the result is empty
    // either way.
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

// Each port takes ownership of its adapter. The adapters store nothing and find their targets on
// each call, so this can run before the home or level view has been built.
void WireScreenPorts() {
    HomeScreenPort::Fill(std::make_unique<HomeScreen>());
    LevelFlowPort::Fill(std::make_unique<LevelFlow>());
    ToolTipRewardsPort::Fill(std::make_unique<ToolTipRewards>());
}

}  // namespace game
