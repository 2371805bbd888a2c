/*
 * Fills the reward panels of a chain slot and drops its lock when the slot opens. The single and
 * multi panels turn reward entries into item views, while the chest panel picks one picture by the
 * number of items. LockerDropAnimation places the lock at a given position, then lifts it and lets
 * it fall between two markers. Layout readers bind the parts, and unbound ones are skipped.
 */
#include "game/offers/ferrow/ferrow_slot_panels.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/offers/ferrow/ferrow_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace FerrowPlugin {

void SingleItemPnl::SetData(const std::vector<RewardItemInSlot>& rewardList) {
    // Checked before front(), which is undefined on an empty vector. The item keeps what it showed
    // before.
    if (rewardList.empty()) {
        engine::Log::Error("Failed to load single slot data due to null rewardList!");
        return;
    }
    // Only the first reward is shown; further entries are ignored.
    const RewardItemInSlot& r = rewardList.front();
    if (item) item->SetData(ItemSpriteFor(r), r.isMinuteComponent, r.amount, r.isShowInfinite);
}

void SingleItemPnl::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<SingleItemPnl>();
    ctx.Part<ItemInChest>(fields, "item", c, [c](ItemInChest* p) { c->item = p; });
}

void MultiItemPnl::ResetUI() {
    for (auto& i : item)
        if (i) i->gameObject()->SetActive(false);
}

// Returns true only when two or three items end up shown. Everything is hidden first, so a failed
// call leaves an empty panel instead of old rewards.
bool MultiItemPnl::FillItems(const std::vector<RewardItemInSlot>& rewardList) {
    ResetUI();
    if (rewardList.empty()) {
        engine::Log::Error("Failed to load multi slot data due to null rewardList!");
        return false;
    }
    const size_t count = rewardList.size();
    for (size_t i = 0; i < count && i < item.size(); ++i) {
        const RewardItemInSlot& r = rewardList[i];
        if (item[i]) item[i]->SetData(ItemSpriteFor(r), r.isMinuteComponent, r.amount, r.isShowInfinite);
    }
    // Tested after the filling but before anything is shown: four rewards write their data to the
    // items, yet all stay hidden.
    if (count != 2 && count != 3) {
        engine::Log::Error("Failed to load multi slot data due to wrong count: " + std::to_string(count));
        return false;
    }
    // Bounded by count alone, so item needs at least three entries.
    for (size_t i = 0; i < count; ++i)
        if (item[i]) item[i]->gameObject()->SetActive(true);
    return true;
}

void MultiItemPnl::SetData(const std::vector<RewardItemInSlot>& rewardList) { FillItems(rewardList); }

// Works on a component the caller has already added.
void MultiItemPnl::ReadFields(MultiItemPnl* c, const nlohmann::json& fields, game::LayoutContext& ctx) {
    if (!fields.contains("items") || !fields["items"].is_array()) return;
    for (size_t i = 0; i < fields["items"].size() && i < c->item.size(); ++i)
        ctx.Part<ItemInChest>(nlohmann::json{{"p", fields["items"][i]}}, "p", c,
                              [c, i](ItemInChest* p) { c->item[i] = p; });
}

std::string ChestItemPnl::ChestNameFor(int n) const {
    if (n < 4) return {};
    // Counts 4 to 8 map to names 0 to 4, and larger ones share the last: 11 is capped to 8 and
    // gives index 4. Below 4 the empty name makes SetData log an error and keep the old picture.
    return chestItemNames[static_cast<size_t>(std::min(n, 8) - 4)];
}

void ChestItemPnl::SetData(int amountOfItem) {
    const std::string name = ChestNameFor(amountOfItem);
    if (name.empty()) {
        engine::Log::Error("Cannot get sprite for chestSlot. Invalid itemAmount: " + std::to_string(amountOfItem));
        return;
    }
    if (chestImage) chestImage->sprite = EndlessResourceManager::I()->GetItemSpriteFromAtlas(name);
}

void ChestItemPnl::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<ChestItemPnl>();
    ctx.Part<engine::Image>(fields, "chestImage", c, [c](engine::Image* p) { c->chestImage = p; });
    if (fields.contains("chestItemNames") && fields["chestItemNames"].is_array())
        for (size_t i = 0; i < fields["chestItemNames"].size() && i < c->chestItemNames.size(); ++i)
            if (fields["chestItemNames"][i].is_string()) c->chestItemNames[i] = fields["chestItemNames"][i];
}

void LockerDropAnimation::Awake() {
    if (lockerDrop) lockerDrop->gameObject()->SetActive(false);
}

void LockerDropAnimation::StartAt(engine::Vector3 position) {
    // Without a lock nothing happens at all: listeners are not told and no sound plays.
    if (!lockerDrop) return;
    // The markers ride with this object: the fall is measured from the slot's lock.
    transform()->SetPosition(position);
    // Last among its siblings, so the lock is drawn over the other slots.
    transform()->SetAsLastSibling();
    lockerDrop->gameObject()->SetActive(true);
    onPackUnlocked.Raise(position);
    // A lock still falling from an earlier call is stopped before it is placed, or the old tween
    // would pull it away again.
    engine::Tweens::Kill(lockerDrop.get());
    lockerDrop->SetPosition(position);
    SoundManager::Play(&SoundManager::PlaySlotUnlockKeySound);
}

void LockerDropAnimation::Play(engine::Vector3 position) {
    if (!lockerDrop || !unlockUpPos || !unlockDownPos) return;
    // Must come before the marker positions are read, since it moves this object and the markers
    // with it.
    StartAt(position);
    engine::Ref<engine::RectTransform> lock = lockerDrop, down = unlockDownPos;
    engine::DOMove(lockerDrop.get(), unlockUpPos->position(), 0.1f)
        .SetDelay(delayAnimUnlock)
        .SetEase(engine::Ease::OutFlash)
        .OnComplete([lock, down] {
            // The lower marker is read when the lift ends, so the fall follows a panel that has
            // moved meanwhile. The lock is hidden delayAnimUnlock + 0.1 + 0.8 s after the start.
            if (!lock || !down) return;
            engine::DOMove(lock.get(), down->position(), 0.8f).SetEase(engine::Ease::InCubic).OnComplete([lock] {
                if (lock) lock->gameObject()->SetActive(false);
            });
        });
}

void LockerDropAnimation::UpdateLockerSize() {
    if (lockerDrop) engine::DOScale(lockerDrop.get(), lockerScaleRatio, 0.01f);
}

void LockerDropAnimation::ReadFields(LockerDropAnimation* c, const nlohmann::json& fields, game::LayoutContext& ctx) {
    ctx.Part<engine::RectTransform>(fields, "lockerDrop", c, [c](engine::RectTransform* p) {
        c->lockerDrop = p;
        // Hidden on arrival, because Awake can hide only a lock that is already bound.
        p->gameObject()->SetActive(false);
    });
    ctx.Part<engine::RectTransform>(fields, "unlockUpPos", c, [c](engine::RectTransform* p) { c->unlockUpPos = p; });
    ctx.Part<engine::RectTransform>(fields, "unlockDownPos", c,
                                    [c](engine::RectTransform* p) { c->unlockDownPos = p; });
    ctx.Read(fields, "lockerScaleRatio", c->lockerScaleRatio);
    ctx.Read(fields, "delayAnimUnlock", c->delayAnimUnlock);
}

}  // namespace FerrowPlugin
