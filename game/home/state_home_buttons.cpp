// The home view's press handlers and feature-button refreshes.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/data/remote_json_configs.h"
#include "game/home/rewards/state_open_chest.h"
#include "game/home/screen/home_offer_port.h"
#include "game/home/screen/main_home_button_play.h"
#include "game/home/screen/mission_pass_home_port.h"
#include "game/home/screen/social_home_port.h"
#include "game/home/state_home.h"
#include "game/ui/rewards/small_reward_effects.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/view_manager.h"
#include "game/ui/widgets/ui_button_locker_ctrl.h"

namespace game {
namespace {

// Does nothing when there is no PopupManager. The result of LoadPopup is not passed on, so a
// caller cannot tell whether the popup appeared.
void Open(PopupID id) {
    if (auto* popups = PopupManager::I()) popups->LoadPopup(id);
}

// IAPSource is a shared static that keeps its value after this call. The queue's TrackAutoShow
// writes "auto" to it, so a press handler has to write "manual" again before it logs and opens an
// offer.
void ManualShow(const std::string& bundle, const std::string& product) {
    TrackingManager::IAPSource = "manual";
    GameEventLog::TrackIAPShow(bundle, product, "");
}

// Tolerates both a null object and an object without a Button component, so callers can pass
// optional scene references straight in.
void SetButtonInteractable(engine::GameObject* go, bool interactable) {
    if (!go) return;
    if (auto* b = go->GetComponent<engine::Button>()) b->SetInteractable(interactable);
}

}  // namespace

// ---- press handlers: wait for pending home animations, then act ----

void StateHome::OnPlayClicked() {
    // isWaitAnim is true while an earlier press is speeding up pending animations. A second press
    // in that time is dropped, not stored for later.
    if (isWaitAnim) return;
    // The callback may run several frames after the press, when this view may be gone, so it holds
    // a Ref and tests it before touching the view.
    engine::Ref<StateHome> self(this);
    WaitThen([self] {
        if (self) self->RunPlayClicked();
    });
}

// Second half of a Play press, run once the wait has ended. It picks exactly one popup from the
// state at that moment, not from the state at the time of the press.
void StateHome::RunPlayClicked() {
    // The wait can also end because its time budget ran out, so a chest may still be opening here.
    // The two isPlaying flags go up when the queue is built with a chest available, which blocks
    // Play even before that chest's row starts.
    if (StateOpenChest::isAnimOpenChest || isPlaying_StarChestOpenReward || isPlaying_LevelChestOpenReward) return;
    PopupID id = PopupID::PreBooster;
    // Missing hearts win over a due bonus level. With 0 hearts and no unlimited time the result is
    // Lives; with 0 hearts but unlimited time running, the bonus test comes next, and PreBooster
    // stays if that fails too.
    if (Heart::GetHeart() <= 0 && !Heart::isUnlimitHeartTime())
        id = PopupID::Lives;
    else if (BonusLevelConfig::Enabled() && GameData::GetBonusLevelIndices() >= BonusLevelConfig::MasterPerBonus())
        id = PopupID::BonusLevelWelcome;
    auto* popups = PopupManager::I();
    if (!popups) return;
    popups->LoadPopup(id);
    popups->ClosePopup(PopupID::OpenChest, true);
}

void StateHome::OnSettingClicked() {
    if (isWaitAnim) return;
    WaitThen([] { Open(PopupID::Settings); });
}

void StateHome::OnLeaderboardClicked() {
    if (isWaitAnim) return;
    WaitThen([] { GameEventLog::sessionFlag = false; });
}

void StateHome::OnSpecialClicked() {
    if (isWaitAnim) return;
    WaitThen([] {
        ManualShow("starter_pack", "Starter");
        TrackingManager::TrackEvent("specialoffer_tap");
        Open(PopupID::Special);
    });
}

void StateHome::OnPiggyBankClicked() {
    if (isWaitAnim) return;
    WaitThen([] {
        ManualShow("piggy_bank", "Piggy Bank");
        Open(PopupID::PiggyBank);
    });
}

// Hearts are tested inside the callback, so a heart gained while animations finish is taken into
// account. With full hearts or unlimited time the press opens nothing.
void StateHome::OnLivesClicked() {
    if (isWaitAnim) return;
    WaitThen([] {
        if (Heart::GetHeart() < Heart::GetMaxHeartBaseOnMissionPassActivated() && !Heart::isUnlimitHeartTime())
            Open(PopupID::Lives);
    });
}

void StateHome::OnStarterClicked() {
    if (isWaitAnim) return;
    WaitThen([] {
        ManualShow("starter_pack", "Starter");
        Open(PopupID::Starter);
    });
}

// Unlike the handlers above, this one neither tests isWaitAnim nor goes through WaitThen: it opens
// at once, even while animations are pending.
void StateHome::OnClickTeamOffer() {
    TrackingManager::TrackEvent("clickButton", "name", "teamOffer");
    TrackingManager::TrackEvent("teamoffer_tap");
    Open(PopupID::TeamOffer);
}

// ---- feature buttons ----

void StateHome::UpdatePiggyBankUI() {
    if (!ButtonPiggyBank) return;
    ButtonPiggyBank->SetActive(true);
    const int D = GameData::GetCurrentDisplayLevel();
    auto& offers = HomeOfferPort::Get();
    // Reaching kPiggyLevel exactly already unlocks the button. This branch applies on any screen,
    // while the locked look further down is applied only when isHome is set.
    if (D >= HomeTuning::kPiggyLevel) {
        SetButtonInteractable(ButtonPiggyBank.get(), true);
        if (piggyLock) piggyLock->CheckCondition(false);
        if (!piggyQuantity) return;
        // The locked branch moves the label to kPosXLockText, so the default position has to be
        // put back here when the player crosses the unlock level.
        if (auto* rt = piggyQuantity->gameObject()->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({_psoDefaultPiggyBankText.x, _psoDefaultPiggyBankText.y});
        // Full is tested before the number, so a full bank reads "FULL" and not its amount.
        if (offers.PiggyIsFull()) {
            piggyQuantity->SetFontSize(HomeTuning::kFontSizeUnlock);
            piggyQuantity->SetText("FULL");
            return;
        }
        // Below 1 the label shows the name in a smaller fixed size; otherwise it shows the number.
        // Progress 0 gives "Piggy Bank", progress 40 gives "40".
        const int p = offers.PiggyProgress();
        if (p < 1) {
            piggyQuantity->SetFontSize(32);
            piggyQuantity->SetText("Piggy Bank");
        } else {
            piggyQuantity->SetFontSize(HomeTuning::kFontSizeUnlock);
            piggyQuantity->SetText(std::to_string(p));
        }
        return;
    }
    if (!isHome) return;
    SetButtonInteractable(ButtonPiggyBank.get(), false);
    if (piggyLock) piggyLock->CheckCondition(true);
    // Playing the wiggle needs an explicit stop because it loops without end; stopping also sets
    // the rotation upright, so the locked icon does not freeze at a tilt.
    StopPiggyBankAnim();
    if (!piggyQuantity) return;
    piggyQuantity->SetFontSize(HomeTuning::kFontSizeLock);
    if (auto* rt = piggyQuantity->gameObject()->GetComponent<engine::RectTransform>())
        rt->SetAnchoredPosition({HomeTuning::kPosXLockText, _psoDefaultPiggyBankText.y});
    piggyQuantity->SetText("Lvl " + std::to_string(HomeTuning::kPiggyLevel));
}

void StateHome::PlayPiggyAnim() {
    if (!PiggyBank) return;
    // Finishing the running tween and resetting the rotation first makes the new punch start from
    // upright, so tilts do not add up over repeated calls.
    engine::Tweens::Complete(PiggyBank.get());
    PiggyBank->SetLocalRotation(engine::Quaternion::identity());
    auto seq = engine::Sequence::Create();
    seq.Append(engine::DOPunchRotation(PiggyBank.get(), {0, 0, 10}, 1, 5, 1));
    seq.AppendInterval(2);
    // A loop count of -1 repeats the punch and its 2 second pause forever. The handle is stored
    // below so that StopPiggyBankAnim can end it.
    seq.SetLoops(-1);
    _piggyBankSequence = seq;
}

void StateHome::StopPiggyBankAnim() {
    _piggyBankSequence.Complete();
    _piggyBankSequence.Kill(false);
    // The sequence is ended before this test, so the loop stops even if the icon no longer exists.
    // Only the rotation reset needs the icon.
    if (!PiggyBank) return;
    engine::Tweens::Complete(PiggyBank.get());
    PiggyBank->SetLocalRotation(engine::Quaternion::identity());
}

void StateHome::UpdateSpecialOffer() {
    auto& offers = HomeOfferPort::Get();
    const bool special = offers.CanShowSpecialOffer();
    if (ButtonSpecialOffer) ButtonSpecialOffer->SetActive(special);
    if (doublePackBoxAnimation) {
        if (special)
            doublePackBoxAnimation->StartAnimation();
        else
            doublePackBoxAnimation->StopAnimation();
    }
    // Without a starter button the rest is skipped, including the placement of buttonZantor at the
    // end.
    if (!beginnerButton) return;
    beginnerButton->SetActive(true);
    const bool s = offers.CanShowSpecialBeginner();
    const int D = GameData::GetCurrentDisplayLevel();
    // Moves the label only sideways; y stays at its stored default, so locked and unlocked states
    // share one height.
    auto placeLabel = [this](float x) {
        if (!beginnerLabel) return;
        if (auto* rt = beginnerLabel->gameObject()->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({x, _posDefaultStartPackText.y});
    };
    // Three outcomes: offer available gives the live button; no offer at or above kStarterLevel
    // hides it; no offer below that level shows the locked look, but only at home. Were
    // kStarterLevel 10, level 9 would be locked and level 10 hidden.
    if (s) {
        SetButtonInteractable(beginnerButton.get(), true);
        if (beginnerLock) beginnerLock->CheckCondition(false);
        if (beginnerLabel) {
            beginnerLabel->SetText("");
            beginnerLabel->SetFontSize(HomeTuning::kFontSizeUnlock);
        }
        placeLabel(_posDefaultStartPackText.x);
        if (beginnerButton_SaleImg) beginnerButton_SaleImg->SetActive(true);
        // This refresh can run repeatedly, so a running animation is left alone and not restarted
        // from its beginning.
        if (starterPackBoxAnimation && !starterPackBoxAnimation->IsAnimating())
            starterPackBoxAnimation->StartAnimation();
        offers.StartStarterTimer();
    } else if (D > HomeTuning::kStarterLevel - 1) {
        beginnerButton->SetActive(false);
    } else if (isHome) {
        if (beginnerLock) beginnerLock->CheckCondition(true);
        SetButtonInteractable(beginnerButton.get(), false);
        if (beginnerLabel) {
            beginnerLabel->SetText("Lvl " + std::to_string(HomeTuning::kStarterLevel));
            beginnerLabel->SetFontSize(HomeTuning::kFontSizeLock);
        }
        placeLabel(HomeTuning::kPosXLockText);
        if (beginnerButton_SaleImg) beginnerButton_SaleImg->SetActive(false);
        if (starterPackBoxAnimation) starterPackBoxAnimation->StopAnimation();
        if (beginnerButton_TimerText) beginnerButton_TimerText->SetText("");
    }
    // The placement counts active buttons, so it runs after the branches above have switched the
    // starter button on or off.
    HandleOfferButtonPosition(s);
    // A starterTimer entry that exists but is empty hides the button whatever the branches
    // decided. A missing entry does not, because HasKey fails first.
    if (engine::Prefs::HasKey("starterTimer") && engine::Prefs::GetString("starterTimer", "x").empty())
        beginnerButton->SetActive(false);
}

// The starter button's countdown follows the starter offer's own (which ends the offer when it runs out).
void StateHome::UpdateStarterCountdown() {
    if (!beginnerButton_TimerText || !beginnerButton || !beginnerButton->activeSelf()) return;
    beginnerButton_TimerText->SetText(HomeOfferPort::Get().StarterCountdown());
}

// Puts buttonZantor last in the right column when the starter offer shows and at most 4 children
// there are active; otherwise it goes first in the left column. With 4 active it goes right, with
// 5 it goes left.
void StateHome::HandleOfferButtonPosition(bool isStarterShow) {
    if (!buttonZantor || !buttonZantor->activeInHierarchy() || !rightBtnsParentRect || !leftBtnsParentRect) return;
    int active = 0;
    for (int i = 0; i < rightBtnsParentRect->childCount(); ++i)
        if (rightBtnsParentRect->GetChild(i)->gameObject()->activeSelf()) ++active;
    auto* t = buttonZantor->transform();
    if (active <= 4 && isStarterShow) {
        t->SetParent(rightBtnsParentRect.get());
        t->SetAsLastSibling();
    } else {
        t->SetParent(leftBtnsParentRect.get());
        t->SetAsFirstSibling();
    }
}

// Only raises the flag and never lowers it. The level must equal kStarterLevel exactly, so a
// player already past it gets no unlock animation from here.
void StateHome::UpdateStarterPackUnlock() {
    if (HomeOfferPort::Get().CanShowSpecialBeginner() && !GameData::IsPlayAnimationLock_STARTER_PACK() &&
        GameData::GetCurrentDisplayLevel() == HomeTuning::kStarterLevel)
        PlayAnimUnlock_StarterPack = true;
}

void StateHome::UpdateMissionPassButton() {
    auto& pass = MissionPass::MissionPassHomePort::Get();
    // Leaves only when the pass is inactive and has no button. An inactive pass that still has a
    // button goes on, and UpdateButton receives false.
    if (!pass.IsButtonActive() && !pass.HasButton()) return;
    pass.UpdateButton(pass.IsButtonActive() && GameData::GetCurrentDisplayLevel() >= pass.LevelRequired());
}

// The dot shows from the leaderboard's unlock level until the player has opened the leaderboard
// once.
void StateHome::UpdateLeaderboardNotificationDot() {
    if (!NotificationDotLeaderboard) return;
    NotificationDotLeaderboard->SetActive(GameData::GetCurrentDisplayLevel() >=
                                              SocialHomePort::Get().LevelToShowLeaderboard() &&
                                          !GameData::IsHaveOpenLeaderboard());
}

void StateHome::UpdateTeamChatNotificationDot(int unreadMsgCount) {
    if (!NotificationDotTeamChat) return;
    auto& social = SocialHomePort::Get();
    auto* views = ViewManager::I();
    // A missing ViewManager counts as not being in the team view, so unread messages still light
    // the dot. While the team view is open the dot stays off.
    NotificationDotTeamChat->SetActive(social.UserLevel() >= social.LevelToShowGuild() && !(views && views->IsTeam()) &&
                                       unreadMsgCount > 0);
}

}  // namespace game
