#pragma once
// The game template's skin store: which skins are unlocked, the watched-video count of rewarded skins, the selected
// skin, and buying (currency taken, or one more video watched) in the preference store ("TemplateSkin_...").
//
// Contract:
// - A skin bought with currency unlocks only when the currency suffices (taken then); a rewarded skin counts one
//   watched video per purchase and unlocks when the count reaches its cost.
// - `OnChanged` is raised after every unlock, watched video and selection.
#include <string>

#include "engine/core/event.h"
#include "engine/math/color.h"

namespace engine {

enum class SkinPurchaseType { InGameCurrency, RewardedVideo };

struct SkinData {
    std::string id;
    bool isDummy = false;  // a placeholder slot of the store page
    SkinPurchaseType purchaseType = SkinPurchaseType::InGameCurrency;
    int cost = 0;
    int currency = 0;
};

class SkinStore {
  public:
    static bool IsUnlocked(const SkinData& skin);
    static void Unlock(const SkinData& skin);
    static int WatchedVideos(const SkinData& skin);
    static std::string Selected();
    static void Select(const SkinData& skin);
    // Buys the skin (and selects it when unlocked and `select`); false when nothing was bought.
    static bool Buy(const SkinData& skin, bool select);
    // The product background of the selected store tab.
    static Color TabProductBackground() { return Color(0.93f, 0.9f, 1, 1); }
    static Event<>& OnChanged();
};

}  // namespace engine
