#include "apps/sandlow/trace_writer.h"

#include <fcntl.h>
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
    engine::GameTrace::emitted().Unsubscribe(traceToken_);
    engine::SceneManager::sceneLoaded().Unsubscribe(sceneToken_);
}

bool TraceWriter::Open(const std::string& path) {
    // First opened without blocking: a pipe nobody reads fails here at once instead of holding the start.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        openError_ = std::strerror(errno);
        return false;
    }
    ::close(fd);
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_.is_open()) openError_ = "cannot open";
    return out_.is_open();
}

bool TraceWriter::Close() {
    if (out_.is_open()) {
        out_.flush();
        if (!out_) failed_ = true;
        out_.close();
        if (out_.fail()) failed_ = true;
    }
    return !failed_;
}

void TraceWriter::Record(const std::string& event, const nlohmann::json& fields) {
    nlohmann::ordered_json line;
    line["frame"] = engine::Time::frameCount;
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
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    ++count_;
    if (out_.is_open()) {
        out_ << text << '\n';
        out_.flush();
        if (!out_) {
            failed_ = true;
            out_.close();
        }
    }
    if (print_) print_(text);
}

void TraceWriter::Poll() {
    std::string popup = engine::ScreenProbe::CurrentPopup();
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
        if (e.kind != engine::AudioEventKind::Play) continue;
        Record("sound_played", {{"clip", e.clip},
                                {"object", e.objectName},
                                {"loop", e.loop},
                                {"volume", std::round(e.volume * 100.0) / 100.0}});
    }
}

}  // namespace sandlow
