#pragma once
// The pick offer's controller: availability (level, season of the built-in schedule, enable, not bought in this
// season, a combo holding the last purchase's price whose three packs the table has), its home button, banners and
// popup, and the buy request (the popup and buy flow is the deal's too). Before the host's `Init` it has no
// configuration: no offer, position -1, a force-open answers false.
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
#include "game/offers/offer_popup_flow.h"
#include "game/offers/plugin_singleton.h"

namespace GlimmetPlugin {

template <typename T>
using Singleton = OfferPlugins::Singleton<T>;

class GlimmetManager : public Singleton<GlimmetManager>, public OfferPlugins::OfferPopupFlow<GlimmetManager, PackDto> {
  public:
    // The configuration `Init` uses instead of the built-in text (the live-event list's, chosen by the adapter);
    // none: the built-in one.
    void Init(int currentLevel, float lastPriceBought, std::vector<PackPriceDto> priceList,
              std::optional<GlimmetEventConfig> config = std::nullopt);
    void ReInitAfterEndTime() { Init(_currentLevel, _lastPriceBought, _priceList, _remoteConfig); }
    bool CheckConditionToShow(bool wantToShowBtn, const std::function<void(bool)>& callback = nullptr);
    void OnGlimmetBtnClick();
    void OpenPopup();
    static void SavePurchaseTime() { DateTimeManager::SaveLastPurchaseTime(); }
    int GetUIPositionCode() const { return _eventFetchConfig ? _eventFetchConfig->conditionList.position : -1; }
    // "$0.0" for a pack without a price entry.
    std::string GetPriceByPackId(int packId) const;
    void DeleteSavedData();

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
    // The three pack ids on show, "{0}_{1}_{2}".
    const std::string& TrackingCurrentPackShow() const { return trackingCurrentPackShow; }
    std::string trackingCurrentPackShow;
    // "1d 2h 3m" as of the last check.
    const std::string& RemainingTimeText() const { return _remainingTime; }

  private:
    void FetchData();
    bool CanGetCorrectPackList(float lastBoughtPackPrice);
    std::optional<GlimmetEventConfig> _remoteConfig;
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
};

}  // namespace GlimmetPlugin
