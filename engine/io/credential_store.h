#pragma once
// Protected storage for sign-in secrets (access and id tokens), one text per name.
//
// Contract (decided):
// - Protection on the desktop: each secret is its own file in "<data folder>/credentials/", a folder only the user
//   may open (0700), written atomically as a file only the user may read (0600). It is kept apart from the
//   preference store, so a copied or uploaded preference file never carries a secret.
// - Names go through `DataFolder::SafeJoin`; a refused name fails with the log line
//   "CredentialStore: refused name" (the name is not logged either, it may be derived from a secret).
// - Secrets are never logged; failures log only the operation and the system's reason.
// - Reads go through the data folder's safe reader: a pipe, device or folder in a secret's place, or a file past
//   `kMaxSecretBytes`, is never read (nor waited on).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/io/data_folder.h"

namespace engine {

class CredentialStore {
  public:
    // The largest secret file read; tokens are far smaller.
    static constexpr uint64_t kMaxSecretBytes = 64 * 1024;
    // Saves `secret` under `name`, replacing an older one; false on failure.
    static bool Save(const std::string& name, const std::string& secret);
    // The secret under `name`, or none.
    static std::optional<std::string> Load(const std::string& name);
    // The secret under `name` as `DataFolder::ReadKept` reads a kept file: one that is there but cannot be read is
    // moved aside (logged with `owner` and `kept`) and answered `Damaged`.
    static KeptFile LoadKept(const std::string& name, const std::string& owner, const std::string& kept);
    // Moves the file under `name` aside as `DataFolder::SetAside` does (never written over); answers the new path.
    static std::string SetAside(const std::string& name, const std::string& owner, const std::string& reason,
                                const std::string& kept);
    // Deletes the secret under `name`; deleting a missing one succeeds.
    static bool Delete(const std::string& name);
};

}  // namespace engine
