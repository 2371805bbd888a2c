/*
 * Builds a text label on a canvas of its own and keeps a frame rate in it. `Awake` creates the
 * label, `Update` smooths the unscaled frame time, and `LateUpdate` turns the result into a whole
 * number and rewrites the text when that number differs from the last one.
 */
#include "game/tools/fps_display.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"

namespace game {

int FPSDisplay::FramesPerSecond(float smoothedDelta) {
    // Written as a negation so that a NaN also ends here.
    if (!(smoothedDelta > 0)) return 0;
    const double fps = std::floor(1.0 / smoothedDelta);
    // 0.016 s gives 62.5, shown as 62. The bound comes before the cast, as converting a double
    // beyond the int range is undefined.
    return fps >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(fps);
}

void FPSDisplay::Awake() {
    // Its own overlay canvas in screen pixels, drawn above every screen.
    engine::GameObject* go = engine::GameObject::Create("FPSLabel", transform());
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->sortingOrder = 32000;
    engine::GameObject* labelObject = engine::GameObject::Create("Label", go->transform());
    auto* rect = labelObject->AddComponent<engine::RectTransform>();
    // One fortieth of the screen height: 48 for a height of 1920.
    const float fontSize = static_cast<float>(engine::Screen::height() * 2 / 80);
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({static_cast<float>(engine::Screen::width()), fontSize});
    auto* label = labelObject->AddComponent<engine::Text>();
    label->alignment = engine::TextAnchor::UpperLeft;
    label->SetFontSize(fontSize);
    label->color = engine::Color::white();
    label->raycastTarget = false;
    _label = label;
}

// Starting from 0, a first frame of 0.02 s gives only 0.002, so the label begins far too high
// (about 500) and settles over the following frames.
void FPSDisplay::Update() { deltaTime += (engine::Time::unscaledDeltaTime - deltaTime) * 0.1f; }

void FPSDisplay::LateUpdate() {
    const int fps = FramesPerSecond(deltaTime);
    if (fps == _lastFPS) return;
    _lastFPS = fps;
    text_ = std::to_string(fps) + " FPS";
    if (_label) _label->SetText(text_);
}

}  // namespace game
