#pragma once
// Canvases: the roots of UI trees, their scaling to the screen, their raycasters and the canvas groups inside them.
//
// Contract (tested in tests/engine/ui/canvas_test.cpp):
// - A root canvas (one without a canvas above it) covers the screen: under an overlay its rectangle is the screen
//   divided by the scale factor, centred at the screen's centre, so world units are screen pixels. Under a camera
//   canvas it faces the camera at `planeDistance`, scaled so it still covers the screen. A camera canvas without a
//   camera behaves as an overlay.
// - Scale factor: from a `CanvasScaler` when present (scale with screen size: reference resolution 1080 x 1920,
//   factor = 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight); constant pixel size: its scaleFactor),
//   otherwise the canvas's own `scaleFactor`.
// - Drawing order (decided): root canvases and nested canvases with `overrideSorting` draw in ascending sorting
//   order; equal orders keep the order in which the canvases were enabled. A nested canvas without override
//   sorting draws inside its parent canvas at its place in the hierarchy. Hit tests run in the reverse order.
// - A disabled canvas is neither drawn nor hit. A canvas takes pointer input only through an enabled
//   `GraphicRaycaster` on it.
// - Canvas groups multiply their alpha down the tree; `interactable` and `blocksRaycasts` are off when any group
//   above (up to one with `ignoreParentGroups`) has them off.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"

namespace engine {

class ScreenCamera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Cloneable<Canvas>, public UINode {
  public:
    Kind uiNodeKind() const override { return Kind::Canvas; }
    Canvas();
    Canvas(const Canvas& other);

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    // The camera of a screen-space-camera canvas; not owned. A camera that is a scene object (the scene's Camera)
    // reads as none once destroyed; any other camera must outlive the canvas or be cleared.
    ScreenCamera* worldCamera() const;
    void SetWorldCamera(ScreenCamera* camera);
    void SetScreenSpaceCamera(ScreenCamera* camera);
    void SetScreenSpaceOverlay();
    float planeDistance = 100;

    int sortingOrder = 0;
    bool overrideSorting = false;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The factor used when the canvas has no scaler.
    void SetScaleFactor(float f);
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The screen area the canvas covers, in pixels.
    Rect pixelRect() const;
    // Sorting order used for drawing: its own for roots and overriding canvases, its root's otherwise.
    int effectiveSortingOrder() const;
    // The camera for point conversions: the world camera of camera and world-space canvases; null for overlays
    // (and canvases without a camera).
    const ScreenCamera* eventCamera() const;
    RectTransform* rectTransform() const;

    // Brings every canvas's scaling and layout up to date now.
    static void ForceUpdateCanvases();
    // Enabled canvases that draw as their own layer (roots and overriding ones), in drawing order.
    static std::vector<Canvas*> SortedCanvases();
    // Every enabled canvas in enable order.
    static const std::vector<Canvas*>& AllCanvases();

    // Places the root rectangle over the screen (runs each frame; also when settings change).
    void UpdateRootRect();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    ScreenCamera* worldCamera_ = nullptr;
    Ref<Object> cameraObject_;  // set when the camera is a scene object, to notice its destruction
    bool cameraIsObject_ = false;
    float scaleFactor_ = 1;
    uint64_t enableSerial_ = 0;
};

class CanvasScaler : public Cloneable<CanvasScaler> {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;
    float referencePixelsPerUnit = 100;

    // The factor for a screen of this size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    void OnEnable() override;
};

// Lets a canvas take pointer input; switched together with the canvas to block or pass touches.
class GraphicRaycaster : public Cloneable<GraphicRaycaster> {
  public:
    // Hidden faces (rotated away from the viewer) are not hit.
    bool ignoreReversedGraphics = true;
};

class CanvasGroup : public Cloneable<CanvasGroup>, public UINode {
  public:
    Kind uiNodeKind() const override { return Kind::CanvasGroup; }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the alphas of the enabled groups on the object and above it.
    static float EffectiveAlpha(const GameObject* go);
    static bool IsInteractable(const GameObject* go);
    static bool BlocksRaycasts(const GameObject* go);
};

}  // namespace engine
