#pragma once
// The listener list of UI controls (`onClick`, `onValueChanged`...): add, remove and remove-all, then invoke.
#include "engine/core/event.h"

namespace engine {

template <typename... Args>
class UIEvent {
  public:
    UIEvent() = default;
    // Copies of a control (Instantiate) start without listeners: listeners belong to whoever added them.
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    EventToken AddListener(std::function<void(Args...)> fn) { return event_.Subscribe(std::move(fn)); }
    // Member form, removable by the same (object, method) pair.
    template <typename T, typename M>
    EventToken AddListener(T* obj, M method) {
        return event_.Subscribe(obj, method);
    }
    void RemoveListener(EventToken token) { event_.Unsubscribe(token); }
    template <typename T, typename M>
    void RemoveListener(T* obj, M method) {
        event_.Unsubscribe(obj, method);
    }
    void RemoveAllListeners() { event_.Clear(); }
    void Invoke(Args... args) const { event_.Raise(args...); }
    size_t listenerCount() const { return event_.Count(); }

  private:
    Event<Args...> event_;
};

}  // namespace engine
