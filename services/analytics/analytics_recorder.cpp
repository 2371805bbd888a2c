#include "services/analytics/analytics_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"

namespace services {

namespace {

constexpr off_t kMaxBytes = 8 * 1024 * 1024;

struct RecorderState {
    std::vector<AnalyticsRecord> records;
    std::string repairedFor;  // the file already checked this run
    bool warned = false;
};

RecorderState& S() {
    static RecorderState s;
    return s;
}

engine::StaticReset resetRecorder{[] {
    S().records.clear();
    S().repairedFor.clear();
}};

engine::OrderedJson ToJson(const ParameterValue& v) {
    return std::visit([](const auto& x) { return engine::OrderedJson(x); }, v);
}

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

void AnalyticsRecorder::RepairFile() {
    std::string path = FilePath();
    S().repairedFor = path;
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        // Walk back from the end to the last line break; everything after it is a broken line.
        off_t end = st.st_size;
        off_t keep = 0;
        char buf[4096];
        for (off_t pos = end; pos > 0 && keep == 0;) {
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
        if (keep != end && ::ftruncate(fd, keep) != 0) WarnOnce();
    }
    ::close(fd);
}

void AnalyticsRecorder::Write(AnalyticsRecord record) {
    if (record.unixMs == 0)
        record.unixMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    engine::OrderedJson line;
    line["t"] = record.unixMs;
    line["service"] = record.service;
    line["kind"] = record.kind;
    line["name"] = record.name;
    engine::OrderedJson params = engine::OrderedJson::object();
    for (const auto& p : record.params) params[p.name] = ToJson(p.value);
    line["params"] = std::move(params);
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    S().records.push_back(std::move(record));

    std::string path = FilePath();
    if (S().repairedFor != path) {
        engine::Files::CreateDirectories(engine::DataFolder::Root());
        RepairFile();
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && st.st_size > kMaxBytes)
        engine::Files::Rename(path, engine::DataFolder::Root() + "/analytics.1.jsonl");
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return WarnOnce();
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        WarnOnce();
        S().repairedFor.clear();  // cut the short line off before the next write
    }
    ::close(fd);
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
