/*
 * Reads and writes all skin state directly in the preference store. Buying is the main path: it
 * takes currency or counts a video, unlocks once the cost is met and then selects if asked.
 * Unlocking and selecting each raise the change event, so one purchase can raise it twice.
 */
#include "engine/template/skin_store.h"

#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/template/currencies.h"

namespace engine {
namespace {

Event<>& Changed() {
    static Event<> event;
    return event;
}
StaticReset changedReset{[] { Changed().Clear(); }};

}  // namespace

bool SkinStore::IsUnlocked(const SkinData& skin) {
    // A cost of 0 or less means unlocked without any stored entry.
    return skin.cost <= 0 || Prefs::GetInt("TemplateSkin_Unlocked_" + skin.id, 0) == 1;
}

void SkinStore::Unlock(const SkinData& skin) {
    Prefs::SetInt("TemplateSkin_Unlocked_" + skin.id, 1);
    Changed().Raise();
}

int SkinStore::WatchedVideos(const SkinData& skin) { return Prefs::GetInt("TemplateSkin_Videos_" + skin.id, 0); }

std::string SkinStore::Selected() { return Prefs::GetString("TemplateSkin_Selected", ""); }

void SkinStore::Select(const SkinData& skin) {
    Prefs::SetString("TemplateSkin_Selected", skin.id);
    Changed().Raise();
}

bool SkinStore::Buy(const SkinData& skin, bool select) {
    if (skin.isDummy || IsUnlocked(skin)) return false;
    if (skin.purchaseType == SkinPurchaseType::InGameCurrency) {
        // Spending comes before unlocking, so a failed payment leaves the skin and the amount as
        // they were.
        if (!Currencies::Spend(skin.currency, skin.cost)) return false;
        Unlock(skin);
    } else {
        // With a cost of 3, the first two calls store 1 and 2 and answer true with the skin still
        // locked; the third stores 3 and unlocks it.
        const int watched = WatchedVideos(skin) + 1;
        Prefs::SetInt("TemplateSkin_Videos_" + skin.id, watched);
        if (watched >= skin.cost)
            Unlock(skin);
        else
            Changed().Raise();
    }
    if (select && IsUnlocked(skin)) Select(skin);
    return true;
}

Event<>& SkinStore::OnChanged() { return Changed(); }

}  // namespace engine
