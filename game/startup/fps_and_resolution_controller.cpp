/*
 * Stores the render size in the preferences and steers it from measured frame times. Start either
 * records the first run's screen as the upper limit and three quarters of it as the lower one, or
 * raises the stored size a step; UpdateGame then samples frames and lowers it when the average is
 * poor. Both read the size back from the preferences and finish in Apply, so the stored pair is
 * the only current size the class keeps.
 */
#include "game/startup/fps_and_resolution_controller.h"

#include <algorithm>
#include <numeric>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/ui/screen.h"

namespace game {
namespace {

engine::Ref<FpsAndResolutionController> g_instance;
engine::StaticReset g_reset([] { g_instance = nullptr; });

using engine::Prefs;

}  // namespace

FpsAndResolutionController* FpsAndResolutionController::instance() { return g_instance.get(); }

void FpsAndResolutionController::Awake() { g_instance = this; }

void FpsAndResolutionController::OnDestroy() {
    if (g_instance.get() == this) g_instance = nullptr;
}

void FpsAndResolutionController::Apply(int width, int height) {
    Prefs::SetInt("currentWidth", width);
    Prefs::SetInt("currentHeight", height);
    Prefs::Save();
    // A desktop window's pixels are the window's: a size stored by another run must not stand in for them.
    if (engine::Screen::desktopWindow()) return;
    engine::Screen::SetResolution(width, height, true);
}

void FpsAndResolutionController::Start() {
    if (!isEnable) return;
    if (Prefs::GetInt("FpsAndResolutionController", 0) == 1) {
        Prefs::SetInt("FpsAndResolutionController", 1);
        CallWhenPrepareLevelPlay();
        return;
    }
    const int w = engine::Screen::width(), h = engine::Screen::height();
    Prefs::SetInt("originalWidth", w);
    Prefs::SetInt("originalHeight", h);
    Prefs::SetInt("widthMin", w * 3 / 4);
    Prefs::SetInt("heightMin", h * 3 / 4);
    Prefs::SetInt("isDisplay", 0);
    Prefs::SetInt("FpsAndResolutionController", 1);
    Apply(w, h);
}

void FpsAndResolutionController::CallWhenPrepareLevelPlay() {
    if (!isEnable) return;
    // Whole-number steps lose the fraction: 1080 drops to 972, and 972 rises to 1069, not 1080;
    // the next raise gives 1175 and the cap brings it to 1080.
    const int w = std::min(Prefs::GetInt("currentWidth", engine::Screen::width()) * 11 / 10,
                           Prefs::GetInt("originalWidth", engine::Screen::width()));
    const int h = std::min(Prefs::GetInt("currentHeight", engine::Screen::height()) * 11 / 10,
                           Prefs::GetInt("originalHeight", engine::Screen::height()));
    Apply(w, h);
}

void FpsAndResolutionController::UpdateGame() {
    if (!isEnable) return;
    deltaTime += (engine::Time::unscaledDeltaTime - deltaTime) * 0.1f;
    if (deltaTime <= 0) return;
    fpsList.push_back(1.0f / deltaTime);
    // The first average needs 101 samples, since 100 still return here; after that the oldest
    // drops out each frame. The clear after a step starts this wait again.
    if (static_cast<int>(fpsList.size()) <= kSamples) return;
    fpsList.pop_front();
    averageFps = std::accumulate(fpsList.begin(), fpsList.end(), 0.0f) / static_cast<float>(fpsList.size());
    if (averageFps >= kLowFps) return;
    for (auto& c : offAtLowFps)
        if (c) c->SetEnabled(false);
    const int w =
        std::max(Prefs::GetInt("currentWidth", engine::Screen::width()) * 9 / 10, Prefs::GetInt("widthMin", 0));
    int h = Prefs::GetInt("currentHeight", engine::Screen::height()) * 9 / 10;
    // With a height of 1920 the floor is 1440: the steps give 1728, 1555, then 1399, which is
    // lifted to 1440 and switches the offAtMinimum objects off.
    if (h < Prefs::GetInt("heightMin", 0)) {
        h = Prefs::GetInt("heightMin", 0);
        for (auto& go : offAtMinimum)
            if (go) go->SetActive(false);
    }
    Apply(w, h);
    fpsList.clear();
}

}  // namespace game
