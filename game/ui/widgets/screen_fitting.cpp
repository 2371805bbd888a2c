/*
 * Fits UI objects to the screen they run on. Some components measure once in `Start` or `Awake`
 * and keep the result for later readers, so their getters return defaults until then. Others poll
 * from `Update` through the shared timer `Every`, each with its own running sum, and re-apply
 * their setting on every tick. Screen sizes are in pixels; panels are fitted by turning those
 * pixels into anchor fractions from 0 to 1.
 */
#include "game/ui/widgets/screen_fitting.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/camera.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/view_manager.h"
#include "game/ui/widgets/device_kind.h"

namespace game {

namespace {
constexpr float kPhoneAspect = 0.5625f;  // 9:16
constexpr float kCameraHeightFactor = 0.55f;
constexpr float kCheckInterval = 0.1f;
constexpr float kTabletMinPixels = 800;
constexpr float kTabletMinDiagonal = 6.5f;
constexpr int kScrollResets = 5;

// The caller owns `sum`, so each component ticks independently. With frames of 0.03 s it fires on
// the fourth, at 0.12 s; the extra 0.02 s is dropped, so ticks are at least, not exactly, 0.1 s
// apart.
bool Every(float& sum) {
    sum += engine::Time::deltaTime;
    if (sum <= kCheckInterval) return false;
    sum = 0;
    return true;
}
}  // namespace

namespace {
// The platform's approximate float comparison.
bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), 8 * FLT_TRUE_MIN);
}
}  // namespace

// The safe area's y counts up from the bottom edge, so the top inset is what remains above it.
// With a height of 2400, a safe height of 2200 and y = 80, the top inset is 120 and the bottom one
// 80.
float SafeAreaPanel::GetHeightDifferenceTopFromCanvas(const engine::Canvas* canvas) {
    const engine::Rect safe = engine::Screen::safeArea();
    const float h = canvas ? canvas->pixelRect().height : static_cast<float>(engine::Screen::height());
    if (Approximately(safe.height, h)) return 0;
    return h - safe.height - safe.y;
}

float SafeAreaPanel::GetHeightDifferenceBottomFromCanvas(const engine::Canvas* canvas) {
    const engine::Rect safe = engine::Screen::safeArea();
    const float h = canvas ? canvas->pixelRect().height : static_cast<float>(engine::Screen::height());
    if (Approximately(safe.height, h)) return 0;
    return safe.y;
}

void SafeAreaPanel::Start() {
    // Kept for the inset getters, which fall back to the screen's height while it is null.
    canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    const engine::Rect safe = engine::Screen::safeArea();
    const engine::Rect c = canvas ? canvas->pixelRect()
                                  : engine::Rect{0, 0, static_cast<float>(engine::Screen::width()),
                                                 static_cast<float>(engine::Screen::height())};
    // The size checks also guard the divisions below. A safe area as large as the canvas leaves
    // the anchors as they were laid out.
    if (m_panel && c.width > 0 && c.height > 0 && (safe.width != c.width || safe.height != c.height)) {
        const engine::Vector2 min{safe.x / c.width, NotSafeAreaBottom ? 0 : safe.y / c.height};
        const engine::Vector2 max{(safe.x + safe.width) / c.width, (safe.y + safe.height) / c.height};
        m_panel->SetAnchors(min, max);
        // A popup on the canvas's own object receives the same fractions, so it can adjust along
        // with the panel.
        if (auto* popup = canvas ? canvas->gameObject()->GetComponent<GamePopup>() : nullptr) {
            engine::Log::Info("Adjust anchor min max");
            popup->AdjustAnchor(min, max);
        }
    }
    // Set even when nothing had to be adjusted: it tells that the check has run, not that the
    // panel changed.
    _doneSetSafeArea = true;
}

void ScaleView::Start() {
    if (_scaleOnAdRemoved || !rectTrans) return;
    auto* manager = ViewManager::instance();
    auto* bar = manager ? manager->BottomSelection() : nullptr;
    if (!bar) return;
    // Marked only once a bar was found, so a start without one does not count as done.
    _scaleOnAdRemoved = true;
    const auto offset = rectTrans->offsetMin();
    rectTrans->SetOffsetMin({offset.x, bar->height() - ViewManager::BOTTOM_UI_HIDE_HEIGHT});
}

bool ScreenScale::IsTablet() {
    // A desktop window's answer, when there is one, overrides the measurements below.
    if (auto desktop = DesktopWindowIsTablet()) return *desktop;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (std::max(w, h) < kTabletMinPixels) return false;
    const float dpi = engine::Screen::dpi();
    if (dpi <= 0) return false;
    // For example, 1600 x 2560 at 320 dpi is 5 x 8 inches, a diagonal of about 9.4, hence a
    // tablet.
    return std::sqrt((w / dpi) * (w / dpi) + (h / dpi) * (h / dpi)) >= kTabletMinDiagonal;
}

