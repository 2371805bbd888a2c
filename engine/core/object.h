#pragma once
// Base of everything in the scene tree, and the weak handle that tests false once its object is gone.
//
// Handles carry a generation: a freed slot is never mistaken for a live one. A handle reads as none only once the
// object is really destroyed; `Destroy` is deferred to the end of the frame and the object stays alive until then
// (the behaviour the game was written against). `IsDestroying()` tells a pending destroy apart.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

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

// The handle remap of one copy of a tree (`Instantiate`): the handles copied while its components are copied are
// noted, and once the whole copy exists those that name an object of the original tree are pointed at that object's
// copy, as engines do for instantiated prefabs. Handles to objects outside the tree keep their target.
//
// Only the copying of a component itself notes handles (`Recording`), so the engine's own lists, which may grow
// meanwhile, are never retargeted; a noted handle that goes away before the remap leaves the note.
class RefRemap {
  public:
    using Retarget = void (*)(void* ref, const RefRemap& remap);

    RefRemap() : previous_(current_) { current_ = this; }
    ~RefRemap() { current_ = previous_; }
    RefRemap(const RefRemap&) = delete;
    RefRemap& operator=(const RefRemap&) = delete;

    // Notes the handles copied while it lives (a component's copy).
    class Recording {
      public:
        explicit Recording(RefRemap& remap) : remap_(remap), was_(remap.recording_) { remap_.recording_ = true; }
        ~Recording() { remap_.recording_ = was_; }
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

      private:
        RefRemap& remap_;
        bool was_;
    };

    // `original` was copied as `copy`.
    void Map(const Object* original, Object* copy) {
        if (original && copy) copies_[Key(original->HandleSlot(), original->HandleGeneration())] = {original, copy};
    }
    // Points every noted handle at the copy of its target, where its target was copied.
    void Apply() {
        auto noted = std::move(noted_);
        noted_.clear();
        for (auto& [ref, retarget] : noted) retarget(ref, *this);
    }
    // The copy of the object with this handle slot and generation (and, in `original`, that object), or null.
    Object* CopyOf(uint32_t slot, uint32_t generation, const Object*& original) const {
        auto it = copies_.find(Key(slot, generation));
        if (it == copies_.end()) return nullptr;
        original = it->second.first;
        return it->second.second;
    }

    // For `Ref`: the remap of this thread's copy under way, noting or not.
    static void Note(void* ref, Retarget retarget) {
        if (current_ && current_->recording_) current_->noted_[ref] = retarget;
    }
    static void Forget(void* ref) {
        if (current_ && !current_->noted_.empty()) current_->noted_.erase(ref);
    }

  private:
    static uint64_t Key(uint32_t slot, uint32_t generation) { return (uint64_t(slot) << 32) | generation; }
    static inline thread_local RefRemap* current_ = nullptr;
    RefRemap* previous_;
    bool recording_ = false;
    std::unordered_map<void*, Retarget> noted_;
    std::unordered_map<uint64_t, std::pair<const Object*, Object*>> copies_;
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
    Ref(const Ref& o) : ptr_(o.ptr_), slot_(o.slot_), gen_(o.gen_) { NoteForRemap(); }
    Ref(Ref&& o) noexcept : ptr_(o.ptr_), slot_(o.slot_), gen_(o.gen_) { NoteForRemap(); }
    Ref& operator=(const Ref& o) {
        ptr_ = o.ptr_;
        slot_ = o.slot_;
        gen_ = o.gen_;
        NoteForRemap();
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept { return *this = static_cast<const Ref&>(o); }
    ~Ref() { RefRemap::Forget(this); }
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
    void NoteForRemap() {
        if (ptr_) RefRemap::Note(this, &Retarget);
    }
    // The copy is of the same type as the original, so its `T` part sits at the same offset from its `Object` part
    // (which needs no complete `T` here).
    static void Retarget(void* self, const RefRemap& remap) {
        auto* ref = static_cast<Ref*>(self);
        const Object* original = nullptr;
        Object* copy = remap.CopyOf(ref->slot_, ref->gen_, original);
        if (!copy) return;
        const std::ptrdiff_t offset =
            reinterpret_cast<const char*>(ref->ptr_) - reinterpret_cast<const char*>(original);
        ref->ptr_ = reinterpret_cast<T*>(reinterpret_cast<char*>(copy) + offset);
        ref->slot_ = copy->HandleSlot();
        ref->gen_ = copy->HandleGeneration();
    }

    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace engine
