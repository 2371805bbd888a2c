/*
 * Plays the entry and exit of popups and of the separate GameState base by resetting a panel and
 * punching or shrinking its scale. Init must run first, since it records the resting anchors that
 * later calls return to. A popup's exit acts at once, while an animated GameState exit with a
 * panel finishes in its tween's completion.
 */
#include "game/ui/screens/game_view.h"

namespace game {

void GamePopup::OnEnter(bool isAnim, bool isSlide) {
    (void)isSlide;
    if (isAnim) {
        if (background) ExtensionMethods::SetAlpha(background.get(), ScreenDefaults::kBackgroundAlpha);
        if (moveablePanel) {
            // A tween still running on the panel could overwrite the scale reset below, and the
            // punch would start from the wrong size.
            engine::Tweens::Kill(moveablePanel.get());
            moveablePanel->SetLocalScale(_restScale);
            float p = ScreenDefaults::kPopupPunch;
            engine::DOPunchScale(moveablePanel.get(), {p, p, p}, duraIn, ScreenDefaults::kPopupPunchVibrato,
                                 ScreenDefaults::kPopupPunchElasticity);
        }
    } else {
        RestoreAnchors();
    }
    if (auto* p = particles()) p->EnableUIParticles(true);
}

void GamePopup::OnExit(bool isAnim, bool isSlide) {
    (void)isAnim;
    (void)isSlide;
    RestoreAnchors();
    if (_onExitCallback) {
        // Cleared before it runs, so a callback that opens this popup again can set a new one.
        auto callback = std::move(_onExitCallback);
        // A moved-from std::function is in an unspecified state, so only this assignment
        // guarantees that hasExitCallback answers false inside the callback.
        _onExitCallback = nullptr;
        callback();
    }
    if (auto* p = particles()) p->EnableUIParticles(false);
}

namespace {
constexpr float kStateBackgroundAlpha = 0.98f;
constexpr float kStatePunch = 0.02f;
constexpr float kStateExitScale = 0.9f;
}  // namespace

void GameState::Init() {
    canvas = gameObject()->GetComponent<engine::Canvas>();
    if (moveablePanel) {
        anchorMin = moveablePanel->anchorMin();
        anchorMax = moveablePanel->anchorMax();
    }
}

void GameState::OnEnter(bool isAnim) {
    if (!isAnim) {
        if (moveablePanel) moveablePanel->SetAnchors(anchorMin, anchorMax);
        return;
    }
    if (background) ExtensionMethods::SetAlpha(background.get(), kStateBackgroundAlpha);
    if (!moveablePanel) return;
    engine::Tweens::Kill(moveablePanel.get());
    // An animated exit leaves the panel at 0.9, so the punch needs this reset.
    moveablePanel->SetLocalScale({1, 1, 1});
    engine::DOPunchScale(moveablePanel.get(), {kStatePunch, kStatePunch, kStatePunch}, durationIn, 10, 1);
}

void GameState::OnExit(bool isAnim) {
    if (!isAnim) {
        if (moveablePanel) moveablePanel->SetAnchors(anchorMin, anchorMax);
        return;
    }
    // The completion captures this Ref instead of `this`, so it does not depend on the GameState
    // still existing.
    engine::Ref<engine::Canvas> c = canvas;
    if (!moveablePanel) {
        // Without a panel there is no tween to wait for.
        if (c) c->SetEnabled(false);
        return;
    }
    engine::Tweens::Kill(moveablePanel.get());
    engine::DOScale(moveablePanel.get(), kStateExitScale, durationOut).OnComplete([c] {
        if (c) c->SetEnabled(false);
    });
}

void GameState::GoBack() {
    ExtensionMethods::GoBack(moveablePanel.get(), anchorMin, anchorMax, ScreenDefaults::kGoBackDuration,
                             engine::Ease::OutBack);
}

}  // namespace game
