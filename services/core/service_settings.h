#pragma once
// Settings of the local service stand-ins, read from "services.json" in the data folder.
//
// Contract:
// - The file is one JSON object with a member per service ("remoteConfig", "analytics", "ads", "store", "consent",
//   "tracking", "review", "update", "notifications", "device", "push", "deepLinks", "network"). Each stand-in reads
//   its member when it is created; a missing file or member means defaults.
// - A malformed file, one nested too deep, or one that exists but cannot be read (a folder, no permission; only
//   regular files are opened, so a pipe never blocks) logs "ServiceSettings: cannot read services.json, using
//   defaults" once per read, after a line with the reason, and answers defaults; a member of the wrong kind, or a
//   field of the wrong kind in it, logs "ServiceSettings: bad section " + name + " in services.json, using defaults".
// - Tests set sections directly with `Override` (kept until `Engine::Reset`), which wins over the file.
// - The file is read once per run and again only when it was replaced or changed, so editing it and restarting
//   changes what the game sees. One larger than 1 MB is moved aside with an error line and answers defaults. "network":
//   {"reachable": false|true} overrides the device's reachability at start.
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/io/json_record.h"

namespace services {

class ServiceSettings {
  public:
    // The member `name` of services.json (override first), or none.
    static std::optional<engine::OrderedJson> Section(const std::string& name);
    // Sets a section for tests (wins over the file).
    static void Override(const std::string& name, engine::OrderedJson section);
    // Reads section `name` into a record; defaults when absent or invalid.
    template <typename T>
    static T Read(const std::string& name) {
        T value;
        auto node = Section(name);
        if (!node) return value;
        T read;
        if (!engine::FieldCodec<T>::Read(*node, read)) {
            engine::Log::Warning("ServiceSettings: bad section " + name + " in services.json, using defaults");
            return value;
        }
        return read;
    }
    // Applies the "network" section (the program calls it at start).
    static void ApplyNetwork();
};

}  // namespace services
