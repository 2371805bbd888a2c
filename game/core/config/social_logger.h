#pragma once
// The social package's logging front: writes to the engine log only when the core settings asset exists and enables
// that kind of output (info and warnings: `EnableInfoLog`; errors: `EnableErrorLog`). Nothing is added to the text.
#include <string>
#include <vector>

namespace Plexa {

class Logger {
  public:
    // True when the core settings asset exists.
    static bool HasSetting();
    // An info line, when info output is enabled.
    static void Log(const std::string& info);
    // A warning, when info output is enabled.
    static void LogWarning(const std::string& info);
    // `format` with "{0}", "{1}"... replaced by the arguments at those places, when info output is enabled; a place
    // without an argument stays as written.
    static void LogFormat(const std::string& format, const std::vector<std::string>& args);
    // An error, when error output is enabled.
    static void LogError(const std::string& error);
};

}  // namespace Plexa
