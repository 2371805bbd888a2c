/*
 * Implements the part of a component that reaches its object, the world and the routine scheduler.
 * Enabling and phase changes are passed to `World`, while timed work is tracked here, so it can be
 * stopped when the component is destroyed or its object deactivates. Delayed calls are themselves
 * routines, kept in a second list with their names.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"

namespace engine {

// The base is default-constructed, and the owner, lifecycle flags, paused phases and routines
// start fresh, so a clone shares no running work with its source.
Component::Component(const Component& other)
    : Object(), enabled_(other.enabled_), listed_(other.listed_), phases_(other.phases_) {}

Component::~Component() {
    for (auto& r : routines_) engine::StopRoutine(r);
    // Delayed calls need their own pass: one requested on an inactive object is in `invokes_` but
    // was not added to `routines_`.
    for (auto& i : invokes_) engine::StopRoutine(i.routine);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
// Unlike `transform` and `CompareTag`, this and `tag` require an attached object.
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->tag == t; }

void Component::SetEnabled(bool value) { World::I().SetComponentEnabled(this, value); }

void Component::SetUpdatePhaseActive(UpdatePhase phase, bool active) {
    World::I().SetPhasePaused(this, phase, !active);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

Routine Component::StartRoutine(Routine routine) {
    if (!routine) return routine;
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        // Matches the engine the game was written for: a routine cannot start on an inactive object.
        return routine;
    }
    // Drop finished ones so the list stays short.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Routine& r) { return r.IsDone(); }),
                    routines_.end());
    // A stopped routine may still be listed when it is started again, so the search prevents a
    // second entry.
    if (std::find(routines_.begin(), routines_.end(), routine) == routines_.end()) routines_.push_back(routine);
    return engine::StartRoutine(routine, this);
}

void Component::StopRoutine(Routine& routine) { engine::StopRoutine(routine); }
void Component::StopRoutine(const Routine& routine) { engine::StopRoutine(routine); }

// `routines_` keeps its stopped entries, while the delayed calls are forgotten altogether.
void Component::StopAllRoutines() {
    for (auto& r : routines_) engine::StopRoutine(r);
    for (auto& i : invokes_) engine::StopRoutine(i.routine);
    invokes_.clear();
}

void Component::StopRoutinesForDeactivation() { StopAllRoutines(); }

namespace {

// `fn` is taken by value so that it lives in the coroutine across the waits. With delay 2 and rate
// 0.5 the calls fall due at about 2, 2.5 and 3 seconds; a repeating one goes on until stopped.
Routine InvokeRoutine(std::function<void()> fn, float delay, float rate, bool repeat) {
    co_await Wait::Seconds(delay);
    fn();
    while (repeat) {
        co_await Wait::Seconds(rate);
        fn();
    }
}

}  // namespace

void Component::Invoke(std::function<void()> fn, float delay, const std::string& name) {
    Routine r = InvokeRoutine(std::move(fn), delay, 0, false);
    invokes_.push_back({name, r});
    StartRoutine(r);
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate, const std::string& name) {
    Routine r = InvokeRoutine(std::move(fn), delay, rate, true);
    invokes_.push_back({name, r});
    StartRoutine(r);
}

void Component::CancelInvoke() {
    for (auto& i : invokes_) engine::StopRoutine(i.routine);
    invokes_.clear();
}

void Component::CancelInvoke(const std::string& name) {
    // Stops every match before erasing, as several calls can share a name and the entry holds the
    // handle needed to stop it.
    for (auto& i : invokes_)
        if (i.name == name) engine::StopRoutine(i.routine);
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(), [&](const Invocation& i) { return i.name == name; }),
        invokes_.end());
}

bool Component::IsInvoking(const std::string& name) const {
    for (auto& i : invokes_)
        if (i.name == name && i.routine.IsRunning()) return true;
    return false;
}

// `typeid` on the dereferenced polymorphic object gives the derived class, not `Component`.
std::string Component::GetTypeName() const { return ShortTypeName(typeid(*this)); }
std::string Component::GetFullTypeName() const { return FullTypeName(typeid(*this)); }

}  // namespace engine
