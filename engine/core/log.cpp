/*
 * Sends each line to stderr, to an optional file and to the registered sinks, all guarded by one
 * mutex in a process-wide state. Sinks are called with the lock held; the mutex is recursive, so a
 * sink may call back into the log from the same thread. LogCapture is such a sink, collecting
 * lines for as long as it lives.
 */
#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::recursive_mutex mutex;
    bool enabled = true;
    bool toStderr = true;
    std::FILE* file = nullptr;
    int nextId = 1;
    std::map<int, Log::Sink> sinks;
};

LogState& State() {
    static LogState s;
    return s;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARNING";
        case LogLevel::Error:
            return "ERROR";
    }
    return "INFO";
}

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.enabled) return;
    if (s.toStderr) std::fprintf(stderr, "[%s] %s\n", ToString(level), text.c_str());
    if (s.file) {
        std::fprintf(s.file, "[%s] %s\n", ToString(level), text.c_str());
        // Flushed line by line, so what was logged is already out of the process's buffer if it
        // ends abruptly.
        std::fflush(s.file);
    }
    LogLine line{level, text};
    // The map is ordered by id and ids only grow, so sinks run in the order they were added.
    for (auto& [id, sink] : s.sinks) sink(line);
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

namespace {

// Past this the log starts again; the older part is kept once as path + ".1".
constexpr off_t kMaxLogBytes = 8 * 1024 * 1024;

// Opens the log for appending without blocking (a pipe at the path must not hold the start) and keeps it only when
// it is a regular file. `problem` tells why not.
std::FILE* OpenLogFile(const std::string& path, std::string& problem) {
    // The second attempt follows a successful rename and skips the size check, so the file is
    // moved aside at most once per call.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
        if (fd < 0) {
            problem = std::strerror(errno);
            return nullptr;
        }
        struct stat st {};
        // Asks the open descriptor, not the path, so the file checked is the very one that was
        // opened.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            problem = "not a regular file";
            return nullptr;
        }
        // Size is checked only on opening, not on each write. A file of exactly 8,388,608 bytes is
        // kept; one byte more moves it aside.
        if (st.st_size > kMaxLogBytes && attempt == 0) {
            ::close(fd);
            std::string older = path + ".1";
            // The rename replaces an earlier ".1" file.
            if (std::rename(path.c_str(), older.c_str()) == 0) {
                problem = "grew past " + std::to_string(kMaxLogBytes) + " bytes, the older part is in " + older;
                continue;
            }
            fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY);
            if (fd < 0) return nullptr;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // On success the stream owns the descriptor and fclose releases it; on failure it still
        // has to be closed here.
        std::FILE* f = ::fdopen(fd, "a");
        if (!f) ::close(fd);
        return f;
    }
    return nullptr;
}

}  // namespace

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::string problem;
    {
        std::lock_guard lock(s.mutex);
        // The previous file is closed before the new one is tried, so a failed open leaves no log
        // file at all.
        if (s.file) std::fclose(s.file);
        s.file = path.empty() ? nullptr : OpenLogFile(path, problem);
    }
    // `problem` is also filled after a successful rename. An open file tells the two cases apart:
    // a notice then, a warning otherwise.
    if (!problem.empty() && !s.file)
        Write(LogLevel::Warning, "Log: cannot write " + path + " (" + problem + "), logging to the console only");
    else if (!problem.empty())
        Write(LogLevel::Info, "Log: " + path + " " + problem);
}

void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStderr = on;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

// The sink holds `this`, so the object must stay at one address until the destructor removes the
// sink.
LogCapture::LogCapture() : id_(Log::AddSink([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

// Matches the whole text of a line, whereas Count looks for a fragment.
bool LogCapture::Contains(const std::string& text) const {
    for (auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
    for (auto& l : lines_)
        if (l.level == level && l.text == text) return true;
    return false;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(const std::string& fragment) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
