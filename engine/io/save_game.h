#pragma once
// The save-game library: one serialised object per identifier in the app's private data folder, at
// "SaveGame/<identifier>.json".
//
// Contract:
// - Identifiers are one plain name (`DataFolder::IsSafeName`); any other is refused with
//   "SaveGame: refused identifier " + the quoted identifier.
// - Writes are atomic (temporary file, flush, rename): a crash leaves the old or the new entry, never a mix.
// - Decided: encoded entries are not available in this stand-in; asking to encode refuses the save (or load) with
//   "SaveGame: encoded entries are not supported" rather than storing in the clear what a caller wanted hidden.
//   The password only matters with encoding, so it is never stored or logged.
// - An entry that exists but cannot be read as the asked object is moved aside by `MoveAside` (to
//   "<identifier>.json.corrupt", then ".corrupt1"...), never deleted.
// - `TryLoad` tells an absent entry from one that is there but cannot be read (permission, read error, not a
//   regular file): a caller must never write a fresh record over the second kind before moving it aside.
#include <optional>
#include <string>

namespace engine {

// What `TryLoad` found.
enum class SaveGameRead { Loaded, Absent, Unreadable, Refused };

class SaveGame {
  public:
    // Reads the entry under `identifier` into `out` (logged when unreadable or refused).
    static SaveGameRead TryLoad(const std::string& identifier, bool encode, const std::string& password,
                                std::string& out);
    // Writes the serialised object under `identifier`; false when refused or the write failed.
    static bool Save(const std::string& identifier, const std::string& serialized, bool encode,
                     const std::string& password);
    // The serialised object under `identifier`; none when nothing is stored or it cannot be read (`TryLoad` tells).
    static std::optional<std::string> Load(const std::string& identifier, bool encode, const std::string& password);
    // True when an entry exists under `identifier`.
    static bool Exists(const std::string& identifier);
    // Moves an unreadable entry aside so a fresh one can be written; answers the new file name ("" when none).
    static std::string MoveAside(const std::string& identifier);
    // Data-folder-relative path of an entry; none for an unsafe identifier.
    static std::optional<std::string> EntryPath(const std::string& identifier);
};

}  // namespace engine
