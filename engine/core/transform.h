#pragma once
// Placement in the scene tree: local position, rotation and scale under an ordered parent.
//
// World values are computed from the parent chain on demand (no cache to go stale). Scale composes per axis
// (`lossyScale`), exact for uniform scales, as the engine the game was written for.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"

namespace engine {

class Transform : public Component {
  public:
    Transform() = default;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    void SetLocalScale(float s) { SetLocalScale(Vector3{s, s, s}); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());

    Transform* parent() const { return parent_; }
    // Re-parents; `worldPositionStays` keeps the world placement, otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    int activeChildCount() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // Direct child by name, or a descendant by "a/b/c" path; null when absent.
    Transform* Find(const std::string& path) const;
    void DetachChildren();

    // Bumped on every change of this transform's own local values (physics uses it to spot outside moves).
    uint64_t version() const { return version_; }
    // Set on any change; cleared by whoever reads it.
    bool hasChanged = true;

    // Counts every change of the scene tree's shape or of what takes part in it: objects created, destroyed,
    // activated or re-parented, siblings reordered, components added, removed, enabled or disabled. Caches of walks
    // over the tree (the UI's draw list and hit test) compare it.
    static uint64_t structureVersion() { return structureVersion_; }
    static void NoteStructureChange() { ++structureVersion_; }

    // Change watch (the physics world syncs only what moved): `watchers` counts the watched components on this
    // transform and below it. While it is above zero, a change of this transform, of its parent link or of its
    // object's layer is reported to the sink once, until the sink clears `watchReported`.
    static void SetWatchSink(void (*sink)(Transform*)) { watchSink_ = sink; }
    // Adds to the count here and on every transform above.
    void AddWatchers(int delta);
    uint32_t watchers() const { return watchers_; }
    void ReportWatch() {
        if (watchers_ && !watchReported && watchSink_) {
            watchReported = true;
            watchSink_(this);
        }
    }
    bool watchReported = false;

  protected:
    friend class GameObject;
    friend class World;
    // Moves parent links and local values into a replacement transform (RectTransform replacing Transform).
    void MoveLinksTo(Transform& other);
    virtual void OnTransformChanged() {}
    void Touch();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t version_ = 0;

  private:
    static inline uint64_t structureVersion_ = 1;
    static inline void (*watchSink_)(Transform*) = nullptr;
    uint32_t watchers_ = 0;
};

}  // namespace engine
