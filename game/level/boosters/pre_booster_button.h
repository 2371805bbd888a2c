#pragma once
// The pre-level booster toggles (lightning: the hole starts two stages larger; extra time: 60 s more), shown by the
// pre-level popup and the fail popup's retry panel. A selection is the stored flag alone, so a choice outlives the
// level and the run; at the level start each selected booster is paid (one from the count, or nothing while it is
// unlimited or free in its tutorial) and queued on `BoosterManager`, which applies it after the transition screen.
//
// Rules:
// - A press on a locked button does nothing; on an unlimited booster nothing changes; with none left it opens the
//   buy popup; otherwise it toggles the selection (a booster picked in its tutorial stays selected).
// - Looks: locked ("Lvl N"), unselected (the count, or "+" at 0), selected (a tick), unlimited (infinity and the
//   time left, always selected).
// - The player data clears the selection when the count reaches 0.
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/core/config/popup_id.h"
#include "game/data/booster_type.h"
#include "game/level/booster_button_manager.h"
#include "game/level/booster_info.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class PreBoosterButton : public BaseLockableButton {
  public:
    // The popup that showed the buttons last (`PreBooster` or `Fail`): names the analytics source of a purchase.
    static inline PopupID LastPositionShow = PopupID::PreBooster;

    engine::Event<> OnPress;
    bool isUsedOnTutorial = false;
    bool onTutorial = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The button was pressed.
    void PressBtn();
    // Refresh of the count, the symbol and the lock.
    void UpdateUI();
    void CheckUnlockUI();
    // The level starts: a selected booster is paid and queued.
    void OnPlay();
    // The tutorial's look: the check symbol and the unlimited badge fade out (tutorial) or back in.
    void SetTutorial(bool isTutorial);
    // Free for the coming level (its tutorial).
    void OnSetupTutorial() {
        isUsedOnTutorial = false;
        onTutorial = true;
    }

    bool IsUnlockable() const;
    bool IsMinuteBooster() const;
    bool IsSelected() const;
    int quantity() const { return quantity_; }
    int GetTimeRemaining() const override;
    const BoosterInfo* Info() const { return info_; }
    // What the button shows as its symbol: "", "+", the tick or infinity.
    const std::string& symbol() const { return symbol_; }

    // ---- the booster's own table ----
    virtual BoosterType Type() const = 0;
    virtual int Count() const = 0;
    virtual void IncreaseCount(int amount) const = 0;
    virtual void SaveSelectedProgress(int value) const = 0;
    virtual int SelectedFlag() const = 0;
    virtual const char* MinuteName() const = 0;
    virtual const char* PurchaseSource() const = 0;
    virtual const char* UseEvent() const = 0;
    virtual int Price() const = 0;

  protected:
    void OnSelect(bool isAuto);
    void ToDefault();
    void Execute(bool decreaseCount);
    void SetupBuyBooster();
    void SetSymbol(const std::string& s);

    const BoosterInfo* info_ = nullptr;
    engine::Ref<engine::Text> quantityTxt_, symbolTxt_, lockLevelTxt_, unlimitedTxt_;
    engine::Ref<engine::Image> symbolGlyph_;
    engine::Ref<engine::GameObject> lockTransform_, unlimitedBadge_, boosterIcon_;
    int quantity_ = 0;
    std::string symbol_;
    float updateTimer_ = 0;
    engine::EventToken buyToken_{}, boosterToken_{}, preEnterToken_{}, failEnterToken_{};
};

class LightningButton : public PreBoosterButton {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json&, LayoutContext&) {
        go->AddComponent<LightningButton>();
    }
    BoosterType Type() const override { return BoosterType::Energy; }
    int Count() const override;
    void IncreaseCount(int amount) const override;
    void SaveSelectedProgress(int value) const override;
    int SelectedFlag() const override;
    const char* MinuteName() const override { return "lightningMinute"; }
    const char* PurchaseSource() const override { return "battery"; }
    const char* UseEvent() const override { return "useLightning"; }
    int Price() const override;
};

class TimeButton : public PreBoosterButton {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json&, LayoutContext&) {
        go->AddComponent<TimeButton>();
    }
    BoosterType Type() const override { return BoosterType::ExtraTime; }
    int Count() const override;
    void IncreaseCount(int amount) const override;
    void SaveSelectedProgress(int value) const override;
    int SelectedFlag() const override;
    const char* MinuteName() const override { return "extraTimeMinute"; }
    const char* PurchaseSource() const override { return "clock"; }
    const char* UseEvent() const override { return "useExtraTime"; }
    int Price() const override;
};

}  // namespace game
