/*
 * Maps relative paths onto one root folder and passes the file work to `Files`. Most operations go
 * through `Resolve`, which logs refusals, and from there through `Join`, which checks the path
 * part by part with `SafeJoin`; a refused path never reaches the file system. The root is one
 * setting shared by the whole process, filled with the default on first use unless `SetRoot` gave
 * one before. Kept files get an extra step: one that is there but cannot be read is moved aside,
 * so its content is not overwritten by the next save.
 */
#include "engine/io/data_folder.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {
namespace {

// A function-local static is built on the first call, so the setting also works during the
// start-up of other static objects. Empty means no root has been chosen yet.
std::string& RootSetting() {
    static std::string root;
    return root;
}

std::optional<std::string> Resolve(std::string_view relative, FileError* error) {
    auto path = DataFolder::Join(relative);
    if (!path) {
        Log::Error("DataFolder: refused path \"" + std::string(relative) + "\"");
        if (error) {
            // The kind must differ from `NotFound`, which `ReadKept` takes to mean that there is
            // simply no file.
            error->kind = FileErrorKind::Other;
            error->message = "refused path";
        }
    }
    return path;
}

}  // namespace

// Trailing slashes are dropped, so "/data//" becomes "/data", but a lone "/" is kept. An empty
// root brings the default back at the next `Root` call.
void DataFolder::SetRoot(const std::string& root) {
    RootSetting() = root;
    while (RootSetting().size() > 1 && RootSetting().back() == '/') RootSetting().pop_back();
}

const std::string& DataFolder::Root() {
    // The default is worked out once and stored, so later changes to the environment variables
    // have no effect on it.
    if (RootSetting().empty()) RootSetting() = DefaultRoot();
    return RootSetting();
}

// A variable that is set but empty counts as unset. `XDG_DATA_HOME` of "/x" gives "/x/sandlow";
// otherwise `HOME` of "/home/u" gives "/home/u/.local/share/sandlow". With neither, the path is
// relative to the working directory.
std::string DataFolder::DefaultRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/sandlow";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/sandlow";
}

bool DataFolder::IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // A slash would make the name more than one path part. A zero byte would end the path
        // early in system calls, so "a\0b" would name the file "a".
        if (c == '/' || c == '\0') return false;
    }
    return true;
}

std::optional<std::string> DataFolder::SafeJoin(const std::string& base, std::string_view name) {
    if (!IsSafeName(name)) return std::nullopt;
    if (base.empty()) return std::string(name);
    if (base.back() == '/') return base + std::string(name);
    return base + "/" + std::string(name);
}

