/*
 * Gathers input events in a queue and turns them into one steady picture per frame. The calls at
 * the end of the code only enqueue; Poll, hooked to the start of the frame, clears the previous
 * press and release marks, applies the events in arrival order, then builds the touch list and
 * moves the smoothed axes. The query functions read the shared state behind S(), so their answers
 * hold until the next Poll.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// One waiting event. For PScroll, `pos` carries the scroll delta instead of a position.
struct Queued {
    enum Kind { PDown, PMove, PUp, PScroll, KDown, KUp, Text };
    Kind kind;
    int id = 0;
    Vector2 pos;
    KeyCode key = KeyCode::None;
    std::string text;
    bool keepPosition = false;  // a release where the pointer already is
};

// A pressed pointer. Its entry outlives the release until the next Poll, so the release can be
// queried for one frame.
struct Pointer {
    int id;
    Vector2 position;
    Vector2 frameStart;
    bool downThisFrame = false;
    bool upThisFrame = false;
    bool held = false;
};

struct AxisState {
    float value = 0;
};

struct State {
    bool installed = false;
    std::vector<Queued> queue;
    std::vector<Pointer> pointers;
    std::vector<Touch> touches;
    std::vector<PointerChange> changes;
    std::set<int> keysHeld, keysDown, keysUp;
    std::string typed;
    Vector2 mouse;
    Vector2 scroll;
    AxisState horizontal, vertical;
    std::set<std::string> warnedAxes;
};

State& S() {
    static State s;
    return s;
}

StaticReset reset_{[] {
    // The flag survives the reset, so a later Install doesn't hook Poll a second time.
    bool installed = S().installed;
    S() = State{};
    S().installed = installed;
}};

Pointer* FindPointer(int id) {
    for (auto& p : S().pointers)
        if (p.id == id) return &p;
    return nullptr;
}

void Enqueue(Queued q) {
    // The first event brings in the Poll hook; without it the queue would never be read.
    Input::Install();
    S().queue.push_back(std::move(q));
}

// Opposite keys held together cancel out to 0.
float RawAxis(bool neg, bool pos) { return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f); }

bool Held(KeyCode k) { return S().keysHeld.count(static_cast<int>(k)) > 0; }

float RawHorizontal() {
    return RawAxis(Held(KeyCode::LeftArrow) || Held(KeyCode::A), Held(KeyCode::RightArrow) || Held(KeyCode::D));
}
float RawVertical() {
    return RawAxis(Held(KeyCode::DownArrow) || Held(KeyCode::S), Held(KeyCode::UpArrow) || Held(KeyCode::W));
}

// Moves the smoothed value towards the raw one by 3 per second. With dt 0.1, a held key takes it
// from 0 to 0.3, 0.6, 0.9 and then 1. Reversing at 0.6 snaps to 0 and ends the same step at -0.3.
void StepAxis(AxisState& a, float raw, float dt) {
    constexpr float kSensitivity = 3.0f, kGravity = 3.0f;
    if (raw != 0 && a.value != 0 && (raw > 0) != (a.value > 0)) a.value = 0;  // snap on reversal
    if (raw != 0)
        a.value = Mathf::MoveTowards(a.value, raw, kSensitivity * dt);
    else
        a.value = Mathf::MoveTowards(a.value, 0.0f, kGravity * dt);
}

// With multi-touch off, a new pointer is refused while another one is held; the rest of its events
// then find no entry.
bool AcceptsNewPointer(int id) {
    if (Input::multiTouchEnabled) return true;
    for (auto& p : S().pointers)
        if (p.held && p.id != id) return false;
    return true;
}

}  // namespace

void Input::Install() {
    if (S().installed) return;
    S().installed = true;
    Engine::AddHook(
        FramePhase::BeginFrame, [] { Poll(); }, -100);
}

void Input::Poll() {
    State& s = S();
    // Drop pointers released last frame; clear per-frame flags.
    s.pointers.erase(std::remove_if(s.pointers.begin(), s.pointers.end(), [](const Pointer& p) { return !p.held; }),
                     s.pointers.end());
    for (auto& p : s.pointers) {
        p.downThisFrame = p.upThisFrame = false;
        p.frameStart = p.position;
    }
    s.keysDown.clear();
    s.keysUp.clear();
    s.typed.clear();
    s.changes.clear();
    s.scroll = {};

    std::vector<Queued> queue;
    queue.swap(s.queue);
    for (auto& q : queue) {
        switch (q.kind) {
            case Queued::PDown: {
                Pointer* p = FindPointer(q.id);
                // A second press of a pointer that is already down changes nothing.
                if (p && p->held) break;
                if (!AcceptsNewPointer(q.id)) break;
                if (!p) {
                    s.pointers.push_back(Pointer{q.id, q.pos, q.pos});
                    p = &s.pointers.back();
                }
                p->position = q.pos;
                p->held = true;
                p->downThisFrame = true;
                s.mouse = q.pos;
                s.changes.push_back({PointerChange::Down, q.id, q.pos, {}});
                break;
            }
            case Queued::PMove: {
                Pointer* p = FindPointer(q.id);
                // A pointer released in this frame ignores further moves. One that was never
                // pressed is hovering: it moves the mouse but gets no entry, so it produces no
                // touch.
                if (p && !p->held) break;
                if (!p && !AcceptsNewPointer(q.id)) break;
                if (p) p->position = q.pos;
                s.mouse = q.pos;
                s.changes.push_back({PointerChange::Move, q.id, q.pos, {}});
                break;
            }
            case Queued::PUp: {
                Pointer* p = FindPointer(q.id);
                if (!p || !p->held) break;
                // A release without a position ends where the pointer is: down at (10, 10), moved
                // to (40, 10), it reports (40, 10).
                if (!q.keepPosition) p->position = q.pos;
                p->held = false;
                p->upThisFrame = true;
                s.mouse = p->position;
                s.changes.push_back({PointerChange::Up, q.id, p->position, {}});
                break;
            }
            case Queued::PScroll:
                // Scrolls within a frame add up, two of (0, 1) giving (0, 2), while the change
                // list keeps each one with the mouse position at that moment.
                s.scroll += q.pos;
                s.changes.push_back({PointerChange::Scroll, 0, s.mouse, q.pos});
                break;
            case Queued::KDown: {
                int k = static_cast<int>(q.key);
                // Only a key that was not held counts as pressed, so repeated down events give a
                // single GetKeyDown. A key pressed and released between two polls shows up in both
                // `keysDown` and `keysUp`.
                if (s.keysHeld.insert(k).second) s.keysDown.insert(k);
                break;
            }
            case Queued::KUp: {
                int k = static_cast<int>(q.key);
                if (s.keysHeld.erase(k)) s.keysUp.insert(k);
                break;
            }
            case Queued::Text:
                s.typed += q.text;
                break;
        }
    }

    s.touches.clear();
    for (auto& p : s.pointers) {
        if (!p.held && !p.upThisFrame) continue;
        Touch t;
        t.fingerId = p.id;
        t.position = p.position;
        // Net movement since the start of the frame. Going from (10, 0) to (14, 0) and back gives
        // zero and the phase Stationary, though both moves are in the change list.
        t.deltaPosition = p.downThisFrame ? Vector2{} : p.position - p.frameStart;
        // The release is tested first, so a tap that begins and ends within one Poll appears as
        // Ended only, while GetMouseButtonDown and GetMouseButtonUp are both true.
        if (p.upThisFrame)
            t.phase = TouchPhase::Ended;
        else if (p.downThisFrame)
            t.phase = TouchPhase::Began;
        else if (t.deltaPosition.sqrMagnitude() > 0)
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        s.touches.push_back(t);
    }

    float dt = Time::unscaledDeltaTime;
    StepAxis(s.horizontal, RawHorizontal(), dt);
    StepAxis(s.vertical, RawVertical(), dt);
}

Vector2 Input::mousePosition() { return S().mouse; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

// The button number is looked up as a pointer id, so button 0 and the pointer with id 0 are the
// same thing.
bool Input::GetMouseButtonDown(int button) {
    Pointer* p = FindPointer(button);
    return p && p->downThisFrame;
}
bool Input::GetMouseButton(int button) {
    Pointer* p = FindPointer(button);
    return p && p->held;
}
bool Input::GetMouseButtonUp(int button) {
    Pointer* p = FindPointer(button);
    return p && p->upThisFrame;
}
bool Input::anyPointerDown() {
    for (auto& p : S().pointers)
        if (p.downThisFrame) return true;
    return false;
}
bool Input::anyPointerUp() {
    for (auto& p : S().pointers)
        if (p.upThisFrame) return true;
    return false;
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
    // An index outside the list gives a default Touch.
    if (i < 0 || i >= touchCount()) return {};
    return S().touches[static_cast<size_t>(i)];
}
const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetKey(KeyCode key) { return Held(key); }
bool Input::GetKeyDown(KeyCode key) { return S().keysDown.count(static_cast<int>(key)) > 0; }
bool Input::GetKeyUp(KeyCode key) { return S().keysUp.count(static_cast<int>(key)) > 0; }
// A pointer released in this frame still has its entry and counts as well.
bool Input::anyKey() { return !S().keysHeld.empty() || anyPointerDown() || !S().pointers.empty(); }
bool Input::anyKeyDown() { return !S().keysDown.empty() || anyPointerDown(); }
const std::string& Input::inputString() { return S().typed; }

float Input::GetAxis(const std::string& name) {
    if (name == "Horizontal") return S().horizontal.value;
    if (name == "Vertical") return S().vertical.value;
    // Logged once per name; GetAxisRaw shares the set, so a name reported by either stays quiet in
    // both. Unknown axes read as 0.
    if (S().warnedAxes.insert(name).second) Log::Error("Input Axis " + name + " is not setup.");
    return 0;
}

float Input::GetAxisRaw(const std::string& name) {
    // Computed from the held keys without smoothing, so it is exactly -1, 0 or 1.
    if (name == "Horizontal") return RawHorizontal();
    if (name == "Vertical") return RawVertical();
    if (S().warnedAxes.insert(name).second) Log::Error("Input Axis " + name + " is not setup.");
    return 0;
}

const std::vector<PointerChange>& Input::pointerChanges() { return S().changes; }

void Input::PointerDown(Vector2 screenPos, int id) { Enqueue({Queued::PDown, id, screenPos, KeyCode::None, {}}); }
void Input::PointerMove(Vector2 screenPos, int id) { Enqueue({Queued::PMove, id, screenPos, KeyCode::None, {}}); }
void Input::PointerUp(Vector2 screenPos, int id) { Enqueue({Queued::PUp, id, screenPos, KeyCode::None, {}}); }
void Input::PointerUp(int id) { Enqueue({Queued::PUp, id, {}, KeyCode::None, {}, true}); }
void Input::ScrollWheel(Vector2 delta) { Enqueue({Queued::PScroll, 0, delta, KeyCode::None, {}}); }
void Input::KeyDown(KeyCode key) { Enqueue({Queued::KDown, 0, {}, key, {}}); }
void Input::KeyUp(KeyCode key) { Enqueue({Queued::KUp, 0, {}, key, {}}); }
void Input::TypeText(const std::string& utf8) { Enqueue({Queued::Text, 0, {}, KeyCode::None, utf8}); }

}  // namespace engine
