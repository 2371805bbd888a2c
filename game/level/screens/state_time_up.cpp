/*
 * Runs the popup that offers more time once the clock has run out, and turns its three buttons
 * into a continue or a loss. OnEnter picks the offer from the revive count and stores it with its
 * price, so the labels and the later clicks use the same values. The coin path pays at once and
 * revives when the coin animation ends; the video path does its work in the reward callback. Both
 * end in Revive, while No thanks records the loss and opens the fail popup.
 */
#include "game/level/screens/state_time_up.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/analytics/tracking_manager.h"
#include "game/audio/audio_system.h"
#include "game/core/config/constant.h"
#include "game/data/game_data.h"
#include "game/gameplay/level/level_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/level_meta_port.h"
#include "game/level/screens/continue_offer.h"
#include "game/level/screens/level_loss.h"
#include "game/level/screens/screen_parts.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_manager.h"
#include "game/ui/screens/view_manager.h"

namespace game {

using namespace level_screens;

namespace {
// Set on entry and not cleared by OnExit, so a non-null instance does not mean that the popup is
// open.
engine::Ref<StateTimeUp> g_instance;
engine::StaticReset g_reset([] { g_instance = nullptr; });
constexpr const char* kReason = "time_up";
}  // namespace

StateTimeUp* StateTimeUp::instance() { return g_instance.get(); }

void StateTimeUp::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StateTimeUp>(), fields, ctx);
}

void StateTimeUp::Awake() {
    engine::Ref<StateTimeUp> self(this);
    // The handlers are passed in the order coins, video, no thanks; swapping two would compile
    // without complaint.
    BindContinueParts(
        "Panel/buttonContinueCoin/Price",
        [self] {
            if (self) self->OnCoinClicked();
        },
        [self] {
            if (self) self->OnVideoRewardClicked();
        },
        [self] {
            if (self) self->OnNoThanksClicked();
        });
    cloudQuestItem_ = LayoutContext::FindIn<engine::GameObject>(gameObject(), "Panel/cloudQuestItem");
    if (StateManager* registry = StateManager::I()) registry->StateTimeUp = this;
}

bool StateTimeUp::ShowsWinStreakItem(int savedLevel, bool reachedFinalCheckPoint, bool hasProgress) {
    return savedLevel >= Constant::Level::LEVEL_CLOUD_QUEST_START && !reachedFinalCheckPoint && hasProgress;
}

bool StateTimeUp::IsWinStreakItemShown() const { return cloudQuestItem_ && cloudQuestItem_->activeSelf(); }

void StateTimeUp::OnEnter(bool isAnim, bool isSlide) {
    g_instance = this;
    GamePopup::OnEnter(isAnim, isSlide);
    if (lostMultipleLabel_) lostMultipleLabel_->Hide();
    ShowTaskBar();
    LevelLoss::ShowWinStreakWarning(cloudQuestItem_.get());
    // The warning stage and the click count go back to their start together on each entry.
    ShowWarning(1);
    closeClickCount_ = 0;
    SetButtons(true);
    SetOpacity(this, 1);
    engine::Prefs::SetInt(kTimeUpCountKey, engine::Prefs::GetInt(kTimeUpCountKey, 0) + 1);
    LevelLoss::LogLevelFail(kReason);
    // The offer has to be chosen before the two lines below, since both the price and the labels
    // are read from it. It depends on the revive count at this entry, so a later time-up in the
    // same attempt can bring different terms.
    _continueOption = ContinueOfferFor(LevelController::reviveCount, true);
    _coinToContinue = _continueOption.CoinContinue->CoinCost;
    SetupContinueConditionUI();
    LevelMetaPort::Get().ShowPiggyBannerIn(this, "time_up");
}

// With 30 seconds for 100 coins the labels read "+30s" and "100". The video text is filled in even
// when the offer does not allow a video and its button is hidden.
void StateTimeUp::SetupContinueConditionUI() {
    SetText(txtCoinContinueDescription_.get(), "+" + std::to_string(_continueOption.CoinContinue->TimeGained) + "s");
    SetText(txtCoinToContinue_.get(), std::to_string(_coinToContinue));
    SetText(txtAdsContinueDescription_.get(), "+" + std::to_string(_continueOption.VideoContinue->TimeGained) + "s");
    ShowVideoButton(_continueOption.VideoContinue->AllowVideo);
}

// Callers raise the continue count first, so the 20th continue is seen here as 20 and sends
// "continue_20", while the 21st sends nothing.
void StateTimeUp::TrackingCount() {
    int count = GameData::GetContinueCount();
    if (IsTrackedContinueCount(count)) TrackingManager::TrackEvent("continue_" + std::to_string(count));
}

