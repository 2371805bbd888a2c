#include "engine/physics/primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/renderer.h"

namespace engine {
namespace {

// v, n and uv run in parallel, one entry per vertex, so they must grow together; t holds vertex
// indices, three per triangle.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    int Add(Vector3 p, Vector3 normal, Vector2 tex) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(tex);
        return static_cast<int>(v.size()) - 1;
    }
    // Adds a triangle, flipping it so that its front faces `outward` (clockwise seen from that side).
    void Tri(int a, int b, int c, Vector3 outward) {
        Vector3 f = Vector3::Cross(v[static_cast<size_t>(b)] - v[static_cast<size_t>(a)],
                                   v[static_cast<size_t>(c)] - v[static_cast<size_t>(a)]);
        // A negative dot product means the triangle faces away from outward, and swapping two
        // corners reverses it. In AddDisc the corners (0,0,0), (r,0,0), (r cos a, 0, r sin a) give
        // a cross product along -y, so an upward disc gets its triangles swapped and a downward
        // one keeps them.
        if (Vector3::Dot(f, outward) < 0) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    MeshPtr Build(const std::string& name) {
        auto m = std::make_shared<Mesh>(name);
        m->SetVertices(v);
        m->SetNormals(n);
        m->SetUVs(uv);
        m->SetTriangles(t);
        return m;
    }
};

// A surface of revolution about y from a profile of (radius, height, normal radial part, normal y) rows.
struct ProfilePoint {
    float r, y, nr, ny;
};

// Each row gets segments + 1 vertices: the last column repeats the first one's place so that u can
// run from 0 to 1 without wrapping back. The default sphere has 17 rows of 25, or 425 vertices.
MeshPtr Revolve(const std::vector<ProfilePoint>& profile, int segments, const std::string& name) {
    Builder b;
    const int rows = static_cast<int>(profile.size());
    for (int i = 0; i < rows; ++i)
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(a), sn = std::sin(a);
            const ProfilePoint& p = profile[static_cast<size_t>(i)];
            b.Add({p.r * c, p.y, p.r * sn}, Vector3{p.nr * c, p.ny, p.nr * sn}.normalized(),
                  {static_cast<float>(s) / static_cast<float>(segments),
                   static_cast<float>(i) / static_cast<float>(std::max(1, rows - 1))});
        }
    const int stride = segments + 1;
    for (int i = 0; i + 1 < rows; ++i)
        for (int s = 0; s < segments; ++s) {
            // Corners of one quad: a and c on row i, d and e above them on the next row. With a
            // stride of 25, row 1 and s = 0 give a = 25, c = 26, d = 50, e = 51.
            int a = i * stride + s, c = a + 1, d = a + stride, e = d + 1;
            // The winding follows the profile's normals, not the distance from the axis, which is
            // how Tube gets inward faces from the same code.
            Vector3 out = b.n[static_cast<size_t>(a)] + b.n[static_cast<size_t>(e)];
            // On a row of radius 0 neighbouring vertices coincide and one half of the quad has no
            // area. At a cone's apex d equals e, so only a, c, e is added.
            if (b.v[static_cast<size_t>(a)] != b.v[static_cast<size_t>(c)]) b.Tri(a, c, e, out);
            if (b.v[static_cast<size_t>(d)] != b.v[static_cast<size_t>(e)]) b.Tri(a, e, d, out);
        }
    return b.Build(name);
}

// Appends its own centre and rim vertices, segments + 2 in all. Sharing them with a side wall
// would force one normal on both and lose the hard edge.
void AddDisc(Builder& b, float r, float y, int segments, bool up) {
    Vector3 normal{0, up ? 1.0f : -1.0f, 0};
    int center = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    int first = static_cast<int>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        b.Add({r * std::cos(a), y, r * std::sin(a)}, normal, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) b.Tri(center, first + s, first + s + 1, normal);
}

