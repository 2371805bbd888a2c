/*
 * Ties the win-streak event, its button and the data manager's events to one popup that is built
 * on demand and reused. SetGameEvent binds everything, a button press goes to ShowPopup, and the
 * conclude, continue, close and disable events come back from the data manager. Until a popup
 * exists, startUserData holds the progress its first replay will start from. The disable event
 * resets the season's data and destroys both the popup and this controller's object.
 */
#include "game/features/winstreak/popup/personal_win_streak_popup_controller.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tools/game_trace.h"
#include "game/features/winstreak/ge_personal_win_streak_game_event.h"
#include "game/features/winstreak/personal_win_streak_button.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/features/winstreak/popup/personal_win_streak_popup.h"
#include "game/features/winstreak/popup/personal_win_streak_tutorial.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/time_server_manager.h"

namespace PersonalWinStreak {

namespace {
PersonalWinStreakDataManager* Data() { return PersonalWinStreakDataManager::I(); }
}  // namespace

void PersonalWinStreakPopupController::OnEnable() {
    // Remembers the progress at the moment of enabling, so wins or losses that come before the
    // first popup is built can still be replayed in it.
    if (auto* d = Data()) startUserData = d->UserProgress;
}

void PersonalWinStreakPopupController::OnDestroy() { RemoveListeners(); }

// The tokens are valid just while _listening is true, so the flag makes a repeated call harmless.
void PersonalWinStreakPopupController::RemoveListeners() {
    if (!_listening) return;
    if (auto* d = Data()) {
        d->OnConcludeEvent.Unsubscribe(_conclude);
        d->OnDisableEvent.Unsubscribe(_disable);
        d->OnContinueClickEvent.Unsubscribe(_continue);
        d->OnCloseUI.Unsubscribe(_close);
    }
    _listening = false;
}

void PersonalWinStreakPopupController::SetGameEvent(GEPersonalWinStreakGameEvent* event) {
    GameEvent = event;
    InitPopup();
}

void PersonalWinStreakPopupController::InitPopup() {
    // Old subscriptions go first; otherwise a second SetGameEvent would leave two sets and handle
    // each event twice.
    RemoveListeners();
    auto* d = Data();
    engine::Ref<PersonalWinStreakPopupController> self(this);
    if (d) {
        _conclude = d->OnConcludeEvent.Subscribe([self] {
            if (self) self->OnConclude();
        });
        _disable = d->OnDisableEvent.Subscribe([self] {
            if (self) self->OnDisableEvent();
        });
        _continue = d->OnContinueClickEvent.Subscribe([self] {
            if (self) self->OnContinueButtonClick();
        });
        _close = d->OnCloseUI.Subscribe([self] {
            if (self) self->OnCloseUI();
        });
        _listening = true;
    }
    // One press handler on the button, replaced on every binding.
    if (GameEvent && GameEvent->CurrentButton)
        GameEvent->CurrentButton->AddMethodToButtonPress([self] {
            if (self) self->ShowPopup();
        });
    if (!d) return;
    // Two cases end the season here: progress that belongs to another season, for example season 4
    // while season 5 is running, or a player who has claimed every chest.
    if ((d->GetSeasonHaveProgress() != d->GetCurrentSeason() && d->IsHaveProgress()) || d->IsUserClaimAllChest())
        d->InvokeOnConcludeUIEvent();
    if (PersonalWinStreakTimeController::IsTickConclude) OnConclude();
}

// Returns false without calling either callback when the event or data is missing, there is no
// connection, or the template builds no popup.
bool PersonalWinStreakPopupController::ShowPopup(std::function<void()> onCloseCallback,
                                                 std::function<void()> onShowSuccess) {
    auto* d = Data();
    if (!GameEvent || !d) return false;
    if (!TimeServer::TimeServerManager::CheckInternetConnection()) {
        game::GameEventExtensions::ShowLoadingPanel(GameEvent.get(), "NO INTERNET", 2);
        return false;
    }
    d->PlaySound(d->configFile.openSoundName);
    GameEvent->TrackingShowEvent();
    const std::string path = d->VariantPrefabPath("PersonalWinStreakPopup");
    if (!_popup) {
        auto* popup = dynamic_cast<PersonalWinStreakPopup*>(game::GameEventExtensions::Show(GameEvent.get(), path));
        if (!popup) {
            engine::Log::Error("PersonalWinStreak: the popup template '" + path + "' builds nothing");
            return false;
        }
        _popup = popup;
        popup->SetState(PersonalWinStreakTimeController::IsTickConclude);
        // State and snapshot must be in place before the OnShow call below, which reads both to
        // choose the panel and the replay.
        if (startUserData) PersonalWinStreakPopup::SetBaseUserData(*startUserData);
        popup->SetOnCloseCallback(std::move(onCloseCallback));
        popup->OnShow();
    } else {
        _popup->SetOnCloseCallback(std::move(onCloseCallback));
        // For a reused popup the state is set before Show, so that a season concluded since the
        // last show opens the right panel.
        _popup->SetState(PersonalWinStreakTimeController::IsTickConclude);
        game::GameEventExtensions::Show(GameEvent.get(), path);
    }
    IsShowing = true;
    engine::GameTrace::Emit("win_streak_popup", {{"concluded", PersonalWinStreakTimeController::IsTickConclude}});
    if (onShowSuccess) onShowSuccess();
    if (GameEvent->CurrentButton && GameEvent->CurrentButton->notiEventOpen)
        GameEvent->CurrentButton->notiEventOpen->SetActive(false);
    return true;
}

bool PersonalWinStreakPopupController::ShowPopupAndTutorial(std::function<void()> onCloseCallback,
                                                            std::function<void()> onShowSuccess) {
    // Offline the popup did not open (and may not exist): no tutorial press, callback or tracking then.
    if (!ShowPopup(std::move(onCloseCallback), nullptr)) return false;
    if (_popup && _popup->tutorial) _popup->tutorial->OnEnter();
    if (onShowSuccess) onShowSuccess();
    if (GameEvent) GameEvent->TrackingTutorial();
    return true;
}

// An existing popup is redrawn and moves its own snapshot. Without one, the new progress becomes
// the starting point for the popup built later.
void PersonalWinStreakPopupController::UpdateUIFromDataSocial() {
    if (_popup)
        _popup->UpdateBaseProgressFromDataSocial();
    else if (auto* d = Data())
        startUserData = d->UserProgress;
}

void PersonalWinStreakPopupController::DestroyPopup() {
    if (_popup) engine::Destroy(_popup->gameObject());
    _popup.reset();
}

void PersonalWinStreakPopupController::OnConclude() {
    // A hidden popup is left alone, because ShowPopup passes the concluded state on at the next
    // show.
    if (_popup && _popup->IsPresenting()) _popup->SwitchToConcludeUI();
}

void PersonalWinStreakPopupController::OnContinueButtonClick() {
    auto* d = Data();
    if (!d) return;
    if (d->IsUserHasUnClaimedReward())
        d->ShowClaimAllReward();
    else
        d->EndOfEvent();
}

void PersonalWinStreakPopupController::OnDisableEvent() {
    auto* d = Data();
    engine::Ref<PersonalWinStreakPopup> popup = _popup;
    // The field is cleared before the data reset and the callback run, so a ShowPopup call made
    // from them builds a new popup and does not reuse the one being removed.
    _popup.reset();
    if (d) {
        d->ResetDataToStartNew();
        d->RefreshLoadEvent();
    }
    if (popup) {
        popup->InvokeOnCloseCallback();
        popup->SetState(false);
        // Must be set before OnDismiss, so that the popup already asks for destruction when it
        // hides. One that is not presenting would ignore OnDismiss, hence the direct Destroy
        // below.
        popup->SetDestroyWhenHide(true);
        if (popup->IsPresenting())
            popup->OnDismiss();
        else
            engine::Destroy(popup->gameObject());
    }
    engine::Destroy(gameObject());
}

}  // namespace PersonalWinStreak
