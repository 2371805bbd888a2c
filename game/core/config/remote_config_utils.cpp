/*
 * Keeps the bound reader in one shared pointer that `SetReader` replaces, `Reader` lends without
 * ownership and the static reset clears.
 */
#include "game/core/config/remote_config_utils.h"

#include "engine/core/static_reset.h"

namespace Yondo {
namespace {
std::shared_ptr<IRemoteConfigReader> s_reader;
engine::StaticReset s_reset{[] { s_reader.reset(); }};
}  // namespace

void RemoteConfigUtils::SetReader(std::shared_ptr<IRemoteConfigReader> reader) { s_reader = std::move(reader); }

IRemoteConfigReader* RemoteConfigUtils::Reader() { return s_reader.get(); }

}  // namespace Yondo
