#pragma once
// Built-in shapes for prop models: box, sphere, cylinder, capsule and cone meshes with normals and texture
// coordinates, centred on the origin, front faces wound clockwise seen from outside (the engine's convention).
//
// `Primitives::Get` hands out one shared mesh per kind (many props draw the same model); the builders make a new
// mesh each call. `CreatePrimitive` makes an object with a mesh filter, a mesh renderer with a shared default
// material and a matching collider (box, sphere, capsule for the capsule and the cylinder, convex mesh for the cone).
#include <string>

#include "engine/scene/mesh.h"

namespace engine {

class GameObject;

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Cone };

class Primitives {
  public:
    static MeshPtr Box(Vector3 size = {1, 1, 1});
    static MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along y, `height` tall.
    static MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // Along y, `height` tall caps included.
    static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
    // Base at y = -height/2, apex at +height/2.
    static MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);

    // A flat disc in the xz plane facing up.
    static MeshPtr Disc(float radius = 0.5f, int segments = 48);
    // A flat ring in the xz plane facing up, between two radii.
    static MeshPtr Ring(float inner = 0.5f, float outer = 0.55f, int segments = 48);
    // An open tube seen from inside (normals inward) from y = 0 down to y = -depth: a well's wall.
    static MeshPtr Tube(float radius = 0.5f, float depth = 1.0f, int segments = 48);

    // The shared default mesh of a kind.
    static MeshPtr Get(PrimitiveType type);
    static const char* Name(PrimitiveType type);
};

// A new object drawing the primitive, with its collider.
GameObject* CreatePrimitive(PrimitiveType type, const std::string& name = "");

}  // namespace engine
