/*
 * Runs the popup that offers a revive after an obstacle loss. Entry picks one offer for the
 * current revive count, and the labels, the price and the paid and video revives all read that
 * stored offer until the next entry. The coin button (free or paid) and the video button both
 * close the popup and end in ReviveWith, which tells the level flow and adds time by the clock as
 * it stands then. Refusing goes through LevelLoss and swaps in the fail popup. Callbacks hold a
 * reference to the popup and test it first, because some run only after an ad or an animation.
 */
#include "game/level/screens/state_out_of_box.h"

#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/effects.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/analytics/tracking_manager.h"
#include "game/data/game_data.h"
#include "game/gameplay/level/level_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/level_meta_port.h"
#include "game/level/screens/continue_offer.h"
#include "game/level/screens/level_loss.h"
#include "game/level/screens/mission_pass_level_port.h"
#include "game/level/screens/screen_parts.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_manager.h"
#include "game/ui/screens/view_manager.h"

namespace game {

using namespace level_screens;

namespace {
// The free-clear hand taps between these local heights.
constexpr float kHandFromY = -100, kHandToY = -50;
// Set on each entry and not cleared on exit, so instance() can return a popup that is already
// closed. It is null before the first entry and after a static reset.
engine::Ref<StateOutOfBox> g_instance;
engine::StaticReset g_reset([] { g_instance = nullptr; });
// Shared by the fail, continue and level-end logs and the revive trace, so changing it changes all
// of them together.
constexpr const char* kReason = "obstacle";
}  // namespace

StateOutOfBox* StateOutOfBox::instance() { return g_instance.get(); }

// With a gain of 30 and a stamp of 10, 9.5 s left yields the orange 30s suffix, while exactly 10 s
// left yields plain "Revive" because the comparison is strict.
std::string StateOutOfBox::ReviveText(int timeGained, int timeStamp, float remaining) {
    if (GainedSeconds(timeGained, timeStamp, remaining) > 0)
        return "Revive + <color=orange>" + std::to_string(timeGained) + "s";
    return "Revive";
}

void StateOutOfBox::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StateOutOfBox>(), fields, ctx);
}

void StateOutOfBox::Awake() {
    engine::Ref<StateOutOfBox> self(this);
    // The three callbacks are passed in the order coin, video, no-thanks. The path names the price
    // label inside the paid part of the coin button, the part ShowTutorPopup hides during the free
    // clear.
    BindContinueParts(
        "Panel/buttonContinueCoin/payClearPart/Price",
        [self] {
            if (self) self->OnCoinContinue();
        },
        [self] {
            if (self) self->OnAdsContinue();
        },
        [self] {
            if (self) self->OnNoThanksClicked();
        });
    auto find = [this](const char* path) { return LayoutContext::FindIn<engine::GameObject>(gameObject(), path); };
    tutorBox_ = find("Panel/tutorBox");
    tutorHand_ = FindPart<engine::RectTransform>(this, "Panel/tutorBox/tutorHand");
    // The effect component is added only when the layout has the object, so preBoosterTapFx_ may
    // stay null and ResetHandTutor has to test it.
    if (auto* fxGo = find("Panel/tutorBox/tapFx")) preBoosterTapFx_ = fxGo->AddComponent<engine::UIParticleSystem>();
    freeClearPart_ = find("Panel/buttonContinueCoin/freeClearPart");
    payClearPart_ = find("Panel/buttonContinueCoin/payClearPart");
    if (StateManager* registry = StateManager::I()) registry->StateOutOfBox = this;
}

