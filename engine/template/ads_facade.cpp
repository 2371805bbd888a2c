/*
 * Decides whether the banner is shown and tells the driver about changes. Conditions are evaluated
 * only inside ShowBanner, so call it again after one of them changes.
 */
#include "engine/template/ads_facade.h"

#include <vector>

#include "engine/core/static_reset.h"

namespace engine {

namespace {
struct State {
    std::vector<std::function<bool()>> conditions;
    std::function<void(bool)> driver;
    bool shown = false;
    bool enabled = true;
    bool forced = true;
};
State g_state;
StaticReset g_reset([] { g_state = State{}; });

void SetShown(bool shown) {
    // Repeated requests stop here, so the driver hears only real changes. The flag is stored
    // before the call, so IsBannerShown already gives the new value inside the driver.
    if (g_state.shown == shown) return;
    g_state.shown = shown;
    if (g_state.driver) g_state.driver(shown);
}
}  // namespace

void AdsFacade::AddBannerCondition(std::function<bool()> condition) {
    if (condition) g_state.conditions.push_back(std::move(condition));
}

void AdsFacade::ShowBanner() {
    bool ok = g_state.enabled;
    for (auto& c : g_state.conditions)
        if (ok && !c()) ok = false;
    SetShown(ok);
}

void AdsFacade::HideBanner() { SetShown(false); }

bool AdsFacade::IsBannerShown() { return g_state.shown; }

void AdsFacade::SetEnableBannerAds(bool enable) {
    // Enabling only lifts the block; the banner appears at the next ShowBanner that passes its
    // conditions.
    g_state.enabled = enable;
    if (!enable) SetShown(false);
}

bool AdsFacade::IsForcedAdsEnabled() { return g_state.forced; }

void AdsFacade::SetForcedAdsEnabled(bool enabled) { g_state.forced = enabled; }

void AdsFacade::SetBannerDriver(std::function<void(bool)> driver) { g_state.driver = std::move(driver); }

}  // namespace engine
