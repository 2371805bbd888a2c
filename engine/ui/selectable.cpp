/*
 * Keeps pointer, selection and interactable flags for each control and turns them into one visual
 * state shown on the target graphic. Events set a flag and then call UpdateVisuals, which works
 * the state out afresh. Button, Toggle and Slider add their own action on top, checking that they
 * are interactable before pointer input takes effect. Toggle and Slider send changes through one
 * private Set, which updates the visuals before raising the event, so listeners see a finished
 * state.
 */
#include "engine/ui/selectable.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

// ---- Selectable ----

Selectable::Selectable(const Selectable& o)
    : Component(o),
      transition(o.transition),
      colors(o.colors),
      spriteState(o.spriteState),
      interactable_(o.interactable_) {
    // The pointer and selection flags are left at their defaults, so a copy made during a press
    // does not start out pressed.
    targetGraphic.CopyFrom(o.targetGraphic, &o);
}

void Selectable::Awake() {
    gameObject()->AddComponent<RectTransform>();
    targetGraphic.Rebind(this);
    // Looked up only after Rebind, so a graphic that was assigned wins over the one on this
    // object.
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
    UpdateVisuals();
}

void Selectable::OnDisable() {
    // Up and exit events may not reach a disabled control, so the flags are cleared or it would
    // come back looking pressed. The selection flag is kept.
    pointerDown_ = pointerInside_ = false;
    UpdateVisuals();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    UpdateVisuals();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::IsInteractable(gameObject()); }

// The order of the tests is the priority. A press dragged off the control stops showing Pressed
// but keeps pointerDown_, so it shows again when the pointer returns.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::UpdateVisuals() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    SelectionState s = currentSelectionState();
    // Set whatever the transition is, even None.
    if (auto* img = dynamic_cast<Image*>(g)) img->pressed = s == SelectionState::Pressed;
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        switch (s) {
            case SelectionState::Highlighted:
                c = colors.highlightedColor;
                break;
            case SelectionState::Pressed:
                c = colors.pressedColor;
                break;
            case SelectionState::Selected:
                c = colors.selectedColor;
                break;
            case SelectionState::Disabled:
                c = colors.disabledColor;
                break;
            case SelectionState::Normal:
                break;
        }
        g->tint = c * colors.colorMultiplier;
        // The multiplier can lift alpha above 1, so alpha is capped; the colour channels are not.
        g->tint.a = std::fmin(1.0f, g->tint.a);
    } else if (transition == Transition::SpriteSwap) {
        if (auto* img = dynamic_cast<Image*>(g)) {
            SpritePtr sp;
            switch (s) {
                case SelectionState::Highlighted:
                    sp = spriteState.highlightedSprite;
                    break;
                case SelectionState::Pressed:
                    sp = spriteState.pressedSprite;
                    break;
                case SelectionState::Selected:
                    sp = spriteState.selectedSprite;
                    break;
                case SelectionState::Disabled:
                    sp = spriteState.disabledSprite;
                    break;
                case SelectionState::Normal:
                    break;
            }
            // Normal, or a state with no sprite of its own, assigns an empty pointer and so
            // removes an earlier override.
            img->overrideSprite = sp;
        }
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    UpdateVisuals();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    UpdateVisuals();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateVisuals();
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateVisuals();
}
void Selectable::OnSelect() {
    selected_ = true;
    UpdateVisuals();
}
void Selectable::OnDeselect() {
    selected_ = false;
    UpdateVisuals();
}

// ---- Button ----

