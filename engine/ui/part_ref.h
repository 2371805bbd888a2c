#pragma once
// A control's reference to one of its own parts (a scroll view's content, a slider's fill, a field's label).
//
// It reads like a `Ref<T>`. What it adds: a copy made by Instantiate points to the copy's own part, not to the
// original's. The owner's copy constructor calls `CopyFrom(original, originalOwner)`, which remembers where the part
// sits below the original owner's object (its child path and its index among that object's T components); the
// copy's Awake calls `Rebind(owner)` to find the same place below the copy. A part outside the owner's object stays
// the same object, as a reference to anything else would.
#include <optional>
#include <string>

#include "engine/core/game_object.h"

namespace engine {

template <typename T>
class PartRef {
  public:
    PartRef() = default;
    PartRef(T* p) : ref_(p) {}
    PartRef(const Ref<T>& r) : ref_(r) {}
    PartRef(const PartRef&) = default;
    PartRef& operator=(const PartRef&) = default;
    PartRef& operator=(T* p) {
        ref_ = p;
        path_.reset();
        return *this;
    }
    PartRef& operator=(const Ref<T>& r) { return *this = r.get(); }

    T* get() const { return ref_.get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    operator Ref<T>() const { return ref_; }

    // Copies the reference of `original`, noting its place below `originalOwner`'s object.
    void CopyFrom(const PartRef& original, const Component* originalOwner) {
        ref_ = original.ref_;
        path_.reset();
        T* part = original.get();
        auto* c = dynamic_cast<Component*>(part);
        if (!part || !c || !originalOwner) return;
        Transform* root = originalOwner->transform();
        std::string path;
        for (Transform* t = c->transform(); t; t = t->parent()) {
            if (t == root) {
                const auto all = c->gameObject()->template GetComponents<T>();
                int index = 0;
                for (size_t i = 0; i < all.size(); ++i)
                    if (all[i] == part) index = static_cast<int>(i);
                path_ = Place{path, index};
                return;
            }
            path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
        }
    }

    // Points to the noted place below `owner`'s object (none when the copy lacks it).
    void Rebind(const Component* owner) {
        if (!path_ || !owner) return;
        Transform* root = owner->transform();
        Transform* t = path_->path.empty() ? root : root->Find(path_->path);
        ref_ = nullptr;
        if (t) {
            const auto all = t->gameObject()->template GetComponents<T>();
            if (path_->index < static_cast<int>(all.size())) ref_ = all[static_cast<size_t>(path_->index)];
        }
        path_.reset();
    }

  private:
    struct Place {
        std::string path;
        int index = 0;
    };
    Ref<T> ref_;
    std::optional<Place> path_;
};

}  // namespace engine
