/*
 * Stores each transform as a local position, rotation and scale, and works out world values by
 * walking up the parent chain on every call. World-space setters convert into the parent's space
 * and then use the local setters, which end in Touch to report the change. Hierarchy edits must
 * keep three things in step: the parent link, the parent's child list and the watcher counts of
 * all ancestors.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// A zero scale axis cannot be undone, so it gives 0 instead of infinity: with scale (2, 0, 1)
// alone, the world point (4, 5, 6) maps back to (2, 0, 6).
float SafeInv(float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; }
}  // namespace

void Transform::Touch() {
    ++version_;
    hasChanged = true;
    ReportWatch();
    OnTransformChanged();
}

// A transform's count also includes the watchers below it, so a change is applied to the whole
// chain up to the root. The sum is done in int because delta may be negative.
void Transform::AddWatchers(int delta) {
    for (Transform* t = this; t; t = t->parent_)
        t->watchers_ = static_cast<uint32_t>(static_cast<int>(t->watchers_) + delta);
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Normalizing here keeps rounding errors from building up over repeated Rotate calls.
    localRotation_ = q.normalized();
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

// Scale, then rotation, then position, then the same in the parent. With scale 2 and position (1,
// 0, 0), the point (3, 0, 0) becomes (7, 0, 0).
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

// Undoes TransformPoint in reverse, outermost ancestor first: in the same example 7 becomes (7 -
// 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 q = parent_ ? parent_->InverseTransformPoint(p) : p;
    q = localRotation_.Inverse() * (q - localPosition_);
    return {q.x * SafeInv(localScale_.x), q.y * SafeInv(localScale_.y), q.z * SafeInv(localScale_.z)};
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 q = parent_ ? parent_->InverseTransformVector(v) : v;
    q = localRotation_.Inverse() * q;
    return {q.x * SafeInv(localScale_.x), q.y * SafeInv(localScale_.y), q.z * SafeInv(localScale_.z)};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// World rotation is parent times local, so the local one is the parent's inverse times the world
// one; the order of the factors matters.
void Transform::SetRotation(Quaternion q) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q); }

// Multiplies axis by axis and ignores rotation, so it is only approximate when a rotated child
// sits under a non-uniformly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 e, bool worldSpace) {
    Quaternion q = Quaternion::Euler(e);
    // Multiplying on the left turns about the world axes, on the right about the transform's own
    // axes.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 upVec) {
    Vector3 d = worldPoint - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation is kept.
    if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, upVec));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

int Transform::activeChildCount() const {
    int n = 0;
    for (Transform* c : children_)
        if (c->gameObject()->activeSelf()) ++n;
    return n;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // Roots: their order among the roots of the scene.
        auto roots = gameObject()->scene() ? gameObject()->scene()->GetRootGameObjects() : std::vector<GameObject*>{};
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts positions after this transform is taken out: of A, B, C, moving A to 1 gives B,
// A, C. Roots are left alone, as they have no child list to reorder.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    NoteStructureChange();
    parent_->Touch();
}

void Transform::SetAsLastSibling() {
    // The size is one past the last valid slot once this child is removed; SetSiblingIndex clamps
    // it.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as its own child here, which is also how SetParent refuses to parent one to
// itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Matches one path segment per level against direct children, inactive ones included. The first
// child with the name is taken without backtracking, so "A/B" fails if the first A has no B, even
// when a second A has one.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    GameObject* go = gameObject();
    World& w = World::I();
    bool wasActive = go->activeInHierarchy();
    // World values must be read before relinking, while the old parent chain still defines them.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    const int watched = static_cast<int>(watchers_);
    // The subtree's watchers leave the old ancestors here and join the new ones after the relink;
    // this transform's own count does not change.
    if (watched && parent_) parent_->AddWatchers(-watched);
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else if (go->scene_ == nullptr) {
        go->scene_ = w.activeScene;
    }
    parent_ = newParent;
    if (watched && newParent) newParent->AddWatchers(watched);
    if (newParent) {
        newParent->children_.push_back(this);
    } else {
        // A new root goes to the scene being built if there is one, otherwise to the active scene.
        go->scene_ = w.creationScene ? w.creationScene : w.activeScene;
    }
    if (worldPositionStays) {
        localPosition_ = newParent ? newParent->InverseTransformPoint(wp) : wp;
        localRotation_ = newParent ? (newParent->rotation().Inverse() * wr).normalized() : wr;
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // A world scale of 4 under a parent scale of 2 gives a local scale of 2.
        localScale_ = {ws.x * SafeInv(ps.x), ws.y * SafeInv(ps.y), ws.z * SafeInv(ps.z)};
    }
    NoteStructureChange();
    Touch();
    w.OnParentChanged(go, wasActive);
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop runs over a copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

// Hands this transform's place in the hierarchy to other, in the same sibling slot. Links that
// other already had are overwritten, not detached, so it should come without a parent or children.
void Transform::MoveLinksTo(Transform& other) {
    other.localPosition_ = localPosition_;
    other.localRotation_ = localRotation_;
    other.localScale_ = localScale_;
    other.parent_ = parent_;
    other.children_ = std::move(children_);
    children_.clear();
    if (parent_)
        for (auto& c : parent_->children_)
            if (c == this) c = &other;
    for (Transform* c : other.children_) c->parent_ = &other;
    parent_ = nullptr;
    other.watchers_ = watchers_;  // the chain above keeps its counts: the same components sit below it
    watchers_ = 0;
    NoteStructureChange();
    other.Touch();
}

}  // namespace engine
