/*
 * Wraps POSIX file calls so that failures come back as return values, with the system error copied
 * into an optional `FileError`. Both whole-file readers go through `ReadWhole`, which checks the
 * opened descriptor rather than the path, so the file it checks is the file it reads.
 * `WriteAtomic` drives an `AtomicFileWriter` through open, write and commit, and the writer's
 * destructor removes whatever was not committed. Temporary names come from `TempNameFor` and are
 * recognised again by `IsTemporaryName`, so the two must change together.
 */
#include "engine/io/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// `ENOTDIR` counts as not found because it means a parent part of the path is a plain file, so
// nothing can exist below it.
FileErrorKind KindOf(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return FileErrorKind::NotFound;
        case EIO:
        case ENOSPC:
        case EDQUOT:
        case EROFS:
        case EFBIG:
            return FileErrorKind::Io;
        default:
            return FileErrorKind::Other;
    }
}

// Always answers false, so a bool function can report and return in one statement. `err` is passed
// by value: a caller that must close a descriptor first saves `errno` before the close can change
// it.
bool Fail(FileError* error, int err, const std::string& what, const std::string& path) {
    if (error) {
        error->kind = KindOf(err);
        error->message = what + " " + path + ": " + std::strerror(err);
    }
    return false;
}

// A write may accept fewer bytes than asked, so the loop advances by what was taken: of 10 bytes
// with 4 accepted, the next call offers the remaining 6. A call interrupted by a signal is
// repeated. On false, `errno` still holds the cause for the caller.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The temporary file sits in the target's own folder because a rename cannot cross file systems.
// For "save.json" in process 1234 the first name is "save.json.tmp1234_1"; the counter keeps two
// writers of one path in this process apart.
std::string TempNameFor(const std::string& path) {
    static unsigned counter = 0;
    return path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
}

template <typename Out>
std::optional<Out> ReadWhole(const std::string& path, FileError* error, uint64_t maxBytes) {
    // Non-blocking, so a pipe or device at the path cannot hold the open; only regular files are read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        Fail(error, errno, "cannot open", path);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        Fail(error, err, "cannot read", path);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        if (S_ISDIR(st.st_mode))
            Fail(error, EISDIR, "cannot read", path);
        else if (error)
            *error = FileError{FileErrorKind::Other, "cannot read " + path + ": not a regular file"};
        return std::nullopt;
    }
    // Refuses by the reported size before any content is read, so an oversized file costs no
    // memory.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        if (error)
            *error = FileError{FileErrorKind::TooLarge, "cannot read " + path + ": " + std::to_string(st.st_size) +
                                                            " bytes, more than the " + std::to_string(maxBytes) +
                                                            " accepted"};
        return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    Out out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            Fail(error, err, "cannot read", path);
            return std::nullopt;
        }
        if (n == 0) break;
        // The size seen at open may be stale, so the limit is checked again before each append.
        // With a limit of 100, a file that was 90 bytes at open and delivers 120 is refused here.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {  // grew while being read
            ::close(fd);
            if (error) *error = FileError{FileErrorKind::TooLarge, "cannot read " + path + ": grew past the limit"};
            return std::nullopt;
        }
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

}  // namespace

namespace Files {

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> ReadText(const std::string& path, FileError* error, uint64_t maxBytes) {
    auto text = ReadWhole<std::string>(path, error, maxBytes);
    // The mark is removed after reading, so its three bytes count towards `maxBytes`. `compare`
    // accepts a text shorter than three bytes and simply finds it unequal.
    if (text && text->compare(0, 3, "\xEF\xBB\xBF") == 0) text->erase(0, 3);
    return text;
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path, FileError* error, uint64_t maxBytes) {
    return ReadWhole<std::vector<uint8_t>>(path, error, maxBytes);
}

std::optional<std::string> ReadPrefix(const std::string& path, uint64_t maxBytes, FileError* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        Fail(error, errno, "cannot open", path);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error) *error = FileError{FileErrorKind::Other, "cannot read " + path + ": not a regular file"};
        return std::nullopt;
    }
    // The buffer is the smaller of the limit and the current size: a 100-byte file read with a
    // limit of 4096 gets 100 bytes. Growth after this point is ignored.
    std::string out(static_cast<size_t>(std::min<uint64_t>(maxBytes, static_cast<uint64_t>(st.st_size))), '\0');
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            Fail(error, err, "cannot read", path);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // If the file shrank while being read, this drops the unfilled zero bytes at the end.
    out.resize(got);
    return out;
}

bool WriteAtomic(const std::string& path, std::string_view data, FileError* error, unsigned mode) {
    AtomicFileWriter writer(path, mode);
    if (!writer.IsOpen()) {
        if (error) *error = writer.Error();
        return false;
    }
    if (!writer.Write(data)) {
        if (error) *error = writer.Error();
        return false;
    }
    return writer.Commit(error);
}

bool CreateDirectories(const std::string& path, FileError* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) return Fail(error, ec.value(), "cannot create folder", path);
    return true;
}

bool Delete(const std::string& path, FileError* error) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail(error, errno, "cannot delete", path);
    return true;
}

