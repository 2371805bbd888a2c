/*
 * Shows an overlay whose pictures and description pop in one after another, and fades it away on
 * close. ReadLayout wires the parts, Awake hides the overlay and hooks up the close button, and
 * OnEnter and OnExit run the tweens. There is no separate open flag: IsOpen reads the overlay's
 * active state, so the panel counts as open until the closing fade has ended.
 */
#include "game/features/missionpass/mission_pass_panel_info.h"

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

// ---- info ----

void MissionPassPanelInfo::Awake() {
    if (imageOverlay) {
        imageOverlay->SetAlpha(0);
        imageOverlay->gameObject()->SetActive(false);
    }
    engine::Ref<MissionPassPanelInfo> self(this);
    if (buttonClose)
        buttonClose->onClick.AddListener([self] {
            if (self) self->OnExit();
        });
}

bool MissionPassPanelInfo::IsOpen() const { return imageOverlay && imageOverlay->gameObject()->activeSelf(); }

void MissionPassPanelInfo::OnEnter() {
    if (!imageOverlay) return;
    // k is a divisor in the delays below, so it is floored at 0.01 to keep a zero or negative
    // setting from breaking them.
    const float d = AnimationDuration, k = std::max(0.01f, AnimationDurationDiff);
    imageOverlay->gameObject()->SetActive(true);
    imageOverlay->SetAlpha(0);
    engine::DOFade(imageOverlay.get(), 0.98f, d);
    // The pictures pop in one after the other, then the text.
    for (size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        // A pop-in left over from an earlier opening would fight with the new one over the same
        // scale.
        engine::Tweens::Kill(images[i].get());
        images[i]->SetLocalScale({0, 0, 0});
        // With the default 0.2 and 1, the pictures start at 0.3, 0.6 and 0.9 seconds and so on,
        // and each takes 0.4 seconds to grow.
        engine::DOScale(images[i].get(), 1, 2 * d)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(d * static_cast<float>(i + 1) / k * 1.5f);
    }
    if (textDescription) {
        engine::Tweens::Kill(textDescription.get());
        textDescription->SetLocalScale({0, 0, 0});
        // The fixed factor 7 starts the text at 2.1 seconds with the defaults. That is after up to
        // six pictures; a seventh would start together with the text.
        engine::DOScale(textDescription.get(), 1, 2 * d).SetEase(engine::Ease::OutBack).SetDelay(d * 7 / k * 1.5f);
    }
}

void MissionPassPanelInfo::OnExit() {
    if (!IsOpen()) return;
    if (auto* custom = gameObject()->GetComponent<MallPassPanelInfoCustom>()) custom->OnExit();
    // Pictures may still be waiting out their delay. Killing the tweens keeps them from popping in
    // on an overlay that is closing.
    for (auto& image : images)
        if (image) engine::Tweens::Kill(image.get());
    if (textDescription) engine::Tweens::Kill(textDescription.get());
    engine::Ref<engine::Image> overlay(imageOverlay.get());
    // Closing is much quicker than opening: with the defaults the fade takes 0.2 / 3, about 0.07
    // seconds. The overlay is switched off only afterwards, or the fade would not be seen.
    engine::DOFade(imageOverlay.get(), 0, AnimationDuration / (std::max(0.01f, AnimationDurationDiff) * 3))
        .OnComplete([overlay] {
            if (overlay) overlay->gameObject()->SetActive(false);
        });
}

void MissionPassPanelInfo::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<MissionPassPanelInfo>();
    ctx.Part<engine::Image>(fields, "overlay", p, [p](engine::Image* i) { p->imageOverlay = i; });
    ctx.Part<engine::RectTransform>(fields, "description", p,
                                    [p](engine::RectTransform* t) { p->textDescription = t; });
    ctx.Part<engine::Button>(fields, "buttonClose", p, [p](engine::Button* b) { p->buttonClose = b; });
    if (fields.contains("images") && fields["images"].is_array())
        for (const auto& path : fields["images"]) {
            if (!path.is_string()) continue;
            // Part looks a path up by field name, so each array element is wrapped in a one-field
            // object to go through the same lookup as the named parts.
            nlohmann::json one = {{"image", path}};
            ctx.Part<engine::RectTransform>(one, "image", p,
                                            [p](engine::RectTransform* t) { p->images.emplace_back(t); });
        }
}

}  // namespace MissionPass
