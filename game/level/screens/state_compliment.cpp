#include "game/level/screens/state_compliment.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/template/ads_facade.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/app/screens/popup_manager.h"
#include "game/app/screens/screens.h"
#include "game/app/screens/state_manager.h"
#include "game/app/screens/view_manager.h"
#include "game/core/audio/audio_system.h"
#include "game/core/audio/vibrate_manager.h"
#include "game/core/services/connectivity_manager.h"
#include "game/core/util/time_from_event_helper.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/level_difficulty_reward_ctrl.h"
#include "game/home/state_home.h"
#include "game/level/game_ref_manager.h"
#include "game/level/screens/screen_parts.h"
#include "game/level/screens/state_prebooster.h"
#include "game/level/shopping_basket_complete_level.h"
#include "game/level/tutorial_manager.h"
#include "game/shop/double_pack_banner_controller.h"

namespace game {

using namespace level_screens;

namespace {
// The won display level that may ask for a rating.
constexpr int kRatingLevel = 14;
// The player has been sent to the store review once (the rating controller's stored "rate").
bool PlayerHasRated() { return engine::Prefs::GetInt("rate", 0) == 1; }
}  // namespace

void StateCompliment::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StateCompliment>(), fields, ctx);
}

std::string StateCompliment::MinutesSeconds(int seconds) {
    if (seconds < 0) seconds = 0;
    int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

std::vector<std::string> StateCompliment::TimeCounterSteps(float remaining) {
    std::vector<std::string> steps;
    float target = std::max(0.0f, remaining);
    float value = 0;
    while (value < target) {
        value = std::clamp(value + kTimeStep, 0.0f, target);
        steps.push_back(MinutesSeconds(static_cast<int>(value)));
    }
    return steps;
}

void StateCompliment::Awake() {
    engine::Ref<StateCompliment> self(this);
    buttonContinue_ = BindButton(this, "Panel/buttonContinue", [self] {
        if (self) self->OnHomeClicked();
    });
    time_ = FindPart<engine::Text>(this, "Panel/TimeLeft/time");
    for (int i = 0; i < 3; ++i) {
        stars_[i] = FindPart<engine::RectTransform>(this, "Panel/Stars/Star" + std::to_string(i));
        glows_[i] = LayoutContext::FindIn<engine::GameObject>(gameObject(), "Panel/Stars/Glow" + std::to_string(i));
    }
    shoppingBasket_ = LayoutContext::FindIn<ShoppingBasketCompleteLevel>(gameObject(), "Panel/ShoppingBasket");
    if (StateManager* registry = StateManager::I()) registry->StateCompliment = this;
}

void StateCompliment::OnEnter(bool isAnim, bool isSlide) {
    (void)isSlide;  // entered without slide
    GameRefManager* flow = GameRefManager::I();
    int savedLevel = GameData::GetCurrentLevel();  // L: the won level's display number
    // No collection packs exist in this build: no theme progress, Continue never waits for an unlock.
    CanShowPopupCollection = false;
    for (int i = 0; i < 3; ++i) {
        SetShown(glows_[i].get(), false);
        if (stars_[i]) {
            engine::Tweens::Kill(stars_[i].get());
            stars_[i]->SetLocalScale({0, 0, 0});
        }
    }
    SetText(time_.get(), "0:00");
    SetInteractable(buttonContinue_.get(), true);
    SetOpacity(this, 1);
    GamePopup::OnEnter(isAnim, false);

    int stars = flow->NumOfStar;
    if (savedLevel != 1) {
        GameData::IncreaseStarChestProgress(stars);
        ConnectivityManager* net = ConnectivityManager::Instance();
        if (net && net->isConnected) {
            // The live events' progress port is not in this build; the report is on the trace.
            engine::GameTrace::Emit(
                "live_event_progress",
                {{"star", LiveEventStars(stars, LevelDifficultyRewardCtrl::WinHardLevelReward)}, {"level", 1}});
        }
    }
    if (shoppingBasket_) shoppingBasket_->SetupData(true);
    starRoutine_ = StartRoutine(C_AnimateStars(stars));
    StartRoutine(CAnimateTime());
    RecordWin(savedLevel, stars);
    GameData::ResetFirstTry();
    if (DoublePackBannerController::CheckShowIn(this))
        if (ViewManager* views = ViewManager::instance()) views->ShowTaskBarCompOverlap(TaskBarComp::Coin);
}

void StateCompliment::RecordWin(int savedLevel, int stars) {
    (void)stars;
    int display = savedLevel + 1;  // D
    GameData::SaveMultiplierTagEffectAtLevel(display, LevelDifficultyRewardCtrl::WinHardLevelReward);
    GameData::SaveMultiplierTagEffectAtLevel_TagDifficulty(display,
                                                           LevelDifficultyRewardCtrl::WinHardLevelReward_TagDifficulty);
}

engine::Routine StateCompliment::C_AnimateStars(int stars) {
    int n = std::clamp(stars, 1, 3);
    engine::Ref<StateCompliment> self(this);
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            co_await engine::Wait::Seconds(0.2f);
            AudioSystem::PlaySFX("Shine_Diamond", 0.7f);
        }
        if (engine::RectTransform* star = stars_[i].get()) {
            engine::Sequence::Create()
                .Append(engine::DOScale(star, 1.3f, 0.028f))
                .AppendCallback([self, i] {
                    if (self) SetShown(self->glows_[i].get(), true);
                })
                .Append(engine::DOScale(star, 2.3f, 0.25f))
                .Append(engine::DOScale(star, 1.0f, 0.15f))
                .SetEase(engine::Ease::Linear)
                .OnComplete([i] {
                    AudioSystem::PlaySFX("Videogame Achievement " + std::to_string(i + 1), 0.5f);
                    VibrateManager::I()->Haptic(engine::HapticTypes::HeavyImpact);
                });
        }
        co_await engine::Wait::Seconds(0.4f);
    }
    if (shoppingBasket_) shoppingBasket_->OnPlayAnimation(true);
}