// Shared end of both continue paths. An empty `continueType` means that the continue is already
// logged: the coin path logs "coins" at the press and passes "", the video path passes "ads".
void StateTimeUp::Revive(int seconds, const std::string& continueType) {
    GameRefManager* flow = GameRefManager::I();
    if (PopupManager* popups = PopupManager::instance()) popups->ClosePopup(PopupID::TimeUp);
    // The same seconds go to the remaining time and to the clock's total, so the two grow
    // together. The start gate opens further down, after the time has been added.
    flow->IncreaseTime(static_cast<float>(seconds), false);
    flow->clockController.AddTotalTime(static_cast<float>(seconds), false);
    LevelController::ReviveSuccess();
    if (!continueType.empty()) LevelLoss::LogContinue(kReason, continueType);
    flow->clockController.OpenStartGate();
    AudioSystem::PlaySFX("Update Cut", 0.7f);
    engine::GameTrace::Emit("level_continued", {{"reason", kReason}, {"seconds", seconds}});
}

void StateTimeUp::OnCoinClicked() {
    int price = _coinToContinue;
    // Tested before AcceptPress, so a press without enough coins leaves the button usable after
    // the shop. Having exactly the price is enough.
    if (GameData::GetCoin() < price) {
        OpenShopForContinue("time_up", "GetMoreTime", PopupID::TimeUp);
        return;
    }
    if (!AcceptPress(buttonContinueCoin_.get())) return;
    // Turns off the other choices too, since the popup stays open during the coin animation and
    // the continue is already being paid for.
    SetButtons(false);
    LevelLoss::LogContinue(kReason, "coins");
    GameData::IncreaseContinueCount();
    TrackingCount();
    GameRefManager::I()->OnChangeGameState(GamePlayState::Play);
    GameData::IncreaseCoin(-price);
    EventTracking::ResourceChangeTracking::TrackSinkByCoin(EventTracking::ItemType::Continue,
                                                           EventTracking::ItemIDSink::TimeUp, price,
                                                           GameData::GetCurrentDisplayLevel());
    // Saved before the animation starts, so the write does not depend on the animation reaching
    // its end.
    engine::Prefs::Save();
    engine::GameTrace::Emit("level_spend", {{"what", "coin"}, {"amount", price}, {"why", "continue_time_up"}});
    int seconds = _continueOption.CoinContinue->TimeGained;
    engine::Ref<StateTimeUp> self(this);
    // Runs when the coin animation ends, or at once when there is no animation controller. The
    // seconds are copied, so the callback does not read the offer again.
    auto done = [self, seconds] {
        if (self) self->Revive(seconds, "");
    };
    if (ResourcesAnimationController* fly = ResourcesAnimationController::Instance())
        fly->AnimChangeCoinNumber(-price, 0.3f, done);
    else
        done();
}

void StateTimeUp::OnVideoRewardClicked() {
    if (!AcceptPress(buttonContinueAds_.get())) return;
    engine::Ref<StateTimeUp> self(this);
    ShowRewardedVideo(
        "rv_continue_time_up",
        [self] {
            if (!self) return;
            // Counting and the change to Play wait for the reward; the press alone changes nothing
            // but the button.
            GameData::IncreaseContinueCount();
            self->TrackingCount();
            GameRefManager::I()->OnChangeGameState(GamePlayState::Play);
            self->Revive(self->_continueOption.VideoContinue->TimeGained, "ads");
        },
        [self] {
            // AcceptPress had disabled the button, so it is given back to allow another try when
            // no reward came.
            if (self) SetInteractable(self->buttonContinueAds_.get(), true);
        });
}

void StateTimeUp::OnNoThanksClicked() {
    // While a loss warning is still due, the press only advances the warnings and the level is not
    // yet lost.
    if (!NoThanksLosesLevel()) return;
    GameRefManager* flow = GameRefManager::I();
    LevelLoss::LogLevelEnd(kReason, flow->WeeklyCollectedInLevel);
    LevelLoss::TakeLife(LifeLoss::TimeUp);
    LevelLoss::RecordLoss();
    // The fail popup comes last, so it opens after the life and the loss have been booked.
    if (PopupManager* popups = PopupManager::instance()) popups->LoadPopup(PopupID::Fail);
}

void StateTimeUp::OnExit(bool isAnim, bool isSlide) {
    HideTaskbar();
    GamePopup::OnExit(isAnim, isSlide);
    FadeOut(this);
}

}  // namespace game
