#pragma once
// Plain file operations on absolute paths, with failures reported as values (no exception leaves here).
//
// Contract:
// - Texts are UTF-8 and written without a byte-order mark; `ReadText` drops a leading UTF-8 byte-order mark.
// - `WriteAtomic` writes a temporary file beside the target, flushes it to disk, renames it over the target and
//   flushes the directory, so after a crash the target holds either the old or the new content, never a mix.
// - Reads open regular files only, without blocking: a pipe, device or folder at the path fails at once (`Other`).
// - Errors name their kind: `NotFound`, `Io` (the system failed a read or write), `TooLarge` (the file is past the
//   size the caller accepts; nothing of it is read) or `Other` (bad path, not a file...).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Why a file operation failed.
enum class FileErrorKind { None, NotFound, Io, TooLarge, Other };

// A failed file operation: its kind and a message for the log.
struct FileError {
    FileErrorKind kind = FileErrorKind::None;
    std::string message;
};

// One entry of a folder listing.
struct FileEntry {
    std::string name;  // file name without folder
    bool isDirectory = false;
    int64_t creationUnixMs = 0;  // birth time where the file system keeps one, else the last change
};

namespace Files {

// True when a file or folder exists at `path`.
bool Exists(const std::string& path);
// True when a regular file exists at `path`.
bool IsFile(const std::string& path);
// No limit on the size of a read.
inline constexpr uint64_t kNoSizeLimit = UINT64_MAX;
// The whole file as text; none on failure, or when it is larger than `maxBytes` (`TooLarge`).
std::optional<std::string> ReadText(const std::string& path, FileError* error = nullptr,
                                    uint64_t maxBytes = kNoSizeLimit);
// The whole file as bytes; none on failure, or when it is larger than `maxBytes` (`TooLarge`).
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path, FileError* error = nullptr,
                                              uint64_t maxBytes = kNoSizeLimit);
// At most the first `maxBytes` of a regular file, however large it is (what a damaged file still holds at its start);
// none when it is not a regular file or cannot be read.
std::optional<std::string> ReadPrefix(const std::string& path, uint64_t maxBytes, FileError* error = nullptr);
// Creates or replaces `path` atomically with `data`; `mode` gives the new file's permission bits.
bool WriteAtomic(const std::string& path, std::string_view data, FileError* error = nullptr, unsigned mode = 0644);
// Creates the folder and its parents when missing.
bool CreateDirectories(const std::string& path, FileError* error = nullptr);
// Deletes one file; deleting a missing file succeeds.
bool Delete(const std::string& path, FileError* error = nullptr);
// Deletes every regular file directly inside `folder` (sub-folders stay).
bool DeleteAllFiles(const std::string& folder, FileError* error = nullptr);
// Moves an unusable file aside to `path` + ".corrupt" (then ".corrupt1", ".corrupt2"...) so nothing is ever deleted
// or written over; answers the new path, "" when there is nothing to move or the rename failed.
std::string MoveAside(const std::string& path);
// Renames `from` to `to`, replacing `to`.
bool Rename(const std::string& from, const std::string& to, FileError* error = nullptr);
// Entries of a folder sorted by name; none when the folder cannot be read.
std::optional<std::vector<FileEntry>> List(const std::string& folder, FileError* error = nullptr);
// Flushes a folder's entries to disk (after a rename or create).
bool SyncDirectory(const std::string& folder);
// True when `name` is the temporary name an atomic write gives its file ("<name>.tmp<pid>_<n>"); `pid` gets the
// writer's process id.
bool IsTemporaryName(const std::string& name, long* pid = nullptr);
// The parent folder of a path ("" for a bare name).
std::string Parent(const std::string& path);

}  // namespace Files

// A file written in pieces that appears at its path only when committed (downloads, large saves).
// Destroying it without `Commit` removes the partial temporary file.
class AtomicFileWriter {
  public:
    // `mode` is the new file's permission bits (0600 for files only the user may read).
    explicit AtomicFileWriter(std::string path, unsigned mode = 0644);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False when the temporary file could not be created.
    bool IsOpen() const { return fd_ >= 0; }
    // Appends bytes; false (and the writer fails) on a write error.
    bool Write(std::string_view data);
    // Flushes, renames over the target and flushes the folder.
    bool Commit(FileError* error = nullptr);
    // Drops the partial file.
    void Abort();
    const FileError& Error() const { return error_; }

  private:
    std::string path_;
    std::string temp_;
    int fd_ = -1;
    bool failed_ = false;
    FileError error_;
};

}  // namespace engine
