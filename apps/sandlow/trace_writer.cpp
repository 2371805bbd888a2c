/*
 * Turns game events into JSON lines that go to a file descriptor, to a printer callback, or to
 * both. Event and scene-load subscriptions made in the constructor call `Record` directly, while
 * `Poll` compares popup, view and audio state with what it last saw and passes the differences to
 * the same `Record`. Once the game emits a popup or view event itself, polling for that kind stops
 * for the life of the writer. A failed write closes the descriptor and sets a flag that `Close`
 * returns, so later lines are still counted and printed but no longer written.
 */
#include "apps/sandlow/trace_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tools/game_trace.h"
#include "engine/tools/screen_probe.h"

namespace sandlow {

TraceWriter::TraceWriter() {
    traceToken_ =
        engine::GameTrace::emitted().Subscribe([this](const std::string& event, const nlohmann::json& fields) {
            // A game whose screens report their own changes is not polled (it would report them twice).
            if (event == "popup_opened" || event == "popup_closed") screensReportPopups_ = true;
            if (event == "view_changed") screensReportViews_ = true;
            Record(event, fields);
        });
    sceneToken_ = engine::SceneManager::sceneLoaded().Subscribe([this](engine::Scene* scene, engine::LoadSceneMode) {
        Record("scene_loaded",
               {{"scene", scene ? scene->name : std::string()}, {"index", scene ? scene->buildIndex : -1}});
    });
}

TraceWriter::~TraceWriter() {
    if (fd_ >= 0) ::close(fd_);
    // Both callbacks capture `this`, so the subscriptions must end before the object does.
    engine::GameTrace::emitted().Unsubscribe(traceToken_);
    engine::SceneManager::sceneLoaded().Unsubscribe(sceneToken_);
}

bool TraceWriter::Open(const std::string& path) {
    // Opened without blocking: a pipe nobody reads fails here at once instead of holding the start. The same
    // descriptor is kept for writing: closing it and opening again would end a pipe's reader, and the second open
    // would then wait for a new reader for ever.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        openError_ = std::strerror(errno);
        return false;
    }
    struct stat st {};
    const int flags = ::fcntl(fd, F_GETFL);
    // Blocking mode is restored so that a full pipe makes `WriteLine` wait; left non-blocking,
    // `write` would fail with EAGAIN and count as a lost line. Only a regular file is emptied,
    // because a pipe cannot be truncated.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0 || ::fstat(fd, &st) < 0 ||
        (S_ISREG(st.st_mode) && ::ftruncate(fd, 0) < 0)) {
        // Read before `close`, which may overwrite errno.
        openError_ = std::strerror(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool TraceWriter::Close() {
    if (fd_ >= 0) {
        // Some file systems report a delayed write error only here. A second call finds no
        // descriptor and returns the same result.
        if (::close(fd_) != 0) failed_ = true;
        fd_ = -1;
    }
    return !failed_;
}

bool TraceWriter::WriteLine(const std::string& text) {
    std::string line = text + '\n';
    // `write` may take only part of the line: if 50 of 120 bytes go out, the next pass starts at
    // offset 50.
    for (size_t done = 0; done < line.size();) {
        ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void TraceWriter::Record(const std::string& event, const nlohmann::json& fields) {
    // The ordered type keeps insertion order, which is what puts "frame" and "time" first.
    nlohmann::ordered_json line;
    line["frame"] = engine::Time::frameCount;
    // Rounded to milliseconds: 1.23456 becomes 1235 / 1000 = 1.235.
    line["time"] = std::round(engine::Time::unscaledTime * 1000.0) / 1000.0;
    // Two processes' lines are compared on the wall clock (milliseconds since the epoch).
    if (wallClock_)
        line["wall"] =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
    line["event"] = event;
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (!line.contains(it.key())) line[it.key()] = it.value();
    }
    // Invalid UTF-8 in a field is replaced instead of throwing, and the indent of -1 keeps the
    // object on one line.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    ++count_;
    if (fd_ >= 0 && !WriteLine(text)) {
        failed_ = true;
        ::close(fd_);
        fd_ = -1;
    }
    if (print_) print_(text);
}

void TraceWriter::Poll() {
    std::string popup = engine::ScreenProbe::CurrentPopup();
    // Going straight from popup A to popup B records the close of A, then the opening of B.
    if (popup != popup_ && !screensReportPopups_) {
        if (!popup_.empty()) Record("popup_closed", {{"popup", popup_}});
        if (!popup.empty()) Record("popup_opened", {{"popup", popup}});
        popup_ = popup;
    }
    std::string view = engine::ScreenProbe::CurrentView();
    if (view != view_ && !screensReportViews_) {
        Record("view_changed", {{"view", view}});
        view_ = view;
    }
    const std::vector<engine::AudioEvent>& audio = engine::AudioRecorder::Events();
    if (audio.size() < audioSeen_) audioSeen_ = 0;  // the recorder was cleared
    for (; audioSeen_ < audio.size(); ++audioSeen_) {
        const engine::AudioEvent& e = audio[audioSeen_];
        // Other kinds are skipped but still counted as seen.
        if (e.kind != engine::AudioEventKind::Play) continue;
        Record("sound_played", {{"clip", e.clip},
                                {"object", e.objectName},
                                {"loop", e.loop},
                                {"volume", std::round(e.volume * 100.0) / 100.0}});
    }
}

}  // namespace sandlow
