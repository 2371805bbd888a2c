/*
 * Builds the pass's main panel from layout fields and puts it into a hidden starting state that
 * takes no touches. ReadLayout creates the component and hands the layout context one callback per
 * part; the callbacks store the parts on the panel or on a progress view that shares its object.
 * Two of them also create components, for the activation button and the scroll area. CenterOnItem
 * depends on the scroll view made there, so it tests that reference first, as Awake does with the
 * ones it uses.
 */
#include "game/features/missionpass/mission_pass_popup.h"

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
#include "game/features/missionpass/support_lib/gray_scale_button.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

using DM = MissionPassGameEventDataManager;

// ---- main panel ----

void MissionPassPopup::Awake() {
    // Hidden until entry.
    if (canvasGroup) {
        // Zero alpha alone only makes the group invisible; the other two flags keep its controls
        // from reacting and from catching touches meant for what lies beneath. Whatever shows the
        // panel has to restore all three.
        canvasGroup->alpha = 0;
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    if (preventTouch) preventTouch->SetActive(false);
}

void MissionPassPopup::CenterOnItem(engine::RectTransform* target, float duration, float delay) {
    // While no scroll view is set, the request is dropped rather than kept for later.
    if (missionPassScrollView) missionPassScrollView->CenterOnItem(target, duration, delay);
}

void MissionPassPopup::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<MissionPassPopup>();
    // Looked up on the object itself instead of through a layout field, so the group must already
    // be attached when this runs.
    p->canvasGroup = go->GetComponent<engine::CanvasGroup>();
    // The callbacks capture the pointer by value because the local variable may be gone when they
    // run. Nothing below relies on a part being set as soon as Part returns.
    ctx.Part<engine::RectTransform>(fields, "panel", p, [p](engine::RectTransform* t) { p->panel = t; });
    ctx.Part<engine::Text>(fields, "title", p, [p](engine::Text* t) { p->title = t; });
    ctx.Part<engine::Text>(fields, "timeLeft", p, [p](engine::Text* t) { p->textTimeLeft = t; });
    ctx.Part<engine::Button>(fields, "buttonClose", p, [p](engine::Button* b) { p->buttonClose = b; });
    ctx.Part<engine::Button>(fields, "buttonInfo", p, [p](engine::Button* b) { p->buttonInfo = b; });
    ctx.Part<engine::Button>(fields, "buttonActive", p, [p](engine::Button* b) {
        p->buttonActive = b;
        // The two helpers go on the button's own object and are linked by hand: the activation
        // component gets both the button and the grey-scale component.
        auto* active = b->gameObject()->AddComponent<MissionPassButtonActive>();
        active->buttonActivate = b;
        active->grayScaleButton = b->gameObject()->AddComponent<GrayScaleButton>();
        p->missionPassButtonActive = active;
    });
    ctx.Part<engine::RectTransform>(fields, "scroll", p, [p](engine::RectTransform* r) {
        auto* s = r->gameObject()->AddComponent<engine::ScrollRect>();
        // The ladder moves up and down only, and clamping stops it at its ends instead of letting
        // it be pulled past them.
        s->horizontal = false;
        s->vertical = true;
        s->movementType = engine::ScrollRect::MovementType::Clamped;
        // Scroll and rows need each other and either may arrive first. If rows came first, the
        // content is linked here; if scroll came first, this test fails and the rows callback
        // makes the link.
        if (p->rows) s->content = p->rows.get();
        p->scroll = s;
        p->missionPassScrollView = r->gameObject()->AddComponent<MissionPassScrollView>();
        p->missionPassScrollView->scrollView = s;
    });
    ctx.Part<engine::RectTransform>(fields, "rows", p, [p](engine::RectTransform* t) {
        p->rows = t;
        if (p->scroll) p->scroll->content = t;
    });
    ctx.Part<MissionPassBonusBank>(fields, "bonusBank", p, [p](MissionPassBonusBank* b) { p->bonusBank = b; });
    // The progress view's parts sit on the panel.
    auto* view = go->AddComponent<MissionPassProgressView>();
    // The callbacks for the view's parts capture the view, not the panel; preventTouch, in between
    // them, is stored on the panel.
    p->missionPassProgressView = view;
    ctx.Part<engine::Text>(fields, "currentCheckPoint", p,
                           [view](engine::Text* t) { view->_textCurrentCheckPoint = t; });
    ctx.Part<engine::Text>(fields, "progress", p, [view](engine::Text* t) { view->_textProgress = t; });
    ctx.Part<engine::Image>(fields, "progressBar", p, [view](engine::Image* i) { view->_imageProgress = i; });
    ctx.Part<engine::GameObject>(fields, "preventTouch", p, [p](engine::GameObject* g) { p->preventTouch = g; });
    ctx.Part<engine::RectTransform>(fields, "numberPanel", p,
                                    [view](engine::RectTransform* t) { view->_panelCurrentCheckPointNuber = t; });
    ctx.Part<engine::GameObject>(fields, "particle", p, [view](engine::GameObject* g) { view->_particle = g; });
}

}  // namespace MissionPass
