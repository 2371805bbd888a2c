#pragma once
// Components: the behaviour attached to a GameObject, called by the frame loop.
//
// Lifecycle contract (tested in tests/engine/core/lifecycle_test.cpp):
// - `Awake` runs once, inside `AddComponent` when the object is active in the hierarchy, otherwise on the object's
// first
//   activation; `OnEnable` follows it at once, and runs again on every later activation or re-enable.
// - When a subtree activates, objects are visited parent first, depth first; on each object its components in the
//   order they were added, each getting Awake then OnEnable.
// - `Start` runs once, before the component's first `FixedUpdate`/`Update`, at the next start pass: the frame loop
//   runs a start pass before the fixed steps and before `Update`. A component created during `Update` or later in a
//   frame starts in the next frame; every Awake of a scene being built runs before any of its Starts.
// - Per frame: fixed steps (0..n, `FixedUpdate`), `Update`, routines, tweens, `LateUpdate`, layout and UI input,
//   drawing, end-of-frame routines, deferred destroys.
// - Deactivation runs `OnDisable` (parent first). Destruction runs `OnDisable` (if it was enabled and active) then
//   `OnDestroy`, parent first, then children; a component that never woke gets neither.
// - Disabling a component (`SetEnabled(false)`) stops its per-frame hooks but not its routines; deactivating or
//   destroying its object stops every routine it owns (they can be started again and continue where they stopped).
// - A component takes part only in the update phases its class overrides (no per-frame cost otherwise). Overrides of
//   `FixedUpdate`, `Update` and `LateUpdate` must be public for the engine to see them.
// - Application hooks reach every active, enabled component.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// The per-frame update phases, in the order a frame runs them: `FixedUpdate` (0 or more fixed steps), `Update`,
// `LateUpdate`.
enum class UpdatePhase : uint8_t { Fixed, Update, Late };
inline constexpr int kUpdatePhaseCount = 3;
// A phase's bit in a set of phases.
constexpr uint8_t PhaseBit(UpdatePhase phase) { return static_cast<uint8_t>(1u << static_cast<int>(phase)); }
inline constexpr uint8_t kAllPhases =
    PhaseBit(UpdatePhase::Fixed) | PhaseBit(UpdatePhase::Update) | PhaseBit(UpdatePhase::Late);

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    // The behaviour flag: a disabled component gets no per-frame hooks.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Pauses (or resumes) one per-frame hook its class overrides, so that an idle component costs nothing until it
    // resumes; the component stays enabled, and its other hooks and routines go on. A copy starts with every hook.
    void SetUpdatePhaseActive(UpdatePhase phase, bool active);
    bool IsUpdatePhaseActive(UpdatePhase phase) const {
        return (phases_ & PhaseBit(phase)) && !(phasesPaused_ & PhaseBit(phase));
    }
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Listed components are the ones a system outside core gathers from the tree (the renderers); their class marks
    // them with `SetListed`. `listedVersion` moves whenever one is added or destroyed or its object enters or leaves
    // the active tree, and on nothing else, so that a gatherer walks the tree again only when its lists can change.
    bool listed() const { return listed_; }
    static uint64_t listedVersion() { return listedVersion_; }

    // Lifecycle hooks (see the contract above).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // A copy for Instantiate of an existing object; components that can be copied return one.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    // Timed routines owned by this component.
    Routine StartRoutine(Routine routine);
    void StopRoutine(Routine& routine);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();
    // Calls `fn` after `delay` scaled seconds; `name` lets CancelInvoke find it.
    void Invoke(std::function<void()> fn, float delay, const std::string& name = "");
    // Calls `fn` after `delay`, then every `rate` scaled seconds.
    void InvokeRepeating(std::function<void()> fn, float delay, float rate, const std::string& name = "");
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Short and full type names of the component's class ("SoundManager", "Korvane.SoundManager").
    std::string GetTypeName() const;
    std::string GetFullTypeName() const;

  protected:
    Component(const Component& other);  // for Clone: copies the enabled flag, the update phases and the listing only
    // Called by a listed class's constructors (before the component is attached).
    void SetListed() { listed_ = true; }

  private:
    friend class GameObject;
    friend class World;
    friend class FrameLoop;
    friend class RoutineScheduler;

    void StopRoutinesForDeactivation();
    static void NoteListedChange() { ++listedVersion_; }

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool startPending_ = false;
    bool listed_ = false;
    uint8_t phases_ = kAllPhases;  // the phases its class overrides (`PhasesOf`)
    uint8_t phasesPaused_ = 0;
    int listIndex_[kUpdatePhaseCount] = {-1, -1, -1};  // place in each phase's list, -1 when not in it
    std::vector<Routine> routines_;
    struct Invocation {
        std::string name;
        Routine routine;
    };
    std::vector<Invocation> invokes_;
    // Never reset (not even between tests), so that lists gathered before a reset never read as current after it.
    static inline uint64_t listedVersion_ = 1;
};

// Copyable components derive from this instead of Component (or from `Cloneable<T, Base>` for another base).
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::unique_ptr<Component>(new Derived(static_cast<const Derived&>(*this)));
    }

  protected:
    Cloneable() = default;
    Cloneable(const Cloneable& o) : Base(o) {}
};

// Which update phases a class overrides, known at compile time (no per-frame cost for the others).
template <typename T>
constexpr uint8_t PhasesOf() {
    uint8_t m = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= PhaseBit(UpdatePhase::Fixed);
    } else {
        m |= PhaseBit(UpdatePhase::Fixed);
    }
    if constexpr (requires { &T::Update; }) {
        if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= PhaseBit(UpdatePhase::Update);
    } else {
        m |= PhaseBit(UpdatePhase::Update);
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= PhaseBit(UpdatePhase::Late);
    } else {
        m |= PhaseBit(UpdatePhase::Late);
    }
    return m;
}

}  // namespace engine
