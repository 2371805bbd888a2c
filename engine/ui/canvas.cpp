/*
 * Keeps a list of the enabled canvases and fits the rectangle of a root canvas to the screen.
 * OnEnable and OnDisable maintain the list, and SortedCanvases filters and orders it for drawing.
 * The setters for mode, camera and factor store their value first and then run UpdateRootRect,
 * which reads it back through scaleFactor() and worldCamera(). A nested canvas takes its factor,
 * event camera and, without an override, its order from the root found by walking up its parents.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/ui/screen.h"
#include "engine/ui/screen_camera.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

struct Registry {
    std::vector<Canvas*> canvases;
    uint64_t serial = 0;
};

Registry& R() {
    static Registry r;
    return r;
}

// The list and the serial are replaced together, so enable numbering restarts with an empty list.
StaticReset reset_{[] { R() = Registry{}; }};

// Calls `f` on the enabled groups from `go` upwards and returns false as soon as `f` does. A null
// object or a tree without groups gives true. `ignoreParentGroups` ends the walk only after the
// rest of that object's components were seen, so a second group beside it still counts.
template <typename F>
bool WalkGroups(const GameObject* go, F&& f) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        GameObject* o = t->gameObject();
        if (!o->activeInHierarchy()) continue;
        bool stop = false;
        for (auto& c : o->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            if (!f(*g)) return false;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace

Canvas::Canvas() { ui::Install(); }
// The enable serial is left out: a copy starts at 0 and gets its own number in OnEnable.
Canvas::Canvas(const Canvas& o)
    : Cloneable<Canvas>(o),
      planeDistance(o.planeDistance),
      sortingOrder(o.sortingOrder),
      overrideSorting(o.overrideSorting),
      renderMode_(o.renderMode_),
      worldCamera_(o.worldCamera_),
      cameraObject_(o.cameraObject_),
      cameraIsObject_(o.cameraIsObject_),
      scaleFactor_(o.scaleFactor_) {}

void Canvas::Awake() { gameObject()->AddComponent<RectTransform>(); }

void Canvas::OnEnable() {
    auto& v = R().canvases;
    // A second entry for the same canvas would make SortedCanvases return its layer twice.
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
    // A canvas switched off and on again gets a higher number, so it moves after the others of
    // equal sorting order.
    enableSerial_ = ++R().serial;
    UpdateRootRect();
}

void Canvas::OnDisable() {
    auto& v = R().canvases;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    UpdateRootRect();
}

ScreenCamera* Canvas::worldCamera() const {
    // `cameraObject_` is null both for a destroyed camera and for one that never was an Object;
    // the flag tells them apart.
    if (cameraIsObject_ && !cameraObject_) return nullptr;  // the camera object was destroyed
    return worldCamera_;
}

void Canvas::SetWorldCamera(ScreenCamera* camera) {
    worldCamera_ = camera;
    cameraObject_ = dynamic_cast<Object*>(camera);
    cameraIsObject_ = cameraObject_ != nullptr;
    UpdateRootRect();
}

void Canvas::SetScreenSpaceCamera(ScreenCamera* camera) {
    // The mode is set before the camera so that the one UpdateRootRect inside SetWorldCamera sees
    // both.
    renderMode_ = RenderMode::ScreenSpaceCamera;
    SetWorldCamera(camera);
}

void Canvas::SetScreenSpaceOverlay() { SetRenderMode(RenderMode::ScreenSpaceOverlay); }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// The walk doesn't stop at the first canvas found: each enabled one replaces the last, so the
// topmost wins. Disabled canvases above are passed over, and with none enabled above, this canvas
// is its own root.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return const_cast<Canvas*>(root);
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

float Canvas::scaleFactor() const {
    // Goes one level deep at most, since the root has no enabled canvas above it and answers for
    // itself.
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    if (auto* s = gameObject()->GetComponent<CanvasScaler>(); s && s->enabled())
        return s->ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float f) {
    // UpdateRootRect divides by the factor, so zero and negative values become 1.
    scaleFactor_ = f > 0 ? f : 1;
    UpdateRootRect();
}

Rect Canvas::pixelRect() const {
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    return rootCanvas()->sortingOrder;
}

const ScreenCamera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    // Camera and world-space canvases both map through their camera (a world-space one is seen by it).
    if (root->renderMode_ != RenderMode::ScreenSpaceOverlay) return root->worldCamera();
    return nullptr;
}

void Canvas::UpdateRootRect() {
    // The object is tested first because isRootCanvas() needs its transform. Nested and
    // world-space canvases keep the rectangle they were given.
    if (!gameObject() || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float s = scaleFactor();
    // With a 540 x 960 screen and a factor of 0.5 the rectangle is 1080 x 1920 units; the scale of
    // 0.5 set below brings it back to 540 x 960 pixels.
    Vector2 size{w / s, h / s};
    // With both anchors on one point, sizeDelta is the full size and doesn't depend on a parent's
    // rectangle.
    if (rt->anchorMin() != Vector2{} || rt->anchorMax() != Vector2{}) rt->SetAnchors({}, {});
    if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    if (ScreenCamera* cam = worldCamera(); renderMode_ == RenderMode::ScreenSpaceCamera && cam) {
        Vector3 centre = cam->ScreenToWorldPoint({w * 0.5f, h * 0.5f, planeDistance});
        // A point one pixel to the side at the same depth gives the world length of a pixel. If
        // that is 0.05 and the factor 0.5, the scale is 0.025, and 1080 units span 27 world units,
        // the same as 540 pixels.
        Vector3 side = cam->ScreenToWorldPoint({w * 0.5f + 1, h * 0.5f, planeDistance});
        float perPixel = (side - centre).magnitude();
        if (rt->position() != centre) rt->SetPosition(centre);
        const Quaternion view = cam->ViewRotation();
        if (rt->rotation() != view) rt->SetRotation(view);  // unchanged: the kept UI walk stays valid
        Vector3 scale{s * perPixel, s * perPixel, s * perPixel};
        if (rt->localScale() != scale) rt->SetLocalScale(scale);
    } else {
        Vector3 centre{w * 0.5f, h * 0.5f, 0};
        if (rt->position() != centre) rt->SetPosition(centre);
        if (rt->rotation() != Quaternion::identity()) rt->SetRotation(Quaternion::identity());
        Vector3 scale{s, s, s};
        if (rt->localScale() != scale) rt->SetLocalScale(scale);
    }
}

void Canvas::ForceUpdateCanvases() { ui::UpdateCanvases(); }

const std::vector<Canvas*>& Canvas::AllCanvases() { return R().canvases; }

std::vector<Canvas*> Canvas::SortedCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : R().canvases)
        if (c->gameObject()->activeInHierarchy() && (c->isRootCanvas() || c->overrideSorting)) out.push_back(c);
    // Serials break ties: orders 0, 0 and -1 with serials 3, 1 and 5 come out as serial 5, then 1,
    // then 3.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->effectiveSortingOrder() != b->effectiveSortingOrder())
            return a->effectiveSortingOrder() < b->effectiveSortingOrder();
        return a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Keeps the logarithms below away from zero and negative ratios.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms makes doubling and halving weigh the same. For 2160 x 1920 against 1080
    // x 1920, lw is 1 and lh is 0: match 0 gives 2, match 1 gives 1, and 0.5 gives 2^0.5, about
    // 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

void CanvasScaler::OnEnable() {
    // Applies the scaler's factor at once when it is enabled on an object that already has a
    // canvas.
    if (auto* c = gameObject()->GetComponent<Canvas>()) c->UpdateRootRect();
}

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1;
    // The visitor returns true throughout, so the walk ends only at the top or at a group that
    // ignores its parents.
    WalkGroups(go, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::IsInteractable(const GameObject* go) {
    return WalkGroups(go, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::BlocksRaycasts(const GameObject* go) {
    return WalkGroups(go, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace engine
