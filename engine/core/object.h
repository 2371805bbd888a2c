#pragma once
// Base of everything in the scene tree, and the weak handle that tests false once its object is gone.
//
// Handles carry a generation: a freed slot is never mistaken for a live one. A handle reads as none only once the
// object is really destroyed; `Destroy` is deferred to the end of the frame and the object stays alive until then
// (the behaviour the game was written against). `IsDestroying()` tells a pending destroy apart.
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process; stable while the object lives.
    int GetInstanceID() const { return instanceId_; }
    // True once Destroy was asked for; the object is still alive until the end of the frame.
    bool IsDestroying() const { return destroying_; }

    uint32_t HandleSlot() const { return slot_; }
    uint32_t HandleGeneration() const { return generation_; }
    // Whether the slot/generation pair still names a live object.
    static bool IsAlive(uint32_t slot, uint32_t generation);

  protected:
    bool destroying_ = false;

  private:
    friend class World;
    int instanceId_;
    uint32_t slot_;
    uint32_t generation_;
};

// Weak, generation-checked handle. `if (ref)` is the engine's null test.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) {
            slot_ = p->HandleSlot();
            gen_ = p->HandleGeneration();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return ptr_ && Object::IsAlive(slot_, gen_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() { ptr_ = nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    template <typename U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }

  private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace engine
