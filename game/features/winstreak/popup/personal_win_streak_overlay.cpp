/*
 * Opens and closes a popup panel with tweens on its own transform. _open stays true from OnOpen
 * until the closing shrink has ended, while the shared static flag drops as soon as the close
 * begins. The decorations in the element list start with the opening and stop after the shrink.
 */
#include "game/features/winstreak/popup/personal_win_streak_overlay.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/winstreak/elements/personal_win_streak_animation_element.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"

namespace PersonalWinStreak {

namespace {
PersonalWinStreakDataManager* Data() { return PersonalWinStreakDataManager::I(); }
}  // namespace

void PersonalWinStreakOverlay::OnOpen(std::function<void()> done) {
    // Also ignores an open while the panel is still shrinking, and done is not run in that case.
    if (_open) return;
    _open = true;
    IsShowingPersonalWinStreak = true;
    gameObject()->SetActive(true);
    if (background) background->SetActive(true);
    // Leftover tweens on the transform would fight the punch, so they go first and the scale
    // starts from exactly 1. The alpha is restored because the last close faded it to 0.
    engine::Tweens::Kill(transform());
    transform()->SetLocalScale(1.0f);
    if (canvasGroup) canvasGroup->alpha = 1;
    engine::Tween t = engine::DOPunchScale(transform(), {0.03f, 0.03f, 0.03f}, durationIn, 10, 1);
    if (done) t.OnComplete(done);
    PlayElementAnimation();
}

void PersonalWinStreakOverlay::AddAnimationElementToList(PersonalWinStreakAnimationElement* element) {
    if (!element) return;
    // A listed element is not added again, as it would then be started and stopped twice.
    for (const auto& e : elementAnimationList)
        if (e.get() == element) return;
    elementAnimationList.emplace_back(element);
}

void PersonalWinStreakOverlay::PlayElementAnimation() {
    for (auto& e : elementAnimationList)
        if (e) e->StartAnimation();
}

void PersonalWinStreakOverlay::StopElementAnimation() {
    for (auto& e : elementAnimationList)
        if (e) e->StopAnimation();
}

void PersonalWinStreakOverlay::OnCloseWithCallBack(std::function<void()> done) {
    IsShowingPersonalWinStreak = false;
    engine::Tweens::Kill(transform());
    engine::Ref<PersonalWinStreakOverlay> self(this);
    if (canvasGroup) engine::DOFade(canvasGroup.get(), 0, durationOut);
    // The shrink carries the end of the close; the fade beside it takes the same durationOut. The
    // close event and done run even if the panel itself is gone by then.
    engine::DOScale(transform(), 0.9f, durationOut).OnComplete([self, done] {
        if (auto* d = Data()) d->InvokeOnCloseUI();
        if (self) {
            self->_open = false;
            if (self->background) self->background->SetActive(false);
            self->StopElementAnimation();
            self->gameObject()->SetActive(false);
            // Leaves the hidden panel at full size rather than at the 0.9 the shrink ended on.
            self->transform()->SetLocalScale(1.0f);
        }
        if (done) done();
    });
}

}  // namespace PersonalWinStreak
