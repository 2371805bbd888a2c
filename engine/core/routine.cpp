/*
 * Runs coroutines by parking each suspended one as an entry in one of three lists and resuming it
 * when a poll finds its wait complete. StartRoutine runs the body up to its first suspending
 * await, which comes back here through RegisterWait; the polls then drive it on. The epoch in the
 * shared state ties an entry to one start, so stopping just bumps it and a later poll drops the
 * leftover entry. Entries without a routine belong to tasks, and the staleness test does not apply
 * to them.
 */
#include "engine/core/routine.h"

#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"

namespace engine {

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

Routine Routine::promise_type::get_return_object() {
    auto s = std::make_shared<RoutineState>();
    s->handle = std::coroutine_handle<promise_type>::from_promise(*this);
    state = s.get();
    // Weak because the state owns the coroutine frame that holds this promise; a strong pointer
    // would be a cycle and neither would be freed.
    self = s;
    return Routine(std::move(s));
}

void Routine::promise_type::return_void() noexcept {
    state->done = true;
    state->running = false;
}

// Marks the routine done just as a normal return does, so a parent awaiting it continues and does
// not receive the exception.
void Routine::promise_type::unhandled_exception() noexcept {
    state->done = true;
    state->running = false;
    detail::ReportException(std::current_exception(), "routine");
}

void Routine::Awaiter::StartChild(const CoroutineContext& ctx) {
    StartRoutine(Routine(child), ctx.routine ? ctx.routine->owner : nullptr);
}

WaitSpec WaitSpec::CancelIfDestroyed(Object* obj) const {
    WaitSpec w = *this;
    w.guard = obj;
    if (obj) {
        w.guardSlot = obj->HandleSlot();
        w.guardGen = obj->HandleGeneration();
    }
    return w;
}

void WaitSpec::await_resume() const {
    if (canceled_) throw TaskCanceled();
}

namespace detail {

void RegisterWait(std::coroutine_handle<> h, WaitSpec* pending, const CoroutineContext& ctx) {
    RoutineScheduler::I().Register(h, pending, ctx);
}

namespace {
// Owning the last exception keeps its address from being reused, so a new one cannot compare equal
// to it.
thread_local std::exception_ptr lastReported;
}

void ReportException(std::exception_ptr e, const char* where) {
    // An exception rethrown up a chain of awaits is reported once, where it started.
    if (e == lastReported) return;
    lastReported = e;
    try {
        std::rethrow_exception(e);
    } catch (const TaskCanceled&) {
        // a cancelled wait ends its chain quietly
    } catch (const std::exception& ex) {
        Log::Error(std::string("Exception in ") + where + ": " + ex.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + where + ": unknown");
    }
}

}  // namespace detail

Routine StartRoutine(Routine routine, Component* owner) {
    auto s = routine.state();
    if (!s || s->done || s->running) return routine;
    s->owner = owner;
    if (owner) {
        s->ownerSlot = owner->HandleSlot();
        s->ownerGen = owner->HandleGeneration();
    }
    // State is updated before the resume because the first step may finish and clear `running`, or
    // register a wait that records the epoch. Start, stop, start gives epochs 1, 2, 3, so a wait
    // left from the first start stays stale although the routine is running again.
    s->running = true;
    s->everStarted = true;
    ++s->epoch;
    s->handle.resume();  // first step (or the step after the last wait) runs now
    return routine;
}

// A routine that stops itself still runs on to its next suspending await; the entry made there is
// dropped because `running` is false.
void StopRoutine(const Routine& routine) {
    auto& s = routine.state();
    if (!s || !s->running) return;
    s->running = false;
    ++s->epoch;
}

// ---- scheduler ----

RoutineScheduler& RoutineScheduler::I() {
    static RoutineScheduler s;
    return s;
}

void RoutineScheduler::Register(std::coroutine_handle<> h, WaitSpec* pending, const CoroutineContext& ctx) {
    Entry e{h, pending, ctx.routine, ctx.routine ? ctx.routine->epoch : 0, Time::frameCount, 0.0};
    switch (pending->kind) {
        case WaitSpec::Kind::EndOfFrame:
            endOfFrame_.push_back(std::move(e));
            break;
        case WaitSpec::Kind::FixedStep:
            fixed_.push_back(std::move(e));
            break;
        default:
            frame_.push_back(std::move(e));
            break;
    }
}

bool RoutineScheduler::Stale(const Entry& e) const {
    if (!e.routine) return false;
    const RoutineState& r = *e.routine;
    if (!r.running || r.done || r.epoch != e.epoch) return true;
    // The owner pointer may dangle by now, so it is only tested for null and the slot and
    // generation decide.
    if (r.owner && !Object::IsAlive(r.ownerSlot, r.ownerGen)) return true;
    return false;
}

void RoutineScheduler::Resume(Entry& e) {
    auto keep = e.routine;  // the routine may be released by its owner while it runs
    e.handle.resume();
}

void RoutineScheduler::PollList(std::vector<Entry>& list, bool perFrame) {
    std::vector<Entry> current;
    // Swapped out because resumed code may register new waits in `list` during the loop. Those
    // wait for the next poll, so a routine looping on FixedStep advances once per poll.
    current.swap(list);
    std::vector<Entry> keep;
    keep.reserve(current.size());
    for (size_t i = 0; i < current.size(); ++i) {
        Entry& e = current[i];
        // Checked before `pending` is read: that spec lives in the coroutine's frame, and a
        // restarted routine may already have moved past it.
        if (Stale(e)) continue;
        WaitSpec& w = *e.pending;
        if (w.guard && !Object::IsAlive(w.guardSlot, w.guardGen)) {
            w.canceled_ = true;
            if (e.routine) continue;  // a routine's cancelled wait just ends it
            // With the flag set, await_resume throws TaskCanceled inside the task.
            Resume(e);
            continue;
        }
        bool ready = true;
        if (perFrame) {
            // A wait registered this frame is neither timed nor tested until the next one.
            if (e.frame == Time::frameCount) {
                keep.push_back(std::move(e));
                continue;
            }
            switch (w.kind) {
                case WaitSpec::Kind::Seconds:
                    e.elapsed += Time::deltaTime;
                    // The tolerance absorbs rounding: steps adding up to 0.2499999 still finish a
                    // wait of 0.25.
                    ready = e.elapsed + 1e-6 >= w.duration;
                    break;
                case WaitSpec::Kind::RealSeconds:
                    e.elapsed += Time::unscaledDeltaTime;
                    ready = e.elapsed + 1e-6 >= w.duration;
                    break;
                case WaitSpec::Kind::Until:
                    ready = w.pred();
                    break;
                case WaitSpec::Kind::While:
                    ready = !w.pred();
                    break;
                case WaitSpec::Kind::Routine:
                    // A stopped child is not done, so the parent keeps waiting until the child is
                    // restarted and finishes.
                    ready = !w.child || w.child->done;
                    break;
                default:
                    break;
            }
        }
        if (!ready) {
            keep.push_back(std::move(e));
            continue;
        }
        try {
            Resume(e);
        } catch (...) {
            detail::ReportException(std::current_exception(), "routine");
        }
    }
    // Waits registered while polling were appended to `list`; keep their order after the survivors.
    for (auto& e : list) keep.push_back(std::move(e));
    list.swap(keep);
}

void RoutineScheduler::PollFrame() { PollList(frame_, true); }
void RoutineScheduler::PollEndOfFrame() { PollList(endOfFrame_, false); }
void RoutineScheduler::PollFixed() { PollList(fixed_, false); }

// Includes stale entries that no poll has dropped yet.
size_t RoutineScheduler::WaitingCount() const { return frame_.size() + endOfFrame_.size() + fixed_.size(); }

void RoutineScheduler::Clear() {
    for (auto* list : {&frame_, &endOfFrame_, &fixed_}) {
        for (auto& e : *list)
            if (!e.routine) e.handle.destroy();  // a suspended task frame is owned by nobody else
        list->clear();
    }
}

}  // namespace engine
