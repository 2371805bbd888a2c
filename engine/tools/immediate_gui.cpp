#include "engine/tools/immediate_gui.h"

#include "engine/core/engine.h"
#include "engine/core/static_reset.h"

namespace engine {
namespace {

struct State {
    std::vector<GUILabel> labels;
    bool hooked = false;
};
State& S() {
    static State s;
    return s;
}
StaticReset reset_{[] { S().labels.clear(); }};

}  // namespace

void GUI::Label(const Rect& rect, const std::string& text, const GUIStyle& style) {
    State& s = S();
    if (!s.hooked) {
        // Frame hooks survive the engine reset, so one registration serves the whole run.
        Engine::AddHook(FramePhase::EndOfFrame, &GUI::Clear, 1000);
        s.hooked = true;
    }
    s.labels.push_back({rect, text, style});
}

const std::vector<GUILabel>& GUI::Labels() { return S().labels; }

void GUI::Clear() { S().labels.clear(); }

}  // namespace engine
