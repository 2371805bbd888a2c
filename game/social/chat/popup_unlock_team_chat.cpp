/*
 * Closes the unlock pop-up from either of its two buttons, the confirm button also moving on to
 * the Guild view, and emits a trace event on entry. Awake finds the buttons by their path in the
 * layout and ties them to the click handlers, so those paths have to match the template named in
 * Register.
 */
#include "game/social/chat/popup_unlock_team_chat.h"

#include "engine/core/game_object.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/selectable.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/view_manager.h"

namespace Plexa {

namespace {
constexpr float kSlideToTeam = 0.5f;

// A path with no button is skipped without a word. The listener holds a Ref and tests it at each
// tap, not just when it is added.
void OnTap(PopupUnlockTeamChat* popup, const char* path, void (PopupUnlockTeamChat::*handler)()) {
    auto* b = game::FindPart<engine::Button>(popup, path);
    if (!b) return;
    engine::Ref<PopupUnlockTeamChat> self(popup);
    b->onClick.AddListener([self, handler] {
        if (self) (self.get()->*handler)();
    });
}
}  // namespace

void PopupUnlockTeamChat::Awake() {
    game::GamePopup::Awake();
    OnTap(this, "Panel/Open", &PopupUnlockTeamChat::OnClick_Confirm);
    OnTap(this, "Panel/buttonClose", &PopupUnlockTeamChat::OnClick_Close);
}

void PopupUnlockTeamChat::OnEnter(bool isAnim, bool) {
    game::GamePopup::OnEnter(isAnim, false);
    engine::GameTrace::Emit("team_unlock_popup", {});
}

void PopupUnlockTeamChat::OnClick_Confirm() {
    // The two managers are checked separately, so a missing one does not stop the other step.
    if (auto* popups = game::PopupManager::I()) popups->ClosePopup(id);
    if (auto* views = game::ViewManager::I()) views->ChangeToView(game::ViewID::Guild, kSlideToTeam);
}

void PopupUnlockTeamChat::OnClick_Close() {
    if (auto* popups = game::PopupManager::I()) popups->ClosePopup(id);
}

void PopupUnlockTeamChat::Register() {
    game::LayoutBuilder::RegisterComponent(
        "PopupUnlockTeamChat", [](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            game::ReadGamePopupFields(go->AddComponent<PopupUnlockTeamChat>(), f, ctx);
        });
    game::LayoutBuilder::RegisterTemplate("Popups/PopupUnlockTeamChat", "Layouts/PopupUnlockTeamChat");
}

}  // namespace Plexa
