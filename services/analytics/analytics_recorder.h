#pragma once
// What the analytics, attribution and resource-tracking stand-ins were asked, kept in memory for tests and
// appended to "analytics.jsonl" in the data folder, one JSON object per line.
//
// Contract:
// - Each line is {"t": Unix ms, "service": ..., "kind": ..., "name": ..., "params": {name: value, ...}} with the
//   parameters in the order given and their JSON kinds (text, number, bool).
// - Lines are written in batches of whole lines, each batch with one append: at the next frame (through the
//   main-thread queue), when 64 KiB are pending, and on `Flush` (the program flushes on focus loss, pause and
//   quit; `Engine::Reset` flushes too). A crash loses at most the batch not yet written, never part of a line: a
//   broken tail left by a short write is cut off before the next batch. Decided: past 8 MiB the file is
//   renamed to "analytics.1.jsonl" (replacing an older one) and a new file begins.
// - Write failures are logged once ("AnalyticsRecorder: cannot write analytics.jsonl") and do not stop the game.
// - Secrets (keys, tokens) are never given to the recorder by the stand-ins.
// - `Engine::Reset` clears the memory record, which keeps at most the last 200,000 records (older halves dropped).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace services {

// A parameter value: text, 32-bit or 64-bit integer, double or bool.
using ParameterValue = std::variant<std::string, int32_t, int64_t, double, bool>;

// One named parameter.
struct Parameter {
    std::string name;
    ParameterValue value;
};

// One recorded call.
struct AnalyticsRecord {
    std::string service;  // "analytics", "attribution", "resources"
    std::string kind;     // "event", "user_property", "user_id", "revenue", ...
    std::string name;
    std::vector<Parameter> params;
    int64_t unixMs = 0;
    // The parameter of that name, or null.
    const ParameterValue* Find(const std::string& param) const;
};

class AnalyticsRecorder {
  public:
    static void Write(AnalyticsRecord record);
    // Writes the pending lines to the file now.
    static void Flush();
    // The record as one JSON line (with its line break).
    static std::string Line(const AnalyticsRecord& record);
    static const std::vector<AnalyticsRecord>& Records();
    // Records of one service and kind (and name, when not empty).
    static std::vector<AnalyticsRecord> Find(const std::string& service, const std::string& kind,
                                             const std::string& name = "");
    static void Clear();
    // The file's path in the data folder.
    static std::string FilePath();
    // Cuts a broken last line off the file (done before the first write of a run).
    static void RepairFile();
};

}  // namespace services
