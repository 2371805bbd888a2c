/*
 * Supplies the prop table's column mapping and the two indexes its look-ups depend on.
 */
#include "game/core/config/config_props.h"

namespace game {

// Strips whole runs of quotes at both ends but keeps inner ones: `""a"b"` becomes `a"b`. Text that
// is empty or all quotes gives "".
std::string ConfigPropsRecord::GetValue(const std::string& ValueName) {
    size_t first = ValueName.find_first_not_of('"');
    if (first == std::string::npos) return "";
    size_t last = ValueName.find_last_not_of('"');
    return ValueName.substr(first, last - first + 1);
}

const engine::RecordFields<ConfigPropsRecord>& ConfigPropsRecord::Fields() {
    using R = ConfigPropsRecord;
    // Cells are matched by position, so this order must follow the file's columns.
    static const engine::RecordFields<R> f{
        engine::Field("PackID", &R::PackID),     engine::Field("ID", &R::ID),
        engine::Field("Rarity", &R::Rarity),     engine::Field("Color", &R::Color),
        engine::Field("Category", &R::Category), engine::Field("SpecialObjectType", &R::SpecialObjectType),
    };
    return f;
}

void ConfigProps::RebuildIndex() {
    RebuildIndexByField<std::string>("ID");
    // The pack look-up of GetConfigByTheme needs its own index.
    RebuildIndexByField<std::string>("PackID");
}

// Works only after a load, since `RebuildIndex` builds the index searched here.
const ConfigPropsRecord* ConfigProps::GetConfigByTheme(const std::string& packID) const {
    return GetRecordByIndex<std::string>("PackID", packID);
}

}  // namespace game
