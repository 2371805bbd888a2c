/*
 * Drives two widgets from pushed values: a running count and a notice of what would be lost. The
 * badge takes its numbers first and shows them only when `UpdateUI` runs, which hides it, brings
 * it up or punches the icon already on screen. The notice subscribes to static hooks on waking,
 * seeds itself from the manager, and then works out its visibility again on each reported amount.
 * Widget parts are tested for null, so a prefab lacking one still runs the rest.
 */
#include "game/features/weekly/weekly_collect_ui.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/audio_system.h"
#include "game/features/weekly/weekly_challenge_action_implement.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace WeeklyChallenge {

void WeeklyCollectUI::Awake() {
    SetInstance(this);
    if (canvasGroup) canvasGroup->alpha = 0;
}

void WeeklyCollectUI::InitUI(engine::SpritePtr icon) {
    // Taken before `icon` is moved from below. A null icon is still handed on, which clears the
    // old picture, and the next `UpdateUI` hides the badge.
    _isInitialized = icon != nullptr;
    if (!objIcon) return;
    objIcon->sprite = std::move(icon);
    objIcon->preserveAspect = true;
}

void WeeklyCollectUI::SetPosition(float x, float y) {
    if (!objIcon) return;
    if (auto* rt = objIcon->gameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({x, y});
}

void WeeklyCollectUI::ResetCollect() {
    _maxCollect = 0;
    _collected = 0;
}

void WeeklyCollectUI::UpdateUI() {
    if (!_isInitialized) {
        Hide();
        return;
    }
    // A count of 0 is in range: with a maximum of 5 the badge shows "0", and `Burst` holds the
    // particles back until the count reaches 1.
    if (_collected < 0 || _maxCollect < 1) {
        Hide();
    } else {
        // The background's enabled flag records whether the badge is up; `Show` and `Hide` switch
        // it.
        if (background && background->enabled()) {
            // Must come before the punch: `Burst` kills the tweens on the icon's transform and
            // would end the new one too.
            Burst();
            if (objIcon) {
                engine::Transform* icon = objIcon->transform();
                // A punch killed midway leaves the icon at some odd scale. Starting again from
                // 0.45 stops quick pickups from adding up to a growing or shrinking icon.
                icon->SetLocalScale({iconOriginSize, iconOriginSize, iconOriginSize});
                engine::DOPunchScale(icon, {0.25f, 0.25f, 0.25f}, 0.4f, 10, 1).SetEase(engine::Ease::Linear);
            }
        } else {
            Show();
            Burst();
        }
        game::AudioSystem::PlaySFX("Game jump", 1);
    }
    if (objCollectedCount) objCollectedCount->SetText(std::to_string(_collected));
}

void WeeklyCollectUI::Burst() {
    if (objIcon) engine::Tweens::Kill(objIcon->transform());
    if (_collected > 0 && _maxCollect > 0 && explodePs) {
        explodePs->gameObject()->SetActive(true);
        explodePs->Stop();
        explodePs->Play();
    }
}

// Background and icon lose only their component, while the particles and count have their whole
// object switched off. `Show` undoes this except for the particles, which `Burst` turns on.
void WeeklyCollectUI::Hide() {
    if (explodePs) explodePs->gameObject()->SetActive(false);
    if (background) background->SetEnabled(false);
    if (objIcon) objIcon->SetEnabled(false);
    if (objCollectedCount) objCollectedCount->gameObject()->SetActive(false);
    if (canvasGroup) canvasGroup->alpha = 0;
}

void WeeklyCollectUI::Show() {
    if (background) background->SetEnabled(true);
    if (objIcon) {
        // At its resting size from the first showing, not only after the first punch.
        objIcon->transform()->SetLocalScale(iconOriginSize);
        objIcon->SetEnabled(true);
    }
    if (objCollectedCount) objCollectedCount->gameObject()->SetActive(true);
    if (canvasGroup) engine::DOFade(canvasGroup.get(), 1, 0.7f);
}

// ---- will-lose warning ----

void WillLoseObjectWarning::Bind() {
    // Fills only empty references, so parts assigned beforehand stay. Both setters call it, so
    // neither depends on the other having run.
    engine::GameObject* go = gameObject();
    if (!amount) amount = game::LayoutContext::FindIn<engine::Text>(go, "Amount");
    if (!icon) icon = game::LayoutContext::FindIn<engine::Image>(go, "Icon");
    if (!layoutElement) layoutElement = go->GetComponent<engine::LayoutElement>();
}

void WillLoseObjectWarning::Awake() {
    using Hooks = WeeklyChallengeActionImplement;
    Hooks::SetWillLoseObjectPosition().Subscribe(this, &WillLoseObjectWarning::SetPosition);
    Hooks::SetWillLoseObjectIcon().Subscribe(this, &WillLoseObjectWarning::SetIcon);
    Hooks::NotifyWillLoseObject().Subscribe(this, &WillLoseObjectWarning::SetWillLoseAmount);
    WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
    if (m) SetIcon(m->GetObjectIcon());
    // No manager counts as 0, which hides the row.
    SetWillLoseAmount(m ? m->GetCollected() : 0);
}

// The hooks are static and outlive this component; a subscription left behind would call into a
// destroyed object.
void WillLoseObjectWarning::OnDestroy() {
    using Hooks = WeeklyChallengeActionImplement;
    Hooks::SetWillLoseObjectPosition().UnsubscribeAll(this);
    Hooks::SetWillLoseObjectIcon().UnsubscribeAll(this);
    Hooks::NotifyWillLoseObject().UnsubscribeAll(this);
}

void WillLoseObjectWarning::SetPosition(engine::Vector2) {}

void WillLoseObjectWarning::SetIcon(engine::SpritePtr sprite) {
    Bind();
    if (icon) {
        icon->sprite = std::move(sprite);
        icon->preserveAspect = true;
    }
}

void WillLoseObjectWarning::SetWillLoseAmount(int count) {
    Bind();
    WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
    const bool shown = count != 0 && m && m->IsValid() && m->IsInWeeklyChallenge();
    if (icon) icon->SetEnabled(shown);
    if (amount) {
        // While hidden the old text stays, as it is rewritten before the next showing.
        if (shown) amount->SetText(std::to_string(count));
        if (amount->gameObject()->activeSelf() != shown) amount->gameObject()->SetActive(shown);
    }
    if (layoutElement) layoutElement->ignoreLayout = !shown;
}

}  // namespace WeeklyChallenge
