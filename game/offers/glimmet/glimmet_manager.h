#pragma once
// The pick offer's controller: availability (level, season of the built-in schedule, enable, not bought in this
// season, a combo holding the last purchase's price whose three packs the table has), its home button, banners and
// popup, and the buy request. Nothing starts it unless the host calls `Init` (the game does so only with the
// developer switch); before that it has no configuration: no offer, position -1, a force-open answers false.
// - A buy press raises `UserBuyAction(pack)`; the host answers once with `BoughtSuccessAction`. A success saves the
//   purchase time (the offer hides for the rest of the season) and closes the popup; a failure frees the touch
//   block and leaves the popup open.
// - A force-opened popup closed without a purchase raises `OnCloseImmediatePopupAction` once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/offers/glimmet/glimmet_config.h"
#include "game/offers/glimmet/glimmet_pick.h"
#include "game/offers/plugin_singleton.h"

namespace GlimmetPlugin {

template <typename T>
using Singleton = OfferPlugins::Singleton<T>;

class GlimmetManager : public Singleton<GlimmetManager> {
  public:
    void Init(int currentLevel, float lastPriceBought, std::vector<PackPriceDto> priceList);
    void ReInitAfterEndTime() { Init(_currentLevel, _lastPriceBought, _priceList); }
    bool CheckConditionToShow(bool wantToShowBtn, const std::function<void(bool)>& callback = nullptr);
    // Opens the popup now when the offer is available (the name the level screens call).
    void ForceOpenZantorPopup(const std::function<void(bool)>& callback);
    void OnGlimmetBtnClick();
    void OnExitBtnClick();
    void InvokeUserBuyAction(const PackDto& pack);
    void BoughtSuccessAction(bool isSuccess);
    int GetUIPositionCode() const { return _eventFetchConfig ? _eventFetchConfig->conditionList.position : -1; }
    // "$0.0" for a pack without a price entry.
    std::string GetPriceByPackId(int packId) const;
    void DeleteSavedData();
    void SetBlockTouch(bool isActive) { _blocked = isActive; }

    // The popup's slots and detail panel (each press refreshes the popup).
    void SetPackDataToUI();
    void OnShowPackDetailBtn(int slot);
    void OnDetailItemClick(int item);
    void OnConfirmBuyBtnClick();
    void OnDetailExitBtnClick();
    void OnShowChestInfoPopupBtn(int slot);
    void OnPurchaseBtnClick(int slot);
    const PickState& Pick() const { return _pick; }
    // The built-in pack table of the last `Init` (read now when none ran).
    const PackDesignListDto& PackTable();

    bool HasGlimmet() const { return _hasGlimmetNow; }
    bool IsCustomizable() const { return _isCustomizable; }
    bool IsPopupOpen() const { return _popupOpen; }
    // The open popup was force-opened: its close without a purchase raises `OnCloseImmediatePopupAction`.
    bool IsForceOpened() const { return _isNeedCallCloseImmediatePopup; }
    bool IsTouchBlocked() const { return _blocked; }
    // The three pack ids on show, "{0}_{1}_{2}".
    const std::string& TrackingCurrentPackShow() const { return trackingCurrentPackShow; }
    std::string trackingCurrentPackShow;
    // "1d 2h 3m" as of the last check.
    const std::string& RemainingTimeText() const { return _remainingTime; }

    static engine::Event<>& OnTrackingPopupShow();
    static engine::Event<>& OnTrackingPopupClose();
    static engine::Event<>& OnCloseImmediatePopupAction();
    static engine::Event<const PackDto&>& UserBuyAction();

    // What the screens show: set by the pick's views; unset parts are skipped.
    struct Views {
        std::function<void(bool)> showButton;
        std::function<void(bool)> showBanners;
        std::function<void(bool)> showPopup;
        std::function<void()> refresh;  // the popup's slots and panel changed
    } views;

  private:
    void FetchData();
    bool CanGetCorrectPackList(float lastBoughtPackPrice);
    void OpenPopup();
    void Refresh() {
        if (views.refresh) views.refresh();
    }
    std::optional<GlimmetEventConfig> _eventFetchConfig;
    PackDesignListDto _configPackList;
    std::optional<ConditionDesignDto> _availableCondList;
    std::optional<ComboDto> _validCombo;
    std::vector<PackPriceDto> _priceList;
    PickState _pick;
    std::string _remainingTime;
    int _currentLevel = 0;
    float _lastPriceBought = 0;
    bool _hasGlimmet = false;     // the level condition holds
    bool _hasGlimmetNow = false;  // available now
    bool _isCustomizable = false;
    bool _popupOpen = false;
    bool _blocked = false;
    bool _isNeedCallCloseImmediatePopup = false;
};

}  // namespace GlimmetPlugin
