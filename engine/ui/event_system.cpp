/*
 * Turns pointer input into enter, exit, press, click, drag, scroll and selection calls on UI
 * objects. Process feeds each input change to a pointer method, which raycasts for the topmost
 * graphic, updates that pointer's stored event data and runs the handlers found on the hit object
 * or its parents. A press must come before its release, since PointerUp ignores an id that has no
 * stored press. Tap, Click and Drag at the end go through the same methods with ids of their own,
 * so simulated input follows the same path as real input.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <map>

#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

struct State {
    // A press is stored under its id and a hover without a press under -1 - id, so finger 0 hovers
    // at -1 and finger 3 at -4. Map entries do not move, so a reference to one stays valid when a
    // handler starts another pointer.
    std::map<int, PointerEventData> pointers;
    Ref<GameObject> selected;
    bool delivered = false;
};

State& S() {
    static State s;
    return s;
}

StaticReset reset_{[] { S() = State{}; }};

// The canvas's own raycaster decides when it has one, even a disabled one; only a canvas without
// any falls back to its root canvas. The lambda gives 1 for enabled, 0 for disabled and -1 for
// none.
bool RaycasterOn(Canvas* c) {
    auto on = [](Canvas* k) {
        auto* r = k->gameObject()->GetComponent<GraphicRaycaster>();
        return r ? (r->enabled() ? 1 : 0) : -1;
    };
    int own = on(c);
    if (own >= 0) return own == 1;
    Canvas* root = c->rootCanvas();
    return root != c && on(root) == 1;
}

bool InsideMasks(const std::vector<RectTransform*>& masks, Vector2 p, const ScreenCamera* cam) {
    for (RectTransform* m : masks)
        if (!ui::RectangleContainsScreenPoint(m, p, cam)) return false;
    return true;
}

// Walks both chains up to their common ancestor: exits on the old one, enters on the new one.
void HandleEnterExit(PointerEventData& d, GameObject* target) {
    GameObject* old = d.pointerEnter.get();
    if (old == target) return;
    S().delivered = true;
    // Handles, not pointers: a handler may destroy objects further up the chains.
    auto chain = [](GameObject* go) {
        std::vector<Ref<GameObject>> v;
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) v.emplace_back(t->gameObject());
        return v;
    };
    std::vector<Ref<GameObject>> oldChain = chain(old), newChain = chain(target);
    GameObject* common = nullptr;
    // The first shared object is the nearest common ancestor, since both chains run upwards.
    // Moving from C to D, both children of B, exits C and enters D, while B and everything above
    // it get no call.
    for (auto& o : oldChain)
        if (std::find(newChain.begin(), newChain.end(), o) != newChain.end()) {
            common = o.get();
            break;
        }
    for (auto& o : oldChain) {
        if (o.get() == common) break;
        if (o) EventSystem::Execute<IPointerExitHandler>(o.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
    // Switched between the two passes: exit handlers still see the old object in pointerEnter,
    // enter handlers the new one.
    d.pointerEnter = target;
    for (auto& o : newChain) {
        if (o.get() == common) break;
        if (o)
            EventSystem::Execute<IPointerEnterHandler>(o.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
}

const ScreenCamera* CameraOf(GameObject* go) {
    if (!go) return nullptr;
    Canvas* c = go->GetComponentInParent<Canvas>();
    return c ? c->eventCamera() : nullptr;
}

void ProcessDrag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    // Squared lengths avoid a square root: with a threshold of 10, a move of (6, 8) gives 100 >=
    // 100 and starts the drag. Without useDragThreshold the first move starts it.
    if (!d.dragging && (!d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >=
                                                   EventSystem::dragThreshold * EventSystem::dragThreshold)) {
        EventSystem::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        S().delivered = true;
    }
    if (!d.dragging) return;
    // Once a drag starts, a different object that took the press is released early and loses its
    // click, so dragging a list by one of its buttons does not click the button. An object that
    // handles both press and drag stays eligible for its click.
    if (d.pointerPress.get() != drag) {
        EventSystem::Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Read again from the handle, because the handlers above may have destroyed the dragged
    // object.
    if (d.pointerDrag) EventSystem::Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    std::vector<RaycastResult> out;
    if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(Screen::width()) || p.y > static_cast<float>(Screen::height()))
        return out;  // no finger presses outside the screen
    auto canvases = Canvas::SortedCanvases();
    // Canvases and the hits within each are both taken in reverse, so the result runs from front
    // to back and RaycastTop can use its first entry.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* c = *it;
        if (!RaycasterOn(c)) continue;
        const ScreenCamera* cam = c->eventCamera();
        std::vector<RaycastResult> hits;
        // Under an overlay, world units are screen pixels: a graphic or mask whose cached bounds miss the point
        // (by more than rounding) cannot be hit, so the exact test runs only for the few that contain it.
        auto near = [&](const Rect& r) {
            // Half a unit of slack on each side: a rect from 100 to 150 lets through points from
            // 99.5 to 150.5. With a camera the bounds are not in screen pixels, so the shortcut is
            // skipped and the exact tests decide.
            return cam || Rect(r.x - 0.5f, r.y - 0.5f, r.width + 1, r.height + 1).Contains(p);
        };
        for (const ui::WalkItem& w : ui::CanvasLayer(c)) {
            Graphic* g = w.graphic;
            if (!g->raycastTarget || !w.blocksRaycasts) continue;
            if (w.clipRect && !near(*w.clipRect)) continue;
            if (w.rect && !near(w.worldRect)) continue;
            if (!g->Raycast(p, cam)) continue;
            if (!InsideMasks(*w.masks, p, cam)) continue;
            hits.push_back({g, g->gameObject(), c, p});
        }
        out.insert(out.end(), hits.rbegin(), hits.rend());
    }
    return out;
}

GameObject* EventSystem::RaycastTop(Vector2 p) {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverUI(Vector2 p) { return RaycastTop(p) != nullptr; }
bool EventSystem::IsPointerOverUI() { return IsPointerOverUI(Input::mousePosition()); }

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = S().selected.get();
    if (old == go) return;
    // Stored before the handlers run, so currentSelectedGameObject already gives the new object
    // inside OnDeselect and OnSelect.
    S().selected = go;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

PointerEventData* EventSystem::GetPointer(int id) {
    auto it = S().pointers.find(id);
    return it == S().pointers.end() ? nullptr : &it->second;
}

void EventSystem::PointerDown(int id, Vector2 pos) {
    Ref<GameObject> hovered;
    if (auto h = S().pointers.find(-1 - id); h != S().pointers.end()) {
        hovered = h->second.pointerEnter;  // the press takes over the hover (no second enter)
        S().pointers.erase(h);
    }
    PointerEventData& d = S().pointers[id];
    // Each press starts from blank data, so no drag or click state leaks in from an earlier use of
    // the id; only the hover is carried over.
    d = PointerEventData{};
    d.pointerEnter = hovered;
    d.pointerId = id;
    d.position = pos;
    d.pressPosition = pos;
    GameObject* current = RaycastTop(pos);
    d.pointerCurrentRaycast = current;
    d.pointerPressRaycast = current;
    d.pressEventCamera = CameraOf(current);
    d.enterEventCamera = d.pressEventCamera;
    HandleEnterExit(d, current);
    d.eligibleForClick = true;
    S().delivered = true;

    // Selection moves to the pressed selectable (or clears when the press hits nothing selectable).
    GameObject* selectable = GetEventHandler<Selectable>(current);
    if (selectable != S().selected.get()) SetSelectedGameObject(selectable);

    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(current, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not presses still becomes the press target, otherwise
    // PointerUp could not match it for a click.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(current);
    d.clickCount = 1;
    d.clickTime = Time::unscaledTime;
    d.pointerPress = pressed;
    d.rawPointerPress = current;
    // Looked up apart from the press target, so a button can take the press while a parent takes
    // the drag.
    d.pointerDrag = GetEventHandler<IDragHandler>(current);
    if (d.pointerDrag)
        Execute<IInitializePotentialDragHandler>(
            d.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::PointerMove(int id, Vector2 pos) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end()) {
        // Hover without a press: only enter and exit, tracked under a key of its own.
        PointerEventData& h = S().pointers[-1 - id];
        h.pointerId = id;
        h.delta = pos - h.position;
        h.position = pos;
        GameObject* current = RaycastTop(pos);
        h.pointerCurrentRaycast = current;
        HandleEnterExit(h, current);
        return;
    }
    PointerEventData& d = it->second;
    d.delta = pos - d.position;
    d.position = pos;
    GameObject* current = RaycastTop(pos);
    d.pointerCurrentRaycast = current;
    HandleEnterExit(d, current);
    ProcessDrag(d);
}

void EventSystem::PointerUp(int id, Vector2 pos) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end()) return;
    // Catches up with the release position first, so hover and drag handlers see the final point
    // before the release.
    if (it->second.position != pos) PointerMove(id, pos);
    // Looked up afresh, because handlers run by PointerMove may have removed the entry and left
    // the iterator dangling.
    PointerEventData& d = S().pointers[id];
    GameObject* current = RaycastTop(pos);
    d.pointerCurrentRaycast = current;
    S().delivered = true;
    GameObject* press = d.pointerPress.get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // A click needs press and release to lead to the same handler, not the same graphic: pressing
    // a button's label and releasing on its icon still clicks the button. OnPointerUp goes to the
    // pressed object wherever the release lands.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(current);
    if (press && press == clickHandler && d.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.pointerDrag && d.dragging)
        Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
    // The pointer ends here, so the whole hovered chain gets its exits. A mouse still over the
    // object enters it again at its next move, under the hover key.
    HandleEnterExit(d, nullptr);
    S().pointers.erase(id);
}

void EventSystem::Scroll(Vector2 pos, Vector2 delta) {
    // Temporary data: scrolling leaves no stored pointer and does not touch hover or press state.
    PointerEventData d;
    d.position = pos;
    d.scrollDelta = delta;
    GameObject* current = RaycastTop(pos);
    d.pointerCurrentRaycast = current;
    S().delivered = true;
    ExecuteHierarchy<IScrollHandler>(current, [&](IScrollHandler& h) { h.OnScroll(d); });
}

bool EventSystem::Process() {
    // Reset before the enabled test, so a disabled system reports false. Presses and scrolls count
    // as delivered even over empty space; a hover move counts only when the hovered object
    // changes.
    S().delivered = false;
    if (!enabled) return false;
    for (const PointerChange& c : Input::pointerChanges()) {
        switch (c.kind) {
            case PointerChange::Down:
                PointerDown(c.id, c.position);
                break;
            case PointerChange::Move:
                PointerMove(c.id, c.position);
                break;
            case PointerChange::Up:
                PointerUp(c.id, c.position);
                break;
            case PointerChange::Scroll:
                Scroll(c.position, c.scrollDelta);
                break;
        }
    }
    return S().delivered;
}

namespace ui {
namespace {
// Ids apart from any finger a test or the window holds; each tap its own, so a tap from inside a handler is safe.
int NextSyntheticPointer() {
    static int next = 1000;
    if (++next > 1000000) next = 1001;
    return next;
}
}  // namespace

Vector2 ScreenCenterOf(Component* target) {
    auto* rt = target ? dynamic_cast<RectTransform*>(target->transform()) : nullptr;
    if (!rt) return {};
    Rect r = rt->rect();
    // The rect's centre, not the transform's position, so the pivot does not shift the point.
    Vector3 w = rt->TransformPoint(Vector3{r.center().x, r.center().y, 0});
    Canvas* c = target->gameObject()->GetComponentInParent<Canvas>();
    return WorldToScreenPoint(c ? c->eventCamera() : nullptr, w);
}

GameObject* Tap(Vector2 p) {
    Install();
    UpdateCanvases();
    const int tapId = NextSyntheticPointer();
    EventSystem::PointerDown(tapId, p);
    // Press state must be read before PointerUp, which clears it and erases the entry. The null
    // checks cover handlers that removed the pointer during the press.
    PointerEventData* d = EventSystem::GetPointer(tapId);
    GameObject* pressed = d ? d->pointerPress.get() : nullptr;
    bool eligible = d && d->eligibleForClick;
    GameObject* releaseHandler = EventSystem::GetEventHandler<IPointerClickHandler>(EventSystem::RaycastTop(p));
    EventSystem::PointerUp(tapId, p);
    UpdateCanvases();
    // Compared only: the object may be gone by now.
    return pressed && eligible && pressed == releaseHandler ? pressed : nullptr;
}

bool Click(Component* target) {
    if (!target || !target->isActiveAndEnabled()) return false;
    Install();
    UpdateCanvases();  // the centre is read from final layout positions
    // Read before the tap: its handlers may destroy the target.
    GameObject* object = target->gameObject();
    // The tap is sent to a non-interactable control as well; only the result turns false. It is
    // also false when another object covers the centre or a child takes the click.
    auto* selectable = dynamic_cast<Selectable*>(target);
    bool interactable = !selectable || selectable->IsInteractable();
    GameObject* took = Tap(ScreenCenterOf(target));
    return took == object && interactable;
}

void Drag(Vector2 from, Vector2 to, int steps) {
    Install();
    UpdateCanvases();
    const int dragId = NextSyntheticPointer();
    EventSystem::PointerDown(dragId, from);
    // At least one move is sent, and the last one lands on the end point: four steps from 0 to 100
    // visit 25, 50, 75 and 100.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
        EventSystem::PointerMove(dragId, Vector2::Lerp(from, to, i / static_cast<float>(steps)));
    EventSystem::PointerUp(dragId, to);
    UpdateCanvases();
}

}  // namespace ui

}  // namespace engine
