/*
 * Keeps each secret in a file of its own under the data root's credentials folder. Every public
 * operation first passes the name through `PathOf` and stops there if it is refused. Saving,
 * loading and deleting then work on the absolute path through `Files`, while `LoadKept` and
 * `SetAside` hand a relative path to `DataFolder`, which does the moving aside and its logging.
 */
#include "engine/io/credential_store.h"

#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"

namespace engine {
namespace {

// Built anew on each call, so it follows a root changed by `DataFolder::SetRoot`.
std::string Folder() { return DataFolder::Root() + "/credentials"; }

std::optional<std::string> PathOf(const std::string& name) {
    auto path = DataFolder::SafeJoin(Folder(), name);
    if (!path) Log::Error("CredentialStore: refused name");
    return path;
}

bool EnsureFolder() {
    FileError error;
    if (!Files::CreateDirectories(Folder(), &error)) {
        Log::Error("CredentialStore: cannot create the folder: " + error.message);
        return false;
    }
    ::chmod(Folder().c_str(), 0700);
    return true;
}

}  // namespace

bool CredentialStore::Save(const std::string& name, const std::string& secret) {
    auto path = PathOf(name);
    if (!path || !EnsureFolder()) return false;
    FileError error;
    if (!Files::WriteAtomic(*path, secret, &error, 0600)) {
        Log::Error("CredentialStore: cannot save: " + error.message);
        return false;
    }
    return true;
}

std::optional<std::string> CredentialStore::Load(const std::string& name) {
    auto path = PathOf(name);
    if (!path) return std::nullopt;
    FileError error;
    auto text = Files::ReadText(*path, &error, kMaxSecretBytes);
    // A secret that was never saved is an ordinary answer and stays out of the log; the caller
    // gets none in both cases.
    if (!text && error.kind != FileErrorKind::NotFound) Log::Error("CredentialStore: cannot load: " + error.message);
    return text;
}

KeptFile CredentialStore::LoadKept(const std::string& name, const std::string& owner, const std::string& kept) {
    // A refused name answers `Damaged` with empty texts, and no file is read or moved.
    if (!PathOf(name)) return KeptFile{KeptFile::State::Damaged, "", ""};
    // The name has passed as a single path part, so this relative path leads to the same file as
    // `PathOf`: "token" gives "<root>/credentials/token" either way.
    return DataFolder::ReadKept("credentials/" + name, kMaxSecretBytes, owner, kept);
}

std::string CredentialStore::SetAside(const std::string& name, const std::string& owner, const std::string& reason,
                                      const std::string& kept) {
    // An empty answer also comes back when the file could not be moved, so it does not tell the
    // two cases apart.
    if (!PathOf(name)) return "";
    return DataFolder::SetAside("credentials/" + name, owner, reason, kept);
}

bool CredentialStore::Delete(const std::string& name) {
    auto path = PathOf(name);
    if (!path) return false;
    FileError error;
    if (!Files::Delete(*path, &error)) {
        Log::Error("CredentialStore: cannot delete: " + error.message);
        return false;
    }
    return true;
}

}  // namespace engine