// Empty parts are skipped: under root "/data", "a//b/" gives "/data/a/b", and an empty path gives
// the root itself. One refused part refuses the whole path, so "a/../b" fails even though it would
// stay inside the root.
std::optional<std::string> DataFolder::Join(std::string_view relative) {
    // Without this check the empty first part would be skipped, and "/etc" would quietly become a
    // folder under the root.
    if (!relative.empty() && relative.front() == '/') return std::nullopt;
    std::string out = Root();
    size_t start = 0;
    // The bound includes the size itself: an empty path or one ending in a slash gets one more
    // round with an empty part, where `substr` is still valid.
    while (start <= relative.size()) {
        size_t slash = relative.find('/', start);
        std::string_view part =
            relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!part.empty()) {
            auto joined = SafeJoin(out, part);
            if (!joined) return std::nullopt;
            out = std::move(*joined);
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

bool DataFolder::Exists(std::string_view relative) {
    auto path = Resolve(relative, nullptr);
    return path && Files::Exists(*path);
}

std::optional<std::string> DataFolder::ReadText(std::string_view relative, FileError* error, uint64_t maxBytes) {
    auto path = Resolve(relative, error);
    if (!path) return std::nullopt;
    return Files::ReadText(*path, error, maxBytes);
}

KeptFile DataFolder::ReadKept(std::string_view relative, uint64_t maxBytes, const std::string& owner,
                              const std::string& kept) {
    KeptFile out;
    FileError error;
    auto text = ReadText(relative, &error, maxBytes);
    if (text) {
        out.state = KeptFile::State::Read;
        out.text = std::move(*text);
        return out;
    }
    // A missing file leaves `out` in its default state, distinct from `Read` and `Damaged`;
    // nothing is moved or logged.
    if (error.kind == FileErrorKind::NotFound) return out;
    out.state = KeptFile::State::Damaged;
    // The message repeats the path; the reason is what follows it.
    std::string reason = error.message;
    // The search runs from the end because the path may contain ": " too: "cannot read /a: b: Is a
    // directory" is cut to "Is a directory". A message without the separator is used whole.
    if (size_t colon = reason.rfind(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
    out.aside = SetAside(relative, owner, reason, kept);
    return out;
}

std::string DataFolder::SetAside(std::string_view relative, const std::string& owner, const std::string& reason,
                                 const std::string& kept) {
    // `Join` is called directly instead of `Resolve`, so a refused path gives only the "left in
    // place" line here, and the answer is empty.
    auto path = Join(relative);
    std::string aside = path ? Files::MoveAside(*path) : "";
    std::string name(relative);
    if (aside.empty())
        Log::Error(owner + ": " + name + " is unreadable (" + reason + "), left in place; " + kept);
    else
        Log::Error(owner + ": " + name + " is unreadable (" + reason + "), moved to " + aside + "; " + kept);
    return aside;
}

std::optional<std::vector<uint8_t>> DataFolder::ReadBytes(std::string_view relative, FileError* error,
                                                          uint64_t maxBytes) {
    auto path = Resolve(relative, error);
    if (!path) return std::nullopt;
    return Files::ReadBytes(*path, error, maxBytes);
}

bool DataFolder::WriteText(std::string_view relative, std::string_view text, FileError* error) {
    auto path = Resolve(relative, error);
    if (!path) return false;
    // The parent folders come first, so writing "a/b.json" also works when neither the root nor
    // "a" exists yet.
    if (!Files::CreateDirectories(Files::Parent(*path), error)) return false;
    return Files::WriteAtomic(*path, text, error);
}

bool DataFolder::WriteBytes(std::string_view relative, const std::vector<uint8_t>& bytes, FileError* error) {
    // The view carries its length, so zero bytes in the data are written like any others.
    return WriteText(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

bool DataFolder::CreateDirectory(std::string_view relative, FileError* error) {
    auto path = Resolve(relative, error);
    return path && Files::CreateDirectories(*path, error);
}

bool DataFolder::Delete(std::string_view relative, FileError* error) {
    auto path = Resolve(relative, error);
    return path && Files::Delete(*path, error);
}

bool DataFolder::DeleteAllFiles(std::string_view relative, FileError* error) {
    auto path = Resolve(relative, error);
    return path && Files::DeleteAllFiles(*path, error);
}

std::optional<std::vector<FileEntry>> DataFolder::List(std::string_view relative, FileError* error) {
    auto path = Resolve(relative, error);
    if (!path) return std::nullopt;
    return Files::List(*path, error);
}

// Walks the whole tree under the root and deletes temporary files whose writer is no longer
// running; answers how many were deleted. A root that cannot be opened, for instance because it
// does not exist yet, sets `ec` and gives 0.
int DataFolder::RemoveStaleTemporaryFiles() {
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(Root(), std::filesystem::directory_options::skip_permission_denied,
                                                     ec);
    int removed = 0;
    // A failed step sets `ec` and ends the walk early, with the count so far as the answer.
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Zero stands for no known writer. The liveness test asks for a positive id because `kill`
        // takes 0 and negative values as process groups. Signal 0 delivers nothing and only checks
        // that the process exists; `EPERM` means it exists but may not be signalled.
        long pid = 0;
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || !Files::IsTemporaryName(it->path().filename().string(), &pid)) continue;
        // A writer still running (this process, or another one on the same folder) keeps its file.
        if (pid == ::getpid() || (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))) continue;
        std::string path = it->path().string();
        if (Files::Delete(path)) {
            Log::Info("DataFolder: removed stale temporary file " + path);
            ++removed;
        }
    }
    return removed;
}

}  // namespace engine
