#pragma once
// Pointer dispatch: hit-tests the pointer through the canvases and delivers pointer events to handler components.
//
// Contract (tested in tests/engine/ui/event_system_test.cpp):
// - (decided) Dispatch runs in `FramePhase::AfterLateUpdate`, after the layout pass, replaying the pointer changes
//   the input module applied this frame (`Input::pointerChanges`) in order; then layout runs once more when anything
//   was delivered, so the frame draws what the handlers changed.
// - Hit test: canvases from the top of the drawing order down; inside a canvas the graphic drawn last first. The
//   first graphic that takes the hit (see graphic.h) is the target, even when no handler sits on it: a full-screen
//   shield blocks everything below. `RaycastAll` lists every hit, top first. Points outside the screen hit nothing.
// - An event goes to the nearest object at or above the target with an active, enabled component handling it.
// - Down: enter (if new), down, potential-drag. Move: exit/enter, begin drag once the pointer moved
//   `dragThreshold` pixels from the press, then drag; a drag cancels the pending click (the pressed object gets its
//   up at once). Up: up on the pressed object, click when the release target's click handler is the pressed one,
//   end drag, then exit (fingers leave when lifted). Scroll goes to the scroll handler under the pointer.
// - `ui::Click(component)` taps the centre of the component's rectangle through this same path (synchronously,
//   after bringing layout up to date) and says whether the tap reached that object's click handler while it was
//   interactable: a covered, hidden or non-interactable button does not fire.
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/vector.h"

namespace engine {

class Canvas;
class Graphic;
class ScreenCamera;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    // The object hit by the latest raycast and the one hit at the press.
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerPressRaycast;
    const ScreenCamera* pressEventCamera = nullptr;
    const ScreenCamera* enterEventCamera = nullptr;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;
    bool used = false;
    void Use() { used = true; }
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Listeners by event kind on one object, added from code (a tap area that is not a button).
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
  public:
    enum class Type {
        PointerEnter,
        PointerExit,
        PointerDown,
        PointerUp,
        PointerClick,
        BeginDrag,
        Drag,
        EndDrag,
        Scroll
    };
    struct Entry {
        Type eventID;
        std::function<void(PointerEventData&)> callback;
    };
    std::vector<Entry> triggers;

    void AddEntry(Type type, std::function<void(PointerEventData&)> callback) {
        triggers.push_back({type, std::move(callback)});
    }
    void RemoveAllEntries() { triggers.clear(); }

    void OnPointerDown(PointerEventData& e) override { Fire(Type::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(Type::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(Type::PointerClick, e); }
    void OnPointerEnter(PointerEventData& e) override { Fire(Type::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(Type::PointerExit, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(Type::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(Type::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(Type::EndDrag, e); }
    void OnScroll(PointerEventData& e) override { Fire(Type::Scroll, e); }

  private:
    void Fire(Type type, PointerEventData& e) {
        auto copy = triggers;  // a callback may change the list
        for (auto& t : copy)
            if (t.eventID == type && t.callback) t.callback(e);
    }
};

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
    Vector2 screenPosition;
};

class EventSystem {
  public:
    // Off: pointer changes are not dispatched.
    static inline bool enabled = true;
    // Pixels the pointer must travel from the press before a drag begins.
    static inline float dragThreshold = 10;

    // Every graphic hit at a screen point, top first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The top hit object, or null.
    static GameObject* RaycastTop(Vector2 screenPoint);
    // Whether the primary pointer (or the given point) is over any UI graphic that takes hits.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(Vector2 screenPoint);

    // Selection (input fields take keyboard text while selected).
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);

    // Direct dispatch of one pointer change (the frame replays Input's changes through these).
    static void PointerDown(int id, Vector2 position);
    static void PointerMove(int id, Vector2 position);
    static void PointerUp(int id, Vector2 position);
    static void Scroll(Vector2 position, Vector2 delta);
    // State of a pointer currently known (null when none).
    static PointerEventData* GetPointer(int id);

    // Replays this frame's input; true when any change was dispatched.
    static bool Process();

    // The nearest object at or above `go` with an active, enabled component implementing H.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (FirstHandler<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }
    // Calls `f(handler)` on every active, enabled H component of `go`; true when there was one.
    template <typename H, typename F>
    static bool Execute(GameObject* go, F&& f) {
        if (!go) return false;
        std::vector<Ref<Component>> targets;
        for (auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
        for (auto& r : targets)
            if (r && r->isActiveAndEnabled()) f(*dynamic_cast<H*>(r.get()));
        return !targets.empty();
    }
    // Execute on the handler found by GetEventHandler; returns that object.
    template <typename H, typename F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
        GameObject* h = GetEventHandler<H>(go);
        if (h) Execute<H>(h, f);
        return h;
    }

  private:
    template <typename H>
    static H* FirstHandler(GameObject* go) {
        if (!go->activeInHierarchy()) return nullptr;
        for (auto& c : go->components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && c->enabled()) return h;
        return nullptr;
    }
};

namespace ui {
// Taps the centre of `target`'s rectangle through the hit test; true when its click handler got the click.
bool Click(Component* target);
// Taps a screen point (down and up at once); returns the object that took the click, or null (compare it only: a
// handler may have destroyed it).
GameObject* Tap(Vector2 screenPoint);
// Presses at `from`, moves to `to` in `steps` moves and releases there.
void Drag(Vector2 from, Vector2 to, int steps = 5);
// Screen position of a rectangle's centre.
Vector2 ScreenCenterOf(Component* target);
}  // namespace ui

}  // namespace engine
