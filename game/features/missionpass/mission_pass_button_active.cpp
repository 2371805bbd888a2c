/*
 * Chooses one of three looks for the activate button from the saved pass state and the season's
 * clock, then sets picture, label, tap and grey to match. Both sources are read anew at each
 * refresh and no look is stored, so a refresh is needed whenever either of them changes.
 */
#include "game/features/missionpass/mission_pass_button_active.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/features/missionpass/mission_pass_delegates.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/support_lib/gray_scale_button.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

// An active pass wins over the season: (true, false) is still Active, and Grey needs both to be
// false.
MissionPassButtonActive::Look MissionPassButtonActive::LookFor(bool passActive, bool seasonRunning) {
    if (passActive) return Look::Active;
    return seasonRunning ? Look::Offer : Look::Grey;
}

void MissionPassButtonActive::UpdateUI() {
    if (!buttonActivate) return;
    // The grey is only ever added at the end, so an earlier one has to be taken off first or it
    // would outlast the start of the season.
    if (grayScaleButton) grayScaleButton->SetNormal();
    const MissionPassUserProgress* progress = MissionPassGameEventDataManager::UserProgress();
    const MissionPassEventConfig* config = MissionPassGameEventDataManager::EventConfig();
    // Missing progress counts as not active and a missing config as no season, so with neither
    // loaded the look is Grey.
    const Look look =
        LookFor(progress && progress->isActivePass, config && config->IsInEvent() && !config->IsInDelayTime());
    const int picture = look == Look::Active ? 1 : 0;
    if (auto* image = buttonActivate->gameObject()->GetComponent<engine::Image>();
        image && (!image->sprite || image->sprite->name != spritesActivate[picture])) {
        // The new sprite takes over the old one's size; with no old sprite it is created as 0 by
        // 0.
        const float w = image->sprite ? image->sprite->width : 0, h = image->sprite ? image->sprite->height : 0;
        image->sprite = engine::Sprite::Create(spritesActivate[picture], w, h);
    }
    if (auto* label = game::LayoutContext::FindIn<engine::Text>(buttonActivate->gameObject(), "Label"))
        label->SetText(labels[picture]);
    buttonActivate->SetInteractable(look == Look::Offer);
    if (look == Look::Grey && grayScaleButton) grayScaleButton->SetGrayScale();
}

void MissionPassButtonActive::OnButtonActiveClicked() {
    MissionPassGameEventDelegates::RaiseAction("OnOpenPopupBuyVipPassManual");
    MissionPassPopupMainManager::OpenShop();
}

}  // namespace MissionPass