MeshPtr Merge(MeshPtr side, Builder& extra, const std::string& name) {
    Builder b;
    b.v = side->vertices();
    b.n = side->normals();
    b.uv = side->uv();
    b.t = side->triangles();
    int base = static_cast<int>(b.v.size());
    b.v.insert(b.v.end(), extra.v.begin(), extra.v.end());
    b.n.insert(b.n.end(), extra.n.begin(), extra.n.end());
    b.uv.insert(b.uv.end(), extra.uv.begin(), extra.uv.end());
    // Indices in extra count from its own first vertex, so they shift by the side's vertex count.
    // A 24-segment cylinder has 50 side vertices, and cap index 0 becomes 50.
    for (int i : extra.t) b.t.push_back(i + base);
    return b.Build(name);
}

// Marks a solid's mesh as closed (see Mesh::closed).
MeshPtr Closed(MeshPtr m) {
    m->closed = true;
    return m;
}

// Round solids with more segments than this get a coarser stand-in of this many, which carries a coarsest one of
// kTinySegments in turn (see Mesh::coarser).
constexpr int kCoarseSegments = 8;
constexpr int kTinySegments = 6;

// Gives a round solid the stand-ins `make` builds with that many segments, when it is finer than they would be.
MeshPtr WithCoarser(MeshPtr m, int segments, const std::function<MeshPtr(int)>& make) {
    // The strict comparison ends the recursion. A 24-segment solid asks for 8 segments, that call
    // comes back here and adds nothing, and the 6-segment mesh is then hung on the 8-segment one.
    if (segments > kCoarseSegments) {
        m->coarser = make(kCoarseSegments);
        m->coarser->coarser = make(kTinySegments);
    }
    return m;
}

std::array<MeshPtr, 5>& Shared() {
    // Indexed by the value of PrimitiveType, so the size must grow with that enum.
    static std::array<MeshPtr, 5> meshes;
    return meshes;
}

MaterialPtr& DefaultMaterial() {
    static MaterialPtr m;
    return m;
}

StaticReset reset_{[] {
    Shared() = {};
    DefaultMaterial().reset();
}};

}  // namespace

// Uses four vertices per face, 24 in all, because the three faces meeting at a corner need
// different normals.
MeshPtr Primitives::Box(Vector3 size) {
    Builder b;
    Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            Vector3 n = axes[axis] * sign;
            // The two following axes span the face: for x they are y and z. Both signs use the
            // same corner order and leave the flip to Tri.
            Vector3 u = axes[(axis + 1) % 3], w = axes[(axis + 2) % 3];
            Vector3 c = Vector3::Scale(n, h);
            Vector3 du = Vector3::Scale(u, h), dw = Vector3::Scale(w, h);
            int a = b.Add(c - du - dw, n, {0, 0});
            int q = b.Add(c + du - dw, n, {1, 0});
            int r = b.Add(c + du + dw, n, {1, 1});
            int s = b.Add(c - du + dw, n, {0, 1});
            b.Tri(a, q, r, n);
            b.Tri(a, r, s, n);
        }
    return Closed(b.Build("Box"));
}

MeshPtr Primitives::Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<ProfilePoint> p;
    for (int i = 0; i <= rings; ++i) {
        float phi = Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);  // 0 at the bottom
        // A point on the unit circle is also its own normal, so r and y serve for both, scaled by
        // radius only for the position.
        float r = std::sin(phi), y = -std::cos(phi);
        p.push_back({radius * r, radius * y, r, y});
    }
    return WithCoarser(Closed(Revolve(p, segments, "Sphere")), segments,
                       [&](int n) { return Sphere(radius, n, std::min(rings, n / 2 + (n > kTinySegments ? 1 : 0))); });
}

MeshPtr Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    float h = height * 0.5f;
    MeshPtr side = Revolve({{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments, "Cylinder");
    Builder caps;
    AddDisc(caps, radius, h, segments, true);
    AddDisc(caps, radius, -h, segments, false);
    return WithCoarser(Closed(Merge(side, caps, "Cylinder")), segments,
                       [&](int n) { return Cylinder(radius, height, n); });
}

MeshPtr Primitives::Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    // Half the straight part's length: height 2 and radius 0.5 give 0.5. When height is below
    // twice the radius it is 0 and the result is a sphere of that radius, taller than asked.
    float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<ProfilePoint> p;
    for (int i = 0; i <= capRings; ++i) {  // bottom cap, from the pole up to the equator
        float phi = 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(capRings);
        float r = std::sin(phi), y = -std::cos(phi);
        p.push_back({radius * r, -half + radius * y, r, y});
    }
    // The equator is written by both loops, at -half and at +half; the strip Revolve puts between
    // those two rows is the straight wall.
    for (int i = 0; i <= capRings; ++i) {  // top cap, from the equator to the pole
        float phi = 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(capRings);
        float r = std::cos(phi), y = std::sin(phi);
        p.push_back({radius * r, half + radius * y, r, y});
    }
    return WithCoarser(Closed(Revolve(p, segments, "Capsule")), segments, [&](int n) {
        return Capsule(radius, height, n, std::min(capRings, n > kTinySegments ? 2 : 1));
    });
}

