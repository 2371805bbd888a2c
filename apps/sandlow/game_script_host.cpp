#include "apps/sandlow/game_script_host.h"

#include <sstream>
#include <vector>

#include "apps/sandlow/key_names.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/tools/screen_probe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/joystick.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "game/tools/level_bot.h"

namespace sandlow {
namespace {

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

engine::GameObject* GameScriptHost::FindByPath(const std::string& path) {
    std::vector<std::string> parts = Split(path);
    if (parts.empty()) return nullptr;
    for (engine::GameObject* go : engine::AllGameObjects()) {
        if (!go->activeInHierarchy() || go->name != parts.back()) continue;
        engine::Transform* t = go->transform();
        bool match = true;
        for (size_t i = parts.size() - 1; i-- > 0;) {
            t = t->parent();
            if (!t || t->gameObject()->name != parts[i]) {
                match = false;
                break;
            }
        }
        if (match) return go;
    }
    return nullptr;
}

bool GameScriptHost::Tap(const std::string& path, std::string& error) {
    engine::GameObject* go = FindByPath(path);
    if (!go) {
        error = "no active object '" + path + "'";
        return false;
    }
    // The control on the object takes the click; an object without one is tapped at its centre all the same.
    engine::Component* target = go->GetComponent<engine::Selectable>();
    if (!target) target = go->transform();
    if (!engine::ui::Click(target)) {
        error = "tap " + path + " did not reach it (hidden, covered or not interactable)";
        return false;
    }
    return true;
}

engine::Vector2 GameScriptHost::ToPixels(engine::Vector2 p) {
    return {p.x * static_cast<float>(engine::Screen::width()), p.y * static_cast<float>(engine::Screen::height())};
}

void GameScriptHost::Pointer(PointerPhase phase, engine::Vector2 position) {
    engine::Vector2 px = ToPixels(position);
    switch (phase) {
        case PointerPhase::Down:
            engine::Input::PointerDown(px);
            break;
        case PointerPhase::Move:
            engine::Input::PointerMove(px);
            break;
        case PointerPhase::Up:
            engine::Input::PointerUp(px);
            break;
    }
}

void GameScriptHost::Joystick(engine::Vector2 direction, bool held) {
    if (!held) {
        if (joystickHeld_) engine::Input::PointerUp(joystickAnchor_ + joystickOffset_);
        joystickHeld_ = false;
        return;
    }
    if (!joystickHeld_) {
        joystickAnchor_ = ToPixels(kJoystickAnchor);
        joystickReach_ = kJoystickReach * static_cast<float>(engine::Screen::width());
        // A joystick on screen is pressed at its centre and deflected to its rim.
        auto* stick = engine::FindObjectOfType<engine::Joystick>();
        if (stick && stick->background) {
            engine::RectTransform* bg = stick->background.get();
            engine::Vector3 corners[4];
            bg->GetWorldCorners(corners);
            auto* canvas = bg->gameObject()->GetComponentInParent<engine::Canvas>();
            const engine::ScreenCamera* cam = canvas ? canvas->eventCamera() : nullptr;
            engine::Vector2 bottomLeft = engine::ui::WorldToScreenPoint(cam, corners[0]);
            engine::Vector2 bottomRight = engine::ui::WorldToScreenPoint(cam, corners[3]);
            joystickAnchor_ = engine::ui::ScreenCenterOf(bg);
            joystickReach_ = engine::Vector2::Distance(bottomLeft, bottomRight) / 2;
        }
        engine::Input::PointerDown(joystickAnchor_);
        joystickHeld_ = true;
    }
    joystickOffset_ = engine::Vector2::ClampMagnitude(direction, 1.0f) * joystickReach_;
    engine::Input::PointerMove(joystickAnchor_ + joystickOffset_);
}

bool GameScriptHost::Key(const std::string& name, bool down, std::string& error) {
    auto key = KeyFromName(name);
    if (!key) {
        error = "unknown key '" + name + "'";
        return false;
    }
    if (down)
        engine::Input::KeyDown(*key);
    else
        engine::Input::KeyUp(*key);
    return true;
}

bool GameScriptHost::Screenshot(const std::string& file, std::string& error) {
    if (!frontend_) {
        error = "cannot take a screenshot: nothing is drawn";
        return false;
    }
    return frontend_->Screenshot(file, error);
}

std::string GameScriptHost::CurrentPopup() { return engine::ScreenProbe::CurrentPopup(); }
std::string GameScriptHost::CurrentView() { return engine::ScreenProbe::CurrentView(); }

void GameScriptHost::Autoplay(bool on) {
    if (on)
        game::LevelBot::Begin();
    else
        game::LevelBot::End();
}

bool GameScriptHost::LevelEnded() { return game::LevelBot::LevelEnded(); }

void GameScriptHost::Background(double seconds) {
    engine::Engine::SetFocus(false);
    engine::Engine::SetPause(true);
    engine::Time::realtimeSinceStartupAsDouble += seconds;
    engine::Time::realtimeSinceStartup = static_cast<float>(engine::Time::realtimeSinceStartupAsDouble);
    engine::Engine::SetPause(false);
    engine::Engine::SetFocus(true);
}

}  // namespace sandlow
