#pragma once
// The app's private data folder: where saves, downloaded bundles and per-event stores live.
//
// Contract:
// - The root is set by `SetRoot` (the program's `--data-dir`); unset, it is $XDG_DATA_HOME/sandlow, or
//   ~/.local/share/sandlow when XDG_DATA_HOME is unset or empty. It is created on first write.
// - Every path given to the helpers is relative to the root and goes through `Join`: each "/"-separated part must
//   pass `IsSafeName`, so no path can leave the folder. A refused path fails the operation with a log line
//   ("DataFolder: refused path " + the quoted path).
// - Names that come from outside (a bundle name, a channel id, an event id) go through `SafeJoin`, which accepts one
//   part only.
// - Every write is atomic (temporary file, flush, rename, folder flush); reads and writes never throw.
// - A file the game keeps here and cannot use (a folder or a pipe in its place, no permission, past its size limit,
//   content its reader cannot parse) is never written over: `ReadKept` and `SetAside` move it aside to
//   "<name>.corrupt" (then ".corrupt1"...) with an error line naming the file, the reason and what was kept.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/files.h"

namespace engine {

// What `DataFolder::ReadKept` found.
struct KeptFile {
    enum class State { Missing, Read, Damaged };
    State state = State::Missing;
    std::string text;   // the content when read
    std::string aside;  // where a damaged file went ("" when it could not be moved)
    bool Read() const { return state == State::Read; }
    bool Damaged() const { return state == State::Damaged; }
};

class DataFolder {
  public:
    // Sets the root folder (absolute or relative to the working folder); empty restores the default.
    static void SetRoot(const std::string& root);
    // The root folder in use.
    static const std::string& Root();
    // The default root from the environment.
    static std::string DefaultRoot();

    // True when `name` is one safe path part: not empty, not "." or "..", no "/" and no NUL.
    static bool IsSafeName(std::string_view name);
    // base + "/" + name when `name` is one safe part; none otherwise.
    static std::optional<std::string> SafeJoin(const std::string& base, std::string_view name);
    // The absolute path of a relative path under the root, every part checked; none when a part is unsafe or the
    // path is absolute.
    static std::optional<std::string> Join(std::string_view relative);

    // Helpers over paths relative to the root.
    static bool Exists(std::string_view relative);
    static std::optional<std::string> ReadText(std::string_view relative, FileError* error = nullptr,
                                               uint64_t maxBytes = Files::kNoSizeLimit);
    // Reads a file the game keeps, at most `maxBytes`. One that is there but cannot be read is set aside (see
    // `SetAside`, with `kept` saying what the reader goes on with) and answered `Damaged`; no file is `Missing`.
    static KeptFile ReadKept(std::string_view relative, uint64_t maxBytes, const std::string& owner,
                             const std::string& kept);
    // Moves a damaged file aside and logs owner + ": " + relative + " is unreadable (" + reason + "), moved to " +
    // the new path + "; " + kept (or ", left in place" when it cannot be moved). Answers the new path or "".
    static std::string SetAside(std::string_view relative, const std::string& owner, const std::string& reason,
                                const std::string& kept);
    static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view relative, FileError* error = nullptr,
                                                         uint64_t maxBytes = Files::kNoSizeLimit);
    // Atomic create-or-replace; creates missing parent folders.
    static bool WriteText(std::string_view relative, std::string_view text, FileError* error = nullptr);
    static bool WriteBytes(std::string_view relative, const std::vector<uint8_t>& bytes, FileError* error = nullptr);
    static bool CreateDirectory(std::string_view relative, FileError* error = nullptr);
    static bool Delete(std::string_view relative, FileError* error = nullptr);
    static bool DeleteAllFiles(std::string_view relative, FileError* error = nullptr);
    static std::optional<std::vector<FileEntry>> List(std::string_view relative, FileError* error = nullptr);
    // Deletes the temporary files that atomic writes of a process killed mid-write left anywhere under the root (a
    // live writer's files are kept); each is logged as "DataFolder: removed stale temporary file " + its path.
    // Answers how many were removed. The program calls it once at start.
    static int RemoveStaleTemporaryFiles();
};

}  // namespace engine
