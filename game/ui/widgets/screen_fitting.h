#pragma once
// Components that fit screens to the device: the world scaler for screens narrower than 9:16, a background that
// grows on very short or very tall screens, a rect's screen extent, alternative popup layouts, and small layout
// behaviours that re-apply one setting every 0.1 s or for the first frames.
//
// Contract:
// - `ScreenScale`: r = (width / height) / 0.5625; below 1 the object scales by r and the main camera's y becomes
//   r x 0.55, otherwise r = 1.
// - `BackgroundAutoScaleWithResolution`: height / width below `ratioMileStoneMin` grows the background by
//   min / ratio, above `ratioMileStoneMax` by ratio / max (times `scalefactor`), otherwise the normal scale; checked
//   at start and every 0.1 s, so a window resize is followed.
// - "Every 0.1 s": frame times are summed and the action runs once the sum exceeds 0.1 s, then restarts at 0.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/singletons/mono_singleton.h"

namespace game {

// Fits a panel to the device's safe area at start and reports the insets (pixels).
class SafeAreaPanel : public engine::Cloneable<SafeAreaPanel> {
  public:
    engine::Ref<engine::RectTransform> m_panel;
    // The panel keeps reaching the screen's bottom edge (only the top and the sides are fitted).
    bool NotSafeAreaBottom = false;
    bool DoneSetSafeArea() const { return _doneSetSafeArea; }

    void Start() override;
    float GetHeightDifferenceTop() const { return GetHeightDifferenceTopFromCanvas(canvas.get()); }
    float GetHeightDifferenceBottom() const { return GetHeightDifferenceBottomFromCanvas(canvas.get()); }
    static float GetHeightDifferenceTopFromCanvas(const engine::Canvas* canvas);
    static float GetHeightDifferenceBottomFromCanvas(const engine::Canvas* canvas);

  private:
    engine::Ref<engine::Canvas> canvas;
    bool _doneSetSafeArea = false;
};

// Keeps a view clear of the bottom bar (once, at start).
class ScaleView : public engine::Cloneable<ScaleView> {
  public:
    engine::Ref<engine::RectTransform> rectTrans;
    engine::RectTransform* RectTrans() const { return rectTrans.get(); }
    void Start() override;

  private:
    bool _scaleOnAdRemoved = false;
};

class ScreenScale : public MonoSingleton<ScreenScale> {
  public:
    static float ratioScale() { return _ratioScale; }
    // Larger side at least 800 pixels and a diagonal of at least 6.5 inches.
    static bool IsTablet();
    void Awake() override;

  private:
    static inline float _ratioScale = 1;
};

class BackgroundAutoScaleWithResolution : public engine::Cloneable<BackgroundAutoScaleWithResolution> {
  public:
    float currentRatio = 1;
    float ratioMileStoneMin = 1.33f;
    float ratioMileStoneMax = 2.5f;
    float scalefactor = 1;
    float scaleBegin = 100;
    float offsetY = 0;
    float offsetYFactor = 1;
    engine::Vector3 beginLocalPosition;
    void Start() override { Check(); }
    void Update() override;
    void Check();

  private:
    float lastRatio = 0;
    float timeUpdate = 0;
};

// Measures a rect's extent in screen pixels at start.
class RectTopAndBottomIdentifier : public engine::Cloneable<RectTopAndBottomIdentifier> {
  public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rectTrans;
    float Bottom() const { return _bottom; }
    float Top() const { return _top; }
    float Width() const { return _width; }
    float Height() const { return _height; }
    // A height in screen pixels in the rect's own units.
    float ConvertScreenToRect(float height) const;
    void Start() override;

  private:
    float _bottom = 0, _top = 0, _width = 0, _height = 0;
};

// Layout values of a popup shown with or without the crown-rush tab, and the calls that switch between them.
class SharablePopupResizeAssistant : public engine::Cloneable<SharablePopupResizeAssistant> {
  public:
    float cellOriginalPosY = 0, cellOriginalHeight = 0, cellCrownPosY = 0, cellCrownHeight = 0;
    float preBoosterPlacementOrgPosY = 0, preBoosterPlacementCrownPosY = 0;
    float BgPlacementOrgPosY = 0, BgPlacementOrgHeight = 0, BgPlacementCrownPosY = 0, BgPlacementCrownHeight = 0;
    float actionButtonOrgPosY = 0, actionButtonCrownPosY = 0, desOrgPosY = 0, desCrownPosY = 0;
    static void ResizeHeight(engine::RectTransform* rect, float height);
    static void ResizeWidth(engine::RectTransform* rect, float width);
    static void SetAnchorPosition(engine::RectTransform* rect, engine::Vector2 position);
};

// One layout of the chest-opening screen for one number of rewards.
class OpenChestAnchorHelper : public engine::Cloneable<OpenChestAnchorHelper> {
  public:
    engine::Ref<engine::Transform> title;
    std::vector<engine::Ref<engine::Transform>> anchors;
};

class EventResolutionHelper : public engine::Cloneable<EventResolutionHelper> {
  public:
    int index = 0;
    void Start() override;
    void SetResolution(int) {}
};

// Lets the parent's layout ignore its element while its object has no children.
class AutoOnOffLayout : public engine::Cloneable<AutoOnOffLayout> {
  public:
    engine::Ref<engine::LayoutElement> layoutElement;
    void Update() override;

  private:
    float updateTime = 0;
};

// Keeps its object drawn on top of its siblings.
class AutoSetLastSibIndex : public engine::Cloneable<AutoSetLastSibIndex> {
  public:
    void OnEnable() override { SetLastSibIndex(); }
    void Update() override;
    void SetLastSibIndex();

  private:
    float updateTime = 0;
};

// Follows a target's world position every 0.1 s.
class FollowingControl : public engine::Cloneable<FollowingControl> {
  public:
    engine::Ref<engine::Transform> target;
    void Update() override;

  private:
    float timeUpdate = 0;
};

// Opens its scroll view at the top-left once the content's layout has settled (five tries, one a frame).
class ScrollViewHelper : public engine::Cloneable<ScrollViewHelper> {
  public:
    engine::Ref<engine::ScrollRect> scrollRect;
    void OnEnable() override;

  private:
    engine::Routine C_Reset();
};

}  // namespace game
