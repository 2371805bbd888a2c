#pragma once
// Collections: themed packs that unlock one after another as levels are cleared; each pack needs `levelRequest`
// levels counted on from where the previous pack ended. The pack list and art names come from
// "GameAssets/Collections" ({"packItemInfos": [{"id", "levelRequest"}], "packItemData": [{"id", "name", "icon",
// "iconDisabled"}]}); a missing or malformed asset logs once and leaves no packs.
//
// Unlock arithmetic with U(i) = levelRequest of packs 0..i summed and D the display level: pack i shows unlocked
// while D >= U(i); the pack being unlocked is the first with U(i) >= D (at D = U(i) it is both).
#include <optional>
#include <string>
#include <vector>

namespace game {

struct PackItemInfo {
    std::string id;
    int levelRequest = 0;
};

struct CollectionPackItemData {
    std::string id, name, icon, iconDisabled;
};

// One entry of the pack list (the coming-soon entry is not part of it).
enum class ePackItemState { Lock = 0, Unlocked = 1, Progress = 2, ComingSoon = 3 };

struct CollectionListEntry {
    PackItemInfo info;
    std::string name;
    int levelUnlock = 0;  // U(i) over the packs that have art
    ePackItemState state = ePackItemState::Lock;
    int progress = 0;  // levels done of this pack (Progress only)
};

class CollectionManager {
  public:
    // The configured packs (loaded once).
    static const std::vector<PackItemInfo>& Packs();
    static const std::vector<CollectionPackItemData>& PackItemData();
    // Replaces the configuration (tests, the level-design tool).
    static void SetConfig(std::vector<PackItemInfo> packs, std::vector<CollectionPackItemData> data);
    // The pack being unlocked, or none past the last pack; `levelUnlock` is its U(i) (the total without one).
    static std::optional<PackItemInfo> GetUnlockingCollectionPack(int& levelUnlock);
    static const CollectionPackItemData* GetCollectionPackById(const std::string& id);
    // The layout of the pack list's last entry, the coming-soon entry.
    static const char* packComingSoonPrefab() { return "Layouts/CollectionComingSoon"; }
    // The pack list's entries and states at saved level `L`: packs without art are left out (logged) and their
    // levels not counted; the first entry beyond L + 1 shows Progress, later ones Lock, the others Unlocked.
    static std::vector<CollectionListEntry> BuildPackList(int L);
    // The state of the next entry in list order at saved level `L`; `progressShown` carries the walk.
    static ePackItemState ListState(int levelUnlock, int L, bool& progressShown);
};

}  // namespace game
