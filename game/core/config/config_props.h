#pragma once
// The prop configuration table "Configs/ConfigProps": one row per prop (pack, id, rarity, colour, category, special
// kind), indexed by "ID" and by "PackID".
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "game/core/config/config_data_table.h"

namespace game {

// One row of the prop table; columns in this order.
struct ConfigPropsRecord {
    std::string PackID;
    std::string ID;
    std::string Rarity;
    std::string Color;
    std::string Category;
    int SpecialObjectType = 0;

    // PackID + "/" + ID.
    std::string PathID() const { return PackID + "/" + ID; }
    // PackID + "_" + ID.
    std::string UniqueID() const { return PackID + "_" + ID; }
    // The text with its surrounding double quotes removed.
    static std::string GetValue(const std::string& ValueName);

    static const engine::RecordFields<ConfigPropsRecord>& Fields();
};

class ConfigProps : public ConfigDataTable<ConfigPropsRecord> {
  public:
    // Indexes "ID" and "PackID".
    void RebuildIndex() override;
    // The first prop of a pack, or null.
    const ConfigPropsRecord* GetConfigByTheme(const std::string& packID) const;
    // Every prop in file order.
    const std::vector<ConfigPropsRecord>& GetAllConfig() const { return Records(); }
};

}  // namespace game