engine::Routine StateCompliment::CAnimateTime() {
    co_await engine::Wait::Seconds(0.35f);
    for (const std::string& text : TimeCounterSteps(GameRefManager::I()->clockController.RemainTime())) {
        SetText(time_.get(), text);
        co_await engine::Wait::Seconds(0.01f);
    }
}

void StateCompliment::OnHomeClicked() {
    if (CanShowPopupCollection) return;
    if (!AcceptPress(buttonContinue_.get())) return;
    if (StateHome* home = StateHome::instance()) home->isNeedDoSpawnHomeObj = true;  // the home drops the eaten props
    ChangeState();
}

void StateCompliment::ChangeState() {
    for (auto& glow : glows_) SetShown(glow.get(), false);
    GameRefManager* flow = GameRefManager::I();
    PopupManager* popups = PopupManager::instance();
    StateHome* home = StateHome::instance();
    if (GameData::GetCurrentLevel() == 1) {
        if (home) home->isNeedDoSpawnHomeObj = false;
        if (TutorialManager* tutorials = TutorialManager::instance()) tutorials->CompleteTutLv1();
        flow->OnChangeGameState(GamePlayState::Null);
        flow->OnGameToHome();
        if (StatePrebooster* start = StatePrebooster::Get())
            start->OnPlayClicked(LevelStartPlacement::Next, true);
        else
            engine::Log::Error("StateCompliment: no pre-level popup to start the next level");
        if (popups) popups->ClosePopup(PopupID::Compliment);
        return;
    }
    if (home) home->NeedAnimate = true;  // the home plays its win animations
    flow->OnChangeGameState(GamePlayState::Null);
    if (popups) popups->CloseAllPopups();
    auto goHome = [] {
        GameRefManager::I()->OnGameToHome();
        if (ViewManager* views = ViewManager::instance()) views->ChangeToHomeView(true, false);
    };
    if (flow->CurrentLevel == kRatingLevel && !PlayerHasRated() &&
        Utilities::TimeFromEventHelper::MeetConditionToExecuteNextEvent(RATING_KEY, std::function<void()>{})) {
        Utilities::TimeFromEventHelper::OnEventExecute(RATING_KEY);
        // The rating popup takes the player home when it closes.
        if (popups && popups->LoadPopup(PopupID::Rating, goHome)) return;
    } else if (GameData::GetCurrentLevel() == FirebaseRemoteConfigMgr::LevelStartShowInter &&
               !GameData::IsShowNoAdsInGameSuggest() && engine::AdsFacade::IsForcedAdsEnabled()) {
        GameData::SetShowNoAdsInGameSuggest();
        if (popups && popups->LoadPopup(PopupID::SuggestNoAdsInGame, goHome)) return;
    } else {
        ShowInterstitial("iv_complete_level", goHome);
        return;
    }
    // The prompt could not open (not in this build): home at once.
    goHome();
}

void StateCompliment::OnExit(bool isAnim, bool isSlide) {
    GamePopup::OnExit(false, isSlide);
    (void)isAnim;
    if (shoppingBasket_) shoppingBasket_->OnResetShoppingBasketAnim();
    FadeOut(this);
    if (starRoutine_.IsRunning()) StopRoutine(starRoutine_);
}

}  // namespace game
