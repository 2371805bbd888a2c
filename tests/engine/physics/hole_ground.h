#pragma once
// Test helper: a square ground slab with a round opening, rebuilt in place like the game's ground
// (37 surface points, 74 slab points, one shared mesh on a static mesh collider in layer 6).
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/mesh.h"

namespace engine::testing {

class HoleGround {
  public:
    explicit HoleGround(float halfSize) : h_(halfSize) {
        object = GameObject::Create("Surface Ground");
        object->SetLayer(6);
        collider = object->AddComponent<MeshCollider>();
        mesh = std::make_shared<Mesh>("Ground");
        collider->SetSharedMesh(mesh);
    }

    // Rebuilds the surface with the opening at `c` (height ignored) and radius `r`.
    void Build(Vector3 c, float r) {
        std::vector<Vector3> v = {{h_, 0, h_}, {-h_, 0, h_}, {-h_, 0, -h_}, {h_, 0, -h_}};
        for (int i = 0; i < 24; ++i) {
            float a = 15.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
            float x = std::fmax(-h_, std::fmin(h_, c.x + r * std::cos(a)));
            float z = std::fmax(-h_, std::fmin(h_, c.z + r * std::sin(a)));
            v.push_back({x, 0, z});
        }
        v.push_back(v[4]);
        std::vector<Vector3> border = {{h_, 0, 0},  {h_, 0, h_},   {0, 0, h_},  {-h_, 0, h_},
                                       {-h_, 0, 0}, {-h_, 0, -h_}, {0, 0, -h_}, {h_, 0, -h_}};
        v.insert(v.end(), border.begin(), border.end());
        auto m = [](int i) { return i >= 24 ? 0 : 2 * (i / 6) + (i % 6 != 0 ? 1 : 0); };
        std::vector<int> t;
        for (int i = 0; i < 24; ++i) {
            t.insert(t.end(), {4 + i, 29 + m(i + 1), 29 + m(i)});
            t.insert(t.end(), {4 + i, 5 + i, 29 + m(i + 1)});
        }
        t.insert(t.end(), {1, 32, 33, 0, 30, 29, 2, 34, 33, 3, 36, 29});
        // Slab: the surface, a copy 10 below, and walls closing the vertex list into a loop.
        const int n = static_cast<int>(v.size());
        std::vector<Vector3> points = v;
        for (const Vector3& p : v) points.push_back(p + Vector3{0, -10, 0});
        std::vector<int> idx = t;
        for (int i : t) idx.push_back(i + n);
        for (int i = 0; i < n; ++i) {
            int a = i == 0 ? n - 1 : i - 1;
            idx.insert(idx.end(), {a, a + n, n + i, a, n + i, i});
        }
        mesh->Clear();
        mesh->SetVertices(points);
        mesh->SetIndices(idx, 0);
        mesh->MarkModified();
        collider->SetSharedMesh(mesh);
    }

    GameObject* object;
    MeshCollider* collider;
    MeshPtr mesh;

  private:
    float h_;
};

}  // namespace engine::testing
