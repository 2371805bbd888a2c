/*
 * Keeps a running average of the frame time and shows its reciprocal as a whole number.
 */
#include "game/core/services/tamsel_libs_fps_display.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/text/format.h"

namespace TamselLibs {

void FPSDisplay::Awake() { engine::Destroy(gameObject()); }

void FPSDisplay::Update() {
    if (!fpsText) return;
    // Each frame closes a tenth of the gap: from 0.020 s, a 0.030 s frame gives 0.021 s, shown as
    // 47.
    deltaTime += (engine::Time::unscaledDeltaTime - deltaTime) * 0.1f;
    if (deltaTime <= 0) return;
    const int rate = static_cast<int>(1.0f / deltaTime);
    if (rate == _lastFPS) return;
    _lastFPS = rate;
    fpsText->SetText(engine::Format("{0} FPS", rate));
}

}  // namespace TamselLibs
