/*
 * Turns the screen's safe area into anchor fractions on the object's RectTransform, and does so
 * again when LateUpdate sees that the screen values differ from those last used.
 */
#include "engine/ui/safe_area.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace engine {

void SafeArea::Awake() { gameObject()->AddComponent<RectTransform>(); }

void SafeArea::Apply() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    Rect safe = Screen::safeArea();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Recorded before the size check, so an empty screen is not retried until something changes.
    lastSafe_ = safe;
    lastWidth_ = Screen::width();
    lastHeight_ = Screen::height();
    if (w <= 0 || h <= 0) return;
    // On a screen 1920 high, a safe area from y 96 to 1824 gives anchors 0.05 and 0.95.
    Vector2 min{conformX ? safe.x / w : 0, conformY ? safe.y / h : 0};
    Vector2 max{conformX ? safe.xMax() / w : 1, conformY ? safe.yMax() / h : 1};
    rt->SetAnchors(min, max);
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

void SafeArea::LateUpdate() {
    if (Screen::safeArea() != lastSafe_ || Screen::width() != lastWidth_ || Screen::height() != lastHeight_) Apply();
}

}  // namespace engine
