#include "game/core/config/social_logger.h"

#include "engine/core/log.h"
#include "game/core/config/plexa_scriptable.h"

namespace Plexa {

bool Logger::HasSetting() { return PlexaScriptable::I() != nullptr; }

void Logger::Log(const std::string& info) {
    if (PlexaScriptable* s = PlexaScriptable::I(); s && s->EnableInfoLog) engine::Log::Info(info);
}

void Logger::LogWarning(const std::string& info) {
    if (PlexaScriptable* s = PlexaScriptable::I(); s && s->EnableInfoLog) engine::Log::Warning(info);
}

void Logger::LogError(const std::string& error) {
    if (PlexaScriptable* s = PlexaScriptable::I(); s && s->EnableErrorLog) engine::Log::Error(error);
}

}  // namespace Plexa
