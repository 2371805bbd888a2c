#pragma once
// The popup and buy flow that the deal (Zantor) and the pick (Glimmet) managers share: the reset at `Init`, the
// forced opening, the close (with its notice after a forced opening), the buy request with its touch block and the
// host's one answer. `Manager` supplies `CheckConditionToShow(bool, callback)`, `OpenPopup()` and the static
// `SavePurchaseTime()`; `Pack` is what a buy request carries.
#include <functional>

#include "engine/core/event.h"
#include "game/offers/plugin_singleton.h"

namespace OfferPlugins {

template <typename Manager, typename Pack>
class OfferPopupFlow {
  public:
    // What the screens show: set by the offer's views; unset parts are skipped.
    struct Views {
        std::function<void(bool)> showButton;
        std::function<void(bool)> showBanners;
        std::function<void(bool)> showPopup;
        std::function<void()> refresh;  // the popup's contents changed
    } views;

    static engine::Event<>& OnTrackingPopupShow() { return PopupEvents<Pack>::Get().show; }
    static engine::Event<>& OnTrackingPopupClose() { return PopupEvents<Pack>::Get().close; }
    static engine::Event<>& OnCloseImmediatePopupAction() { return PopupEvents<Pack>::Get().closeImmediate; }
    // The player pressed buy on this pack.
    static engine::Event<const Pack&>& UserBuyAction() { return PopupEvents<Pack>::Get().buy; }

    bool IsPopupOpen() const { return _popupOpen; }
    // The open popup was force-opened: its close without a purchase raises `OnCloseImmediatePopupAction`.
    bool IsForceOpened() const { return _isNeedCallCloseImmediatePopup; }
    bool IsTouchBlocked() const { return _blocked; }
    void SetBlockTouch(bool isActive) { _blocked = isActive; }

    // Opens the popup now when the offer is available (the name the level screens call for both offers).
    void ForceOpenZantorPopup(const std::function<void(bool)>& callback) {
        Self().CheckConditionToShow(false, [this, callback](bool isValid) {
            if (callback) callback(isValid);
            if (!isValid) return;
            Self().OpenPopup();
            _isNeedCallCloseImmediatePopup = true;
        });
    }

    void OnExitBtnClick() {
        _popupOpen = false;
        Show(views.showPopup, false);
        Self().CheckConditionToShow(true);
        OnTrackingPopupClose().Raise();
        if (_isNeedCallCloseImmediatePopup) {
            _isNeedCallCloseImmediatePopup = false;
            OnCloseImmediatePopupAction().Raise();
        }
    }

    void InvokeUserBuyAction(const Pack& pack) {
        SetBlockTouch(true);
        UserBuyAction().Raise(pack);
    }

    // The host's one answer to a buy request: a success stores the purchase time and closes the popup (no close
    // notice follows a forced opening); a failure only frees the touch block.
    void BoughtSuccessAction(bool isSuccess) {
        if (isSuccess) {
            Manager::SavePurchaseTime();
            _isNeedCallCloseImmediatePopup = false;
            OnExitBtnClick();
        }
        SetBlockTouch(false);
    }

  protected:
    // The opening of every `Init`: no popup, no button, no touch block.
    void ResetViews() {
        _popupOpen = false;
        _blocked = false;
        Show(views.showPopup, false);
        Show(views.showButton, false);
    }
    // The offer is unavailable: every view hidden; the caller's callback answers false.
    void HideAll(const std::function<void(bool)>& callback) {
        Show(views.showButton, false);
        Show(views.showBanners, false);
        Show(views.showPopup, false);
        _popupOpen = false;
        if (callback) callback(false);
    }
    void MarkPopupOpen() {
        _popupOpen = true;
        Show(views.showPopup, true);
    }
    void Refresh() {
        if (views.refresh) views.refresh();
    }
    static void Show(const std::function<void(bool)>& view, bool on) {
        if (view) view(on);
    }

  private:
    Manager& Self() { return static_cast<Manager&>(*this); }
    bool _popupOpen = false;
    bool _blocked = false;
    bool _isNeedCallCloseImmediatePopup = false;
};

}  // namespace OfferPlugins