void StateOutOfBox::OnEnter(bool isAnim, bool isSlide) {
    g_instance = this;
    GamePopup::OnEnter(isAnim, isSlide);
    if (lostMultipleLabel_) lostMultipleLabel_->Hide();
    ShowTaskBar();
    // The offer comes first: the price, the labels and the later revive all read it. It must carry
    // both a coin and a video option, since both are dereferenced even when video is not allowed.
    _continueOption = ContinueOfferFor(LevelController::reviveCount, false);
    _coinToContinue = _continueOption.CoinContinue->CoinCost;
    SetButtons(true);
    SetOpacity(this, 1);
    SetupContinueConditionUI();
    // Has to follow SetupContinueConditionUI, which sets the video button from the offer; run the
    // other way round, an offer that allows video would show the button again during the free
    // clear.
    ShowTutorPopup();
    ShowWarning(1);
    // Each entry starts the no-thanks warnings from the beginning.
    closeClickCount_ = 0;
    LevelLoss::LogLevelFail(kReason);
    LevelMetaPort::Get().ShowPiggyBannerIn(this, "obstacle");
    MissionPassLevelPort::Get().ShowContinueBanner(transform());
}

void StateOutOfBox::SetupContinueConditionUI() {
    // The labels use the clock at this moment. ReviveWith reads it again, so the label and the
    // time granted agree only while the clock stands still between the two.
    float remaining = GameRefManager::I()->clockController.RemainTime();
    const CoinContinueOption& coin = *_continueOption.CoinContinue;
    const VideoContinueOption& video = *_continueOption.VideoContinue;
    SetText(txtCoinContinueDescription_.get(), ReviveText(coin.TimeGained, coin.TimeStamp, remaining));
    SetText(txtAdsContinueDescription_.get(), ReviveText(video.TimeGained, video.TimeStamp, remaining));
    SetText(txtCoinToContinue_.get(), std::to_string(_coinToContinue));
    ShowVideoButton(video.AllowVideo);
}

void StateOutOfBox::ShowTutorPopup() {
    bool firstDone = GameData::IsDoneFirstTutorOutOfBox();
    SetShown(tutorBox_.get(), !firstDone);
    SetShown(freeClearPart_.get(), !firstDone);
    SetShown(payClearPart_.get(), firstDone);
    // Once the free clear is used, the video button keeps the state the offer gave it.
    if (firstDone) return;
    ShowHandTutor();
    ShowVideoButton(false);
}

void StateOutOfBox::ShowHandTutor() {
    // The hand may already be tapping when the popup is entered again or SwitchToFreeClear runs,
    // so the old sequence is killed before a second one can move the same hand.
    if (_handSeq.IsActive()) _handSeq.Kill();
    _handSeq = PlayTutorHand(tutorHand_.get(), preBoosterTapFx_.get(), kHandFromY, kHandToY);
}

void StateOutOfBox::ResetHandTutor() {
    if (_handSeq.IsActive()) _handSeq.Kill();
    if (!preBoosterTapFx_) return;
    preBoosterTapFx_->Stop(true);
    preBoosterTapFx_->gameObject()->SetActive(false);
}

void StateOutOfBox::SwitchToFreeClear() {
    // Storing 0 makes the first clear count as not done, so ShowTutorPopup, which asks GameData
    // again, brings back the free layout at once.
    engine::Prefs::SetInt("OOB_1stTutDon", 0);
    ShowTutorPopup();
}

void StateOutOfBox::ReviveWith(int timeGained, int timeStamp) {
    GameRefManager* flow = GameRefManager::I();
    flow->OnBombRevive();
    float remaining = flow->clockController.RemainTime();
    int gained = GainedSeconds(timeGained, timeStamp, remaining);
    if (gained > 0) {
        // IncreaseTime is given the remaining time plus the gain, AddTotalTime the gain alone.
        // With 4 s left, a gain of 30 and a stamp of 10, they receive 34 and 30; with 12 s left
        // neither is called.
        flow->IncreaseTime(remaining + static_cast<float>(gained), true);
        flow->clockController.AddTotalTime(static_cast<float>(gained), false);
    }
    // Sent for a revive without extra time too, with seconds as 0.
    engine::GameTrace::Emit("level_continued", {{"reason", kReason}, {"seconds", gained}});
}

void StateOutOfBox::OnBombRevive() {
    ReviveWith(_continueOption.CoinContinue->TimeGained, _continueOption.CoinContinue->TimeStamp);
}

