/*
 * Carries out script commands on the running game: it finds objects by path or by button label,
 * turns them into clicks, typing, pointer and key input, and also moves the clock, pauses the
 * engine, takes screenshots and signals other processes through files. Lookups prefer the topmost
 * popup, then the view shown, then the whole scene, so a command acts on what a player would see
 * first. Commands that can fail return false and put a readable reason in the error string.
 * Between calls the joystick keeps its anchor, reach, offset and held flag, so a press, its moves
 * and its release form one gesture.
 */
#include "apps/sandlow/game_script_host.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "apps/sandlow/key_names.h"
#include "apps/sandlow/session.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/time/clock.h"
#include "engine/tools/screen_probe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/level/game_ref_manager.h"
#include "game/tools/cheat_to_level.h"
#include "game/tools/level_bot.h"
#include "game/ui/screens/overlay_popups.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/view_manager.h"
#include "services/core/service_port.h"
#include "services/deeplinks/deep_links.h"

namespace sandlow {
namespace {

// Empty parts are dropped, so "/Panel//Mail/" gives Panel and Mail. A leading slash therefore does
// not tie a path to the root.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// The objects of the popup outside the stack on top, of the popup on top and of the view shown, in that order.
std::vector<engine::GameObject*> ScreensTopFirst() {
    // Each source may be absent, so the list can hold fewer entries or none; callers then fall
    // back to a wider search.
    std::vector<engine::GameObject*> out;
    if (engine::GameObject* overlay = game::OverlayPopups::FrontRoot()) out.push_back(overlay);
    if (auto* popups = game::PopupManager::I())
        if (game::GamePopup* front = popups->CurrentFrontPopup()) out.push_back(front->gameObject());
    if (auto* views = game::ViewManager::I()) {
        if (auto id = views->CurrentViewID()) {
            // The Game view is held apart from the tabs. For any other id the current tab button's
            // content is used if its id matches, and the general lookup by id comes last.
            game::GameView<game::ViewID>* view = *id == game::ViewID::Game ? views->gameView.get() : nullptr;
            if (!view && views->CurrentButton() && views->CurrentButton()->content &&
                views->CurrentButton()->content->id == *id)
                view = views->CurrentButton()->content.get();
            if (!view) view = views->GetView(*id);
            if (view) out.push_back(view->gameObject());
        }
    }
    return out;
}

// The walk covers every ancestor: one disabled canvas hides the graphic, and a graphic under no
// canvas at all counts as not shown. Being covered by another object is not tested here.
bool IsShown(const engine::Graphic* g) {
    if (!g->isActiveAndEnabled() || g->EffectiveAlpha() <= 0.001f) return false;
    bool inCanvas = false;
    for (engine::Transform* t = g->transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<engine::Canvas>()) {
            if (!c->enabled()) return false;
            inCanvas = true;
        }
    }
    return inCanvas;
}

// Trims the ends only, so "  Play now\n" becomes "Play now". Text made up of blanks alone gives an
// empty string, which callers skip.
std::string Shown(const engine::Text* t) {
    std::string s = t->GetParsedText();
    size_t b = s.find_first_not_of(" \t\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\n");
    return s.substr(b, e - b + 1);
}

// Runs from the root down, as in "Views/HomeView/Panel/Mail", so a path from an error message can
// be used again with FindByPath.
std::string PathOf(const engine::GameObject* go) {
    std::string path = go->name;
    for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

}  // namespace

engine::GameObject* GameScriptHost::FindByPath(const std::string& path) { return FindByPath(path, nullptr); }

// Matches the end of an object's full path: "Panel/Mail" finds "Views/HomeView/Panel/Mail".
// Inactive objects are passed over, and the first match in the engine's object order wins, so a
// longer path is the way to tell namesakes apart.
engine::GameObject* GameScriptHost::FindByPath(const std::string& path, engine::GameObject* root) {
    std::vector<std::string> parts = Split(path);
    if (parts.empty()) return nullptr;
    for (engine::GameObject* go : engine::AllGameObjects()) {
        if (!go->activeInHierarchy() || go->name != parts.back()) continue;
        // The root itself may be the match. The root limits only the object found; the parent
        // names checked below may lie above it.
        if (root && go != root && !go->transform()->IsChildOf(root->transform())) continue;
        engine::Transform* t = go->transform();
        bool match = true;
        // Starts at the second-last part and climbs one parent for each part; a path of one name
        // skips the loop and matches at once.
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

// The path may resolve to an object below a popup when the popup has none of that name. The click
// then reports that it did not get through, so a covered control ends in an error and not in a
// silent success.
bool GameScriptHost::Tap(const std::string& path, std::string& error) {
    // The popup on top first, then the view shown, then anywhere.
    engine::GameObject* go = nullptr;
    for (engine::GameObject* screen : ScreensTopFirst())
        if ((go = FindByPath(path, screen))) break;
    if (!go) go = FindByPath(path);
    if (!go) {
        error = "no active object '" + path + "'";
        return false;
    }
    // The control on the object takes the click; an object without one is tapped at its centre all the same.
    engine::Component* target = go->GetComponent<engine::Selectable>();
    if (!target) target = go->transform();
    // A slider takes no click: it is pressed at its centre, so the tap sets its middle value.
    if (auto* slider = dynamic_cast<engine::Slider*>(target); slider && slider->IsInteractable()) {
        const engine::Vector2 centre = engine::ui::ScreenCenterOf(slider);
        engine::GameObject* top = engine::EventSystem::RaycastTop(centre);
        // The drag is sent only if the slider or one of its children is the topmost thing at its
        // centre. Otherwise control falls through to the ordinary click, whose result decides
        // between success and the error.
        if (top && (top == go || top->transform()->IsChildOf(go->transform()))) {
            engine::ui::Drag(centre, centre, 1);
            return true;
        }
    }
    if (!engine::ui::Click(target)) {
        error = "tap " + path + " did not reach it (hidden, covered or not interactable)";
        return false;
    }
    return true;
}

// The path may name the field or any object above it, since the field is searched for among the
// children too. Focus is tested after activation because a field that refuses input shows it only
// by staying unfocused.
bool GameScriptHost::Type(const std::string& path, const std::string& text, std::string& error) {
    engine::GameObject* go = nullptr;
    for (engine::GameObject* screen : ScreensTopFirst())
        if ((go = FindByPath(path, screen))) break;
    if (!go) go = FindByPath(path);
    engine::InputField* field = go ? go->GetComponentInChildren<engine::InputField>() : nullptr;
    if (!field) {
        error = "no input field at '" + path + "'";
        return false;
    }
    field->ActivateInputField();
    if (!field->isFocused()) {
        error = "the input field at '" + path + "' takes no input (not interactable or read-only)";
        return false;
    }
    field->SetText(text);
    field->DeactivateInputField();  // done typing: the field reports the end of the edit
    return true;
}

// Script positions are fractions of the screen, so one script fits any size: (0.5, 0.25) on a 1080
// by 1920 screen is pixel (540, 480).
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

// The first held call presses, later ones only move, and a call with held false releases.
// Releasing a stick that is not held does nothing, so no stray pointer-up is sent.
void GameScriptHost::Joystick(engine::Vector2 direction, bool held) {
    if (!held) {
        // Lifted where the last move ended, so the release adds no jump of its own.
        if (joystickHeld_) engine::Input::PointerUp(joystickAnchor_ + joystickOffset_);
        joystickHeld_ = false;
        return;
    }
    if (!joystickHeld_) {
        // Anchor and reach are fixed at the press and kept for the whole hold. These two values
        // serve when no joystick with a background is found, with the reach taken as a share of
        // the screen width.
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
            // Corners 0 and 3 are the two ends of the bottom edge, so half their distance on
            // screen is the radius: a background 200 pixels wide gives a reach of 100.
            joystickReach_ = engine::Vector2::Distance(bottomLeft, bottomRight) / 2;
        }
        engine::Input::PointerDown(joystickAnchor_);
        joystickHeld_ = true;
    }
    // Directions longer than 1 are cut to length 1 and shorter ones deflect the stick partly. With
    // a reach of 100, (3, 4) becomes (0.6, 0.8) and moves the pointer by (60, 80).
    joystickOffset_ = engine::Vector2::ClampMagnitude(direction, 1.0f) * joystickReach_;
    engine::Input::PointerMove(joystickAnchor_ + joystickOffset_);
}

bool GameScriptHost::Key(const std::string& name, bool down, std::string& error) {
    // "C+O" presses (or releases) the keys together, as a developer's chord.
    std::vector<engine::KeyCode> keys;
    // Cuts the name at each plus sign: "C+O" gives C, then continues at index 2 and gives O, where
    // no further plus ends the loop.
    size_t start = 0;
    for (;;) {
        const size_t plus = name.find('+', start);
        const std::string part = name.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        auto key = KeyFromName(part);
        if (!key) {
            error = "unknown key '" + part + "'";
            return false;
        }
        keys.push_back(*key);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    // Sent only after all the names were recognised, so a chord with one unknown key presses
    // nothing and leaves no key stuck down.
    for (engine::KeyCode key : keys) {
        if (down)
            engine::Input::KeyDown(key);
        else
            engine::Input::KeyUp(key);
    }
    return true;
}

bool GameScriptHost::Screenshot(const std::string& file, std::string& error) {
    // With skipPictures_ set, a missing picture counts as success, so the same script can run to
    // its end without a frontend. Without it the missing frontend is an error.
    if (!frontend_ && skipPictures_) {
        std::cout << "script: screenshot " << file << " skipped: this build draws nothing" << std::endl;
        return true;
    }
    if (!frontend_) {
        error = "cannot take a screenshot: nothing is drawn";
        return false;
    }
    return frontend_->Screenshot(file, error);
}

// The label must equal the text exactly, including case, after trimming. Only active, interactable
// buttons are considered, and a click is made only when a single candidate remains.
bool GameScriptHost::TapText(const std::string& text, std::string& error) {
    // Brings the canvases up to date first, so that labels changed since the last frame are
    // compared in their current state.
    engine::Canvas::ForceUpdateCanvases();
    std::vector<engine::Button*> matches;
    std::vector<std::string> labels;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
        if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
        bool match = false, shown = false;
        for (engine::Text* t : b->gameObject()->GetComponentsInChildren<engine::Text>()) {
            if (!IsShown(t)) continue;
            shown = true;
            std::string label = Shown(t);
            if (label.empty()) continue;
            // Collected for the error message, which lists the labels that could have been tapped.
            labels.push_back("\"" + label + "\" (" + PathOf(b->gameObject()) + ")");
            // One matching label is enough: a button showing both "Play" and "Level 5" answers to
            // either.
            if (label == text) match = true;
        }
        if (shown && match) matches.push_back(b);
    }
    // Several of the same text (a covered view has one too): the popup on top first, then the view shown.
    if (matches.size() > 1) {
        // The first screen that holds any match decides, even if it holds several. If no screen
        // holds one, the full list stays and the tap ends in the error below.
        for (engine::GameObject* screen : ScreensTopFirst()) {
            std::vector<engine::Button*> inScreen;
            for (engine::Button* b : matches)
                if (b->transform()->IsChildOf(screen->transform())) inScreen.push_back(b);
            if (!inScreen.empty()) {
                matches = std::move(inScreen);
                break;
            }
        }
    }
    if (matches.size() == 1) {
        if (engine::ui::Click(matches[0])) return true;
        error = "tap-text \"" + text + "\" did not reach " + PathOf(matches[0]->gameObject()) + " (covered)";
        return false;
    }
    auto join = [](const std::vector<std::string>& list) {
        std::string out;
        for (const std::string& s : list) out += (out.empty() ? "" : ", ") + s;
        return out.empty() ? std::string("none") : out;
    };
    if (matches.empty()) {
        error = "no visible button reads \"" + text + "\"; buttons: " + join(labels);
        return false;
    }
    std::vector<std::string> paths;
    // Still ambiguous, so nothing is tapped; the full paths let the script's writer switch to a
    // tap by path.
    for (engine::Button* b : matches) paths.push_back(PathOf(b->gameObject()));
    error = "several buttons read \"" + text + "\": " + join(paths);
    return false;
}

// The order is that in which the engine finds the texts, not their place on screen. Repeated texts
// are kept, and texts behind a popup are included as long as they are shown.
std::vector<std::string> GameScriptHost::VisibleTexts() {
    std::vector<std::string> out;
    for (engine::Text* t : engine::FindObjectsOfType<engine::Text>()) {
        if (!IsShown(t)) continue;
        std::string s = Shown(t);
        if (!s.empty()) out.push_back(s);
    }
    return out;
}

// Imitates time spent in the background without waiting for it. Focus goes before the pause and
// comes back after it, and the time is moved in between, so resume handlers already see the later
// time.
void GameScriptHost::Background(double seconds) {
    engine::Engine::SetFocus(false);
    engine::Engine::SetPause(true);
    engine::Time::realtimeSinceStartupAsDouble += seconds;
    // The float copy is derived from the double, so both must be updated together to agree.
    engine::Time::realtimeSinceStartup = static_cast<float>(engine::Time::realtimeSinceStartupAsDouble);
    engine::Engine::SetPause(false);
    engine::Engine::SetFocus(true);
}

// Blocks the caller, checking every 20 ms, until a stop is pending; no frame runs meanwhile. If
// the process is not killed, it resumes in the reverse order, pause first and then focus.
void GameScriptHost::Suspend() {
    engine::Engine::SetFocus(false);
    engine::Engine::SetPause(true);
    // Said on the standard output, flushed: an end-to-end test kills the process once it reads this.
    std::cout << "script: suspended in the background" << std::endl;
    while (!StopPending()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    engine::Engine::SetPause(false);
    engine::Engine::SetFocus(true);
}

void GameScriptHost::DeepLink(const std::string& url) {
    services::ServicePort<services::IDeepLinks>::Get().Deliver(url);
}

// A date in "at" takes the place of the seconds. An unreadable one returns before the shift, so
// the clock stays as it was.
bool GameScriptHost::MoveClock(double seconds, const std::string& at, std::string& error) {
    engine::TimeSpan span = engine::TimeSpan::FromSeconds(seconds);
    if (!at.empty()) {
        engine::DateTime target;
        if (!engine::DateTime::TryParseExact(at, "yyyy-MM-dd HH:mm", target)) {
            error = "clock cannot read the date " + at;
            return false;
        }
        // The date is read as local time and turned into a distance from the current clock: at
        // 10:00, a target of 12:30 the same day gives 9000 s. An earlier date gives a negative
        // span and moves the clock back.
        span = engine::DateTime::SpecifyKind(target, engine::DateTimeKind::Local) - engine::Clock::Now();
    }
    engine::Clock::Shift(span);
    engine::Log::Info("Script: the device clock moved by " + std::to_string(static_cast<int64_t>(span.TotalSeconds())) +
                      " s to " + engine::Clock::Now().ToString("yyyy-MM-dd HH:mm:ss"));
    return true;
}

bool GameScriptHost::Signal(const std::string& name, std::string& error) {
    if (syncDir_.empty()) {
        error = "signal needs --sync-dir";
        return false;
    }
    const std::filesystem::path dir(syncDir_);
    // Written under a temporary name and then renamed within the same folder, so a process waiting
    // on the signal never finds a half-made file. The process id keeps two senders of the same
    // signal from sharing a temporary file.
    const std::filesystem::path temp = dir / ("." + name + "." + std::to_string(::getpid()) + ".tmp");
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::trunc);
        out << name << "\n";
        if (!out) {
            error = "signal cannot write into " + syncDir_;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, dir / name, ec);
    if (ec) {
        error = "signal cannot write into " + syncDir_ + ": " + ec.message();
        return false;
    }
    std::cout << "script: signalled " << name << std::endl;
    return true;
}

// Tests only that the file exists; its content is not read. The signal is not used up, so it stays
// true until the file is removed. Without a sync folder, or on a file system error, the answer is
// false.
bool GameScriptHost::Signalled(const std::string& name) {
    std::error_code ec;
    return !syncDir_.empty() && std::filesystem::exists(std::filesystem::path(syncDir_) / name, ec);
}

bool GameScriptHost::JumpToLevel(int level, std::string& error) {
    // The cheat panel's own ceiling: past it the level counters overflow.
    if (level > game::FirebaseRemoteConfigMgr::CheatLevelMax) {
        error = "level " + std::to_string(level) + " is past the highest level a jump reaches (" +
                std::to_string(game::FirebaseRemoteConfigMgr::CheatLevelMax) + ")";
        return false;
    }
    // Tested before the jump because the cheat acts on the level flow, which does not exist until
    // the main scene has created it.
    if (!game::GameRefManager::I()) {
        error = "level needs the main scene (no level flow yet)";
        return false;
    }
    game::CheatToLevel::CheatLevel(level);
    return true;
}

std::string GameScriptHost::CurrentPopup() { return engine::ScreenProbe::CurrentPopup(); }
std::string GameScriptHost::CurrentView() { return engine::ScreenProbe::CurrentView(); }

void GameScriptHost::Autoplay(bool on) {
    if (on)
        game::LevelBot::Begin();
    else
        game::LevelBot::End();
}

// Asks the same LevelBot that Autoplay starts and stops.
bool GameScriptHost::LevelEnded() { return game::LevelBot::LevelEnded(); }

}  // namespace sandlow
