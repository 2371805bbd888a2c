#pragma once
// Popups drawn outside the popup stack (on canvases of their own), as scripts and traces see them: each registers
// under the name scripts use ("WeeklyChallenge") with its root object and a "shown" reader; the one opened last of
// those shown is the front one, and it counts as the popup on top (above the stack).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

class OverlayPopups {
  public:
    using Shown = std::function<bool()>;
    // Registers (or replaces) `name`.
    static void Register(const std::string& name, engine::GameObject* root, Shown shown);
    static void Unregister(const std::string& name);
    // Marks `name` as opened now (it becomes the front one while shown).
    static void Opened(const std::string& name);
    // The front shown overlay popup's name, "" when none.
    static std::string Front();
    // Its root object, null when none.
    static engine::GameObject* FrontRoot();

  private:
    struct Entry {
        std::string name;
        engine::Ref<engine::GameObject> root;
        Shown shown;
        unsigned long order = 0;
    };
    static std::vector<Entry>& Entries();
    static const Entry* FrontEntry();
};

}  // namespace game
