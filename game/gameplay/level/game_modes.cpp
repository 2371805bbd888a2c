/*
 * Decides what a level does at its start, quit, win and time-out in each game mode, and hands out
 * the mode objects. Callers ask the factory for a mode by type; it builds the object on the first
 * request and returns the same one from a file-level cache afterwards. The modes do little work
 * themselves: they forward to the level flow port and, when one exists, to the level controller.
 * Only the water mode changes its own fields after construction, to remember the layer it has
 * made.
 */
#include "game/gameplay/level/game_modes.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "game/data/game_data.h"
#include "game/gameplay/ground/ground_generator.h"
#include "game/gameplay/level/level_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_flow_port.h"

namespace game {

namespace {
void ShowLevelBars(bool show) { LevelFlowPort::Get().ShowLevelBars(show); }

void SpawnFlowExtras() { LevelFlowPort::Get().SpawnAdditionObject(); }
}  // namespace

void GameModeBase::StartNewLevel() { ShowLevelBars(true); }

void GameModeBase::OnQuitLevel() { LevelFlowPort::Get().OnQuitGameplay(); }

// A missing controller skips only the steering step; the flow is told of the win either way.
void GameModeBase::OnClearLevel() {
    if (LevelController* lc = LevelController::instance.get()) lc->OnLevelCompleted();
    LevelFlowPort::Get().OnClearLevel();
}

void GameModeBase::OnLevelTimeOut() {
    // The time-up popup (PopupID::TimeUp) opens through the popup manager of the level screens.
    LevelFlowPort::Get().OnTimeUp();
    // The controller comes last here, the reverse of a win, so the flow's time-up handling runs
    // before the controller has been told.
    if (LevelController* lc = LevelController::instance.get()) lc->OnTimerFinish();
}

// The body lives here and not in the header, so other files can link only to the type and theme
// pairs instantiated below.
template <GameModeType Type, MapTheme Theme>
void GModeThemed<Type, Theme>::SpawnAdditionObject() {
    SpawnFlowExtras();
}

// Each themed alias in the header has its matching line here. A new pair used from another file
// needs one too, or it fails to link.
template class GModeThemed<GameModeType::Normal, MapTheme::Grass>;
template class GModeThemed<GameModeType::Ice, MapTheme::Ice>;
template class GModeThemed<GameModeType::Desert, MapTheme::Desert>;
template class GModeThemed<GameModeType::Box, MapTheme::Box>;
template class GModeThemed<GameModeType::Vegetables, MapTheme::Vegetables>;
template class GModeThemed<GameModeType::Sea, MapTheme::Sea>;
template class GModeThemed<GameModeType::FastFood, MapTheme::FastFood>;
template class GModeThemed<GameModeType::Toy, MapTheme::Toy>;
template class GModeThemed<GameModeType::MeatAndSeaFood, MapTheme::MeatAndSeaFood>;
template class GModeThemed<GameModeType::Stationaries, MapTheme::Stationaries>;
template class GModeThemed<GameModeType::Cosmetics, MapTheme::Cosmetics>;

// Relies on the four mart values being consecutive: index 2 gives 5 + 2 = 7, which is Mart3.
GModeMart::GModeMart(int index_)
    : ChosenMode(static_cast<GameModeType>(static_cast<int>(GameModeType::Mart) + index_)), index(index_) {}

MapTheme GModeMart::GetMapTheme() const {
    static constexpr MapTheme kThemes[] = {MapTheme::Mart, MapTheme::Mart2, MapTheme::Mart3, MapTheme::Mart4};
    // An index outside 0 to 3 falls back to the first theme instead of reading past the table.
    return kThemes[index >= 0 && index < 4 ? index : 0];
}

void GModeMart::SpawnAdditionObject() { SpawnFlowExtras(); }

void GModeWater::Initialize() {
    // Later water levels stop here and reuse the layer, so a second one is not stacked on the
    // first.
    if (instanceWaterGroundData) return;
    game::LevelBehavior* world = LevelController::LevelBehavior;
    game::GroundGenerator* generator = world ? world->GroundGenerator() : nullptr;
    // Without a level behaviour or a generator the flag stays false, so the next water level tries
    // again.
    if (!generator) {
        engine::Log::Warning("GModeWater: no ground generator for the water layer");
        return;
    }
    waterPlane = generator->InstantiateWaterLayer();
    instanceWaterGroundData = true;
}

void GModeWater::SpawnAdditionObject() { SpawnFlowExtras(); }

void GModeBonus::StartNewLevel() { ShowLevelBars(false); }

// Replaces the base quit entirely, so the flow gets the bonus quit and not OnQuitGameplay.
void GModeBonus::OnQuitLevel() {
    LevelFlowPort::Get().OnQuitBonusLevel();
    LevelFlowPort::Get().AllowBoosters();
}

// Reached from both the win and the time-out. Neither calls the base version, so the flow's
// ordinary OnClearLevel and OnTimeUp are not used for a bonus level.
void GModeBonus::BonusLevelFinished() {
    LevelFlowPort::Get().AllowBoosters();
    GameData::ResetBonusLevelIndices();
    if (LevelController* lc = LevelController::instance.get()) lc->OnLevelCompleted();
    LevelFlowPort::Get().OnClearBonusLevel();
}

namespace {
struct Modes {
    std::unique_ptr<GModeNormal> modeNormal;
    std::unique_ptr<GModeMart> modeMart[4];
    std::unique_ptr<GModeBonus> modeBonus;
    std::unique_ptr<GModeIce> modeIce;
    std::unique_ptr<GModeWater> modeWater;
    std::unique_ptr<GModeDesert> modeDesert;
    std::unique_ptr<GModeBox> modeBox;
    std::unique_ptr<GModeVegetables> modeVegetables;
    std::unique_ptr<GModeSea> modeSea;
    std::unique_ptr<GModeFastFood> modeFastFood;
    std::unique_ptr<GModeToy> modeToy;
    std::unique_ptr<GModeMeatAndSeaFood> modeMeatAndSeaFood;
    std::unique_ptr<GModeStationaries> modeStationaries;
    std::unique_ptr<GModeCosmetic> modeCosmetic;
};
Modes g_modes;
// Assigning an empty Modes destroys the cached objects, so a pointer from InjectGameMode must not
// be kept across a reset. The water mode's flag goes with them, and the next water level asks for
// a new layer.
engine::StaticReset g_modesReset([] { g_modes = Modes{}; });

// The arguments count only while the slot is empty. The slot keeps ownership, so callers must not
// delete the pointer they get.
template <typename T, typename... A>
GameModeBase* Cached(std::unique_ptr<T>& slot, A... args) {
    if (!slot) slot = std::make_unique<T>(args...);
    return slot.get();
}
}  // namespace

GameModeBase* GameModeMechanicFactory::InjectGameMode(GameModeType type) {
    switch (type) {
        case GameModeType::Bonus:
            return Cached(g_modes.modeBonus);
        case GameModeType::Ice:
            return Cached(g_modes.modeIce);
        case GameModeType::Water:
            return Cached(g_modes.modeWater);
        case GameModeType::Desert:
            return Cached(g_modes.modeDesert);
        case GameModeType::Mart:
        case GameModeType::Mart2:
        case GameModeType::Mart3:
        case GameModeType::Mart4: {
            // Turns the type back into the constructor's index: Mart4 is 8, so i = 8 - 5 = 3, the
            // last slot. The case labels keep i within 0 to 3.
            int i = static_cast<int>(type) - static_cast<int>(GameModeType::Mart);
            return Cached(g_modes.modeMart[i], i);
        }
        case GameModeType::Box:
            return Cached(g_modes.modeBox);
        case GameModeType::Vegetables:
            return Cached(g_modes.modeVegetables);
        case GameModeType::Sea:
            return Cached(g_modes.modeSea);
        case GameModeType::FastFood:
            return Cached(g_modes.modeFastFood);
        case GameModeType::Toy:
            return Cached(g_modes.modeToy);
        case GameModeType::MeatAndSeaFood:
            return Cached(g_modes.modeMeatAndSeaFood);
        case GameModeType::Stationaries:
            return Cached(g_modes.modeStationaries);
        case GameModeType::Cosmetics:
            return Cached(g_modes.modeCosmetic);
        // Normal leaves the switch and meets the values that match no case, such as 10, at the
        // fallback below.
        case GameModeType::Normal:
            break;
    }
    return Cached(g_modes.modeNormal);
}

}  // namespace game
