#pragma once
// What a layout asks of a child: min, preferred and flexible sizes per axis, and a per-object override.
//
// A property value below 0 means "not given". For each property the value of the highest-priority element on the
// object that gives one wins (equal priorities: the largest); `LayoutElement` has priority 1, graphics and layout
// groups 0. Preferred sizes are never below the min sizes.
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    // Computes the horizontal inputs (layout groups measure their children here).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

// Something that drives rectangles during a layout pass (groups drive children, fitters their own rectangle).
class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class LayoutElement : public Cloneable<LayoutElement>, public ILayoutElement {
  public:
    // Left out of its parent group's layout (the group neither counts nor moves it).
    bool ignoreLayout = false;
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
};

// The layout elements of one object, collected once per pass.
struct LayoutElements {
    const Component* owner[4] = {};
    ILayoutElement* element[4] = {};
    int count = 0;
    bool ignoreLayout = false;
    // Collects the enabled elements of the object (the first four; objects rarely have more than two).
    void Collect(const RectTransform* rt);
    float Min(int axis) const;
    float Preferred(int axis) const;
    float Flexible(int axis) const;
};

// Reads the resolved layout properties of an object.
struct LayoutUtility {
    static float GetMinSize(const RectTransform* rt, int axis);
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    static float GetMinWidth(const RectTransform* rt) { return GetMinSize(rt, 0); }
    static float GetPreferredWidth(const RectTransform* rt) { return GetPreferredSize(rt, 0); }
    static float GetMinHeight(const RectTransform* rt) { return GetMinSize(rt, 1); }
    static float GetPreferredHeight(const RectTransform* rt) { return GetPreferredSize(rt, 1); }
    // Whether a LayoutElement on the object asks to be left out.
    static bool IgnoresLayout(const RectTransform* rt);
};

}  // namespace engine
