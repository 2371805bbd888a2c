#include "services/analytics/analytics_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"

namespace services {

namespace {

constexpr off_t kMaxBytes = 8 * 1024 * 1024;

constexpr size_t kBatchBytes = 64 * 1024;
constexpr size_t kMaxPendingBytes = 4 * 1024 * 1024;
constexpr size_t kMaxRecordsInMemory = 200000;

struct RecorderState {
    std::vector<AnalyticsRecord> records;
    std::string pending;  // whole lines not yet in the file
    bool flushQueued = false;
    std::string repairedFor;  // the file already checked this run
    bool warned = false;
};

RecorderState& S() {
    static RecorderState s;
    return s;
}

engine::StaticReset resetRecorder{[] {
    AnalyticsRecorder::Flush();
    S().records.clear();
    S().repairedFor.clear();
    S().flushQueued = false;
}};

void WarnOnce() {
    if (S().warned) return;
    S().warned = true;
    engine::Log::Warning("AnalyticsRecorder: cannot write analytics.jsonl");
}

}  // namespace

const ParameterValue* AnalyticsRecord::Find(const std::string& param) const {
    for (const auto& p : params)
        if (p.name == param) return &p.value;
    return nullptr;
}

std::string AnalyticsRecorder::FilePath() { return engine::DataFolder::Root() + "/analytics.jsonl"; }

namespace {

// A free name beside `path` for what is set aside: path + ".corrupt", then ".corrupt1"...
std::string AsideName(const std::string& path) {
    std::string target = path + ".corrupt";
    for (int n = 1; engine::Files::Exists(target); ++n) target = path + ".corrupt" + std::to_string(n);
    return target;
}

// Opens the file for appending without blocking (a pipe at the path must not hold the start); only a regular file
// is kept open. -1 when there is none, `notRegular` set when something else stands there.
int OpenRegular(const std::string& path, int flags, bool* notRegular) {
    if (notRegular) *notRegular = false;
    int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        if (notRegular && (errno == EISDIR || errno == ENXIO)) *notRegular = true;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (notRegular) *notRegular = true;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

void AnalyticsRecorder::RepairFile() {
    std::string path = FilePath();
    S().repairedFor = path;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return;
    if (!S_ISREG(info.st_mode)) {
        // A folder or a pipe in its place: set aside so the record can begin again.
        std::string aside = engine::Files::MoveAside(path);
        engine::Log::Error("AnalyticsRecorder: analytics.jsonl is not a regular file, " +
                           (aside.empty() ? std::string("left in place") : "moved to " + aside));
        return;
    }
    // Past the size limit the file is rotated unread, so the walk below never reads more than the limit.
    if (info.st_size > kMaxBytes) engine::Files::Rename(path, engine::DataFolder::Root() + "/analytics.1.jsonl");
    int fd = OpenRegular(path, O_RDWR, nullptr);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        // Walk back from the end to the last line break; everything after it is a broken line.
        off_t end = st.st_size;
        off_t keep = -1;
        char buf[4096];
        for (off_t pos = end; pos > 0 && keep < 0;) {
            off_t from = pos > static_cast<off_t>(sizeof buf) ? pos - static_cast<off_t>(sizeof buf) : 0;
            ssize_t n = ::pread(fd, buf, static_cast<size_t>(pos - from), from);
            if (n <= 0) break;
            for (ssize_t i = n - 1; i >= 0; --i)
                if (buf[i] == '\n') {
                    keep = from + i + 1;
                    break;
                }
            pos = from;
        }
        if (keep < 0) keep = 0;
        if (keep != end) {
            // The broken tail is kept aside, every whole line stays.
            std::string tail(static_cast<size_t>(end - keep), '\0');
            ssize_t got = ::pread(fd, tail.data(), tail.size(), keep);
            std::string aside = AsideName(path);
            if (got == static_cast<ssize_t>(tail.size()) && engine::Files::WriteAtomic(aside, tail) &&
                ::ftruncate(fd, keep) == 0)
                engine::Log::Error("AnalyticsRecorder: analytics.jsonl ended in a broken line (" +
                                   std::to_string(tail.size()) + " bytes), moved to " + aside + "; " +
                                   std::to_string(keep) + " bytes of whole lines kept");
            else
                WarnOnce();
        }
    }
    ::close(fd);
}

namespace {

void AppendEscaped(std::string& out, const std::string& text) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

template <typename N>
void AppendNumber(std::string& out, N v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendValue(std::string& out, const ParameterValue& v) {
    if (auto* s = std::get_if<std::string>(&v))
        AppendEscaped(out, *s);
    else if (auto* i = std::get_if<int32_t>(&v))
        AppendNumber(out, *i);
    else if (auto* l = std::get_if<int64_t>(&v))
        AppendNumber(out, *l);
    else if (auto* d = std::get_if<double>(&v)) {
        if (std::isfinite(*d))
            AppendNumber(out, *d);
        else
            out += "null";
    } else
        out += std::get<bool>(v) ? "true" : "false";
}

// Keeps text valid UTF-8 in the file: invalid bytes become U+FFFD, as the JSON writer would replace them.
bool IsValidUtf8(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += len;
    }
    return true;
}

}  // namespace

std::string AnalyticsRecorder::Line(const AnalyticsRecord& record) {
    std::string line;
    line.reserve(128 + record.params.size() * 32);
    line += "{\"t\":";
    AppendNumber(line, record.unixMs);
    line += ",\"service\":";
    AppendEscaped(line, record.service);
    line += ",\"kind\":";
    AppendEscaped(line, record.kind);
    line += ",\"name\":";
    AppendEscaped(line, record.name);
    line += ",\"params\":{";
    for (size_t i = 0; i < record.params.size(); ++i) {
        if (i) line += ',';
        AppendEscaped(line, record.params[i].name);
        line += ':';
        AppendValue(line, record.params[i].value);
    }
    line += "}}";
    if (!IsValidUtf8(line)) {
        // Rare: let the JSON writer replace the broken bytes.
        auto j = engine::OrderedJson::parse(line, nullptr, false);
        if (!j.is_discarded()) line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    line += '\n';
    return line;
}

void AnalyticsRecorder::Write(AnalyticsRecord record) {
    if (record.unixMs == 0)
        record.unixMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
    RecorderState& st = S();
    st.pending += Line(record);
    if (st.records.size() >= kMaxRecordsInMemory)
        st.records.erase(st.records.begin(), st.records.begin() + static_cast<long>(kMaxRecordsInMemory / 2));
    st.records.push_back(std::move(record));
    if (st.pending.size() >= kBatchBytes) {
        Flush();
    } else if (!st.flushQueued) {
        // The batch goes out at the next frame at the latest.
        st.flushQueued = true;
        engine::MainThreadQueue::I().Enqueue([] { Flush(); });
    }
}

void AnalyticsRecorder::Flush() {
    RecorderState& st = S();
    st.flushQueued = false;
    if (st.pending.empty()) return;
    std::string path = FilePath();
    if (st.repairedFor != path) {
        engine::Files::CreateDirectories(engine::DataFolder::Root());
        RepairFile();
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && info.st_size > kMaxBytes)
        engine::Files::Rename(path, engine::DataFolder::Root() + "/analytics.1.jsonl");
    bool notRegular = false;
    int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_APPEND, &notRegular);
    if (fd < 0 && notRegular) {
        // Put in its place while running: set aside once, then write again.
        RepairFile();
        fd = OpenRegular(path, O_WRONLY | O_CREAT | O_APPEND, nullptr);
    }
    if (fd < 0) {
        WarnOnce();
        if (st.pending.size() > kMaxPendingBytes) st.pending.clear();  // never grow without bound
        return;
    }
    // One append of whole lines; a short write leaves a broken tail that the next run (or flush) cuts off.
    ssize_t n = ::write(fd, st.pending.data(), st.pending.size());
    if (n != static_cast<ssize_t>(st.pending.size())) {
        WarnOnce();
        st.repairedFor.clear();
    }
    ::close(fd);
    st.pending.clear();
}

const std::vector<AnalyticsRecord>& AnalyticsRecorder::Records() { return S().records; }

std::vector<AnalyticsRecord> AnalyticsRecorder::Find(const std::string& service, const std::string& kind,
                                                     const std::string& name) {
    std::vector<AnalyticsRecord> out;
    for (const auto& r : S().records)
        if (r.service == service && r.kind == kind && (name.empty() || r.name == name)) out.push_back(r);
    return out;
}

void AnalyticsRecorder::Clear() { S().records.clear(); }

}  // namespace services
