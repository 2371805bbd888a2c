#pragma once
// Automatic layout: horizontal, vertical and grid groups, and the content-size fitter.
//
// Contract (tested in tests/engine/ui/layout_test.cpp):
// - Layout runs every frame in `FramePhase::AfterLateUpdate` for every enabled layout controller, and at once on
//   `LayoutRebuilder::ForceRebuildLayoutImmediate` (its subtree) or `Canvas::ForceUpdateCanvases` (everything).
//   Results are readable right after. Scheduling a rebuild (`MarkLayoutForRebuild`) therefore lands in the next
//   layout pass at the latest.
// - A pass: horizontal inputs deepest first, horizontal placement top down, then the same vertically. On one object
//   a self controller (the fitter) sets its own size before a group places the children.
// - A group lays out its active child rectangles in child order, skipping those with `LayoutElement.ignoreLayout`.
//   A subclass can override `SetLayoutHorizontal` / `SetLayoutVertical` (the two placement passes) and place the
//   children itself with `SetChildAlongAxis`.
// - Sizes follow the toolkit's usual rules: children get min size, then share the space up to their preferred sizes,
//   then the surplus by flexible size (force-expand counts as flexible 1); without flexible children the block is
//   placed by the child alignment.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/layout_element.h"

namespace engine {

// Where a block sits in its area (also text alignment).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Marker of controllers that size their own rectangle (they run before groups on the same object).
class ILayoutSelfController : public ILayoutController {};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
  public:
    LayoutGroup();
    LayoutGroup(const LayoutGroup& other);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The children taking part in the last pass.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    RectTransform* rectTransform() const;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Places a child from the group's left (axis 0) or top (axis 1) edge, keeping its size / with a size.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    // Offset from the left / top edge for a block needing this much space (padding excluded).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1 from the child alignment.
    float GetAlignmentOnAxis(int axis) const;

    // The layout elements of rectChildren_[i], collected with the children.
    const LayoutElements& ChildElements(size_t index) const;

    std::vector<RectTransform*> rectChildren_;

  private:
    std::vector<LayoutElements> childElements_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

  protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void GetChildSizes(size_t index, int axis, bool control, bool forceExpand, float& min, float& pref,
                       float& flex) const;
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
  public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

  protected:
    // Axis 0 sizes every cell and anchors it at the top-left; axis 1 places the cells.
    void SetCellsAlongAxis(int axis);
    // Columns and rows the grid has room for (before clamping to the child count).
    void GetCellCounts(int& cellCountX, int& cellCountY) const;
};

class ContentSizeFitter : public Cloneable<ContentSizeFitter>, public ILayoutSelfController {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

struct LayoutRebuilder {
    // Runs a full layout pass over the subtree of `root` now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Layout runs every frame, so this only promises the next pass.
    static void MarkLayoutForRebuild(RectTransform* root);
};

namespace ui {
// Runs one layout pass over every enabled controller (or those under `root`).
void RunLayout(Transform* root = nullptr);
}  // namespace ui

}  // namespace engine
