/*
 * Jumps the game to a level number typed by the developer. A press reads the field and parses it;
 * text that is no number ends in a warning and changes nothing. Otherwise the level is set first,
 * and the chest, cards, home labels, offers and weekly port are refreshed after it.
 */
#include "game/tools/cheat_to_level.h"

#include <algorithm>
#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/home_ui_ref_base.h"
#include "game/home/rewards/chest_button.h"
#include "game/home/screen/weekly_home_port.h"
#include "game/home/state_home.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/offers/sync_to_main.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screen_shield.h"

namespace game {

// Blanks around the number are dropped and the rest must be a number to its end. With max 500, "
// 25 " gives 25, "0" and "-3" give 1, "900" gives 500, and "12a", "+5" or an empty text give
// nothing.
std::optional<int> CheatToLevel::ParseLevel(const std::string& text, int max) {
    const size_t start = text.find_first_not_of(" \t"), end = text.find_last_not_of(" \t");
    if (start == std::string::npos) return std::nullopt;
    const char* first = text.data() + start;
    const char* last = text.data() + end + 1;
    long long value = 0;
    auto [p, ec] = std::from_chars(first, last, value);
    if (p != last) return std::nullopt;
    // On overflow `from_chars` leaves `value` untouched at 0, so the sign has to choose the bound.
    if (ec == std::errc::result_out_of_range)
        value = *first == '-' ? 1 : max;  // a huge number is still a number
    else if (ec != std::errc())
        return std::nullopt;
    // Clamped as `long long` before the cast, so 5000000000 becomes max instead of wrapping. The
    // inner `max` keeps the upper bound from falling below 1, which `clamp` requires.
    return static_cast<int>(std::clamp<long long>(value, 1, std::max(1, max)));
}

void CheatToLevel::OnClickCheat() {
    const std::string text = _inputField ? _inputField->text() : std::string();
    std::optional<int> level = ParseLevel(text, FirebaseRemoteConfigMgr::CheatLevelMax);
    if (!level) {
        engine::Log::Warning("CheatToLevel: \"" + text + "\" is no level number");
        return;
    }
    CheatLevel(*level);
}

// The range is enforced in `ParseLevel`, not here. Without a home screen its own steps are skipped
// and the rest still run.
void CheatToLevel::CheatLevel(int level) {
    GameRefManager::CheatToLevel(level);
    GameData::NextChestLevelProgress();
    StateHome* home = StateHome::instance();
    if (home && home->levelChest) home->levelChest->ForceUpdate();
    GameRefManager* flow = GameRefManager::I();
    // Cleared ahead of `PrepareLevel`, so the former level's cards are gone before the new one is
    // prepared.
    if (flow->cardController) flow->cardController->ClearCardStackAndIcon();
    flow->PrepareLevel(false);
    for (HomeUIRefBase* label : engine::FindObjectsOfType<HomeUIRefBase>()) label->ForceUpdate();
    GlimmetPlugin::GlimmetSyncToMain::InitGlimmet();
    ZantorPlugin::ZantorSyncToMain::InitZantor();
    FerrowPlugin::FerrowSyncToMain::InitFerrow();
    WeeklyChallenge::WeeklyHomePort::Get().ClearTempObject();
    WeeklyChallenge::WeeklyHomePort::Get().TryToUpdate();
    if (home) {
        home->CheckHardLevel();
        home->SetupTaskbarUI();
    }
    if (ScreenShield* shield = ScreenShield::instance()) shield->DisableShieldWithOutInitiator();
    // Logs the level read back from the game data, not the argument.
    engine::Log::Info("CheatToLevel: level " + std::to_string(GameData::GetCurrentDisplayLevel()));
}

void CheatToLevel::ReadLayout(engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
    auto* jump = go->AddComponent<CheatToLevel>();
    engine::Ref<CheatToLevel> self(jump);
    ctx.Part<engine::InputField>(f, "inputField", jump, [self](engine::InputField* field) {
        if (self) self->_inputField = field;
    });
    ctx.Part<engine::Button>(f, "buttonGo", jump, [self](engine::Button* b) {
        b->onClick.AddListener([self] {
            if (self) self->OnClickCheat();
        });
    });
}

}  // namespace game
