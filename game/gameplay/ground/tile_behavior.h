#pragma once
// A ground tile: dresses itself with its level's map theme. A full land tile takes a weighted random ground
// material; a shore tile with three slots takes the theme's main, sea and top materials; any other tile the sea.
#include <vector>

#include "engine/core/component.h"
#include "engine/scene/renderer.h"
#include "game/gameplay/ground/map_theme_database.h"

namespace game {

class TileBehavior : public engine::Cloneable<TileBehavior> {
  public:
    bool isBaseGroundTile = false;
    engine::Ref<engine::MeshRenderer> tileRenderer;
    MapThemeContainer mapThemeData;
    std::vector<TileMaterialDefinition> groundMaterials;
    float totalProportion = 0;
    bool initialized = false;

    TileBehavior() = default;
    TileBehavior(const TileBehavior& o) : Cloneable(o), isBaseGroundTile(o.isBaseGroundTile) {}

    // Remembers the theme and assigns the tile's materials.
    void InitTile(const MapThemeContainer& themeData);
    // Takes the theme's ground materials and their total weight.
    void SetupTileMaterial();
    // A ground material drawn by weight, or null.
    engine::MaterialPtr PickRandomMaterial();
    bool IsBaseGroundTile() const { return isBaseGroundTile; }

  private:
    engine::MeshRenderer* RendererOf();
    static void MarkCuttable(engine::MeshRenderer& r);
};

// A marker that can carry the four corner rules of a point.
class DebugPoint : public engine::Cloneable<DebugPoint> {
  public:
    std::string TopLeftRule, TopRightRule, BottomLeftRule, BottomRightRule;
    void SetValue(std::string tl, std::string tr, std::string bl, std::string br) {
        TopLeftRule = std::move(tl);
        TopRightRule = std::move(tr);
        BottomLeftRule = std::move(bl);
        BottomRightRule = std::move(br);
    }
};

}  // namespace game
