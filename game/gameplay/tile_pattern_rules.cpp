/*
 * Maps the four corner types of a ground cell to a tile prefab. CreateDefault builds the full
 * table of sixteen grass and sea combinations as inactive template objects under a holder, and the
 * lookups then search that table in order.
 */
#include "game/gameplay/tile_pattern_rules.h"

#include "engine/core/transform.h"
#include "engine/scene/primitives.h"
#include "engine/scene/renderer.h"
#include "game/gameplay/tile_behavior.h"

namespace game {

engine::GameObject* TilePatternRules::GetPrefab(TileType tl, TileType tr, TileType bl, TileType br) const {
    // All four corners must match exactly, with no rotation or mirroring, and the first match
    // wins.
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
    engine::MeshPtr slab = engine::Primitives::Box({cellSize, 0.2f, cellSize});
    // Bit 3 is the top left corner, then top right, bottom left and bottom right at bit 0. For
    // example 10, binary 1010, gives grass, sea, grass, sea and the name Tile_GSGS.
    auto corner = [](int bits, int bit) { return (bits >> bit) & 1 ? TileType::Grass : TileType::Sea; };
    for (int bits = 0; bits < 16; ++bits) {
        TilePattern p{corner(bits, 3), corner(bits, 2), corner(bits, 1), corner(bits, 0), nullptr};
        std::string name = "Tile_";
        for (TileType t : {p.topLeft, p.topRight, p.bottomLeft, p.bottomRight})
            name += t == TileType::Grass ? 'G' : 'S';
        engine::GameObject* go = engine::GameObject::Create(name, holder);
        go->SetActive(false);
        // The slab's top is at the tile's origin (ground level); its model is a child.
        engine::GameObject* model = engine::GameObject::Create("Model", go->transform());
        model->transform()->SetLocalPosition({0, -0.1f, 0});
        model->AddComponent<engine::MeshFilter>()->SetSharedMesh(slab);
        auto* renderer = model->AddComponent<engine::MeshRenderer>();
        auto* tile = go->AddComponent<TileBehavior>();
        // 15 has all four bits set, so this marks the tile that is grass at every corner.
        tile->isBaseGroundTile = bits == 15;
        int slots = bits == 0 || bits == 15 ? 1 : 3;
        // The slots of one tile share a single material, because the vector copies the same
        // pointer; different tiles get different materials.
        renderer->SetSharedMaterials(std::vector<engine::MaterialPtr>(slots, std::make_shared<engine::Material>(name)));
        p.prefab = go;
        rules.patterns.push_back(p);
    }
    return rules;
}

}  // namespace game
