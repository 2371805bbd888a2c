/*
 * Holds the common collider behaviour and the box, sphere and capsule shapes. Setters only store a
 * value and flag the collider, and the physics world picks the change up later. Geometry questions
 * are answered from the current transform: the world pose is computed first, then each shape works
 * in its own frame with the scale already applied.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

Collider::Collider() = default;

Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), material_(other.material_) {}

Collider::~Collider() {
    // An index of 0 or more means the world lists this collider. Existing is used instead of I,
    // since the world may already be gone during teardown.
    if (registryIndex_ >= 0)
        if (auto* w = detail::PhysicsWorld::Existing()) w->Unregister(this);
}

void Collider::OnEnable() { detail::PhysicsWorld::I().Register(this); }

void Collider::OnDisable() {
    if (auto* w = detail::PhysicsWorld::Existing()) w->Unregister(this);
}

void Collider::SetIsTrigger(bool value) {
    isTrigger_ = value;
    if (registryIndex_ >= 0)
        if (auto* w = detail::PhysicsWorld::Existing()) w->MarkDirty(this);
}

void Collider::SetSharedMaterial(PhysicMaterialPtr material) {
    material_ = std::move(material);
    if (registryIndex_ >= 0)
        if (auto* w = detail::PhysicsWorld::Existing()) w->ApplyMaterial(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

// The flag is set even while the collider is unregistered, so a change made when disabled is not
// lost.
void Collider::MarkShapeDirty() {
    shapeDirty_ = true;
    if (registryIndex_ >= 0)
        if (auto* w = detail::PhysicsWorld::Existing()) w->MarkDirty(this);
}

// The centre is moved by the signed scale but the shape is sized by the absolute one. With scale x
// -2 and centre x 1, the centre lands at -2 along the rotated x axis while the shape is built at
// scale 2.
void Collider::WorldPose(Vector3& pos, Quaternion& rot, Vector3& absScale) const {
    Transform* t = transform();
    rot = t->rotation().normalized();
    Vector3 s = t->lossyScale();
    absScale = Abs(s);
    pos = t->position() + rot * Vector3::Scale(s, LocalCenter());
}

Bounds Collider::bounds() const {
    if (registryIndex_ < 0) return Bounds();
    Vector3 pos, scale;
    Quaternion rot;
    WorldPose(pos, rot, scale);
    Bounds computed;
    if (ComputeBounds(pos, rot, scale, computed)) return computed;
    btVector3 lo, hi;
    // The live shape is used only if it still matches the settings and the scale; otherwise a
    // temporary one is built and thrown away. CreateShape may rewrite members, so a collider whose
    // live shape depends on them must answer through ComputeBounds above, as the mesh collider
    // does.
    if (shape_ && !shapeDirty_ && scale == shapeScale_ && !ShapeOutdated()) {
        shape_->getAabb(detail::ToBt(pos, rot), lo, hi);
    } else {
        auto tmp = const_cast<Collider*>(this)->CreateShape(scale);
        tmp->getAabb(detail::ToBt(pos, rot), lo, hi);
    }
    Bounds b;
    b.SetMinMax(detail::FromBt(lo), detail::FromBt(hi));
    return b;
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    Vector3 pos, scale;
    Quaternion rot;
    WorldPose(pos, rot, scale);
    // Only position and rotation are undone here. Scale stays in the local point, so the shapes
    // compare it with scaled sizes and distances remain in world units.
    Vector3 local = rot.Inverse() * (point - pos);
    Vector3 out;
    if (ClosestPointLocal(local, scale, out)) return pos + rot * out;
    return bounds().ClosestPoint(point);
}

// ---- box ----

void BoxCollider::SetCenter(Vector3 c) {
    center_ = c;
    MarkShapeDirty();
}

void BoxCollider::SetSize(Vector3 s) {
    size_ = s;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 s) {
    Vector3 h = Vector3::Scale(Abs(size_), s) * 0.5f;
    // A size of zero on an axis still gives Bullet a box with some thickness.
    h = Vector3::Max(h, {1e-4f, 1e-4f, 1e-4f});
    auto box = std::make_unique<btBoxShape>(detail::ToBt(h));
    float minHalf = std::fmin(h.x, std::fmin(h.y, h.z));
    // The margin shrinks with thin boxes: a half extent of 0.08 gives 0.02, and at the limit of
    // 0.16 the formula reaches 0.04, Bullet's usual margin.
    if (minHalf < 0.16f) box->setMargin(minHalf * 0.25f);
    return box;
}

float BoxCollider::Volume(Vector3 s) const {
    Vector3 d = Vector3::Scale(Abs(size_), s);
    return d.x * d.y * d.z;
}

bool BoxCollider::ClosestPointLocal(Vector3 p, Vector3 s, Vector3& out) const {
    Vector3 h = Vector3::Scale(Abs(size_), s) * 0.5f;
    out = {Mathf::Clamp(p.x, -h.x, h.x), Mathf::Clamp(p.y, -h.y, h.y), Mathf::Clamp(p.z, -h.z, h.z)};
    return true;
}

// ---- sphere ----

void SphereCollider::SetCenter(Vector3 c) {
    center_ = c;
    MarkShapeDirty();
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    MarkShapeDirty();
}

float SphereCollider::ScaledRadius(Vector3 s) const {
    return std::max(1e-4f, std::fabs(radius_) * std::fmax(s.x, std::fmax(s.y, s.z)));
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 s) {
    return std::make_unique<btSphereShape>(ScaledRadius(s));
}

float SphereCollider::Volume(Vector3 s) const {
    float r = ScaledRadius(s);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

bool SphereCollider::ClosestPointLocal(Vector3 p, Vector3 s, Vector3& out) const {
    float r = ScaledRadius(s);
    float m = p.magnitude();
    // A point at the centre has m = 0 and takes the first branch, because the radius is at least
    // 1e-4; the division never sees zero.
    out = m <= r ? p : p * (r / m);
    return true;
}

// ---- capsule ----

void CapsuleCollider::SetCenter(Vector3 c) {
    center_ = c;
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    // The axis is used as a vector index in Scaled and ClosestPointLocal, so it must stay within 0
    // to 2.
    direction_ = Mathf::Clamp(axis, 0, 2);
    MarkShapeDirty();
}

// Splits the total height into caps and a straight middle. Height 2 and radius 0.5 at scale 1 give
// a half segment of 0.5; height 0.8 would give -0.1, which is raised to 0, leaving a sphere of
// radius 0.5.
void CapsuleCollider::Scaled(Vector3 s, float& r, float& halfSegment) const {
    float axisScale = s[direction_];
    float other = direction_ == 0 ? std::fmax(s.y, s.z) : (direction_ == 1 ? std::fmax(s.x, s.z) : std::fmax(s.x, s.y));
    r = std::max(1e-4f, std::fabs(radius_) * other);
    halfSegment = std::max(0.0f, std::fabs(height_) * axisScale * 0.5f - r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 s) {
    float r, h;
    Scaled(s, r, h);
    // Bullet's capsule height excludes the caps, hence twice the half segment and not the full
    // height.
    if (direction_ == 0) return std::make_unique<btCapsuleShapeX>(r, 2 * h);
    if (direction_ == 2) return std::make_unique<btCapsuleShapeZ>(r, 2 * h);
    return std::make_unique<btCapsuleShape>(r, 2 * h);
}

float CapsuleCollider::Volume(Vector3 s) const {
    float r, h;
    Scaled(s, r, h);
    return Mathf::PI * r * r * (2 * h) + 4.0f / 3.0f * Mathf::PI * r * r * r;
}

bool CapsuleCollider::ClosestPointLocal(Vector3 p, Vector3 s, Vector3& out) const {
    float r, h;
    Scaled(s, r, h);
    // q is the point of the middle segment nearest to p; from there the problem is the same as for
    // a sphere.
    Vector3 q;
    q[direction_] = Mathf::Clamp(p[direction_], -h, h);
    Vector3 d = p - q;
    float m = d.magnitude();
    out = m <= r ? p : q + d * (r / m);
    return true;
}

// ---- ray hit ----

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// A hit on a child collider of a body reports the body's transform, not the child's.
Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    Rigidbody* b = rigidbody();
    return b ? b->transform() : collider->transform();
}

}  // namespace engine
