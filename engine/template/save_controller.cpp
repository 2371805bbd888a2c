/*
 * Collects JSON from the registered writers on the calling thread, then hands the finished text to
 * a background task that writes the file. The task's result is picked up by the next save, an
 * explicit wait or the destruction of the controller, so one controller has at most one write
 * running. The stored file is checked once before the first save, because a save replaces it
 * whole.
 */
#include "engine/template/save_controller.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"

namespace engine {

namespace {
Ref<SaveController> g_instance;
StaticReset g_reset{[] { g_instance = nullptr; }};
}  // namespace

SaveController* SaveController::instance() { return g_instance.get(); }

void SaveController::Awake() {
    if (!g_instance) g_instance = this;
}

void SaveController::OnDestroy() {
    WaitForSave();
    if (g_instance.get() == this) g_instance = nullptr;
}

void SaveController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && saveOnFocusLoss) Save();
}

void SaveController::Register(const std::string& section, std::function<nlohmann::json()> writer) {
    sections_[section] = std::move(writer);
}

void SaveController::Save() {
    // The sections are written whole, so a file this run never read is checked before the first write.
    if (!checkedStored_) {
        checkedStored_ = true;
        // The sections read are not used here; the call matters because it moves an unusable file
        // aside.
        ReadStored();
    }
    nlohmann::json doc = nlohmann::json::object();
    // A section registered with an empty writer is stored as null, since calling an empty function
    // would throw.
    for (auto& [name, writer] : sections_) doc[name] = writer ? writer() : nlohmann::json();
    std::optional<std::string> path = DataFolder::Join(kFileName);
    if (!path) {
        Log::Error("SaveController: no data folder to save in");
        return;
    }
    // Collects the previous write before its future is replaced, which also logs its failure.
    WaitForSave();
    ++saves_;
    // The JSON is turned into text on this thread, and text and path are captured by value, so the
    // task touches neither the writers nor this function's locals.
    pending_ =
        std::async(std::launch::async, [text = doc.dump(), file = *path] { return Files::WriteAtomic(file, text); });
}

bool SaveController::WaitForSave() {
    if (!pending_.valid()) return true;
    // Taking the result leaves the future invalid; the check above is what allows repeated calls.
    bool ok = pending_.get();
    if (!ok) Log::Error("SaveController: save failed");
    return ok;
}

nlohmann::json SaveController::Load() { return ReadStored(); }

nlohmann::json SaveController::ReadStored() {
    FileError error;
    std::optional<std::string> text = DataFolder::ReadText(kFileName, &error);
    // A missing file is normal before the first save, so nothing is logged or moved.
    if (!text && error.kind == FileErrorKind::NotFound) return nlohmann::json::object();
    if (text) {
        auto doc = Json::Parse(*text);
        // Valid JSON with another root, such as [1], counts as unusable too.
        if (doc && doc->is_object()) return nlohmann::json(*doc);
    }
    std::optional<std::string> path = DataFolder::Join(kFileName);
    std::string aside = path ? Files::MoveAside(*path) : "";
    Log::Warning("SaveController: saved file is unreadable, starting empty");
    if (!aside.empty()) Log::Warning("SaveController: kept the unreadable file as " + aside);
    return nlohmann::json::object();
}

}  // namespace engine
