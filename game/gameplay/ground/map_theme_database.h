#pragma once
// Map themes: per `MapTheme` the materials of the ground tiles (main, top, sea and weighted land materials).
// Materials are authored as a name and an HTML colour and made into shared render materials on first use.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "engine/scene/material.h"
#include "game/gameplay/ground/map_theme.h"

namespace game {

// An authored render material: a name and a colour ("#RRGGBB"); the material is made once and shared.
struct ThemeMaterial {
    std::string name;
    std::string color = "#FFFFFF";
    // The shared material (white for a malformed colour).
    engine::MaterialPtr Get() const;
    static const engine::RecordFields<ThemeMaterial>& Fields();

  private:
    mutable engine::MaterialPtr material_;
};

// A land material with its weight among the ground tiles.
struct TileMaterialDefinition {
    ThemeMaterial material;
    float proportion = 1;
    static const engine::RecordFields<TileMaterialDefinition>& Fields();
};

// The materials of one theme.
struct MapThemeContainer {
    game::MapTheme MapTheme = game::MapTheme::Grass;
    ThemeMaterial MainThemeMaterial;
    ThemeMaterial TopThemeMaterial;
    ThemeMaterial SeaThemeMaterial;
    std::vector<TileMaterialDefinition> GroundThemeMaterials;
    static const engine::RecordFields<MapThemeContainer>& Fields();
};

// A set of theme containers, looked up by theme.
class MapThemeDatabase {
  public:
    std::vector<MapThemeContainer> mapThemeContainers;

    // The container of `theme`, or null. The lookup table is built on the first call (a later container of the same
    // theme replaces an earlier one) and kept.
    const MapThemeContainer* GetThemeContainer(MapTheme theme) const;

    static const engine::RecordFields<MapThemeDatabase>& Fields();

  private:
    mutable std::map<MapTheme, size_t> dictionary_;
    mutable bool built_ = false;
};

}  // namespace game
