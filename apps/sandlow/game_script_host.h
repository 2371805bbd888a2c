#pragma once
// The script host of the running program: taps and pointers go through the engine's input and event system,
// pictures through the frontend, screen state through the screen probe.
#include "apps/sandlow/frontend.h"
#include "apps/sandlow/script.h"

namespace engine {
class GameObject;
}

namespace sandlow {

class GameScriptHost : public ScriptHost {
public:
    // `frontend` may be null (no pictures).
    explicit GameScriptHost(Frontend* frontend) : frontend_(frontend) {}

    bool Tap(const std::string& path, std::string& error) override;
    void Pointer(PointerPhase phase, engine::Vector2 position) override;
    void Joystick(engine::Vector2 direction, bool held) override;
    bool Key(const std::string& name, bool down, std::string& error) override;
    bool Screenshot(const std::string& file, std::string& error) override;
    std::string CurrentPopup() override;
    std::string CurrentView() override;

    // The active object at `path`: "A/B/C" names a chain of parents ending in C (A need not be a root); a single
    // name finds any active object of that name. Null when none.
    static engine::GameObject* FindByPath(const std::string& path);

private:
    Frontend* frontend_;
};

}  // namespace sandlow