void StateOutOfBox::OnCoinContinue() {
    PopupManager* popups = PopupManager::instance();
    // Tested before the price, so a player without enough coins can still use the free clear.
    if (!GameData::IsDoneFirstTutorOutOfBox()) {
        if (!AcceptPress(buttonContinueCoin_.get())) return;
        SetButtons(false);
        ResetHandTutor();
        LevelLoss::LogContinue(kReason, "free");
        GameData::SetDoneFirstTutorOutOfBox();
        if (popups) popups->ClosePopup(PopupID::OutOfBox);
        OnBombRevive();
        return;
    }
    int price = _coinToContinue;
    // Holding exactly the price is enough. This check precedes AcceptPress and SetButtons, so
    // opening the shop leaves the popup's buttons as they were for another try.
    if (GameData::GetCoin() < price) {
        OpenShopForContinue("obstacle", "ClearBar", PopupID::OutOfBox);
        return;
    }
    if (!AcceptPress(buttonContinueCoin_.get())) return;
    SetButtons(false);
    GameRefManager::I()->OnChangeGameState(GamePlayState::Play);
    GameData::IncreaseCoin(-price);
    LevelLoss::LogContinue(kReason, "coins");
    EventTracking::ResourceChangeTracking::TrackSinkByCoin(EventTracking::ItemType::Continue,
                                                           EventTracking::ItemIDSink::Obstacle, price,
                                                           GameData::GetCurrentDisplayLevel());
    GameEventLog::TrackWithCoinAndLevel("continue_box",
                                        TrackingParams{{"crown", GameData::GetShoppingBasketProgress()}}, false);
    // Saved before the coin animation starts, so the stored balance does not wait for it to
    // finish.
    engine::Prefs::Save();
    engine::GameTrace::Emit("level_spend", {{"what", "coin"}, {"amount", price}, {"why", "continue_obstacle"}});
    engine::Ref<StateOutOfBox> self(this);
    // Closes and revives once the coin counter has finished, or right away when there is no
    // animation controller. The popup may be gone by then, hence the test.
    auto done = [self] {
        if (!self) return;
        if (PopupManager* p = PopupManager::instance()) p->ClosePopup(PopupID::OutOfBox);
        self->OnBombRevive();
    };
    if (ResourcesAnimationController* fly = ResourcesAnimationController::Instance())
        fly->AnimChangeCoinNumber(-price, 0.3f, done);
    else
        done();
}

void StateOutOfBox::OnAdsContinue() {
    if (!AcceptPress(buttonContinueAds_.get())) return;
    engine::Ref<StateOutOfBox> self(this);
    ShowRewardedVideo(
        "rv_continue_obstacle",
        [self] {
            if (!self) return;
            self->SetButtons(false);
            if (PopupManager* p = PopupManager::instance()) p->ClosePopup(PopupID::OutOfBox);
            self->ReviveWith(self->_continueOption.VideoContinue->TimeGained,
                             self->_continueOption.VideoContinue->TimeStamp);
            LevelLoss::LogContinue(kReason, "ads");
        },
        [self] {
            // A video that fails or is not completed gives the button back, so the player can try
            // again or choose another option.
            if (self) SetInteractable(self->buttonContinueAds_.get(), true);
        });
}

void StateOutOfBox::OnNoThanksClicked() {
    // While a warning still has to be shown this returns false, and the press ends here with the
    // popup open and no life taken.
    if (!NoThanksLosesLevel()) return;
    LevelLoss::LogLevelEnd(kReason, GameRefManager::I()->WeeklyCollectedInLevel);
    LevelLoss::TakeLife(LifeLoss::Obstacle);
    LevelLoss::RecordLoss();
    if (PopupManager* popups = PopupManager::instance()) {
        // Must come before loading the fail popup, or it would close that one as well.
        popups->CloseAllPopups();
        popups->LoadPopup(PopupID::Fail);
    }
}

void StateOutOfBox::OnExit(bool isAnim, bool isSlide) {
    GamePopup::OnExit(isAnim, isSlide);
    // Undoes the banner and task bar that OnEnter brought up.
    MissionPassLevelPort::Get().HideContinueBanner();
    HideTaskbar();
    FadeOut(this);
}

}  // namespace game
