#include "game/offers/offer_plugins.h"

#include "engine/io/prefs.h"

namespace ZantorPlugin {
void ZantorManager::DeleteSavedData() {
    engine::Prefs::DeleteKey("Zn_lastPurchaseTime");
    engine::Prefs::DeleteKey("Zn_lastStartEventTime");
}
}  // namespace ZantorPlugin

namespace GlimmetPlugin {
void GlimmetManager::DeleteSavedData() { engine::Prefs::DeleteKey("Gm_lastPurchaseTime"); }
}  // namespace GlimmetPlugin
