#pragma once
// Small helpers the sample scenes share: buttons bound by path, row lists rebuilt from a template, and the on-screen
// console every sample writes its answers to (through the social client's gated logger as well).
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/io/value.h"

namespace engine {
class Text;
}

namespace Plexa::Demo::Basic {

// The field `key` of a document's map as text (numbers in their text form), "" when absent.
std::string TextOf(const engine::Value::Map& map, const std::string& key);
// The field `key` of the signed-in player's user document as text, "" without one.
std::string UserText(const char* key);
// Binds the button at `path` below `owner`'s object; a missing button is one log line.
void OnClick(engine::Component* owner, const std::string& path, std::function<void()> action);
// Shows or hides the object at `path` below `root`.
void SetShown(engine::GameObject* root, const std::string& path, bool shown);
// The text at `path` below `root` ("" or "." for the root itself), when there is one.
void SetText(engine::GameObject* root, const std::string& path, const std::string& text);
// The text typed into the input field at `path` below `root`, "" without one.
std::string InputText(engine::GameObject* root, const std::string& path);
void ClearInput(engine::GameObject* root, const std::string& path);
// Removes every row under `content` (hidden at once, destroyed at the frame's end).
void ClearRows(engine::Transform* content);
// A new active row from the inactive `row` template, last under `content`, named `name`.
engine::GameObject* AddRow(engine::GameObject* row, engine::Transform* content, const std::string& name);

// The lines a sample prints: to the gated logger and to the console text on screen (the newest last).
class SampleConsole {
  public:
    static void Log(const std::string& line);
    static void LogError(const std::string& line);
    // The on-screen text the lines go to (none: the log only).
    static void Attach(engine::Text* text);
    static const std::vector<std::string>& Lines();
};

}  // namespace Plexa::Demo::Basic
