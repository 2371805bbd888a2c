/*
 * Runs the combo meter through tweens that share one id. IncreaseCombo raises the index and starts
 * a refill, hold and drain sequence; if the drain reaches its end, its callback calls ResetCombo.
 * Each new step or the level's end kills that sequence first, so the old callback cannot drop the
 * combo. Pause and resume work on the same id.
 */
#include "game/level/boosters/combo_bar.h"

#include <array>

#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace game {
namespace {
constexpr std::array<float, 9> kDrainByIndex = {8, 7, 6, 5.5f, 5, 4.5f, 4, 3.5f, 3};
constexpr float kDrainFromTen = 2.5f;
}  // namespace

// Index 1 reads entry 0, so 2 gives 7 s and 9 gives 3 s. Anything outside 1 to 9 gets 2.5 s, which
// includes 0 and below.
float ComboBar::DrainSeconds(int comboIndex) {
    if (comboIndex >= 1 && comboIndex <= static_cast<int>(kDrainByIndex.size()))
        return kDrainByIndex[static_cast<size_t>(comboIndex - 1)];
    return kDrainFromTen;
}

float ComboBar::GetComboDuration() const { return DrainSeconds(comboIndex); }

void ComboBar::SetText(int index) {
    if (ComboText) ComboText->SetText("X" + std::to_string(index));
}

void ComboBar::IncreaseCombo() {
    ++comboIndex;
    SetText(comboIndex);
    engine::Tweens::Kill(ComboBarTweenID);
    engine::Tweens::Kill(ComboBarDelayTweenID);
    if (ComboText) {
        ComboText->transform()->SetLocalScale({1.3f, 1.3f, 1.3f});
        engine::DOScale(ComboText->transform(), 1, 0.1f).SetId(ComboBarTweenID);
    }
    // Without the bar image no sequence is built, so the index then stays until ResetCombo or
    // OnLevelComplete lowers it.
    if (!ComboBackground) return;
    engine::Ref<ComboBar> self(this);
    // From "X1" a step leads to "X2": 0.1 s refill, 0.1 s hold, 7 s drain, so the combo falls back
    // after about 7.2 s without another step.
    engine::Sequence::Create()
        .Append(engine::DOFillAmount(ComboBackground.get(), 1, 0.1f))
        .AppendInterval(0.1f)
        .Append(engine::DOFillAmount(ComboBackground.get(), 0, GetComboDuration()).SetEase(engine::Ease::Linear))
        .AppendCallback([self] {
            if (self) self->ResetCombo();
        })
        .SetId(ComboBarTweenID);
}

void ComboBar::ResetCombo() {
    engine::Tweens::Kill(ComboBarTweenID);
    if (ComboBackground) ComboBackground->SetFillAmount(0);
    comboIndex = 1;
    SetText(comboIndex);
}

void ComboBar::OnLevelComplete() {
    engine::Tweens::Kill(ComboBarTweenID);
    engine::Tweens::Kill(ComboBarDelayTweenID);
    engine::Ref<ComboBar> self(this);
    // Taken now as the start of the count; comboIndex itself keeps its value during the 0.3 s
    // delay and then follows the tween, so a combo of 4 reaches 1 about 0.6 s after the call.
    int from = comboIndex;
    if (ComboBackground)
        engine::DOFillAmount(ComboBackground.get(), 0, 0.3f)
            .SetDelay(0.3f)
            .SetEase(engine::Ease::Linear)
            .SetId(ComboBarTweenID);
    engine::Tweens::Int(from, 1, 0.3f,
                        [self](int value) {
                            if (!self) return;
                            self->comboIndex = value;
                            self->SetText(value);
                        })
        .SetDelay(0.3f)
        .SetEase(engine::Ease::Linear)
        .SetId(ComboBarTweenID);
}

// Static and driven by id alone, so it reaches the tweens of every ComboBar that carry this id.
void ComboBar::PauseComboBar() { engine::Tweens::Pause(ComboBarTweenID); }

void ComboBar::ResumeComboBarWithDelay() {
    // What the delay resumes is not settled; it is the group that `ResumeCombo` and a new step cancel.
    engine::Tweens::DelayedCall(kResumeDelaySeconds, [] {}).SetId(ComboBarDelayTweenID);
}

void ComboBar::ResumeCombo() {
    engine::Tweens::Kill(ComboBarDelayTweenID);
    engine::Tweens::Play(ComboBarTweenID);
}

}  // namespace game
