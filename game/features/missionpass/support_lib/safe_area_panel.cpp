/*
 * Turns the screen's safe area into anchor fractions once, at start, and leaves the panel alone
 * when there is no panel, no canvas above it or nothing to cut off.
 */
#include "game/features/missionpass/support_lib/safe_area_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass::SupportLib {

// Writes `min` and `max` only when it returns true. On a canvas of 1000 x 2000, a safe area at y
// 100 with height 1800 gives min (0, 0.05) and max (1, 0.95).
bool SafeAreaPanel::Anchors(engine::Rect safe, engine::Vector2 canvasSize, engine::Vector2& min, engine::Vector2& max) {
    // An empty canvas would make the divisions below divide by zero.
    if (canvasSize.x <= 0 || canvasSize.y <= 0) return false;
    if (safe.width == canvasSize.x && safe.height == canvasSize.y) return false;
    min = {safe.x / canvasSize.x, safe.y / canvasSize.y};
    max = {(safe.x + safe.width) / canvasSize.x, (safe.y + safe.height) / canvasSize.y};
    return true;
}

void SafeAreaPanel::Start() {
    if (!m_panel) return;
    canvas = m_panel->gameObject()->GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    const engine::Rect pixels = canvas->pixelRect();
    engine::Vector2 min, max;
    if (!Anchors(engine::Screen::safeArea(), {pixels.width, pixels.height}, min, max)) return;
    m_panel->SetAnchorMin(min);
    m_panel->SetAnchorMax(max);
}

void SafeAreaPanel::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* s = go->AddComponent<SafeAreaPanel>();
    ctx.Require(fields, {"panel"});
    ctx.Part<engine::RectTransform>(fields, "panel", s, [s](engine::RectTransform* p) { s->m_panel = p; });
}

}  // namespace MissionPass::SupportLib
