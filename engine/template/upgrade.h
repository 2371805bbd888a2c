#pragma once
// The game template's staged upgrades: a base stage (price, currency, preview), a base upgrade with its stage index
// and upgraded event, and the kinds of upgrade the game defines.
//
// Contract:
// - `UpgradeLevel` is the index of the current stage; the upgrades controller stores it and restores it at start.
// - `OnUpgraded(isReset)` is raised after every change of `UpgradeLevel`: false for a step up, true for a reset.
// - `ResetUpgrade` puts the level back to 0 and raises `OnUpgraded(true)` even when the level was already 0.
#include <string>

#include "engine/core/event.h"

namespace engine {

// Kinds of upgrade (the template's enumeration with the game's members).
enum class UpgradeType { None = -1, Upgrade = 0, HoleSize = 1, Timer = 2, Income = 3 };

// One stage of an upgrade ladder: what it costs and how it is shown in a shop.
struct UpgradeStageBase {
    virtual ~UpgradeStageBase() = default;
    int price = 0;
    int currencyType = 0;       // the template's currency id (0: soft currency)
    std::string previewSprite;  // sprite name of the stage's preview
};

// The upgrade interface the controller works through.
class IUpgrade {
  public:
    virtual ~IUpgrade() = default;
    // Number of stages of the ladder.
    virtual int StageCount() const = 0;
    // Prepares derived tables once the asset is loaded.
    virtual void Initialise() = 0;
    // Steps to the next stage when there is one.
    virtual void UpgradeStage() = 0;
};

// Base of every upgrade asset: kind, title, current stage and the upgraded event.
class BaseUpgrade : public IUpgrade {
  public:
    UpgradeType upgradeType = UpgradeType::None;
    std::string title;
    int UpgradeLevel = 0;
    Event<bool> OnUpgraded;

    // The upgrade's kind.
    virtual engine::UpgradeType GetUpgradeType() const { return upgradeType; }
    // The upgrade's title.
    virtual const std::string& Title() const { return title; }
    // The stage at index i as its base record, null outside the ladder.
    virtual const UpgradeStageBase* StageAt(int i) const = 0;
    void Initialise() override {}
    // Back to the first stage; raises OnUpgraded(true).
    virtual void ResetUpgrade() {
        UpgradeLevel = 0;
        OnUpgraded.Raise(true);
    }
};

}  // namespace engine
