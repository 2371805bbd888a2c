#include "game/offers/glimmet/glimmet_manager.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/resources.h"
#include "engine/tools/game_trace.h"

namespace GlimmetPlugin {

namespace {
OfferPlugins::PopupEvents<PackDto>& E() { return OfferPlugins::PopupEvents<PackDto>::Get(); }
}  // namespace

engine::Event<>& GlimmetManager::OnTrackingPopupShow() { return E().show; }
engine::Event<>& GlimmetManager::OnTrackingPopupClose() { return E().close; }
engine::Event<>& GlimmetManager::OnCloseImmediatePopupAction() { return E().closeImmediate; }
engine::Event<const PackDto&>& GlimmetManager::UserBuyAction() { return E().buy; }

std::string DateTimeManager::GetEventRemainingTimeString() {
    const engine::TimeSpan span = GetEventRemainingTimeSpan();
    if (span.Seconds() < 0)
        if (GlimmetManager* m = engine::FindObjectOfType<GlimmetManager>()) m->ReInitAfterEndTime();
    return FormatRemaining(span);
}

void GlimmetManager::DeleteSavedData() { DateTimeManager::DeleteSavedData(); }

void GlimmetManager::FetchData() {
    _eventFetchConfig.reset();
    _configPackList = {};
    if (auto text = engine::Resources::LoadText("Configs/Glimmet/GlimmetPackDesignJSON"))
        if (auto table = PackDesignListDto::Parse(*text, "GlimmetPackDesignJSON")) _configPackList = std::move(*table);
    if (auto text = engine::Resources::LoadText("Configs/Glimmet/GlimmetLevelDesignJSON"))
        _eventFetchConfig = GlimmetEventConfig::Parse(*text, "GlimmetLevelDesignJSON");
}

const PackDesignListDto& GlimmetManager::PackTable() {
    if (_configPackList.glimmetPackList.empty()) FetchData();
    return _configPackList;
}

void GlimmetManager::Init(int currentLevel, float lastPriceBought, std::vector<PackPriceDto> priceList) {
    FetchData();
    _blocked = false;
    _popupOpen = false;
    if (views.showPopup) views.showPopup(false);
    if (views.showButton) views.showButton(false);
    _currentLevel = currentLevel;
    _lastPriceBought = lastPriceBought;
    _priceList = std::move(priceList);
    CheckConditionToShow(true);
}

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
    DateTimeManager::Init(config.GetSeasonStartDate(season), config.GetSeasonEndDate(season));
    for (const PackPriceDto& p : _priceList)
        if (p.price.empty()) return false;  // prices not known yet: the next check decides
    if (_availableCondList) {
        _hasGlimmet = _currentLevel >= _availableCondList->levelToShow;
        _isCustomizable = _availableCondList->isCustomizable;
    }
    const bool inSeason = config.IsInSeason(now);
    const bool available = _hasGlimmet && inSeason && config.enable && DateTimeManager::IsInDuration() &&
                           CanGetCorrectPackList(_lastPriceBought);
    if (!available) {
        _hasGlimmetNow = false;
        if (views.showBanners) views.showBanners(false);
        if (views.showButton) views.showButton(false);
        if (views.showPopup) views.showPopup(false);
        _popupOpen = false;
        if (callback) callback(false);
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

void GlimmetManager::OpenPopup() {
    SetPackDataToUI();
    _popupOpen = true;
    if (views.showPopup) views.showPopup(true);
    if (views.showButton) views.showButton(false);
    engine::GameTrace::Emit("glimmet_shown", {{"packs", trackingCurrentPackShow}, {"customizable", _isCustomizable}});
    OnTrackingPopupShow().Raise();
}

void GlimmetManager::OnGlimmetBtnClick() {
    if (!_hasGlimmetNow) return;
    OpenPopup();
}

void GlimmetManager::ForceOpenZantorPopup(const std::function<void(bool)>& callback) {
    CheckConditionToShow(false, [this, callback](bool isValid) {
        if (callback) callback(isValid);
        if (!isValid) return;
        OpenPopup();
        _isNeedCallCloseImmediatePopup = true;
    });
}

void GlimmetManager::OnExitBtnClick() {
    _popupOpen = false;
    if (views.showPopup) views.showPopup(false);
    CheckConditionToShow(true);
    OnTrackingPopupClose().Raise();
    if (_isNeedCallCloseImmediatePopup) {
        _isNeedCallCloseImmediatePopup = false;
        OnCloseImmediatePopupAction().Raise();
    }
}

void GlimmetManager::InvokeUserBuyAction(const PackDto& pack) {
    SetBlockTouch(true);
    UserBuyAction().Raise(pack);
}

void GlimmetManager::BoughtSuccessAction(bool isSuccess) {
    if (isSuccess) {
        DateTimeManager::SaveLastPurchaseTime();
        _isNeedCallCloseImmediatePopup = false;
        OnExitBtnClick();
    }
    SetBlockTouch(false);
}

void GlimmetManager::OnShowPackDetailBtn(int slot) {
    if (_pick.OpenDetail(slot)) Refresh();
}

void GlimmetManager::OnDetailItemClick(int item) {
    if (_pick.Tap(item)) Refresh();
}

void GlimmetManager::OnConfirmBuyBtnClick() {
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
    if (_blocked) return;
    if (std::optional<PackDto> pack = _pick.PurchasePack(slot)) InvokeUserBuyAction(*pack);
}

}  // namespace GlimmetPlugin