void ScreenScale::Awake() {
    // A 1080 x 2400 screen gives 0.45 / 0.5625 = 0.8, which puts the camera's y at 0.44.
    float r =
        (static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())) / kPhoneAspect;
    if (r < 1) {
        transform()->SetLocalScale(r);
    } else {
        transform()->SetLocalScale(1);
        r = 1;
    }
    _ratioScale = r;
    engine::Log::Info("ScreenScale - _ratioScale: " + std::to_string(r));
    if (auto* cam = engine::Camera::main()) {
        auto p = cam->transform()->position();
        cam->transform()->SetPosition({p.x, _ratioScale * kCameraHeightFactor, p.z});
    }
}

void BackgroundAutoScaleWithResolution::Update() {
    if (Every(timeUpdate)) Check();
}

void BackgroundAutoScaleWithResolution::Check() {
    const float ratio = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    currentRatio = ratio;
    // `lastRatio` starts at 0, so the first check always gets past this; later ones stop here
    // until the window's shape changes.
    if (ratio == lastRatio) return;
    engine::Log::Info("---Ratio resolution: " + std::to_string(ratio));
    float k;
    // Either branch yields k above 1: with the default limits a ratio of 1 gives 1.33, and a ratio
    // of 3 gives 1.2.
    if (ratio < ratioMileStoneMin) {
        k = ratioMileStoneMin / ratio;
    } else if (ratio > ratioMileStoneMax) {
        k = ratio / ratioMileStoneMax;
    } else {
        transform()->SetLocalScale(scaleBegin);
        transform()->SetLocalPosition(beginLocalPosition);
        lastRatio = ratio;
        return;
    }
    k *= scalefactor;
    transform()->SetLocalScale(scaleBegin * k);
    // Scale and position are computed from the starting values, not the current ones, so repeated
    // resizes do not accumulate.
    transform()->SetLocalPosition(beginLocalPosition + engine::Vector3{0, k * offsetY * offsetYFactor, 0});
    lastRatio = ratio;
}

// Scales by the rect's own height over its measured pixels: 500 units measured as 1000 pixels turn
// 200 pixels into 100 units. Returns 0 before `Start` has measured.
float RectTopAndBottomIdentifier::ConvertScreenToRect(float height) const {
    return rectTrans && _height != 0 ? rectTrans->height() * height / _height : 0;
}

void RectTopAndBottomIdentifier::Start() {
    if (!rectTrans) return;
    const float s = canvas ? canvas->scaleFactor() : 1;
    const auto pos = rectTrans->position();
    const auto a0 = rectTrans->anchorMin(), a1 = rectTrans->anchorMax();
    // The anchors' share of the whole screen plus the size delta in pixels, which assumes a parent
    // that fills the screen. Anchors 0 to 1 on 2000 pixels with a delta of -100 at scale 2 give
    // 1800.
    _width = (a1.x - a0.x) * static_cast<float>(engine::Screen::width()) + s * rectTrans->sizeDelta().x;
    _height = (a1.y - a0.y) * static_cast<float>(engine::Screen::height()) + s * rectTrans->sizeDelta().y;
    // Takes the position as the rect's middle, so the edges hold for a pivot at half height.
    _bottom = pos.y - _height / 2;
    _top = pos.y + _height / 2;
    engine::Log::Info("the thing position is: " + std::to_string(pos.y));
    engine::Log::Info("rect position: " + std::to_string(pos.x) + ", " + std::to_string(pos.y));
    engine::Log::Info("rect top: " + std::to_string(_top));
    engine::Log::Info("rect bottom: " + std::to_string(_bottom));
}

void SharablePopupResizeAssistant::ResizeHeight(engine::RectTransform* rect, float height) {
    if (rect) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void SharablePopupResizeAssistant::ResizeWidth(engine::RectTransform* rect, float width) {
    if (rect) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

void SharablePopupResizeAssistant::SetAnchorPosition(engine::RectTransform* rect, engine::Vector2 position) {
    if (rect) rect->SetAnchoredPosition(position);
}

void EventResolutionHelper::Start() {
    if (auto* b = gameObject()->GetComponent<engine::Button>()) b->onClick.AddListener([] {});
}

void AutoOnOffLayout::Update() {
    // Rechecked on each tick, so an element gaining its first child rejoins the layout after a
    // short delay.
    if (Every(updateTime) && layoutElement) layoutElement->ignoreLayout = transform()->childCount() == 0;
}

// A sibling added later may cover this object until the next tick moves it last again.
void AutoSetLastSibIndex::Update() {
    if (Every(updateTime)) SetLastSibIndex();
}

void AutoSetLastSibIndex::SetLastSibIndex() { transform()->SetAsLastSibling(); }

void FollowingControl::Update() {
    if (Every(timeUpdate) && target) transform()->SetPosition(target->position());
}

void ScrollViewHelper::OnEnable() { StartRoutine(C_Reset()); }

// Movement is stopped before each reset so leftover scrolling speed does not carry the content
// away again. The first pass runs before any wait, and the reference is tested anew on each pass.
engine::Routine ScrollViewHelper::C_Reset() {
    for (int i = 0; i < kScrollResets; ++i) {
        if (scrollRect) {
            scrollRect->StopMovement();
            scrollRect->SetNormalizedPosition({0, 1});
        }
        co_await engine::Wait::EndOfFrame();
    }
}

}  // namespace game
