#pragma once
// The script host of the running program: taps and pointers go through the engine's input and event system,
// pictures through the frontend, screen state through the screen probe.
//
// Contract:
// - `tap NAME` looks in the popup on top first, then the current view, then anywhere; it clicks the object's control
// (its Selectable, else the object itself) at its centre through the UI hit
//   test: a hidden, covered or non-interactable control fails the tap.
// - Pointer positions (0-1) scale to `Screen` pixels and go through the input module, so they arrive next frame.
// - The joystick is a held pointer, released when let go: pressed at the centre of the first active `Joystick`'s
//   background and moved by the direction times its radius; without one, pressed at `kJoystickAnchor` and moved by
//   the direction times `kJoystickReach` screen widths.
// - `autoplay` hands the steering to the level bot (game/tools).
// - A text is visible when its object is active, it is enabled, every canvas above it is enabled, its alpha (with
//   the canvas groups') is above 0 and it has characters. `tap-text` matches a button whose own text or a text
//   below it equals TEXT (tags stripped, spaces trimmed); only visible, interactable buttons count.
// - `background` sends the focus and pause callbacks (lost, then back) with SECONDS of real time passing in between
//   and no frame run.
// - `signal NAME` writes a file NAME into the sync folder (a temporary file renamed into place, so a reader never
//   sees half of it); `wait-signal` looks for it each frame.
// - `clock` shifts the device clock (`engine::Clock::Shift`): the network clocks and the embedded back end move with
//   it. `level` runs the developer's level jump once the level flow exists.
#include "apps/sandlow/frontend.h"
#include "apps/sandlow/script.h"

namespace engine {
class GameObject;
}

namespace sandlow {

class GameScriptHost : public ScriptHost {
  public:
    // `frontend` may be null (no pictures); with `skipPictures` a screenshot without one is skipped, not failed.
    explicit GameScriptHost(Frontend* frontend, bool skipPictures = false)
        : frontend_(frontend), skipPictures_(skipPictures) {}

    bool Tap(const std::string& path, std::string& error) override;
    void Pointer(PointerPhase phase, engine::Vector2 position) override;
    void Joystick(engine::Vector2 direction, bool held) override;
    bool Key(const std::string& name, bool down, std::string& error) override;
    bool Screenshot(const std::string& file, std::string& error) override;
    std::string CurrentPopup() override;
    std::string CurrentView() override;
    void Autoplay(bool on) override;
    bool LevelEnded() override;
    bool TapText(const std::string& text, std::string& error) override;
    bool Type(const std::string& path, const std::string& text, std::string& error) override;
    std::vector<std::string> VisibleTexts() override;
    void Background(double seconds) override;
    void Suspend() override;
    void DeepLink(const std::string& url) override;
    bool MoveClock(double seconds, const std::string& at, std::string& error) override;
    bool JumpToLevel(int level, std::string& error) override;
    bool Signal(const std::string& name, std::string& error) override;
    bool Signalled(const std::string& name) override;
    // The folder `signal` and `wait-signal` share with other processes ("" : none).
    void SetSyncDir(std::string dir) { syncDir_ = std::move(dir); }

    // The active object at `path`: "A/B/C" names a chain of parents ending in C (A need not be a root); a single
    // name finds any active object of that name. Null when none.
    static engine::GameObject* FindByPath(const std::string& path);
    // The same below `root` only (null root: anywhere).
    static engine::GameObject* FindByPath(const std::string& path, engine::GameObject* root);

    // Where the joystick finger goes down (screen 0-1) and how far a full deflection moves it (screen widths).
    static constexpr engine::Vector2 kJoystickAnchor{0.5f, 0.3f};
    static constexpr float kJoystickReach = 0.12f;

  private:
    static engine::Vector2 ToPixels(engine::Vector2 normalized);
    Frontend* frontend_;
    bool skipPictures_ = false;
    std::string syncDir_;
    bool joystickHeld_ = false;
    engine::Vector2 joystickAnchor_;
    float joystickReach_ = 0;
    engine::Vector2 joystickOffset_;
};

}  // namespace sandlow
