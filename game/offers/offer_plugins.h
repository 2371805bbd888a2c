#pragma once
// The deal (Zantor) and pick (Glimmet, game/offers/glimmet) offer managers. Their adapters start them from the
// remote configuration when the home screen sets itself up; before that both answer "nothing now" and a zero time
// left.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/time/date_time.h"
#include "game/offers/glimmet/glimmet_manager.h"
#include "game/offers/offer_popup_flow.h"
#include "game/offers/plugin_singleton.h"
#include "game/offers/zantor/zantor_deal.h"

namespace ZantorPlugin {

template <typename T>
using Singleton = OfferPlugins::Singleton<T>;

// The deal's controller: the condition (remote value `kConditionKey`, else the built-in one when the remote one
// repeats faster than it lasts), the pack by the last purchase's price (first range holding it, both bounds
// inclusive), the window of the deal clock, and the popup and buy flow (shared with the pick offer). Before the
// host's `Init` it has no deal.
// - Not available: button, banners and popup hidden, the reasons logged ("<color=red>No Zantor!</color>", ...).
// - A buy press raises `UserBuyAction(pack)`; the host answers with one `BoughtSuccessAction`. A success saves the
//   purchase time (the window ends) and closes the popup; a failure only frees the touch block.
class ZantorManager : public Singleton<ZantorManager>,
                      public OfferPlugins::OfferPopupFlow<ZantorManager, DealDetailDto> {
  public:
    // The remote value holding the deal condition (an editor value of the module).
    static constexpr const char* kConditionKey = "ZantorDealCondition";

    void Init(int currentLevel, float lastPriceBought, std::vector<DealPriceDto> priceList);
    void ReInitAfterEndTime() { Init(_currentLevel, _lastPriceBought, _priceList); }
    bool CheckConditionToShow(bool wantToShowBtn, const std::function<void(bool)>& callback = nullptr);
    void OnOpenZantor() { OpenPopup(); }
    void OpenPopup();
    void OnPurchaseBtnClick();
    static void SavePurchaseTime() { DateTimeManager::SaveLastPurchaseTime(); }
    std::string GetDealPriceToShow() const;
    const std::optional<DealDetailDto>& GetMatchDealDetail() const { return _matchedDealDetail; }
    const std::optional<DealRangePriceDto>& ValidDealPrice() const { return _validDealPrice; }
    // The built-in pack table of the last `Init` (read now when no `Init` ran).
    const DealDetailListDto& PackTable();
    int GetUIPositionCode() const { return _dealCondition ? _dealCondition->position : -1; }
    // Deletes the deal clock's saved window start and purchase time (the first-open keys stay).
    void DeleteSavedData();

    // The plug-in has an offer to show the player now.
    bool HasZantor() const { return _hasZantor; }
    // Deal id of the pack last put into the popup, as decimal text.
    const std::string& TrackingCurrentPackShow() const { return trackingCurrentPackShow; }
    std::string trackingCurrentPackShow;

  private:
    void FetchData();
    std::optional<DealConditionDto> _dealCondition;
    std::optional<DealConditionDto> _remoteCondition;
    std::optional<DealConditionDto> _defaultDealCondition;
    DealDetailListDto _dealDetailList;
    std::optional<DealRangePriceDto> _validDealPrice;
    std::optional<DealDetailDto> _matchedDealDetail;
    std::vector<DealPriceDto> _priceList;
    int _currentLevel = 0;
    float _lastPriceBought = 0;
    bool _hasZantor = false;
};

}  // namespace ZantorPlugin

using GlimmetPlugin::GlimmetManager;
using ZantorPlugin::ZantorManager;
