/*
 * Passes the package's messages on to the engine log when the settings allow it. Each call fetches
 * the settings again, so a changed switch counts from the next message, and without settings even
 * errors are dropped.
 */
#include "game/core/config/social_logger.h"

#include <algorithm>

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

void Logger::LogFormat(const std::string& format, const std::vector<std::string>& args) {
    PlexaScriptable* s = PlexaScriptable::I();
    if (!s || !s->EnableInfoLog) return;
    std::string out;
    for (size_t i = 0; i < format.size();) {
        size_t close = format[i] == '{' ? format.find('}', i) : std::string::npos;
        // Requires one to three characters between the braces, which also keeps `stoi` below
        // within int range.
        if (close != std::string::npos && close > i + 1 && close - i <= 4) {
            std::string digits = format.substr(i + 1, close - i - 1);
            if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                size_t at = static_cast<size_t>(std::stoi(digits));
                if (at < args.size()) {
                    out += args[at];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Anything that is not a usable placeholder is copied as it stands: "{0} of {1}" with the
        // single argument "3" gives "3 of {1}". Inserted arguments are not scanned for
        // placeholders.
        out += format[i++];
    }
    engine::Log::Info(out);
}

void Logger::LogError(const std::string& error) {
    if (PlexaScriptable* s = PlexaScriptable::I(); s && s->EnableErrorLog) engine::Log::Error(error);
}

}  // namespace Plexa
