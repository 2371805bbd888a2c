#pragma once
// Engine log: three levels, a global switch, sinks to stderr and a file, and a capture for tests.
//
// Contract:
// - `Log::SetEnabled(false)` silences every sink and every capture (the level controller turns logging off).
// - Texts are written as given; colour tags such as "<color=red>" stay in the text.
// - Captures see every line while enabled, in order, as "LEVEL: text" via `Lines()` or as plain texts.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, const std::string& text);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Also write every line to this file (appending); empty path stops the file sink.
    static void SetFile(const std::string& path);
    // Stderr sink on or off (tests switch it off to keep their output short).
    static void SetStderr(bool on);

    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects log lines while alive (tests assert on exact texts).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(const std::string& text) const;
    bool Contains(LogLevel level, const std::string& text) const;
    // Lines whose text contains `fragment`.
    int Count(const std::string& fragment) const;
    void Clear() { lines_.clear(); }

  private:
    int id_;
    std::vector<LogLine> lines_;
};

const char* ToString(LogLevel level);

}  // namespace engine
