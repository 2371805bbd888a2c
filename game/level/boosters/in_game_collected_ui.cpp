/*
 * Keeps a tally on screen in step with a stored count. IncreaseCollect and ResetCollect change
 * only the number; nothing on screen moves until UpdateUI runs and picks between hiding, a first
 * reveal and a repeat punch. That choice rests on shown_, which only Show and Hide write after
 * construction. Each widget reference is optional and tested before use.
 */
#include "game/level/boosters/in_game_collected_ui.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void InGameCollectedUI::Awake() {
    if (canvasGroup) canvasGroup->alpha = 0;
}

void InGameCollectedUI::InitUI(engine::SpritePtr sprite) {
    // Read before the move below, which may leave sprite empty.
    _isInitialized = static_cast<bool>(sprite);
    if (objIcon) objIcon->sprite = std::move(sprite);
}

void InGameCollectedUI::UpdateUI() {
    if (!_isInitialized || _collected < 1) {
        Hide();
        return;
    }
    if (shown_) {
        if (objIcon) {
            engine::RectTransform* icon = objIcon->rectTransform();
            // A punch from the last pickup may still be running. It is ended and the scale put
            // back, so quick pickups don't punch from a half-stretched icon.
            engine::Tweens::Kill(icon);
            icon->SetLocalScale({iconOriginSize, iconOriginSize, iconOriginSize});
            engine::DOPunchScale(icon, {0.035f, -0.025f, 0}, 0.3f, 1, 1).SetEase(engine::Ease::InQuad);
        }
        RestartParticles();
    } else {
        Show();
        if (objIcon) engine::Tweens::Kill(objIcon->rectTransform());
        RestartParticles();
    }
    SetTextCount(_collected);
}

void InGameCollectedUI::RestartParticles() {
    if (!explodePs) return;
    explodePs->Stop(true);
    explodePs->Play();
}

void InGameCollectedUI::SetPosition(float x, float y) {
    if (objIcon) objIcon->rectTransform()->SetAnchoredPosition({x, y});
}

void InGameCollectedUI::SetTextCount(int value) {
    if (objCollectedCount) objCollectedCount->SetText(std::to_string(value));
}

void InGameCollectedUI::Show() {
    shown_ = true;
    if (background) background->SetActive(true);
    if (objIcon) objIcon->SetEnabled(true);
    if (objCollectedCount) objCollectedCount->gameObject()->SetActive(true);
    if (canvasGroup) {
        engine::Tweens::Kill(canvasGroup.get());
        engine::DOFade(canvasGroup.get(), 1, 0.7f);
    }
}

void InGameCollectedUI::Hide() {
    shown_ = false;
    if (background) background->SetActive(false);
    if (objIcon) objIcon->SetEnabled(false);
    if (objCollectedCount) objCollectedCount->gameObject()->SetActive(false);
    if (canvasGroup) {
        // A fade-in still running would go on raising alpha after it is set to 0 here.
        engine::Tweens::Kill(canvasGroup.get());
        canvasGroup->alpha = 0;
    }
}

}  // namespace game
