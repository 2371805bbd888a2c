#pragma once
// Writes one JSON line per game event: {"frame":N,"time":T,"event":"...", ...fields}.
//
// Contract:
// - Listens to `engine::GameTrace` and to scene loads while open; popup and view changes are found by polling the
//   screen probe once a frame (`Poll`) and reported as "popup_opened" / "popup_closed" / "view_changed", until the
//   game reports such an event itself (its screen managers report every change, stacked popups included); clips
//   started since the last poll (the audio recorder's play events) are reported as "sound_played".
// - Each line is flushed as it is written, so a crash keeps every line before it. A line that cannot be written (a
//   full disk) stops the file and is reported by `failed`, so the run can end as failed rather than lose lines.
// - The fields "frame", "time" and "event" come first and win over fields of the same name.
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/event.h"

namespace sandlow {

class TraceWriter {
  public:
    // Receives each JSON line as it is recorded.
    using Printer = std::function<void(const std::string&)>;
    // Starts listening to game events and scene loads.
    TraceWriter();
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Starts writing to `path` (replacing it); false when the file cannot be opened (`OpenError` says why). Never
    // waits on a pipe.
    bool Open(const std::string& path);
    const std::string& OpenError() const { return openError_; }
    // Also hands every line to `print` (the headless demo prints what happened).
    void SetPrinter(Printer print) { print_ = std::move(print); }
    // Each line also carries "wall", the wall clock in milliseconds since the epoch (runs paced to the wall clock).
    void SetWallClock(bool on) { wallClock_ = on; }
    // Records one event now.
    void Record(const std::string& event, const nlohmann::json& fields = nlohmann::json::object());
    // Reports changes of the popup on top and of the current view since the last poll.
    void Poll();
    // Lines recorded so far.
    int count() const { return count_; }
    // True when the file stopped taking lines; `Close` also tells a failure of its last flush.
    bool failed() const { return failed_; }
    // Closes the file; false when a line was lost.
    bool Close();

  private:
    bool WriteLine(const std::string& text);

    int fd_ = -1;
    std::string openError_;
    Printer print_;
    engine::EventToken traceToken_ = 0;
    engine::EventToken sceneToken_ = 0;
    std::string popup_;
    std::string view_;
    int count_ = 0;
    bool failed_ = false;
    bool wallClock_ = false;
    bool screensReportPopups_ = false;
    bool screensReportViews_ = false;
    size_t audioSeen_ = 0;
};

}  // namespace sandlow