void Button::Press() {
    // Clicks from the pointer come through here too, so both paths obey the same check.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

// ---- Toggle ----

Toggle::Toggle(const Toggle& o) : Cloneable<Toggle, Selectable>(o), isOn_(o.isOn_), group_(o.group_) {
    graphic.CopyFrom(o.graphic, &o);
}

void Toggle::Awake() {
    Selectable::Awake();
    graphic.Rebind(this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Brings the checkmark into line with isOn_, since Set returns early when the value is
    // unchanged and would not do it.
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

// Changes the value, then the checkmark, then the rest of the group, then raises the event. An
// unchanged value does nothing. The group rule applies with or without notify.
void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    ToggleGroup* g = group_.get();
    if (!value && g && !g->allowSwitchOff && g->AnyTogglesOn()) {
        bool othersOn = false;
        for (Toggle* t : g->toggles())
            if (t != this && t->isOn()) othersOn = true;
        if (!othersOn) return;  // the group keeps one on
    }
    // Must be stored before the group is told. If A is on and B is turned on, NotifyToggleOn asks
    // A to go off, and A agrees only because it finds B already on. A's event therefore comes
    // before B's.
    isOn_ = value;
    if (graphic) graphic->SetEnabled(isOn_);
    if (isOn_ && g) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* g) {
    // The group is set before the notify for the same reason: the others may only switch off if
    // they find this toggle among the members.
    group_ = g;
    if (g && isOn_) g->NotifyToggleOn(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

// The others go off through SetIsOn, so they raise their events even when the toggle itself was
// set without notify.
void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    for (Toggle* t : toggles())
        if (t != toggle && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

// Members are not registered anywhere: each call searches the toggles and keeps those pointing at
// this group. The result is a separate list, so listeners that change groups do not disturb a loop
// over it.
std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : FindObjectsOfType<Toggle>(true))
        if (t->group() == this) out.push_back(t);
    return out;
}

// ---- Slider ----

Slider::Slider(const Slider& o)
    : Cloneable<Slider, Selectable>(o),
      direction(o.direction),
      minValue(o.minValue),
      maxValue(o.maxValue),
      wholeNumbers(o.wholeNumbers),
      value_(o.value_) {
    fillRect.CopyFrom(o.fillRect, &o);
    handleRect.CopyFrom(o.handleRect, &o);
}

void Slider::Awake() {
    Selectable::Awake();
    fillRect.Rebind(this);
    handleRect.Rebind(this);
}

float Slider::normalizedValue() const {
    // An empty range would mean dividing by zero.
    if (maxValue == minValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

// With a range of 0..10, 0.25 becomes 2.5, which wholeNumbers then rounds to 3.
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue, maxValue, v)); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // Sorted first, so a range given with minValue above maxValue still clamps properly.
    float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) {
        // The rectangles are refreshed even for an equal value, because the range or direction may
        // have changed; no event is raised.
        UpdateVisualRects();
        return;
    }
    value_ = v;
    UpdateVisualRects();
    if (notify) onValueChanged.Invoke(value_);
}

// Places the fill and handle by anchors, as fractions of their parents, so they follow a resize
// without another call. Only the anchors along the slider's axis change. At 0.3 the fill spans
// 0..0.3, or 0.7..1 when reversed, with the handle at 0.7.
void Slider::UpdateVisualRects() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto setAxis = [axis](Vector2 v, float f) {
        if (axis == 0)
            v.x = f;
        else
            v.y = f;
        return v;
    };
    if (RectTransform* fill = fillRect.get()) {
        Vector2 mn = fill->anchorMin(), mx = fill->anchorMax();
        if (reverse)
            mn = setAxis(mn, 1 - n), mx = setAxis(mx, 1);
        else
            mn = setAxis(mn, 0), mx = setAxis(mx, n);
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.get()) {
        float p = reverse ? 1 - n : n;
        handle->SetAnchors(setAxis(handle->anchorMin(), p), setAxis(handle->anchorMax(), p));
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    // The pointer is measured in the parent of the handle, because the handle's anchors are
    // fractions of that same rectangle; this keeps the handle under the pointer. Without a handle
    // the fill's parent serves, and without either the slider's own rectangle.
    RectTransform* area = handleRect && handleRect->parent() ? dynamic_cast<RectTransform*>(handleRect->parent())
                                                             : dynamic_cast<RectTransform*>(transform());
    if (fillRect && !handleRect && fillRect->parent()) area = dynamic_cast<RectTransform*>(fillRect->parent());
    if (!area) return;
    Vector2 local;
    if (!ui::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera, local)) return;
    Rect r = area->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // With r.x = -100, width 200 and local.x = 50, t is 0.75, or 0.25 once reversed. An area
    // without size gives 0 instead of dividing by zero.
    float t =
        vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    // There is no test that the pointer is still over the slider: dragging beyond an end holds the
    // value there through the clamp.
    if (IsInteractable()) UpdateFromPointer(e);
}

}  // namespace engine
