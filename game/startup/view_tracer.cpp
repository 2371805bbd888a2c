/*
 * Keeps a trail of open popups and the current view, fed by manager events. Enabling subscribes
 * and disabling unsubscribes; in between, each event goes through a virtual method that edits the
 * trail or the view names. The derived tracer feeds the same trail from the weekly offer's click
 * and close hooks.
 */
#include "game/startup/view_tracer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/features/weekly/weekly_challenge_action_implement.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/view_manager.h"

namespace game {

void ViewTracer::OnEnable() { Listen(true); }
void ViewTracer::OnDisable() { Listen(false); }

void ViewTracer::Listen(bool on) {
    ViewManager* views = ViewManager::I();
    PopupManager* popups = PopupManager::I();
    // `listening_` keeps a repeated enable from subscribing twice. The handlers capture a raw
    // `this`, so they must be removed before the tracer goes away.
    if (on && !listening_) {
        if (views) enterToken_ = views->onEnterViewEvent.Subscribe([this](const std::string& n) { SetView(n); });
        if (popups) {
            openToken_ = popups->onLoadPopup.Subscribe([this](const std::string& n) { AddPopupToList(n); });
            closeToken_ = popups->onClosePopupNamed.Subscribe([this](const std::string& n) { RemovePopupFromList(n); });
        }
        listening_ = true;
    } else if (!on && listening_) {
        if (views) views->onEnterViewEvent.Unsubscribe(enterToken_);
        if (popups) {
            popups->onLoadPopup.Unsubscribe(openToken_);
            popups->onClosePopupNamed.Unsubscribe(closeToken_);
        }
        listening_ = false;
    }
}

void ViewTracer::SetView(const std::string& viewName) {
    _currentView = viewName;
    // After SetView("home") and SetView(""), GetView still answers "home", while LogTrace prints
    // the empty current view.
    if (!viewName.empty()) _prevNotNullView = viewName;
}

std::string ViewTracer::GetView() const { return _currentView.empty() ? _prevNotNullView : _currentView; }

void ViewTracer::AddPopupToList(const std::string& popupName) {
    engine::Log::Info("added popup: " + popupName);
    // Inserting at the front keeps the newest first, which both removals rely on: opening A and
    // then B gives [B, A].
    _popupTraces.insert(_popupTraces.begin(), popupName);
}

void ViewTracer::RemovePopupFromList() {
    if (_popupTraces.empty()) return;
    engine::Log::Info("remove popup!");
    _popupTraces.erase(_popupTraces.begin());
}

void ViewTracer::RemovePopupFromList(const std::string& popupName) {
    // The search runs from the front, so of two equal names the later opened one goes. With [B,
    // A], closing A leaves [B].
    auto it = std::find(_popupTraces.begin(), _popupTraces.end(), popupName);
    if (popupName.empty() || it == _popupTraces.end()) {
        RemovePopupFromList();
        return;
    }
    engine::Log::Info("remove popup!");
    _popupTraces.erase(it);
}

void ViewTracer::LogTrace() const {
    if (_popupTraces.empty()) return;
    std::string text = "view tracer log: ";
    for (const std::string& name : _popupTraces) text += name + " <- ";
    engine::Log::Info(text + _currentView);
}

void ZVViewTracer::OnEnable() {
    ViewTracer::OnEnable();
    using WeeklyChallenge::WeeklyChallengeActionImplement;
    clickToken_ = WeeklyChallengeActionImplement::OnClickOnButtonWeeklyOffer().Subscribe(
        [this] { AddPopupToList(kWeeklyOffer); });
    // This `closeToken_` is the derived class's own; the base keeps a private one of the same name
    // for popup closes, so the two subscriptions do not overwrite each other.
    closeToken_ = WeeklyChallengeActionImplement::OnClickCloseWeeklyOffer().Subscribe(
        [this] { RemovePopupFromList(kWeeklyOffer); });
}

void ZVViewTracer::OnDisable() {
    ViewTracer::OnDisable();
    using WeeklyChallenge::WeeklyChallengeActionImplement;
    WeeklyChallengeActionImplement::OnClickOnButtonWeeklyOffer().Unsubscribe(clickToken_);
    WeeklyChallengeActionImplement::OnClickCloseWeeklyOffer().Unsubscribe(closeToken_);
}

}  // namespace game
