#include "game/gameplay/ground/tile_pattern_rules.h"

#include <utility>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/primitives.h"
#include "engine/scene/renderer.h"
#include "game/gameplay/ground/tile_behavior.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kSeaDepth = 0.45f;  // the sea's surface below the land's

struct TileMeshBuilder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::vector<int>> subs;
    float cell;
    int Add(Vector3 p, Vector3 normal) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back({p.x / cell + 0.5f, p.z / cell + 0.5f});
        return static_cast<int>(v.size()) - 1;
    }
    // A triangle whose front faces `outward`.
    void Tri(int sub, int a, int b, int c, Vector3 outward) {
        Vector3 f = Vector3::Cross(v[static_cast<size_t>(b)] - v[static_cast<size_t>(a)],
                                   v[static_cast<size_t>(c)] - v[static_cast<size_t>(a)]);
        if (Vector3::Dot(f, outward) < 0) std::swap(b, c);
        subs[static_cast<size_t>(sub)].insert(subs[static_cast<size_t>(sub)].end(), {a, b, c});
    }
    // A convex polygon facing up at height y, as a fan.
    void Flat(int sub, const std::vector<Vector2>& poly, float y) {
        int first = static_cast<int>(v.size());
        for (Vector2 p : poly) Add({p.x, y, p.y}, Vector3::up());
        for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
            Tri(sub, first, first + i, first + i + 1, Vector3::up());
    }
};

// The tile of a land/sea corner pattern (bit 3 top-left, 2 top-right, 1 bottom-left, 0 bottom-right; top is +z):
// land is a flat top at ground level bounded by straight shore lines through the edges' midpoints (marching
// squares), the sea lies lower, and a shore bank joins them. Sub-meshes: a full tile has one (land or sea); a shore
// tile has land (0), sea (1) and bank (2), the slots the tile's theme fills with its main, sea and top materials.
engine::MeshPtr TileMesh(int bits, float cell) {
    TileMeshBuilder b;
    b.cell = cell;
    const float h = cell * 0.5f;
    const Vector2 square[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};  // bottom-left, bottom-right, top-right, top-left
    const bool land[4] = {(bits >> 1 & 1) != 0, (bits & 1) != 0, (bits >> 2 & 1) != 0, (bits >> 3 & 1) != 0};
    const std::vector<Vector2> whole(square, square + 4);
    if (bits == 15 || bits == 0) {
        b.subs.resize(1);
        b.Flat(0, whole, bits == 15 ? 0.0f : -kSeaDepth);
    } else {
        b.subs.resize(3);
        std::vector<Vector2> poly;
        std::vector<bool> onShore;
        for (int i = 0; i < 4; ++i) {
            int j = (i + 1) % 4;
            if (land[i]) {
                poly.push_back(square[i]);
                onShore.push_back(false);
            }
            if (land[i] != land[j]) {
                poly.push_back((square[i] + square[j]) * 0.5f);
                onShore.push_back(true);
            }
        }
        b.Flat(0, poly, 0.0f);
        b.Flat(1, whole, -kSeaDepth);
        Vector2 centre;
        for (Vector2 p : poly) centre += p;
        centre = centre / static_cast<float>(poly.size());
        for (size_t i = 0; i < poly.size(); ++i) {
            size_t j = (i + 1) % poly.size();
            if (!onShore[i] || !onShore[j]) continue;
            Vector2 mid = (poly[i] + poly[j]) * 0.5f, d = poly[j] - poly[i];
            Vector2 out{d.y, -d.x};
            if (Vector2::Dot(out, mid - centre) < 0) out = out * -1.0f;
            Vector3 normal = Vector3{out.x, 0.35f * out.magnitude(), out.y}.normalized();
            int a = b.Add({poly[i].x, 0, poly[i].y}, normal);
            int c = b.Add({poly[j].x, 0, poly[j].y}, normal);
            // The bank slopes out a little as it goes down to the sea.
            Vector2 o = out.normalized() * 0.35f;
            int e = b.Add({poly[j].x + o.x, -kSeaDepth - 0.02f, poly[j].y + o.y}, normal);
            int f = b.Add({poly[i].x + o.x, -kSeaDepth - 0.02f, poly[i].y + o.y}, normal);
            b.Tri(2, a, c, e, normal);
            b.Tri(2, a, e, f, normal);
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("Tile");
    mesh->SetVertices(b.v);
    mesh->SetNormals(b.n);
    mesh->SetUVs(b.uv);
    for (size_t s = 0; s < b.subs.size(); ++s) mesh->SetTriangles(b.subs[s], static_cast<int>(s));
    return mesh;
}

}  // namespace

engine::GameObject* TilePatternRules::GetPrefab(TileType tl, TileType tr, TileType bl, TileType br) const {
    for (const TilePattern& p : patterns)
        if (p.topLeft == tl && p.topRight == tr && p.bottomLeft == bl && p.bottomRight == br) return p.prefab.get();
    return nullptr;
}

std::string TilePatternRules::GetTileName(TileType tl, TileType tr, TileType bl, TileType br) const {
    engine::GameObject* prefab = GetPrefab(tl, tr, bl, br);
    return prefab ? prefab->name : std::string();
}

std::vector<engine::GameObject*> TilePatternRules::GetAllPrefab() const {
    std::vector<engine::GameObject*> out;
    for (const TilePattern& p : patterns) out.push_back(p.prefab.get());
    return out;
}

TilePatternRules TilePatternRules::CreateDefault(engine::Transform* holder, float cellSize) {
    TilePatternRules rules;
    auto corner = [](int bits, int bit) { return (bits >> bit) & 1 ? TileType::Grass : TileType::Sea; };
    for (int bits = 0; bits < 16; ++bits) {
        TilePattern p{corner(bits, 3), corner(bits, 2), corner(bits, 1), corner(bits, 0), nullptr};
        std::string name = "Tile_";
        for (TileType t : {p.topLeft, p.topRight, p.bottomLeft, p.bottomRight})
            name += t == TileType::Grass ? 'G' : 'S';
        engine::GameObject* go = engine::GameObject::Create(name, holder);
        go->SetActive(false);
        // The land's top is at the tile's origin (ground level); its model is a child.
        engine::GameObject* model = engine::GameObject::Create("Model", go->transform());
        model->AddComponent<engine::MeshFilter>()->SetSharedMesh(TileMesh(bits, cellSize));
        auto* renderer = model->AddComponent<engine::MeshRenderer>();
        renderer->castShadows = false;  // flat ground: shadows fall on it, it casts none
        auto* tile = go->AddComponent<TileBehavior>();
        tile->isBaseGroundTile = bits == 15;
        int slots = bits == 0 || bits == 15 ? 1 : 3;
        renderer->SetSharedMaterials(std::vector<engine::MaterialPtr>(slots, std::make_shared<engine::Material>(name)));
        p.prefab = go;
        rules.patterns.push_back(p);
    }
    return rules;
}

}  // namespace game
