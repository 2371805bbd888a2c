/*
 * Supplies each theme's materials and finds a theme's container by its enum value. Both the render
 * materials and the lookup table are made lazily inside const methods and cached in mutable
 * members, so edits to the authored data after first use are not picked up. The Fields tables tie
 * authored key names to members.
 */
#include "game/gameplay/ground/map_theme_database.h"

#include "engine/core/log.h"

namespace game {

engine::MaterialPtr ThemeMaterial::Get() const {
    // Copying this struct copies the pointer: copies taken after the first call share one
    // material, while copies taken before it each make their own.
    if (!material_) {
        material_ = std::make_shared<engine::Material>(name.empty() ? "ThemeMaterial" : name);
        engine::Color c = engine::Color::white();
        if (!engine::Color::TryParseHtml(color, c))
            engine::Log::Warning("ThemeMaterial: bad colour '" + color + "' of " + name);
        material_->SetColor(c);
    }
    return material_;
}

const engine::RecordFields<ThemeMaterial>& ThemeMaterial::Fields() {
    // The cached material_ is left out, because only authored values belong in the record.
    static const engine::RecordFields<ThemeMaterial> f{engine::Field("name", &ThemeMaterial::name),
                                                       engine::Field("color", &ThemeMaterial::color)};
    return f;
}

const engine::RecordFields<TileMaterialDefinition>& TileMaterialDefinition::Fields() {
    static const engine::RecordFields<TileMaterialDefinition> f{
        engine::Field("material", &TileMaterialDefinition::material),
        engine::Field("proportion", &TileMaterialDefinition::proportion)};
    return f;
}

const engine::RecordFields<MapThemeContainer>& MapThemeContainer::Fields() {
    static const engine::RecordFields<MapThemeContainer> f{
        engine::Field("MapTheme", &MapThemeContainer::MapTheme),
        engine::Field("MainThemeMaterial", &MapThemeContainer::MainThemeMaterial),
        engine::Field("TopThemeMaterial", &MapThemeContainer::TopThemeMaterial),
        engine::Field("SeaThemeMaterial", &MapThemeContainer::SeaThemeMaterial),
        engine::Field("GroundThemeMaterials", &MapThemeContainer::GroundThemeMaterials)};
    return f;
}

const MapThemeContainer* MapThemeDatabase::GetThemeContainer(MapTheme theme) const {
    if (!built_) {
        built_ = true;
        // Stores indices rather than pointers. With Ice at 0 and again at 4, the table ends up
        // holding 4.
        for (size_t i = 0; i < mapThemeContainers.size(); ++i) dictionary_[mapThemeContainers[i].MapTheme] = i;
    }
    auto it = dictionary_.find(theme);
    // The pointer aims into the vector, so growing or reordering mapThemeContainers invalidates
    // it.
    return it == dictionary_.end() ? nullptr : &mapThemeContainers[it->second];
}

const engine::RecordFields<MapThemeDatabase>& MapThemeDatabase::Fields() {
    static const engine::RecordFields<MapThemeDatabase> f{
        engine::Field("mapThemeContainers", &MapThemeDatabase::mapThemeContainers)};
    return f;
}

}  // namespace game
