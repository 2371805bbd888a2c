#pragma once
// One editing session of the level-design program: the level database file, the open level, the designer's
// sign-in and the design store, driven by commands (a script line each, or the window's actions). Every command
// answers a line; a refused one says why, naming the level and the field, and changes no file.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/tools/leveldesign/level_design_document.h"
#include "game/tools/leveldesign/level_design_store.h"

namespace leveldesign_app {

struct CommandResult {
    bool ok = true;
    std::string line;
    bool quit = false;
};

class DesignSession {
  public:
    struct Settings {
        std::string databasePath;
        std::string definitionsPath;
        // Where pictures go ("LevelScreenShot/<name>.png" under it).
        std::string pictureRoot;
        // Draws the open level into a 480 x 800 PNG; unset when the build draws nothing.
        std::function<bool(const game::Level&, const std::string& path, std::string& error)> drawPicture;
        // Opens the design store when a command first needs it.
        std::function<std::shared_ptr<services::backend::BackendClient>()> openStore;
    };
    // Called around every request to the store (the window's loading overlay): before it, and with its answer.
    struct RequestHooks {
        std::function<void()> started;
        std::function<void(const std::string& answer)> ended;
    };
    explicit DesignSession(Settings settings) : settings_(std::move(settings)) {}

    // Loads the files; false with `error`.
    bool Start(std::string* error);
    CommandResult Run(const std::string& line);
    // A command already split into words (the window's store panel: names and passwords need no quoting).
    CommandResult RunWords(std::vector<std::string> words);
    // The page of designs the last browse showed.
    const std::vector<game::leveldesign::LevelDesignData>& Page() const { return page_; }
    game::leveldesign::LevelDesignDocument& Document() { return document_; }
    void SetRequestHooks(RequestHooks hooks) { hooks_ = std::move(hooks); }

  private:
    CommandResult Store(const std::vector<std::string>& args);
    CommandResult StoreRequest(const std::vector<std::string>& args);
    // Runs frames until `done` holds (the store answers within frames); false after the bound.
    bool Pump(const std::function<bool()>& done);

    Settings settings_;
    RequestHooks hooks_;
    game::leveldesign::LevelDesignDocument document_;
    std::shared_ptr<services::backend::BackendClient> client_;
    std::unique_ptr<game::leveldesign::FirestoreLevelReader> reader_;
    std::vector<game::leveldesign::LevelDesignData> page_;
};

// Splits a command line into words; "double quotes" keep spaces.
std::vector<std::string> SplitWords(const std::string& line);

}  // namespace leveldesign_app
