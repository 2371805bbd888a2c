/*
 * Gives a tile its theme materials through InitTile, which stores the theme and then branches on
 * the tile's kind. A base ground tile goes through SetupTileMaterial and then PickRandomMaterial,
 * which relies on the total weight computed just before; other tiles are filled by slot count.
 * Whatever is assigned is then marked so the hole's opening can hide it.
 */
#include "game/gameplay/ground/tile_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/gameplay/ground/ground_opening.h"

namespace game {

engine::MeshRenderer* TileBehavior::RendererOf() {
    if (!tileRenderer) tileRenderer = gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    return tileRenderer.get();
}

void TileBehavior::InitTile(const MapThemeContainer& themeData) {
    // Make the theme's materials in the caller's container first, so every tile shares them.
    themeData.MainThemeMaterial.Get();
    themeData.SeaThemeMaterial.Get();
    themeData.TopThemeMaterial.Get();
    for (const auto& m : themeData.GroundThemeMaterials) m.material.Get();
    // The copy carries the material pointers made above; copying first would leave each tile
    // creating its own.
    mapThemeData = themeData;
    engine::MeshRenderer* r = RendererOf();
    if (isBaseGroundTile) {
        SetupTileMaterial();
        engine::MaterialPtr m = PickRandomMaterial();
        if (m && r) {
            r->SetSharedMaterial(m);
            MarkCuttable(*r);
        } else
            engine::Log::Warning("TileBehavior: Unable to assign a material on base ground tile.");
        return;
    }
    if (!r) return;
    // The slot order must match the tile mesh's sub-meshes: land, sea, bank.
    if (r->materialCount() == 3)
        r->SetSharedMaterials({mapThemeData.MainThemeMaterial.Get(), mapThemeData.SeaThemeMaterial.Get(),
                               mapThemeData.TopThemeMaterial.Get()});
    else
        r->SetSharedMaterial(mapThemeData.SeaThemeMaterial.Get());
    MarkCuttable(*r);
}

// Changes the shared materials themselves, so it must run after assignment; otherwise it would
// mark the materials being replaced.
void TileBehavior::MarkCuttable(engine::MeshRenderer& r) {
    // The ground is not drawn inside the hole's opening.
    for (const engine::MaterialPtr& m : r.sharedMaterials())
        if (m) GroundOpening::MakeCuttable(*m);
}

void TileBehavior::SetupTileMaterial() {
    groundMaterials = mapThemeData.GroundThemeMaterials;
    totalProportion = 0;
    for (const auto& m : groundMaterials) totalProportion += m.proportion;
    if (groundMaterials.empty() || totalProportion <= 0)
        engine::Log::Warning("TileBehavior: Total proportion is 0 or negative!");
}

engine::MaterialPtr TileBehavior::PickRandomMaterial() {
    if (groundMaterials.empty() || totalProportion <= 0) {
        engine::Log::Warning("TileBehavior: No valid ground materials available for random selection.");
        return nullptr;
    }
    float r = engine::Random::Range(0.0f, totalProportion);
    float sum = 0;
    // Walks the running sum until it reaches r. With weights 1 and 3, r = 0.5 picks the first and
    // r = 2.5 the second, as the sum goes 1, 4.
    for (const auto& m : groundMaterials) {
        sum += m.proportion;
        if (sum >= r) return m.material.Get();
    }
    return groundMaterials.back().material.Get();
}

}  // namespace game
