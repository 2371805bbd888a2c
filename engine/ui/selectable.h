#pragma once
// Interactive controls: the shared press / highlight / disabled state, Button, Toggle (and ToggleGroup), Slider.
//
// Contract (tested in tests/engine/ui/controls_test.cpp):
// - A control is interactable when its own flag is on and no canvas group above turns interaction off. A control
//   that is not interactable still takes hits (it blocks what lies below) but does nothing.
// - Visual state: Disabled, Pressed (pointer held on it), Highlighted (pointer over it), Selected, Normal. The colour
//   transition writes the state colour into the target graphic's `tint`; the sprite swap sets the target image's
//   `overrideSprite` (none for Normal).
// - Button: a click (down and up on it, no drag) invokes `onClick`; `Press()` invokes it from code when interactable.
// - Toggle: a click flips `isOn` and raises `onValueChanged`; the `graphic` (checkmark) is enabled exactly while on;
//   a toggle group keeps at most one on (and one always on unless `allowSwitchOff`).
// - Slider: value clamped to min..max (rounded when `wholeNumbers`); dragging or pressing on it sets the value from
//   the pointer along its direction; the fill and handle rectangles follow the normalised value.
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/part_ref.h"
#include "engine/ui/ui_event.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

struct SpriteState {
    SpritePtr highlightedSprite;
    SpritePtr pressedSprite;
    SpritePtr selectedSprite;
    SpritePtr disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Selectable() = default;
    Selectable(const Selectable& other);

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    // The graphic the transition acts on (usually the Image on the same object).
    PartRef<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Own flag and every canvas group above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    // Re-applies the state visuals (after changing colours or sprites).
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Awake() override;
    void OnEnable() override { UpdateVisuals(); }
    void OnDisable() override;

  private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
  public:
    UIEvent<> onClick;
    // Invokes the click from code (when active and interactable).
    void Press();
    void OnPointerClick(PointerEventData& e) override;
};

class ToggleGroup;

class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
  public:
    Toggle() = default;
    Toggle(const Toggle& other);
    // Shown while on (its `enabled` follows `isOn`).
    PartRef<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void Awake() override;
    void OnEnable() override;

  private:
    void Set(bool value, bool notify);
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Cloneable<ToggleGroup> {
  public:
    bool allowSwitchOff = false;
    // Switches the group's other toggles off.
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> toggles() const;
};

class Slider : public Cloneable<Slider, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    Slider() = default;
    Slider(const Slider& other);
    void Awake() override;
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // Anchored to the value (anchorMax along the axis).
    PartRef<RectTransform> fillRect;
    PartRef<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

  private:
    void Set(float v, bool notify);
    void UpdateVisualRects();
    void UpdateFromPointer(const PointerEventData& e);
    float value_ = 0;
};

}  // namespace engine
