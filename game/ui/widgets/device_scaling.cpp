/*
 * Adapts widgets to a phone or tablet and to their own content. The scale and move components ask
 * one shared tablet test in Awake and write the transform there. The row spacing and the image box
 * poll in Update instead, so a button shown or a sprite swapped later is picked up without a call
 * from outside. The remembered last kind is shared by the users of the tablet test and only limits
 * tracing.
 */
#include "game/ui/widgets/device_scaling.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/screen.h"
#include "game/ui/widgets/device_kind.h"
#include "game/ui/widgets/game_performance_manager.h"

namespace game {

namespace {
constexpr float kTabletMaxAspect = 2;
constexpr float kTabletMinDiagonalInches = 6.5f;
constexpr float kImageBoxHeight = 128;

// The last kind answered (-1: none yet), so the trace records each change once.
int g_lastKind = -1;
engine::StaticReset g_reset{[] { g_lastKind = -1; }};

// Passes the answer through unchanged, so a return statement can wrap it; a repeated answer emits
// nothing.
bool Traced(bool tablet) {
    if (g_lastKind != static_cast<int>(tablet)) {
        g_lastKind = static_cast<int>(tablet);
        engine::GameTrace::Emit("device_kind", {{"tablet", tablet},
                                                {"width", engine::Screen::width()},
                                                {"height", engine::Screen::height()},
                                                {"desktop", engine::Screen::desktopWindow()}});
    }
    return tablet;
}

struct RowSpacing {
    float spacing;
    int left, right;
};
// Spacing and padding of a row by its number of showing buttons (1 to 4).
constexpr RowSpacing kRowSpacing[] = {{0, 0, 0}, {-200, 10, 0}, {-100, -20, 15}, {-70, -20, 15}};
}  // namespace

bool ScaleWithIpad::DetectIpadTablet() {
    if (auto desktop = DesktopWindowIsTablet()) return Traced(*desktop);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const float dpi = engine::Screen::dpi();
    // An unknown dpi gives diagonal 0, which fails the inch test, so such a device counts as a
    // phone.
    const float diagonal = dpi > 0 ? std::sqrt((w / dpi) * (w / dpi) + (h / dpi) * (h / dpi)) : 0;
    const float shorter = std::min(w, h);
    const float aspect = shorter > 0 ? std::max(w, h) / shorter : 0;
    engine::Log::Info("DetectIpadTablet: diagonal " + std::to_string(diagonal) + " in, aspect " +
                      std::to_string(aspect));
    return Traced(aspect < kTabletMaxAspect && diagonal > kTabletMinDiagonalInches);
}

void ScaleWithIpad::Awake() { transform()->SetLocalScale(DetectIpadTablet() ? scaleIfIpadTablet : scaleIfPhone); }

void MoveWithIpad::Awake() {
    if (!ScaleWithIpad::DetectIpadTablet()) return;
    auto p = transform()->localPosition();
    // This is an offset from the current place, so running it twice would move the object twice.
    p.y += isMoveUp ? moveDistance : -moveDistance;
    transform()->SetLocalPosition(p);
}

void HorizontalLayoutAutoSpacing::Awake() {
    _parentCanvas = GamePerformanceManager::GetTopMostCanvas(gameObject()->GetComponent<engine::RectTransform>());
}

void HorizontalLayoutAutoSpacing::Update() {
    // A disabled canvas saves the work; with no canvas found the row is still updated.
    if (_parentCanvas && !_parentCanvas->enabled()) return;
    Apply();
}

int HorizontalLayoutAutoSpacing::CountShowing() const {
    int n = 0;
    for (const auto& child : _childElements) {
        if (!child || !child->activeSelf()) continue;
        auto* element = child->GetComponent<engine::LayoutElement>();
        if (element && element->ignoreLayout) continue;
        ++n;
    }
    return n;
}

void HorizontalLayoutAutoSpacing::Apply() {
    if (!_layoutGroupCached) _layoutGroupCached = gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
    if (!_layoutGroupCached) return;
    const int n = CountShowing();
    // This also keeps the table index within 0 to 3: two buttons read entry 1, spacing -200.
    if (n < 1 || n > 4) return;
    const RowSpacing& s = kRowSpacing[n - 1];
    _layoutGroupCached->spacing = s.spacing;
    if (isModifyPadding) {
        _layoutGroupCached->padding.left = s.left;
        _layoutGroupCached->padding.right = s.right;
    }
}

void AutoSetImageSize::Start() {
    rect = gameObject()->GetComponent<engine::RectTransform>();
    image = gameObject()->GetComponent<engine::Image>();
    if (!image) engine::Log::Error("AutoSetImageSize: " + gameObject()->name + " needs an Image");
    currentSpriteSize = {256, 256};
    UpdateSize();
}

void AutoSetImageSize::UpdateSize() {
    if (!image || !rect) return;
    const auto& sprite = image->sprite;
    // A height of zero would divide by zero below; the box keeps its last size instead.
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return;
    currentSpriteSize = {sprite->width, sprite->height};
    widthheightRatio = sprite->width / sprite->height;
    // A 512 x 256 sprite has ratio 2 and gets a box 256 wide and 128 high.
    rect->SetSizeDelta({widthheightRatio * kImageBoxHeight, kImageBoxHeight});
}

void AutoSetImageSize::Update() {
    if (!image || !image->sprite) return;
    // Sizes are compared, not sprites: another sprite of equal size needs the same box.
    if (image->sprite->width != currentSpriteSize.x || image->sprite->height != currentSpriteSize.y) UpdateSize();
}

void LockItemController::SetSprite(int spriteIndex) {
    if (!icon) return;
    switch (spriteIndex) {
        case 0:
            icon->sprite = bombImg;
            break;
        case 1:
            icon->sprite = extraTimeImg;
            break;
        case 2:
            icon->sprite = batteryImg;
            break;
        default:
            break;
    }
}

}  // namespace game
