#include "apps/sandlow/game_script_host.h"

#include <sstream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tools/screen_probe.h"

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
    error = "cannot tap '" + path + "': no UI event system";
    return false;
}

void GameScriptHost::Pointer(PointerPhase, engine::Vector2) {}

void GameScriptHost::Joystick(engine::Vector2, bool) {}

bool GameScriptHost::Key(const std::string& name, bool, std::string& error) {
    error = "unknown key '" + name + "'";
    return false;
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

}  // namespace sandlow
