#pragma once
// Timed routines on C++20 coroutines, and the waits they (and tasks) can await.
//
//   Routine Popup::C_Show() {
//       co_await Wait::Seconds(0.25f);          // scaled time
//       co_await Wait::Until([this] { return ready_; });
//   }
//   routine_ = StartRoutine(C_Show());
//
// Contract:
// - A `Routine` is a resumable generator. Starting it runs its first step at once, inside the start call. Starting a
//   running routine does nothing; starting a stopped one continues where it stopped (its pending wait was dropped).
// - Routines are polled once per frame after `Update`. Every wait suspends at least until the next frame, except
//   awaiting a routine or task that has already finished, which continues at once.
// - `Wait::Seconds(d)` counts scaled delta time from the frame after the await and resumes on the first frame at which
//   the accumulated time reaches d (within 1e-6 s); at time scale 0 it never finishes. `Wait::RealSeconds` counts
//   unscaled time. `Wait::Seconds(0)` resumes on the next frame. Plain seconds are scaled.
// - `Wait::EndOfFrame()` resumes at the end of the current frame; `Wait::FixedStep()` after the next fixed step's
//   physics. `Wait::Until`/`Wait::While` test their condition once per frame, from the next frame on.
// - An exception inside a routine ends that routine only and is logged; the frame loop continues.
// - A routine ends with its owner's object: deactivation or destruction stops it (see component.h).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/object.h"

namespace engine {

class Component;
struct RoutineState;
class Routine;

// What a suspended coroutine waits for.
struct WaitSpec {
    enum class Kind { NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Until, While, Routine };
    Kind kind = Kind::NextFrame;
    double duration = 0;
    std::function<bool()> pred;
    std::shared_ptr<RoutineState> child;
    // When set, the wait is cancelled once this object is gone (a task's await then throws TaskCanceled).
    Object* guard = nullptr;
    uint32_t guardSlot = 0, guardGen = 0;

    // Cancels the wait when `obj` is destroyed.
    WaitSpec CancelIfDestroyed(Object* obj) const;

    // Awaitable by routines and tasks alike.
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const;

    bool canceled_ = false;
};

// Thrown into a task whose wait was cancelled.
struct TaskCanceled : std::exception {
    const char* what() const noexcept override { return "task canceled"; }
};

// Factory of waits.
struct Wait {
    static WaitSpec NextFrame() { return {}; }
    static WaitSpec EndOfFrame() { return Make(WaitSpec::Kind::EndOfFrame); }
    static WaitSpec FixedStep() { return Make(WaitSpec::Kind::FixedStep); }
    static WaitSpec Seconds(double s) { return Make(WaitSpec::Kind::Seconds, s); }
    static WaitSpec RealSeconds(double s) { return Make(WaitSpec::Kind::RealSeconds, s); }
    static WaitSpec Until(std::function<bool()> p) { return Make(WaitSpec::Kind::Until, 0, std::move(p)); }
    static WaitSpec While(std::function<bool()> p) { return Make(WaitSpec::Kind::While, 0, std::move(p)); }

  private:
    static WaitSpec Make(WaitSpec::Kind k, double d = 0, std::function<bool()> p = {}) {
        WaitSpec w;
        w.kind = k;
        w.duration = d;
        w.pred = std::move(p);
        return w;
    }
};

// Reusable wait objects: one instance may be awaited by several routines at once.
struct WaitForSeconds {
    double seconds;
    WaitSpec operator co_await() const { return Wait::Seconds(seconds); }
};
struct WaitForSecondsRealtime {
    double seconds;
    WaitSpec operator co_await() const { return Wait::RealSeconds(seconds); }
};

// A wait with a per-frame "keep waiting" test. `OnAwait` runs each time it is awaited (a timer can restart there).
class CustomYieldInstruction {
  public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
    virtual void OnAwait() {}
    WaitSpec operator co_await() {
        OnAwait();
        return Wait::While([this] { return keepWaiting(); });
    }
};

// Where a suspended coroutine belongs: a routine (with its state) or a task (null).
struct CoroutineContext {
    std::shared_ptr<RoutineState> routine;
};

namespace detail {
// Registers a suspended coroutine with the scheduler.
void RegisterWait(std::coroutine_handle<> h, WaitSpec* pending, const CoroutineContext& ctx);
void ReportException(std::exception_ptr e, const char* where);
}  // namespace detail

struct RoutineState {
    std::coroutine_handle<> handle;
    Component* owner = nullptr;
    uint32_t ownerSlot = 0, ownerGen = 0;
    bool running = false;
    bool done = false;
    bool everStarted = false;
    uint64_t epoch = 0;  // bumped on stop: pending waits of an older epoch are dropped
    ~RoutineState();
    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
};

// A timed routine; copies share one coroutine. Empty when default-constructed.
class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::weak_ptr<RoutineState> self;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept;
        void unhandled_exception() noexcept;
        CoroutineContext context() const { return {self.lock()}; }
    };

    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}

    bool valid() const { return state_ != nullptr; }
    explicit operator bool() const { return state_ != nullptr; }
    bool IsRunning() const { return state_ && state_->running && !state_->done; }
    bool IsDone() const { return state_ && state_->done; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    bool operator==(const Routine& o) const { return state_ == o.state_; }

    // Awaiting a routine starts it (on the awaiting routine's owner) if needed and waits until it finishes.
    struct Awaiter {
        std::shared_ptr<RoutineState> child;
        WaitSpec pending;
        bool await_ready() const { return !child || child->done; }
        template <typename P>
        bool await_suspend(std::coroutine_handle<P> h) {
            CoroutineContext ctx = h.promise().context();
            if (!child->running) StartChild(ctx);
            if (child->done) return false;  // finished in its first step: go on at once
            pending.kind = WaitSpec::Kind::Routine;
            pending.child = child;
            detail::RegisterWait(h, &pending, ctx);
            return true;
        }
        void StartChild(const CoroutineContext& ctx);
        void await_resume() const {}
    };
    Awaiter operator co_await() const { return Awaiter{state_, {}}; }

  private:
    std::shared_ptr<RoutineState> state_;
};

// Starts or resumes a routine with no owner (it never stops by deactivation).
Routine StartRoutine(Routine routine, Component* owner = nullptr);
// Stops a routine, keeping it resumable.
void StopRoutine(const Routine& routine);

template <typename P>
void WaitSpec::await_suspend(std::coroutine_handle<P> h) {
    detail::RegisterWait(h, this, h.promise().context());
}

}  // namespace engine
