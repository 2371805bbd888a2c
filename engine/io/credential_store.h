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
#include <optional>
#include <string>

namespace engine {

class CredentialStore {
  public:
    // Saves `secret` under `name`, replacing an older one; false on failure.
    static bool Save(const std::string& name, const std::string& secret);
    // The secret under `name`, or none.
    static std::optional<std::string> Load(const std::string& name);
    // Deletes the secret under `name`; deleting a missing one succeeds.
    static bool Delete(const std::string& name);
};

}  // namespace engine
