/*
 * Decides whether the deal can be offered now and with which pack, and tells the views. `Init`
 * reads the configuration, hides what was shown and runs `CheckConditionToShow`, which the shared
 * popup flow calls again at each forced opening and each close. That check sets the clock, the
 * price range and the matched pack on which the popup, the price text and the buy request rely.
 */
#include "game/offers/offer_plugins.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/tools/game_trace.h"
#include "game/liveevents/game_event.h"

namespace ZantorPlugin {

void ZantorManager::DeleteSavedData() { DateTimeManager::DeleteSavedData(); }

void ZantorManager::FetchData() {
    // Cleared first, so that a text that cannot be read leaves no values from an earlier fetch.
    _defaultDealCondition.reset();
    _dealDetailList = {};
    if (auto text = engine::Resources::LoadText("Configs/Zantor/ZantorConditionDesignJSON"))
        _defaultDealCondition = DealConditionDto::Parse(*text, "ZantorConditionDesignJSON", false);
    if (auto text = engine::Resources::LoadText("Configs/Zantor/ZantorPackDesignJSON"))
        if (auto table = DealDetailListDto::Parse(*text, "ZantorPackDesignJSON")) _dealDetailList = std::move(*table);
    // A pack with an item the game cannot grant is never offered.
    static const std::vector<std::string> kGrantable = {"magnet", "freeze", "lightning", "extraTime"};
    // A name added to this list must also be known to `OfferPlugins::AddItem`, which turns the
    // items into the grant.
    std::erase_if(_dealDetailList.dealList, [](const DealDetailDto& d) {
        for (const ItemDto& i : d.itemList)
            if (std::find(kGrantable.begin(), kGrantable.end(), i.itemName) == kGrantable.end()) {
                engine::Log::Error("Zantor: deal " + std::to_string(d.dealId) + " offers \"" + i.itemName +
                                   "\", which the game cannot grant; the deal is left out");
                return true;
            }
        return false;
    });
    _remoteCondition = DealConditionDto::Parse(game::GameEventRemoteValue(kConditionKey), kConditionKey, true);
}

// A paid deal can be granted before any `Init`, so an empty table is read on demand. `FetchData`
// leaves the condition in use and the views alone.
const DealDetailListDto& ZantorManager::PackTable() {
    if (_dealDetailList.dealList.empty()) FetchData();
    return _dealDetailList;
}

// `priceList` comes by value, which lets `ReInitAfterEndTime` pass `_priceList` itself.
void ZantorManager::Init(int currentLevel, float lastPriceBought, std::vector<DealPriceDto> priceList) {
    FetchData();
    ResetViews();
    // The check may replace the working copy by the built-in condition; each `Init` starts from
    // the remote one again.
    _dealCondition = _remoteCondition;
    _currentLevel = currentLevel;
    _lastPriceBought = lastPriceBought;
    _priceList = std::move(priceList);
    CheckConditionToShow(true);
}

bool ZantorManager::CheckConditionToShow(bool wantToShowBtn, const std::function<void(bool)>& callback) {
    if (!_dealCondition) {
        engine::Log::Error("Zantor: Cannot fetch config. Null value!");
        if (callback) callback(false);
        return false;
    }
    // A deal lasting 48 hours and repeating every 24 would overlap itself. Equal values pass, and
    // without a built-in condition the remote one stays in use.
    if (_dealCondition->timeRepeatInHour < _dealCondition->durationInHour && _defaultDealCondition) {
        engine::Log::Warning("Zantor: the condition repeats before it ends; the built-in condition is used");
        _dealCondition = _defaultDealCondition;
    }
    const DealConditionDto& c = *_dealCondition;
    // The clock needs these hours before `IsInDuration` is asked below.
    DateTimeManager::Init(c.durationInHour, c.timeRepeatInHour);
    _validDealPrice.reset();
    // Where ranges touch, the earlier entry wins: with 0 to 5 and 5 to 10, a last price of 5 takes
    // the first.
    for (const DealRangePriceDto& r : c.dealShow)
        if (r.minPrice <= _lastPriceBought && _lastPriceBought <= r.maxPrice) {
            _validDealPrice = r;
            break;
        }
    const DealDetailDto* pack = _validDealPrice ? _dealDetailList.Find(_validDealPrice->dealId) : nullptr;
    if (_validDealPrice && !pack)
        engine::Log::Error("Zantor: deal " + std::to_string(_validDealPrice->dealId) + " is not in the pack table");
    const bool available = pack && DateTimeManager::IsInDuration() && _currentLevel >= c.levelToShow && c.enable;
    if (!available) {
        _hasZantor = false;
        // `HideAll` also answers the callback with false, so it is not called again here.
        HideAll(callback);
        engine::Log::Info("<color=red>No Zantor!</color>");
        if (_currentLevel < c.levelToShow) engine::Log::Info("<color=red>Zantor: Level not reached!</color>");
        if (!c.enable) engine::Log::Info("<color=red>Zantor: Not Enable!</color>");
        if (DateTimeManager::IsInFirstOpenDuration())
            engine::Log::Info("<color=red>Zantor: In FirstOpen duration!</color>");
        else if (!DateTimeManager::IsInDuration())
            engine::Log::Info("<color=red>Zantor: Purchased already or time is not reached!</color>");
        return false;
    }
    _hasZantor = true;
    // A copy, kept when the offer later ends; `HasZantor` is what tells whether there is an offer
    // now.
    _matchedDealDetail = *pack;
    // A forced opening passes false and leaves the home button as it is.
    if (wantToShowBtn && views.showButton) views.showButton(true);
    if (views.showBanners) views.showBanners(true);
    if (callback) callback(true);
    return true;
}

std::string ZantorManager::GetDealPriceToShow() const {
    if (!_validDealPrice) return "";
    for (const DealPriceDto& p : _priceList)
        if (p.dealId == _validDealPrice->dealId) return p.price;
    return "";
}

void ZantorManager::OpenPopup() {
    // Set before the event is raised, so that its listeners read the id of this pack.
    if (_matchedDealDetail) trackingCurrentPackShow = std::to_string(_matchedDealDetail->dealId);
    MarkPopupOpen();
    engine::GameTrace::Emit("zantor_shown", {{"dealId", _matchedDealDetail ? _matchedDealDetail->dealId : -1}});
    OnTrackingPopupShow().Raise();
}

void ZantorManager::OnPurchaseBtnClick() {
    // Without a matched pack no request goes out and the touch block stays off.
    if (_matchedDealDetail) InvokeUserBuyAction(*_matchedDealDetail);
}

}  // namespace ZantorPlugin
