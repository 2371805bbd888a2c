#pragma once
// The template's save controller: gathers the registered save sections and writes them to one file in the data
// folder ("TemplateSave.json"), the file write running on a background thread (the program's one background task).
//
// Contract:
// - `Save` reads every section on the calling (main) thread, then writes the JSON object {section: value} with an
//   atomic file replace on a worker thread. A save requested while one is writing waits for it first, so writes
//   never overlap and the last save wins.
// - `Load` reads the file back (a missing or corrupt file gives an empty object, logged when corrupt). A file that
//   cannot be read or parsed is moved aside to "TemplateSave.json.corrupt" (then ".corrupt1"...) by `Load` or
//   before a controller's first save, so a save never writes over it.
// - The game controller asks for a save when the app loses focus; a scene without one sets `saveOnFocusLoss` and
//   the controller saves on focus loss by itself (off by default, so a focus loss writes once).
// - `WaitForSave` blocks until the pending write is done; destruction and `Engine::Reset` wait too.
#include <functional>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"

namespace engine {

class SaveController : public Component {
  public:
    static constexpr const char* kFileName = "TemplateSave.json";

    bool saveOnFocusLoss = false;

    // The scene's controller, or null.
    static SaveController* instance();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Adds (or replaces) a section written by every save.
    void Register(const std::string& section, std::function<nlohmann::json()> writer);
    // Snapshots the sections and writes them in the background.
    void Save();
    // Waits for the background write; answers whether the last write succeeded.
    bool WaitForSave();
    // The saved sections (empty object when none or unreadable).
    static nlohmann::json Load();
    // Saves done so far.
    int saveCount() const { return saves_; }

  private:
    // The stored sections; an unusable file is moved aside (logged) and answers an empty object.
    static nlohmann::json ReadStored();

    bool checkedStored_ = false;
    std::map<std::string, std::function<nlohmann::json()>> sections_;
    std::future<bool> pending_;
    int saves_ = 0;
};

}  // namespace engine
