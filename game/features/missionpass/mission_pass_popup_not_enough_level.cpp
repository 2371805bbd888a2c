/*
 * Fills and opens a panel that tells the player which level is required, and builds it from layout
 * data. ReadLayout attaches the component and stores its text and button. OnEnter then activates
 * the object and writes the message that Text makes from the config's template and the required
 * level. The code here neither hides the panel again nor gives the button a click handler.
 */
#include "game/features/missionpass/mission_pass_popup_not_enough_level.h"

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/missionpass/mall_pass_glue.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/features/missionpass/mission_pass_delegates.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/mission_pass_ledger.h"
#include "game/features/missionpass/mission_pass_model.h"
#include "game/features/missionpass/mission_pass_panels.h"
#include "game/features/missionpass/mission_pass_purchase.h"
#include "game/features/missionpass/mission_pass_support.h"
#include "game/features/missionpass/mission_pass_user_progress.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

using DM = MissionPassGameEventDataManager;

// The template marks the level's place with "x": "Reach level x" with 12 becomes "Reach level 12".
// Being static, it gives the wording without a panel instance.
std::string MissionPassPopupNotEnoughLevel::Text(const MissionPassConfigData& data, int levelRequired) {
    return ReplaceText(data.TextNotEnoughLevel, "x", std::to_string(levelRequired));
}

// ---- not enough level ----

void MissionPassPopupNotEnoughLevel::OnEnter(const MissionPassConfigData& data, int levelRequired) {
    engine::Log::Info("MissionPassPopupNotEnoughLevel - OnEnter");
    gameObject()->SetActive(true);
    // The text part is optional: without it the panel still opens, but the level is not written
    // anywhere.
    if (textMission) textMission->SetText(Text(data, levelRequired));
}

void MissionPassPopupNotEnoughLevel::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                                game::LayoutContext& ctx) {
    // The callbacks below write into this component, so it has to exist before the parts are asked
    // for.
    auto* p = go->AddComponent<MissionPassPopupNotEnoughLevel>();
    ctx.Part<engine::Text>(fields, "text", p, [p](engine::Text* t) { p->textMission = t; });
    ctx.Part<engine::Button>(fields, "button", p, [p](engine::Button* b) { p->button = b; });
}

}  // namespace MissionPass
