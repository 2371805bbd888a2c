#pragma once
// The game modes: the normal mode, the bonus mode (no cards or booster bar, its own popups, a time-out that counts
// as finishing), the water mode (adds one water layer, kept for later water levels) and the themed modes.
#include "engine/core/object.h"
#include "game/gameplay/level/game_mode_base.h"

namespace engine {
class GameObject;
}

namespace game {

// A mode whose extra objects are the level flow's and whose theme is fixed.
template <GameModeType Type, MapTheme Theme>
class GModeThemed : public GameModeBase {
  public:
    GameModeType GameMode() const override { return Type; }
    MapTheme GetMapTheme() const override { return Theme; }
    void SpawnAdditionObject() override;
};

using GModeNormal = GModeThemed<GameModeType::Normal, MapTheme::Grass>;
using GModeIce = GModeThemed<GameModeType::Ice, MapTheme::Ice>;
using GModeDesert = GModeThemed<GameModeType::Desert, MapTheme::Desert>;
using GModeBox = GModeThemed<GameModeType::Box, MapTheme::Box>;
using GModeVegetables = GModeThemed<GameModeType::Vegetables, MapTheme::Vegetables>;
using GModeSea = GModeThemed<GameModeType::Sea, MapTheme::Sea>;
using GModeFastFood = GModeThemed<GameModeType::FastFood, MapTheme::FastFood>;
using GModeToy = GModeThemed<GameModeType::Toy, MapTheme::Toy>;
using GModeMeatAndSeaFood = GModeThemed<GameModeType::MeatAndSeaFood, MapTheme::MeatAndSeaFood>;
using GModeStationaries = GModeThemed<GameModeType::Stationaries, MapTheme::Stationaries>;
using GModeCosmetic = GModeThemed<GameModeType::Cosmetics, MapTheme::Cosmetics>;

// The four mart modes, one per index 0 to 3.
class GModeMart : public GameModeBase {
  public:
    explicit GModeMart(int index);
    GameModeType ChosenMode;
    int index;
    GameModeType GameMode() const override { return ChosenMode; }
    MapTheme GetMapTheme() const override;
    void SpawnAdditionObject() override;
};

// The water mode: one water layer under the ground, made on the first water level.
class GModeWater : public GameModeBase {
  public:
    bool instanceWaterGroundData = false;
    engine::Ref<engine::GameObject> waterPlane;
    GameModeType GameMode() const override { return GameModeType::Water; }
    MapTheme GetMapTheme() const override { return MapTheme::Water; }
    void Initialize() override;
    void SpawnAdditionObject() override;
};

// The bonus mode.
class GModeBonus : public GameModeBase {
  public:
    GameModeType GameMode() const override { return GameModeType::Bonus; }
    MapTheme GetMapTheme() const override { return MapTheme::Bonus; }
    PopupID GetStartPopupID() const override { return PopupID::BonusLevelWelcome; }
    PopupID GetPausePopupID() const override { return PopupID::BonusLevelQuit; }
    PopupID GetCompletePopupID() const override { return PopupID::BonusLevelComplete; }
    void SpawnAdditionObject() override {}
    void StartNewLevel() override;
    void OnQuitLevel() override;
    void OnClearLevel() override { BonusLevelFinished(); }
    void OnLevelTimeOut() override { BonusLevelFinished(); }
    // Boosters allowed again, bonus counter reset, steering off, the level flow's bonus end.
    void BonusLevelFinished();
};

// One cached mode per type, made on first request.
class GameModeMechanicFactory {
  public:
    // The mode of `type`; every value without a mode of its own gets the normal mode.
    static GameModeBase* InjectGameMode(GameModeType type);
};

}  // namespace game