MeshPtr Primitives::Cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    float h = height * 0.5f;
    float slant = std::sqrt(radius * radius + height * height);
    // Perpendicular to the side line, which runs by (-radius, height). Radius 3 and height 4 give
    // a slant of 5 and the normal (0.8, 0.6).
    float nr = height / slant, ny = radius / slant;
    MeshPtr side = Revolve({{radius, -h, nr, ny}, {0, h, nr, ny}}, segments, "Cone");
    Builder base;
    AddDisc(base, radius, -h, segments, false);
    return WithCoarser(Closed(Merge(side, base, "Cone")), segments, [&](int n) { return Cone(radius, height, n); });
}

MeshPtr Primitives::Disc(float radius, int segments) {
    Builder b;
    AddDisc(b, radius, 0, std::max(3, segments), true);
    return b.Build("Disc");
}

MeshPtr Primitives::Ring(float inner, float outer, int segments) {
    segments = std::max(3, segments);
    Builder b;
    const Vector3 up = Vector3::up();
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        float c = std::cos(a), sn = std::sin(a), u = static_cast<float>(s) / static_cast<float>(segments);
        b.Add({inner * c, 0, inner * sn}, up, {u, 0});
        b.Add({outer * c, 0, outer * sn}, up, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        // Even vertices lie on the inner edge and odd ones on the outer. Step s = 1 gives the
        // triangles 2, 3, 5 and 2, 5, 4.
        int a = 2 * s;
        b.Tri(a, a + 1, a + 3, up);
        b.Tri(a, a + 3, a + 2, up);
    }
    return b.Build("Ring");
}

MeshPtr Primitives::Tube(float radius, float depth, int segments) {
    return Revolve({{radius, 0, -1, 0}, {radius, -depth, -1, 0}}, std::max(3, segments), "Tube");
}

const char* Primitives::Name(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "Box";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cone:
            return "Cone";
    }
    return "";
}

MeshPtr Primitives::Get(PrimitiveType type) {
    // A reference to the slot, so the assignments below fill the store. Callers get the same mesh,
    // and a change made to it shows on every object using it.
    MeshPtr& m = Shared()[static_cast<size_t>(type)];
    if (!m) {
        switch (type) {
            case PrimitiveType::Box:
                m = Box();
                break;
            case PrimitiveType::Sphere:
                m = Sphere();
                break;
            case PrimitiveType::Cylinder:
                m = Cylinder();
                break;
            case PrimitiveType::Capsule:
                m = Capsule();
                break;
            case PrimitiveType::Cone:
                m = Cone();
                break;
        }
    }
    return m;
}

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name) {
    GameObject* go = GameObject::Create(name.empty() ? Primitives::Name(type) : name);
    go->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Get(type));
    if (!DefaultMaterial()) DefaultMaterial() = std::make_shared<Material>();
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(DefaultMaterial());
    // No dimensions are passed to the box, sphere and capsule colliders, so a change to a
    // builder's default size must be checked against their own defaults.
    switch (type) {
        case PrimitiveType::Box:
            go->AddComponent<BoxCollider>();
            break;
        case PrimitiveType::Sphere:
            go->AddComponent<SphereCollider>();
            break;
        case PrimitiveType::Cylinder:
        case PrimitiveType::Capsule:
            go->AddComponent<CapsuleCollider>();
            break;
        case PrimitiveType::Cone: {
            auto* mc = go->AddComponent<MeshCollider>();
            mc->SetConvex(true);
            mc->SetSharedMesh(Primitives::Get(type));
            break;
        }
    }
    return go;
}

}  // namespace engine
