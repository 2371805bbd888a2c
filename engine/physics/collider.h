#pragma once
// Collision shapes attached to objects. A collider under an object with a `Rigidbody` (on it or a parent) moves
// with that body; without one it is static and follows its transform when something else moves it.
//
// Contract:
// - A collider takes part while it is enabled and its object is active; its Bullet object is built at the next
//   physics sync (fixed step or query), so setters may be called in any order.
// - The transform's lossy scale scales the shape (absolute values; a sphere takes the largest axis, a capsule's
//   radius the largest of the two other axes).
// - `bounds()` is the world box of the shape; a disabled collider reports empty bounds at the origin.
// - `ClosestPoint` gives the point itself when it lies inside (solid shapes); a mesh collider that is not convex
//   answers with the nearest point on its triangles.
// - Triggers report overlaps (OnTriggerEnter/Stay/Exit) and never push; a pair reports only when one of the two
//   colliders belongs to a rigid body (kinematic counts), so two static colliders never report.
#include <memory>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/physics/physic_material.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
namespace detail {
class PhysicsWorld;
struct PhysicsLink;
}  // namespace detail

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // The rigid body this collider moves with (on its object or a parent), or null.
    Rigidbody* attachedRigidbody() const;
    // World-space bounding box of the shape.
    Bounds bounds() const;
    // The point on (or in) the collider closest to `point`, in world space.
    Vector3 ClosestPoint(Vector3 point) const;

    // The shared physics material; null clears it (default surface).
    const PhysicMaterialPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicMaterialPtr material);
    const PhysicMaterialPtr& material() const { return material_; }
    void SetMaterial(PhysicMaterialPtr material) { SetSharedMaterial(std::move(material)); }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider();
    Collider(const Collider& other);  // copies the settings, never the physics state

    // A Bullet shape for this collider at the given absolute scale, centred on the collider's centre.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 absScale) = 0;
    // The shape's centre in the object's local (unscaled) space.
    virtual Vector3 LocalCenter() const { return {}; }
    // The shape's volume at the given absolute scale (centre of mass weighting).
    virtual float Volume(Vector3 absScale) const = 0;
    // Closest point in the collider's own frame (centre at the origin, scale applied), or false to use the shape.
    virtual bool ClosestPointLocal(Vector3 p, Vector3 absScale, Vector3& out) const = 0;
    // Called at sync: a collider whose content changed in place returns true after updating its shape.
    virtual bool RefreshShapeInPlace(Vector3 /*absScale*/) { return false; }
    // Whether the shape must be rebuilt now (mesh replaced, size changed...).
    virtual bool ShapeOutdated() const { return false; }
    // Whether the content can change with no call on the collider (a shared mesh edited in place): such colliders
    // are looked at every sync.
    virtual bool ChangesOnItsOwn() const { return false; }
    // World bounds computed without Bullet, or false to use a shape (must not touch the live shape's data).
    virtual bool ComputeBounds(Vector3 /*pos*/, Quaternion /*rot*/, Vector3 /*absScale*/, Bounds& /*out*/) const {
        return false;
    }
    // Changes the shape at the next sync (size, radius, centre...).
    void MarkShapeDirty();
    // World transform of the shape's centre and the absolute scale it was built for.
    void WorldPose(Vector3& pos, Quaternion& rot, Vector3& absScale) const;

    btCollisionShape* shape() const { return shape_.get(); }
    btCollisionObject* standaloneObject() const { return object_.get(); }

  private:
    friend class detail::PhysicsWorld;
    friend class Rigidbody;

    bool isTrigger_ = false;
    PhysicMaterialPtr material_;

    // Physics state, owned by the world's sync.
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object when static or a trigger
    std::unique_ptr<detail::PhysicsLink> link_;
    Rigidbody* body_ = nullptr;  // attached body (triggers too)
    int registryIndex_ = -1;
    bool shapeDirty_ = true;
    bool inWorld_ = false;
    Vector3 shapeScale_;
    int layerSeen_ = -1;
    bool triggerSeen_ = false;
    uint64_t poseKey_ = 0;
    bool syncQueued_ = false;
    Vector3 relPos_;  // pose in the attached body's object frame
    Quaternion relRot_;
};

class BoxCollider : public Cloneable<BoxCollider, Collider> {
  public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& o) : Cloneable(o), center_(o.center_), size_(o.size_) {}
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 absScale) override;
    Vector3 LocalCenter() const override { return center_; }
    float Volume(Vector3 s) const override;
    bool ClosestPointLocal(Vector3 p, Vector3 absScale, Vector3& out) const override;

  private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

class SphereCollider : public Cloneable<SphereCollider, Collider> {
  public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& o) : Cloneable(o), center_(o.center_), radius_(o.radius_) {}
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    float radius() const { return radius_; }
    void SetRadius(float r);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 absScale) override;
    Vector3 LocalCenter() const override { return center_; }
    float Volume(Vector3 s) const override;
    bool ClosestPointLocal(Vector3 p, Vector3 absScale, Vector3& out) const override;

  private:
    float ScaledRadius(Vector3 s) const;
    Vector3 center_;
    float radius_ = 0.5f;
};

class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
  public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider& o)
        : Cloneable(o), center_(o.center_), radius_(o.radius_), height_(o.height_), direction_(o.direction_) {}
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    // Total height, caps included.
    float height() const { return height_; }
    void SetHeight(float h);
    // Axis of the capsule: 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void SetDirection(int axis);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 absScale) override;
    Vector3 LocalCenter() const override { return center_; }
    float Volume(Vector3 s) const override;
    bool ClosestPointLocal(Vector3 p, Vector3 absScale, Vector3& out) const override;

  private:
    void Scaled(Vector3 s, float& r, float& halfSegment) const;
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
