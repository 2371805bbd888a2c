#pragma once
// The social package's core settings asset ("Plexa/CoreSetting"): its two log switches govern all of the package's
// logging. Loaded on first use and kept for the run; while the asset is missing `I()` is null and the next access
// tries again.
#include <string>
#include <vector>

#include "engine/io/json_record.h"

namespace Plexa {

class PlexaScriptable {
  public:
    // Path of a service credential file used by the development tools.
    std::string CredentialFilePath;
    // Short-lived token of the development tools; a secret, shipped empty and never logged.
    std::string AccessToken;
    // When `AccessToken` expires, in unix seconds (UTC).
    int AccessTokenExpiredTime = 0;
    // The back-end project chosen in the development tools, and the projects to choose from.
    std::string ProjectId;
    std::vector<std::string> AllProjects;
    // Allows info, warning and formatted output of `Logger`.
    bool EnableInfoLog = false;
    // Allows error output of `Logger`.
    bool EnableErrorLog = true;

    // The settings asset, or null when it is missing.
    static PlexaScriptable* I();

    static const engine::RecordFields<PlexaScriptable>& Fields();
};

}  // namespace Plexa
