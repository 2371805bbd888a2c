/*
 * Holds the one settings object behind a file-local pointer that `I()` fills, and lists the fields
 * its JSON record binds by name.
 */
#include "game/core/config/plexa_scriptable.h"

#include <memory>

#include "engine/core/static_reset.h"
#include "engine/io/resources.h"

namespace Plexa {
namespace {
std::shared_ptr<PlexaScriptable> s_instance;
engine::StaticReset s_reset{[] { s_instance.reset(); }};
}  // namespace

PlexaScriptable* PlexaScriptable::I() {
    if (!s_instance) s_instance = engine::Resources::Load<PlexaScriptable>("Plexa/CoreSetting");
    // `s_instance` keeps the ownership, and the reset drops it, so callers should ask `I()` again
    // rather than store the raw pointer.
    return s_instance.get();
}

const engine::RecordFields<PlexaScriptable>& PlexaScriptable::Fields() {
    using P = PlexaScriptable;
    static const engine::RecordFields<P> f{
        engine::Field("CredentialFilePath", &P::CredentialFilePath),
        engine::Field("AccessToken", &P::AccessToken),
        engine::Field("AccessTokenExpiredTime", &P::AccessTokenExpiredTime),
        engine::Field("ProjectId", &P::ProjectId),
        engine::Field("AllProjects", &P::AllProjects),
        engine::Field("EnableInfoLog", &P::EnableInfoLog),
        engine::Field("EnableErrorLog", &P::EnableErrorLog),
    };
    return f;
}

}  // namespace Plexa
