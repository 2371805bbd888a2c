#pragma once
// Awaitable results (`Task<T>`), always continued on the main thread inside the frame loop.
//
// Contract:
// - A task coroutine starts at once and runs until its first wait. It may be awaited, or dropped (fire and forget):
//   it still runs to completion.
// - A task awaiting a task continues inline when that task completes; a routine awaiting a task is polled once per
//   frame (and continues at once if the task is already complete).
// - An exception inside a task ends the chain: it is logged once, where it started; every awaiter of the faulted task
//   rethrows it, so state set after the failing step stays unset.
// - `TaskCompletionSource<T>` completes a task from callback-style code (HTTP, back end, ads).
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

// Completion state shared by a task and everyone awaiting it.
struct TaskStateBase {
    bool done = false;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;
    void Finish() {
        done = true;
        auto list = std::move(continuations);
        continuations.clear();
        for (auto& c : list) c();
    }
};
template <typename T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

template <typename T = void>
class Task;

namespace detail {
// A task frame suspended on a task that has not completed is owned by nobody: the awaited state holds only its
// resume call, and the frame holds the state. The ticket lets `Engine::Reset` destroy such frames (a request still in
// flight when a run or a test ends) and makes a late completion of a destroyed frame's task resume nothing.
uint64_t SuspendTaskFrame(std::coroutine_handle<> h);
bool TakeSuspendedTaskFrame(uint64_t ticket);
void DestroySuspendedTaskFrames();
size_t SuspendedTaskFrameCount();

// What both task kinds share: the state handle, its queries and the awaiter's suspension.
template <typename Self, typename T>
class TaskBase {
  public:
    TaskBase() = default;
    explicit TaskBase(std::shared_ptr<TaskState<T>> s) : state_(std::move(s)) {}
    bool valid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->done; }
    bool IsFaulted() const { return state_ && state_->error != nullptr; }
    std::exception_ptr Exception() const { return state_ ? state_->error : nullptr; }
    // Runs `fn` when the task completes (at once if it already has). The continuation sits in the state it awaits, so
    // it holds that state weakly: a task that never completes is freed with its last holder instead of keeping itself.
    void ContinueWith(std::function<void(const Self&)> fn) const {
        if (state_->done) {
            fn(Self(state_));
            return;
        }
        std::weak_ptr<TaskState<T>> weak = state_;
        state_->continuations.push_back([weak, fn = std::move(fn)] {
            if (auto s = weak.lock()) fn(Self(std::move(s)));
        });
    }

    // A routine awaiting a task is polled once per frame; a task awaiting a task continues inline.
    struct AwaiterBase {
        std::shared_ptr<TaskState<T>> s;
        WaitSpec pending;
        bool await_ready() const { return s->done; }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> h) {
            CoroutineContext ctx = h.promise().context();
            if (ctx.routine) {
                auto st = s;
                pending = Wait::Until([st] { return st->done; });
                detail::RegisterWait(h, &pending, ctx);
            } else {
                uint64_t ticket = SuspendTaskFrame(h);
                s->continuations.push_back([h, ticket] {
                    if (TakeSuspendedTaskFrame(ticket)) h.resume();
                });
            }
        }
    };

  protected:
    std::shared_ptr<TaskState<T>> state_;
};

template <typename T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept {
        state->error = std::current_exception();
        ReportException(state->error, "task");
        state->Finish();
    }
    CoroutineContext context() const { return {}; }
};
}  // namespace detail

template <typename T>
class Task : public detail::TaskBase<Task<T>, T> {
    using Base = detail::TaskBase<Task<T>, T>;

  public:
    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        template <typename U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
            this->state->Finish();
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<TaskState<T>> s) : Base(std::move(s)) {}
    static Task FromResult(T v) {
        auto s = std::make_shared<TaskState<T>>();
        s->value.emplace(std::move(v));
        s->done = true;
        return Task(s);
    }
    // The value of a completed, successful task.
    const T& Result() const { return *this->state_->value; }

    struct Awaiter : Base::AwaiterBase {
        T await_resume() {
            if (this->s->error) std::rethrow_exception(this->s->error);
            return *this->s->value;
        }
    };
    Awaiter operator co_await() const { return Awaiter{{this->state_, {}}}; }
};

template <>
class Task<void> : public detail::TaskBase<Task<void>, void> {
    using Base = detail::TaskBase<Task<void>, void>;

  public:
    struct promise_type : detail::TaskPromiseBase<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() { this->state->Finish(); }
    };

    Task() = default;
    explicit Task(std::shared_ptr<TaskState<void>> s) : Base(std::move(s)) {}
    static Task CompletedTask() {
        auto s = std::make_shared<TaskState<void>>();
        s->done = true;
        return Task(s);
    }

    struct Awaiter : Base::AwaiterBase {
        void await_resume() {
            if (s->error) std::rethrow_exception(s->error);
        }
    };
    Awaiter operator co_await() const { return Awaiter{{state_, {}}}; }
};

// Completes a task from callback-style code. Completing twice is ignored.
template <typename T = void>
class TaskCompletionSource {
  public:
    Task<T> task() const { return Task<T>(state_); }
    template <typename U = T>
    bool TrySetResult(U&& v) requires(!std::is_void_v<T>) {
        if (state_->done) return false;
        state_->value.emplace(std::forward<U>(v));
        state_->Finish();
        return true;
    }
    bool TrySetResult() requires(std::is_void_v<T>) {
        if (state_->done) return false;
        state_->Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        if (state_->done) return false;
        state_->error = e;
        state_->Finish();
        return true;
    }
    bool IsCompleted() const { return state_->done; }

  private:
    std::shared_ptr<TaskState<T>> state_ = std::make_shared<TaskState<T>>();
};

}  // namespace engine
