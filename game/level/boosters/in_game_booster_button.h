#pragma once
// The in-level booster bar's five buttons (growth, magnet, compass, freeze, shield). A press uses one booster (free
// while its tutorial runs), starts the booster's effect and cools the button down for as long as the effect lasts;
// with none left it pauses the level and opens the buy popup.
//
// Rules:
// - A press does nothing while the button is locked, cooling down, buying, the level is complete, extra objects
//   spawn, goal cards animate, boosters are prevented or no goal card is left.
// - The cooldown pauses with the level and goes on where it stopped; leaving the level resets it without a punch.
// - A use costs one booster ("Gameplay" sink, the shield reported as item None); a tutorial use costs nothing and
//   reports nothing.
// - While the buy popup is open or the bought boosters fly in, presses are ignored.
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/analytics/resource_enums.h"
#include "game/gameplay/level/game_play_state.h"
#include "game/level/booster_button_manager.h"
#include "game/level/booster_info.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class BaseInGameBoosterButton : public BaseLockableButton {
  public:
    // The layout reader of a concrete button type T.
    template <typename T>
    static void ReadLayoutOf(engine::GameObject* go, const nlohmann::json&, LayoutContext&) {
        go->AddComponent<T>();
    }

    engine::Event<> OnUseSuccess;  // raised after every use, once the cooldown started
    float defaultCooldown = 5;
    bool onTutorial = false;

    void Awake() override;
    void OnDestroy() override;

    void PressBtn();
    void UpdateUI();
    void CheckUnlockUI();
    bool IsUnlockable() const { return BoosterInfoExtensions::MeetLevelRequire(info_); }
    // Presses are ignored now (cooldown, buying, or the level's state).
    bool IsActuallyDisabled() const;
    void OnSetupTutorial() { onTutorial = true; }
    void OnTutorialComplete() { onTutorial = false; }
    // The bought boosters arrive (`amount`), then `callback`.
    void DoAfterBoughtAnimation(int amount, std::function<void()> callback);

    bool isCounting() const { return isCounting_; }
    bool isBuying() const { return isBuying_; }
    float currentCooldown() const { return currentCooldown_; }
    float fill() const { return fill_; }
    int quantity() const { return quantity_; }
    const BoosterInfo* Info() const { return info_; }

    // ---- the booster's own table ----
    virtual BoosterType Type() const = 0;
    virtual float Cooldown() const = 0;
    virtual int Count() const = 0;
    virtual void ModifyCount(int amount) const = 0;
    virtual int Price() const = 0;
    virtual const char* PurchaseSource() const = 0;
    virtual EventTracking::ItemType BuyItem() const = 0;
    virtual EventTracking::ItemType UseItem() const { return BuyItem(); }
    // Starts the booster's effect (before the count goes down).
    virtual void StartEffect() = 0;
    virtual void ClearEffect() {}

  protected:
    void OnUseBooster();
    void TryBuyBooster();
    void StartCooldown();
    void OnCooldownDone(bool punch);
    void ReactOnState(GamePlayState prev, GamePlayState curr);
    engine::Routine CCountDown();
    static constexpr float kBoughtFlight = 1.7f;  // seconds the bought boosters take to reach the button

    const BoosterInfo* info_ = nullptr;
    engine::Ref<engine::Text> quantityTxt_, symbolTxt_, lockLevelTxt_;
    engine::Ref<engine::GameObject> lockTransform_, boosterIcon_;
    engine::Ref<engine::Image> cooldownFill_;
    int quantity_ = 0;
    bool isCounting_ = false;
    bool isBuying_ = false;
    float currentCooldown_ = 0;
    float fill_ = 1;
    engine::Routine countdown_;
    engine::EventToken stateToken_{}, enterToken_{}, resourceToken_{};
};

class GrowthButton : public BaseInGameBoosterButton {
  public:
    BoosterType Type() const override { return BoosterType::Growth; }
    float Cooldown() const override { return 10; }
    int Count() const override;
    void ModifyCount(int amount) const override;
    int Price() const override;
    const char* PurchaseSource() const override { return "growth"; }
    EventTracking::ItemType BuyItem() const override { return EventTracking::ItemType::Growth; }
    void StartEffect() override;
};

class MagnetButton : public BaseInGameBoosterButton {
  public:
    BoosterType Type() const override { return BoosterType::Magnet; }
    float Cooldown() const override { return 10; }
    int Count() const override;
    void ModifyCount(int amount) const override;
    int Price() const override;
    const char* PurchaseSource() const override { return "magnet"; }
    EventTracking::ItemType BuyItem() const override { return EventTracking::ItemType::Magnet; }
    void StartEffect() override;
};

class CompassButton : public BaseInGameBoosterButton {
  public:
    BoosterType Type() const override { return BoosterType::Compass; }
    float Cooldown() const override { return 15; }
    int Count() const override;
    void ModifyCount(int amount) const override;
    int Price() const override;
    const char* PurchaseSource() const override { return "compass"; }
    EventTracking::ItemType BuyItem() const override { return EventTracking::ItemType::Compass; }
    void StartEffect() override;
};

class FreezeButton : public BaseInGameBoosterButton {
  public:
    BoosterType Type() const override { return BoosterType::Freeze; }
    float Cooldown() const override { return 15; }
    int Count() const override;
    void ModifyCount(int amount) const override;
    int Price() const override;
    const char* PurchaseSource() const override { return "freeze"; }
    EventTracking::ItemType BuyItem() const override { return EventTracking::ItemType::Freeze; }
    void StartEffect() override;
};

class ShieldButton : public BaseInGameBoosterButton {
  public:
    BoosterType Type() const override { return BoosterType::Shield; }
    float Cooldown() const override { return 15; }
    int Count() const override;
    void ModifyCount(int amount) const override;
    int Price() const override;
    const char* PurchaseSource() const override { return "shield"; }
    EventTracking::ItemType BuyItem() const override { return EventTracking::ItemType::Shield; }
    EventTracking::ItemType UseItem() const override { return EventTracking::ItemType::None; }
    void StartEffect() override;
};

}  // namespace game