// One failed deletion does not stop the others; `error` then describes the last failure. A folder
// that cannot be listed, including a missing one, is a failure.
bool DeleteAllFiles(const std::string& folder, FileError* error) {
    auto entries = List(folder, error);
    if (!entries) return false;
    bool ok = true;
    for (const FileEntry& e : *entries) {
        if (!e.isDirectory && !Delete(folder + "/" + e.name, error)) ok = false;
    }
    return ok;
}

// Looks for a free name first because a rename would replace an earlier set-aside file. With
// "a.corrupt" and "a.corrupt1" present, "a" becomes "a.corrupt2".
std::string MoveAside(const std::string& path) {
    if (!Exists(path)) return "";
    std::string target = path + ".corrupt";
    for (int n = 1; Exists(target); ++n) target = path + ".corrupt" + std::to_string(n);
    return Rename(path, target) ? target : "";
}

// Searches from the end, so a target whose own name contains ".tmp" still matches.
// "save.json.tmp1234_7" gives pid 1234, while "save.json.tmp1234_" fails for lack of a counter.
// `pid` is written only on success.
bool IsTemporaryName(const std::string& name, long* pid) {
    size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0) return false;
    size_t i = at + 4, digits = 0;
    long value = 0;
    // Ten digits at most keep `value` within a 64-bit `long`; an eleventh digit then stands where
    // "_" is required and the name is refused.
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && digits < 10; ++i, ++digits)
        value = value * 10 + (name[i] - '0');
    if (digits == 0 || i >= name.size() || name[i] != '_') return false;
    size_t rest = ++i;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
    if (i == rest || i != name.size()) return false;
    if (pid) *pid = value;
    return true;
}

// The answer tells whether the rename happened; the folder flush after it does not affect the
// result.
bool Rename(const std::string& from, const std::string& to, FileError* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) return Fail(error, errno, "cannot rename", from);
    SyncDirectory(Parent(to));
    return true;
}

std::optional<std::vector<FileEntry>> List(const std::string& folder, FileError* error) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        Fail(error, errno, "cannot list", folder);
        return std::nullopt;
    }
    std::vector<FileEntry> out;
    while (dirent* d = ::readdir(dir)) {
        std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        FileEntry e;
        e.name = name;
        std::string full = folder + "/" + name;
        struct statx sx {};
        // Links are followed, so a link to a folder counts as a folder. When the call fails, as
        // for a dangling link, the entry is still listed, as a non-folder with time 0.
        if (::statx(AT_FDCWD, full.c_str(), 0, STATX_TYPE | STATX_BTIME | STATX_CTIME, &sx) == 0) {
            e.isDirectory = S_ISDIR(sx.stx_mode);
            // The returned mask tells whether the file system supplied a birth time.
            const statx_timestamp& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime;
            e.creationUnixMs = t.tv_sec * 1000 + t.tv_nsec / 1000000;
        }
        out.push_back(std::move(e));
    }
    ::closedir(dir);
    // `readdir` gives no useful order, so sorting makes the listing repeatable.
    std::sort(out.begin(), out.end(), [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
    return out;
}

// An empty name means the working folder, which matches what `Parent` answers for a bare file
// name.
bool SyncDirectory(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives "".
std::string Parent(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace Files

// `temp_` is built from `path_` after the argument was moved, which relies on `path_` being
// declared first in the class.
AtomicFileWriter::AtomicFileWriter(std::string path, unsigned mode)
    : path_(std::move(path)), temp_(TempNameFor(path_)) {
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd_ >= 0) ::fchmod(fd_, static_cast<mode_t>(mode));  // the umask must not widen or narrow it
    if (fd_ < 0) Fail(&error_, errno, "cannot create", temp_);
}

AtomicFileWriter::~AtomicFileWriter() { Abort(); }

bool AtomicFileWriter::Write(std::string_view data) {
    if (fd_ < 0 || failed_) return false;
    if (!WriteAll(fd_, data.data(), data.size())) {
        // The failure sticks: later writes and `Commit` refuse, so a file with a gap never
        // replaces the target.
        failed_ = true;
        return Fail(&error_, errno, "cannot write", temp_);
    }
    return true;
}

// The data is flushed before the rename so the target name never points at content not yet on
// disk. A writer serves one commit: afterwards `fd_` is -1 and further calls answer false.
bool AtomicFileWriter::Commit(FileError* error) {
    auto fail = [&]() {
        if (error) *error = error_;
        Abort();
        return false;
    };
    if (fd_ < 0 || failed_) return fail();
    if (::fsync(fd_) != 0) {
        Fail(&error_, errno, "cannot flush", temp_);
        return fail();
    }
    if (::close(fd_) != 0) {
        // Linux releases the descriptor even when `close` reports an error, so `Abort` must not
        // close that number again.
        fd_ = -1;
        Fail(&error_, errno, "cannot close", temp_);
        return fail();
    }
    fd_ = -1;
    if (::rename(temp_.c_str(), path_.c_str()) != 0) {
        Fail(&error_, errno, "cannot rename", temp_);
        return fail();
    }
    // Once renamed, the temporary name is no longer ours; clearing it keeps the destructor from
    // unlinking it.
    temp_.clear();
    Files::SyncDirectory(Files::Parent(path_));
    return true;
}

// Clears each member as it releases it, so repeated calls, and the destructor after a commit, do
// nothing.
void AtomicFileWriter::Abort() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

}  // namespace engine
