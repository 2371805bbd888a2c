/*
 * Caches the device service's identifier in a static string that a reset empties.
 */
#include "game/core/util/korvane_utility.h"

#include "engine/core/static_reset.h"
#include "services/core/service_port.h"
#include "services/device/device_info.h"

namespace Korvane {

namespace {
engine::StaticReset resetUdid{[] { Utility::sDeviceUDID.clear(); }};
}  // namespace

std::string Utility::GetUDID() {
    // An empty answer leaves the cache empty, so the next call asks again.
    if (sDeviceUDID.empty()) sDeviceUDID = services::ServicePort<services::IDeviceInfo>::Get().Info().uniqueDeviceId;
    return sDeviceUDID;
}

}  // namespace Korvane
