#include "game/offers/offer_plugins.h"

#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"

namespace ZantorPlugin {
engine::Event<>& ZantorManager::OnTrackingPopupShow() {
    static engine::Event<> e;
    static engine::StaticReset reset{[] { e.Clear(); }};
    return e;
}
void ZantorManager::DeleteSavedData() {
    engine::Prefs::DeleteKey("Zn_lastPurchaseTime");
    engine::Prefs::DeleteKey("Zn_lastStartEventTime");
}
}  // namespace ZantorPlugin

namespace GlimmetPlugin {
engine::Event<>& GlimmetManager::OnTrackingPopupShow() {
    static engine::Event<> e;
    static engine::StaticReset reset{[] { e.Clear(); }};
    return e;
}
void GlimmetManager::DeleteSavedData() { engine::Prefs::DeleteKey("Gm_lastPurchaseTime"); }
}  // namespace GlimmetPlugin
