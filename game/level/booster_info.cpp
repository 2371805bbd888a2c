/*
 * Loads the booster table from resources once, checks it as a whole and keeps it for later
 * lookups; if the check fails, the built-in table takes its place. `Find` scans the kept table and
 * answers pointers into it. The other helpers test an entry's unlock level and derive sprite names
 * and display text.
 */
#include "game/level/booster_info.h"

#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/resources.h"
#include "game/data/game_data.h"
#include "game/gameplay/props/prop_type_extensions.h"

namespace game {
namespace {
std::shared_ptr<const std::vector<BoosterInfo>> g_catalogue;
// This releases the table, so references from `Get` and pointers from `Find` must not be kept
// across a static reset.
engine::StaticReset g_reset([] { g_catalogue.reset(); });

// Compares numeric enum values, so it relies on Growth being the lowest booster and Shield the
// highest. A type added outside that span would make a table listing it fail the check in `Get`.
bool IsBooster(BoosterType type) {
    int v = static_cast<int>(type);
    return v >= static_cast<int>(BoosterType::Growth) && v <= static_cast<int>(BoosterType::Shield);
}
}  // namespace

const engine::RecordFields<BoosterInfo>& BoosterInfo::Fields() {
    // The quoted names are the keys of the stored record; changing one breaks the match with
    // existing data.
    static const engine::RecordFields<BoosterInfo> f{
        engine::Field("name", &BoosterInfo::name),
        engine::Field("title", &BoosterInfo::title),
        engine::Field("description", &BoosterInfo::description),
        engine::Field("icon", &BoosterInfo::icon),
        engine::Field("lockStateIcon", &BoosterInfo::lockStateIcon),
        engine::Field("iconInShop", &BoosterInfo::iconInShop),
        engine::Field("unlockLvl", &BoosterInfo::unlockLvl),
        engine::Field("unlockDescription", &BoosterInfo::unlockDescription),
        engine::Field("boosterType", &BoosterInfo::boosterType)};
    return f;
}

const engine::RecordFields<BoosterInfoList>& BoosterInfoList::Fields() {
    static const engine::RecordFields<BoosterInfoList> f{engine::Field("boosters", &BoosterInfoList::boosters)};
    return f;
}

std::vector<BoosterInfo> BoosterCatalogue::BuiltIn() {
    auto make = [](const char* name, const char* title, const char* description, int unlock, BoosterType type) {
        BoosterInfo b;
        b.name = name;
        b.title = title;
        b.description = description;
        // The paths and the unlock text follow from the name and level: "BoosterFreeze" at 8 gives
        // "Boosters/BoosterFreeze", the same with "_locked" and "_shop", and "Unlocked at level
        // 8".
        b.icon = std::string("Boosters/") + name;
        b.lockStateIcon = b.icon + "_locked";
        b.iconInShop = b.icon + "_shop";
        b.unlockLvl = unlock;
        b.unlockDescription = std::string("Unlocked at level ") + std::to_string(unlock);
        b.boosterType = type;
        return b;
    };
    return {
        make("BoosterExtraTime", "Extra Time", "Start the level with\\n60 more seconds", 4, BoosterType::ExtraTime),
        make("BoosterLightning", "Lightning", "Start the level with\\na bigger hole", 6, BoosterType::Energy),
        make("BoosterFreeze", "Freeze", "Stops the clock\\nfor 15 seconds", 8, BoosterType::Freeze),
        make("BoosterGrowth", "Growth", "Makes the hole bigger\\nfor 10 seconds", 10, BoosterType::Growth),
        make("BoosterMagnet", "Magnet", "Pulls the goal props\\nfor 10 seconds", 13, BoosterType::Magnet),
        make("BoosterCompass", "Compass", "Points at the goal props\\nfor 15 seconds", 16, BoosterType::Compass),
        make("BoosterShield", "Shield", "Bombs do no harm\\nfor 15 seconds", 20, BoosterType::Shield),
    };
}

const std::vector<BoosterInfo>& BoosterCatalogue::Get() {
    if (g_catalogue) return *g_catalogue;
    auto list = engine::Resources::Load<BoosterInfoList>("GameAssets/BoosterInfos");
    bool good = list && !list->boosters.empty();
    // One bad entry rejects the whole list, because the loop stops at the first failure with
    // `good` false. An empty list has already failed above.
    for (size_t i = 0; good && i < list->boosters.size(); ++i)
        good = IsBooster(list->boosters[i].boosterType) && list->boosters[i].unlockLvl >= 1;
    if (good) {
        g_catalogue = std::make_shared<const std::vector<BoosterInfo>>(list->boosters);
    } else {
        // The fallback is cached like a loaded table, so the error is logged once and the asset is
        // not tried again until a static reset.
        engine::Log::Error(
            "BoosterCatalogue: GameAssets/BoosterInfos is missing or malformed, using the built-in table");
        g_catalogue = std::make_shared<const std::vector<BoosterInfo>>(BuiltIn());
    }
    return *g_catalogue;
}

const BoosterInfo* BoosterCatalogue::Find(BoosterType type) {
    // If two entries share a type, the first in table order is found.
    for (const BoosterInfo& b : Get())
        if (b.boosterType == type) return &b;
    return nullptr;
}

bool BoosterInfoExtensions::MeetLevelRequire(const BoosterInfo* info) {
    return info && GameData::GetCurrentDisplayLevel() >= info->unlockLvl;
}

std::string BoosterInfoExtensions::IconSprite(const BoosterInfo& info) {
    constexpr std::string_view kPrefix = "Booster";
    std::string_view name = info.name;
    // "BoosterFreeze" becomes "Booster_Freeze"; a name without the prefix is kept whole, so
    // "Freeze" gives the same result.
    if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
    return "Booster_" + std::string(name);
}

std::string BoosterInfoExtensions::WithLineBreaks(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds test lets a backslash at the very end of the text be copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            // Skips the n too: the four characters a, backslash, n, b come out as three.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace game
