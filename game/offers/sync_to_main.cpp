#include "game/offers/sync_to_main.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "game/core/util/time_from_event_helper.h"
#include "game/home/screen/home_offer_port.h"
#include "game/offers/offer_plugins.h"

namespace {

struct SyncState {
    bool showingFerrow = false;
    std::function<bool()> ferrowMayShow, ferrowOpen;
    int zantorPosition = -1, glimmetPosition = -1;
};
SyncState& S() {
    static SyncState s;
    return s;
}
engine::StaticReset reset{[] { S() = SyncState{}; }};

}  // namespace

namespace FerrowPlugin {

bool& FerrowSyncToMain::IsShowingFerrow() { return S().showingFerrow; }
std::function<bool()>& FerrowSyncToMain::PluginMayShow() { return S().ferrowMayShow; }
std::function<bool()>& FerrowSyncToMain::PluginOpenPopup() { return S().ferrowOpen; }

bool FerrowSyncToMain::AbleToShowAutoPopup() {
    if (!Utilities::TimeFromEventHelper::MeetConditionToExecuteNextEvent(kShownStamp, std::function<void()>{}))
        return false;
    return S().ferrowMayShow && S().ferrowMayShow();
}

void FerrowSyncToMain::CheckAutoShow() {
    if (!AbleToShowAutoPopup()) {
        IsShowingFerrow() = false;
        return;
    }
    Utilities::TimeFromEventHelper::OnEventExecute(kShownStamp);
    const bool opened = S().ferrowOpen && S().ferrowOpen();
    if (!opened) {
        engine::Log::Warning("FerrowSyncToMain: the chain-offer popup did not open");
        IsShowingFerrow() = false;
    }
}

void FerrowSyncToMain::InitFerrow() {}

}  // namespace FerrowPlugin

namespace ZantorPlugin {

int& ZantorSyncToMain::UIShowPositionCode() { return S().zantorPosition; }

void ZantorSyncToMain::CheckShowBannerPosition() {
    // No deal, no condition: no banner position.
    if (!ZantorManager::I()->HasZantor()) UIShowPositionCode() = -1;
}

void ZantorSyncToMain::ForceOpenZantor(const std::function<void(bool)>& callback) {
    if (callback) callback(false);  // the deal plug-in has no popup to open
}

}  // namespace ZantorPlugin

namespace GlimmetPlugin {

int& GlimmetSyncToMain::UIShowPositionCode() { return S().glimmetPosition; }

void GlimmetSyncToMain::CheckShowBannerPosition() {
    if (!GlimmetManager::I()->HasGlimmet()) UIShowPositionCode() = -1;
}

void GlimmetSyncToMain::ForceOpenGlimmet(const std::function<void(bool)>& callback) {
    if (callback) callback(false);
}

}  // namespace GlimmetPlugin

namespace OfferPlugins {
namespace {

// The home screen's offer plug-in port, answered by the adapters above.
class HomeAdapter : public game::OfferPluginHomePort {
  public:
    void InitPlugins() override {
        GlimmetPlugin::GlimmetSyncToMain::InitGlimmet();
        ZantorPlugin::ZantorSyncToMain::InitZantor();
        FerrowPlugin::FerrowSyncToMain::InitFerrow();
    }
    bool FerrowAbleToShowAutoPopup() override { return FerrowPlugin::FerrowSyncToMain::AbleToShowAutoPopup(); }
    void FerrowCheckAutoShow() override { FerrowPlugin::FerrowSyncToMain::CheckAutoShow(); }
    bool FerrowShowing() override { return FerrowPlugin::FerrowSyncToMain::IsShowingFerrow(); }
    void SetFerrowShowing(bool v) override { FerrowPlugin::FerrowSyncToMain::IsShowingFerrow() = v; }
};

}  // namespace

void InstallHomePort() { game::OfferPluginHomePort::Install(std::make_unique<HomeAdapter>()); }

}  // namespace OfferPlugins
