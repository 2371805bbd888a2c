#pragma once
// The reward panels of a chain slot and the falling lock of a newly unlocked slot (the module's versions; the game
// places its own, ferrow_handlers).
//
// Contract:
// - A slot shows one panel by its reward count: 1 the single panel, 2 or 3 the multi panel, 4 to 12 the chest panel
//   (its picture by count; the contents open in the chest-info panel).
// - Empty lists and counts a panel cannot show are logged and leave the panel (partly) empty.
// - `LockerDropAnimation::Play` raises `onPackUnlocked` with the lock's position, plays the unlock sound and drops
//   the lock off the slot.
#include <array>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"
#include "game/offers/ferrow/ferrow_chain.h"
#include "game/offers/ferrow/ferrow_popup_services.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace FerrowPlugin {

class SingleItemPnl : public engine::Cloneable<SingleItemPnl> {
  public:
    engine::Ref<ItemInChest> item;
    virtual void SetData(const std::vector<RewardItemInSlot>& rewardList);
    virtual void SetActivePnl(bool isActive) { gameObject()->SetActive(isActive); }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class MultiItemPnl : public engine::Cloneable<MultiItemPnl> {
  public:
    std::array<engine::Ref<ItemInChest>, 3> item;
    virtual void SetData(const std::vector<RewardItemInSlot>& rewardList);
    virtual void SetActivePnl(bool isActive) { gameObject()->SetActive(isActive); }
    virtual void ResetUI();
    // {"items": [three paths]}
    static void ReadFields(MultiItemPnl* c, const nlohmann::json& fields, game::LayoutContext& ctx);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
        ReadFields(go->AddComponent<MultiItemPnl>(), fields, ctx);
    }

  protected:
    // Fills items 0 to count - 1 and shows them (the module's procedure, logs included); false when it showed none.
    bool FillItems(const std::vector<RewardItemInSlot>& rewardList);
};

class ChestItemPnl : public engine::Cloneable<ChestItemPnl> {
  public:
    engine::Ref<engine::Image> chestImage;
    std::array<std::string, 5> chestItemNames = {"Chest0", "Chest1", "Chest2", "Chest3", "Chest4"};
    virtual void SetData(int amountOfItem);
    void SetActivePnl(bool isActive) { gameObject()->SetActive(isActive); }
    // The picture name for `amountOfItem` rewards ("" below 4).
    std::string ChestNameFor(int amountOfItem) const;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class LockerDropAnimation : public engine::Cloneable<LockerDropAnimation> {
  public:
    float lockerScaleRatio = 0.7f;
    engine::Ref<engine::RectTransform> lockerDrop, unlockUpPos, unlockDownPos;
    engine::Event<engine::Vector3> onPackUnlocked;
    float delayAnimUnlock = 0;
    virtual void Play(engine::Vector3 position);
    virtual void UpdateLockerSize();
    void Awake() override;
    // {"lockerDrop", "unlockUpPos", "unlockDownPos", "lockerScaleRatio", "delayAnimUnlock"}
    static void ReadFields(LockerDropAnimation* c, const nlohmann::json& fields, game::LayoutContext& ctx);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
        ReadFields(go->AddComponent<LockerDropAnimation>(), fields, ctx);
    }

  protected:
    // Shows the lock, raises the event and puts the lock (with its markers) at `position`.
    void StartAt(engine::Vector3 position);
};

}  // namespace FerrowPlugin
