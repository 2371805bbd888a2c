/*
 * Decides whether the offer is available and drives its button, banners and popup. `Init` loads
 * the data and ends in `CheckConditionToShow`, which sets the clock's window, picks the combo for
 * the last price and keeps the result in `_hasGlimmetNow`. Opening the popup copies that combo's
 * packs into `_pick`; the button handlers then change `_pick` and refresh, and a purchase hands
 * its pack to `InvokeUserBuyAction`.
 */
#include "game/offers/glimmet/glimmet_manager.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/resources.h"
#include "engine/tools/game_trace.h"

namespace GlimmetPlugin {

// The text comes from the span taken before the re-init, so a new window shows from the next call
// on.
std::string DateTimeManager::GetEventRemainingTimeString() {
    const engine::TimeSpan span = GetEventRemainingTimeSpan();
    if (span.Seconds() < 0)
        if (GlimmetManager* m = engine::FindObjectOfType<GlimmetManager>()) m->ReInitAfterEndTime();
    return FormatRemaining(span);
}

void GlimmetManager::DeleteSavedData() { DateTimeManager::DeleteSavedData(); }

void GlimmetManager::FetchData() {
    // Both are emptied first, so a text that is missing or does not parse leaves nothing of the
    // previous load behind.
    _eventFetchConfig.reset();
    _configPackList = {};
    if (auto text = engine::Resources::LoadText("Configs/Glimmet/GlimmetPackDesignJSON"))
        if (auto table = PackDesignListDto::Parse(*text, "GlimmetPackDesignJSON")) _configPackList = std::move(*table);
    // A configuration given to `Init` replaces the built-in schedule only; the pack table is the
    // built-in one in either case.
    if (_remoteConfig)
        _eventFetchConfig = _remoteConfig;
    else if (auto text = engine::Resources::LoadText("Configs/Glimmet/GlimmetLevelDesignJSON"))
        _eventFetchConfig = GlimmetEventConfig::Parse(*text, "GlimmetLevelDesignJSON");
}

const PackDesignListDto& GlimmetManager::PackTable() {
    if (_configPackList.glimmetPackList.empty()) FetchData();
    return _configPackList;
}

// The configuration is stored before `FetchData`, which chooses by it. List and configuration come
// by value, so `ReInitAfterEndTime` can pass this object's own members and have them moved back
// in.
void GlimmetManager::Init(int currentLevel, float lastPriceBought, std::vector<PackPriceDto> priceList,
                          std::optional<GlimmetEventConfig> config) {
    _remoteConfig = std::move(config);
    FetchData();
    ResetViews();
    _currentLevel = currentLevel;
    _lastPriceBought = lastPriceBought;
    _priceList = std::move(priceList);
    CheckConditionToShow(true);
}

// Needs a loaded configuration and an `_isCustomizable` already set, as the packs are looked up in
// that set. The combo is copied, so `_validCombo` does not depend on the configuration's list.
bool GlimmetManager::CanGetCorrectPackList(float lastBoughtPackPrice) {
    const ComboDto* combo = _eventFetchConfig->ComboFor(lastBoughtPackPrice);
    _validCombo = combo ? std::optional<ComboDto>(*combo) : std::nullopt;
    if (!combo) return false;
    // A combo naming a pack the table lacks is never shown half empty.
    for (int s = 0; s < PickState::kSlots; ++s)
        if (!_configPackList.Find(combo->PackId(s), _isCustomizable)) {
            engine::Log::Error("Glimmet: combo " + std::to_string(combo->comboId) + " names pack " +
                               std::to_string(combo->PackId(s)) + ", which the pack table lacks");
            return false;
        }
    return true;
}

bool GlimmetManager::CheckConditionToShow(bool wantToShowBtn, const std::function<void(bool)>& callback) {
    if (!_eventFetchConfig) {
        engine::Log::Error("Glimmet: Cannot fetch config. Null value!");
        if (callback) callback(false);
        return false;
    }
    const GlimmetEventConfig& config = *_eventFetchConfig;
    if (_currentLevel >= config.conditionList.levelToShow) _availableCondList = config.conditionList;
    const engine::DateTime now = DateTimeManager::Now();
    const int season = config.GetSeason(now);
    // Must run before `IsInDuration` and the remaining time are asked below, as both rest on the
    // window set here.
    DateTimeManager::Init(config.GetSeasonStartDate(season), config.GetSeasonEndDate(season));
    // One empty price ends the check with `_hasGlimmetNow` and the views as they were. An empty
    // list passes.
    for (const PackPriceDto& p : _priceList)
        if (p.price.empty()) return false;  // prices not known yet: the next check decides
    if (_availableCondList) {
        _hasGlimmet = _currentLevel >= _availableCondList->levelToShow;
        _isCustomizable = _availableCondList->isCustomizable;
    }
    const bool inSeason = config.IsInSeason(now);
    // The combo search stands last, so `_validCombo` is replaced and a lacking pack logged only
    // when the other conditions hold.
    const bool available = _hasGlimmet && inSeason && config.enable && DateTimeManager::IsInDuration() &&
                           CanGetCorrectPackList(_lastPriceBought);
    if (!available) {
        _hasGlimmetNow = false;
        HideAll(callback);
        engine::Log::Info("<color=red>Glimmet is not available</color>");
        if (!_hasGlimmet) engine::Log::Info("<color=red>Glimmet: Level not reached!</color>");
        if (!inSeason) engine::Log::Info("<color=red>Glimmet: Not in Season!</color>");
        if (!DateTimeManager::IsInDuration())
            engine::Log::Info("<color=red>Glimmet: Purchased already or time is not reached!</color>");
        return false;
    }
    _hasGlimmetNow = true;
    if (wantToShowBtn && views.showButton) views.showButton(true);
    _remainingTime = DateTimeManager::GetEventRemainingTimeString();
    if (views.showBanners) views.showBanners(true);
    if (callback) callback(true);
    return true;
}

std::string GlimmetManager::GetPriceByPackId(int packId) const {
    for (const PackPriceDto& p : _priceList)
        if (p.packId == packId) return p.price;
    return "$0.0";
}

// Packs 4, 7 and 9 give the ids "4_7_9"; a slot without a pack counts as 0, so no combo gives
// "0_0_0". `Fill` drops confirmed choices, so calling this on an open popup loses them.
void GlimmetManager::SetPackDataToUI() {
    std::array<std::optional<PackDto>, PickState::kSlots> packs;
    std::string ids;
    for (int s = 0; s < PickState::kSlots; ++s) {
        const PackDto* p = _validCombo ? _configPackList.Find(_validCombo->PackId(s), _isCustomizable) : nullptr;
        if (p) packs[static_cast<size_t>(s)] = *p;
        ids += (s ? "_" : "") + std::to_string(p ? p->packId : 0);
    }
    _pick.Fill(packs, _isCustomizable);
    trackingCurrentPackShow = ids;
    Refresh();
}

// Does not ask for availability; `OnGlimmetBtnClick` does that first. The packs are set before the
// trace, which reports their ids.
void GlimmetManager::OpenPopup() {
    SetPackDataToUI();
    MarkPopupOpen();
    Show(views.showButton, false);
    engine::GameTrace::Emit("glimmet_shown", {{"packs", trackingCurrentPackShow}, {"customizable", _isCustomizable}});
    OnTrackingPopupShow().Raise();
}

void GlimmetManager::OnGlimmetBtnClick() {
    if (!_hasGlimmetNow) return;
    OpenPopup();
}

void GlimmetManager::OnShowPackDetailBtn(int slot) {
    if (_pick.OpenDetail(slot)) Refresh();
}

void GlimmetManager::OnDetailItemClick(int item) {
    if (_pick.Tap(item)) Refresh();
}

void GlimmetManager::OnConfirmBuyBtnClick() {
    // Read before `Confirm`, which closes the panel and sets the editing slot to -1.
    const int slot = _pick.EditingSlot();
    if (!_pick.Confirm()) return;
    engine::GameTrace::Emit("glimmet_confirmed", {{"slot", slot}});
    Refresh();
}

void GlimmetManager::OnDetailExitBtnClick() {
    _pick.ExitDetail();
    Refresh();
}

void GlimmetManager::OnShowChestInfoPopupBtn(int slot) {
    _pick.ToggleChestInfo(slot);
    Refresh();
}

void GlimmetManager::OnPurchaseBtnClick(int slot) {
    if (IsTouchBlocked()) return;
    // An empty slot, or a customizable one not yet confirmed, gives no pack and the press does
    // nothing.
    if (std::optional<PackDto> pack = _pick.PurchasePack(slot)) InvokeUserBuyAction(*pack);
}

}  // namespace GlimmetPlugin
