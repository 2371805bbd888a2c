#include "game/data/plexa_data.h"

#include "engine/core/static_reset.h"

IPlexaConstant* IPlexaData::Delegate = nullptr;

namespace {
// Lives in the file that defines the port, so it is linked whenever the port is.
engine::StaticReset reset{[] { IPlexaData::Delegate = nullptr; }};
}  // namespace
