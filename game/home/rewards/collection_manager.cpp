/*
 * Loads the collection packs and their art from one JSON asset into a single shared state, then
 * works out by running sums of `levelRequest` which pack is unlocked, in progress or locked.
 * Readers reach the state through `Packs` and `PackItemData`, which load it on first use;
 * `SetConfig` fills it directly instead. `BuildPackList` joins each pack with its art by id and
 * hands the walk over the entries to `ListState`. A static reset empties the state, so the next
 * read loads the asset again.
 */
#include "game/home/rewards/collection_manager.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/resources.h"
#include "game/data/game_data.h"
#include "nlohmann/json.hpp"

namespace game {
namespace {

struct CollectionState {
    bool loaded = false;
    std::vector<PackItemInfo> packs;
    std::vector<CollectionPackItemData> data;
};
CollectionState& S() {
    static CollectionState s;
    return s;
}
engine::StaticReset reset{[] { S() = CollectionState{}; }};

void Load() {
    auto& s = S();
    if (s.loaded) return;
    // Set before the read, so a missing or malformed asset is tried and logged once rather than on
    // each query.
    s.loaded = true;
    const auto text = engine::Resources::LoadText("GameAssets/Collections");
    if (!text) {
        engine::Log::Warning("CollectionManager: GameAssets/Collections is missing, no collection packs");
        return;
    }
    try {
        const auto j = nlohmann::json::parse(*text);
        for (const auto& p : j.at("packItemInfos"))
            s.packs.push_back({p.at("id").get<std::string>(), p.at("levelRequest").get<int>()});
        for (const auto& d : j.at("packItemData"))
            s.data.push_back(
                {d.at("id").get<std::string>(), d.value("name", ""), d.value("icon", ""), d.value("iconDisabled", "")});
    } catch (const std::exception& e) {
        // The exception can come after some entries were already added, so both lists are emptied
        // rather than left half filled.
        s.packs.clear();
        s.data.clear();
        engine::Log::Error(std::string("CollectionManager: GameAssets/Collections is malformed (") + e.what() +
                           "), no collection packs");
    }
}

}  // namespace

const std::vector<PackItemInfo>& CollectionManager::Packs() {
    Load();
    return S().packs;
}

const std::vector<CollectionPackItemData>& CollectionManager::PackItemData() {
    Load();
    return S().data;
}

void CollectionManager::SetConfig(std::vector<PackItemInfo> packs, std::vector<CollectionPackItemData> data) {
    // Marking the state loaded keeps a later `Load` from appending the asset's packs to the given
    // ones.
    S().loaded = true;
    S().packs = std::move(packs);
    S().data = std::move(data);
}

// With requests 10 and 20 at display level 11, the first sum 10 is below 11 and the second sum 30
// is not, so the second pack is returned with `levelUnlock` 30.
std::optional<PackItemInfo> CollectionManager::GetUnlockingCollectionPack(int& levelUnlock) {
    levelUnlock = 0;
    const int D = GameData::GetCurrentLevel() + 1;
    int sum = 0;
    for (const PackItemInfo& p : Packs()) {
        if (p.id.empty()) continue;
        sum += p.levelRequest;
        levelUnlock = sum;
        if (sum >= D) return p;
    }
    return std::nullopt;
}

// The pointer leads into the stored list, so it must not be kept across `SetConfig` or a static
// reset.
const CollectionPackItemData* CollectionManager::GetCollectionPackById(const std::string& id) {
    for (const auto& d : PackItemData())
        if (d.id == id) return &d;
    return nullptr;
}

std::vector<CollectionListEntry> CollectionManager::BuildPackList(int L) {
    std::vector<CollectionListEntry> out;
    int sum = 0;
    for (const PackItemInfo& p : Packs()) {
        const CollectionPackItemData* art = GetCollectionPackById(p.id);
        if (!art) {
            engine::Log::Warning("collection warning: info ID " + p.id + " not found !!!");
            continue;
        }
        sum += p.levelRequest;
        out.push_back({p, art->name, sum});
    }
    bool progressShown = false;
    for (auto& e : out) {
        e.state = ListState(e.levelUnlock, L, progressShown);
        // With L = 14, `levelRequest` 20 and `levelUnlock` 30 this gives 14 + 20 - 30 + 1 = 5
        // levels of 20.
        if (e.state == ePackItemState::Progress) e.progress = L + e.info.levelRequest - e.levelUnlock + 1;
    }
    return out;
}

// Call it in list order with `progressShown` starting false: the first entry not yet unlocked
// takes Progress and sets the flag, which turns the ones after it to Lock.
ePackItemState CollectionManager::ListState(int levelUnlock, int L, bool& progressShown) {
    if (levelUnlock <= L + 1) return ePackItemState::Unlocked;
    const bool first = !progressShown;
    progressShown = true;
    return first ? ePackItemState::Progress : ePackItemState::Lock;
}

}  // namespace game
