#pragma once
// Icon sprites by name: interface icons from the common atlas "uicommon", prop icons from the SDF atlas "propicon",
// and the icon of a currency, booster or prop kind.
//
// Contract: `PropPath` is keyed by enumeration value (type and number must both match). A value without an entry logs
// "No enum {0} in dataDict" with the value's name and answers the error sprite "Sortix_DelectAccounts_Error" of
// "uicommon".
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/text/format.h"
#include "engine/ui/sprite.h"
#include "game/core/services/local_resource_manager.h"
#include "game/core/util/enum_key.h"

namespace game {

class SpriteManager {
  public:
    static constexpr const char* ATLAS_COMMON = "uicommon";
    static constexpr const char* ATLAS_OBJECT = "propicon";
    // Sprite names of the currency, booster and prop kinds that have a common icon.
    static const std::map<EnumKey, std::string>& PropPath();

    // A sprite of the common atlas.
    static engine::SpritePtr GetUICommon(const std::string& name) {
        return LocalResourceManager::GetSprite(ATLAS_COMMON, name);
    }
    // The common icon of an enumeration value (the error sprite, logged, when it has none).
    template <typename E>
    requires std::is_enum_v<E>
    static engine::SpritePtr GetUICommon(E value) {
        const auto& table = PropPath();
        if (auto it = table.find(EnumKey::Of(value)); it != table.end()) return GetUICommon(it->second);
        engine::Log::Error(engine::Format("No enum {0} in dataDict", ToString(value)));
        return GetUICommon(std::string("Sortix_DelectAccounts_Error"));
    }
    // The SDF icon of a prop id (looked up as id + "_SDF").
    static engine::SpritePtr GetFindObjectIcon(const std::string& name) {
        return LocalResourceManager::GetSDFSprite(ATLAS_OBJECT, name);
    }
};

}  // namespace game
