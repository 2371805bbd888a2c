/*
 * Animates icons hopping into a home screen button and bars sliding into place. PlayEffect gives
 * each icon a sequence of its own, built from absolute insert times, and lets the last icon report
 * completion through a callback that all the sequences share. UIFlyingAnimController works in two
 * steps: InitAnim stores the anchors of the bars, and DoTaskbarFlyAnim later hands them to
 * ExtensionMethods::Show.
 */
#include "game/ui/rewards/home_effects.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/audio_system.h"
#include "game/audio/vibrate_manager.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_flow_port.h"
#include "game/ui/effects/small_ui_effects.h"

namespace game {

using engine::Vector3;

namespace {
// The level controller's speed factor: the home screen's reward animations run that much faster.
float Speed() {
    // Used as a divisor for durations, so zero or a negative factor falls back to 1.
    const float speed = LevelFlowPort::Get().RewardAnimationSpeed();
    return speed > 0 ? speed : 1.0f;
}
}  // namespace

void HomeButtonPlusEffect::PlayEffect(int amount, int multiplierValue, int tagDifficulty,
                                      std::function<void()> onComplete) {
    // The amount already includes the multiplier, so the base value is recovered by division: 30
    // with a multiplier of 3 shows 10 as the base.
    if (multiplierValue > 1 && multiplierTagEffect)
        multiplierTagEffect->SetupAndPlay(multiplierValue, amount / multiplierValue, amount, tagDifficulty);
    if (!posFrom || !posTo || images.empty()) {
        if (onComplete) onComplete();
        return;
    }
    const float s = Speed();
    // With five images, an amount of 3 flies three icons and an amount of 20 flies five. An amount
    // of 0 still flies one, since the completion callback hangs on an icon landing.
    const int n = std::max(1, std::min(static_cast<int>(images.size()), amount));
    const Vector3 from = posFrom->localPosition(), to = posTo->localPosition();
    // The top of the curve lies upGap above the midpoint: from (0, 0) to (200, 100) with a gap of
    // 150 it is (100, 200).
    const Vector3 up = (from + to) * 0.5f + Vector3{0, upGap, 0};
    // Held by shared pointer because each icon's landing step captures it, although just the last
    // one uses it.
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    engine::Ref<HomeButtonPlusEffect> self(this);
    for (int i = 0; i < n; ++i) {
        engine::Image* img = images[static_cast<size_t>(i)].get();
        if (!img) continue;
        engine::Transform* t = img->transform();
        const Vector3 start = from + Vector3{spaceBetweenItem * static_cast<float>(i), 0, 0};
        t->SetLocalPosition(start);
        t->SetLocalScale(1);
        engine::Tweens::Kill(t);
        engine::Ref<engine::Image> image(img);
        const bool last = i == n - 1;
        auto seq = engine::Sequence::Create();
        seq.AppendInterval(delayEachItem * static_cast<float>(i));
        seq.AppendCallback([image] {
            if (!image) return;
            auto c = image->color;
            c.a = 0;
            image->color = c;
            image->gameObject()->SetActive(true);
            if (GamePlayStateManager::CurrentGamePlayState() != GamePlayState::Play)
                AudioSystem::PlaySFX("Bubble Coin 320", 0.9f);
        });
        seq.Append(engine::DOFade(img, 1, 0.5f).SetDelay(0.2f));
        // Squash and stretch, forth and back once.
        seq.Insert(delayEachItem * static_cast<float>(i) + 0.2f, engine::DOScale(t, Vector3{0.6f, 1.4f, 1}, 0.15f / s)
                                                                     .SetEase(engine::Ease::InOutSine)
                                                                     .SetLoops(2, engine::LoopType::Yoyo));
        // The end of the squash: two yoyo halves of 0.15 s, divided by the speed. For icon 2 at
        // speed 1 and a delay of 0.1 s per item this is 0.2 + 0.2 + 0.3 = 0.7 s.
        const float afterSquash = delayEachItem * static_cast<float>(i) + 0.2f + 0.3f / s;
        seq.Insert(afterSquash + 0.1f / s,
                   engine::DOScale(t, Vector3{1.3f, 0.7f, 1}, 0.15f / s).SetEase(engine::Ease::OutCirc));
        seq.Insert(afterSquash + 0.25f / s, engine::DOScale(t, Vector3{0.7f, 1.3f, 1}, 0.2f / s));
        seq.Insert(afterSquash + 0.45f / s, engine::DOScale(t, 1.0f, 0.1f / s));
        // The 0.25 s here is not scaled by speed, and the landing step below repeats the same sum
        // plus the flight time; change both together. For icon 2 at speed 1 the flight runs from
        // 1.05 s to 1.4 s.
        seq.Insert(afterSquash + 0.1f / s + 0.25f,
                   engine::DOLocalPath(t, {start, up, to}, 0.35f / s, engine::PathType::CatmullRom)
                       .SetEase(engine::Ease::Linear));
        seq.Insert(afterSquash + 1.1f / s, engine::DOFade(img, 0, 0.15f / s));
        seq.InsertCallback(afterSquash + 0.1f / s + 0.25f + 0.35f / s, [self, image, last, done] {
            if (image) image->gameObject()->SetActive(false);
            TamselLibs::Vibrate::VibrateManager::Haptic(engine::HapticTypes::LightImpact);
            AudioSystem::PlaySFX("Game jump", 0.9f);
            // Haptic and sound play even if the component is gone, but the particle, the bounce
            // and the completion callback need it alive.
            if (!self) return;
            if (self->particle) self->particle->Play();
            if (self->button) {
                // The speed is read again because it may have changed since the icons set off.
                const float sp = Speed();
                auto bounce = engine::Sequence::Create();
                bounce.Append(engine::DOScale(self->button.get(), 1.15f, 0.08f / sp).SetEase(engine::Ease::OutCirc));
                bounce.Append(engine::DOScale(self->button.get(), 1.0f, 0.08f / sp).SetEase(engine::Ease::OutBounce));
                bounce.SetTarget(self->button.get());
            }
            if (last && *done) {
                // Taken out and cleared before the call, so it cannot run a second time, even if
                // the callback starts another effect.
                auto cb = std::move(*done);
                *done = nullptr;
                cb();
            }
        });
        seq.SetTarget(this);
    }
}

void UIFlyingAnimController::InitAnim() {
    for (auto& e : uiFlyingList) {
        if (!e.rect) continue;
        // Must run while the bars are at rest and before DoTaskbarFlyAnim, which uses these values
        // as the place to slide to.
        e.anchorMin = e.rect->anchorMin();
        e.anchorMax = e.rect->anchorMax();
    }
}

void UIFlyingAnimController::DoTaskbarFlyAnim(std::function<void()> callback) {
    if (uiFlyingList.empty()) {
        if (callback) callback();
        return;
    }
    engine::Ref<UIFlyingAnimController> self(this);
    for (size_t i = 0; i < uiFlyingList.size(); ++i) {
        const auto& e = uiFlyingList[i];
        const bool last = i + 1 == uiFlyingList.size();
        std::function<void()> done;
        // The callback hangs on the last entry of the list, not on the slowest one: an earlier bar
        // with a longer slide may still be moving. If the last slide ends at 0.5 s and its delay
        // is 0.2 s, the callback runs at 0.7 s.
        if (last)
            done = [self, callback, delay = e.delayTime] {
                if (!self) return;
                self->Invoke(
                    [callback] {
                        if (callback) callback();
                    },
                    delay);
            };
        // A missing element is skipped, but if it is the last one its completion still runs, so
        // the caller is not left waiting.
        if (!e.rect) {
            if (done) done();
            continue;
        }
        ExtensionMethods::Show(e.rect.get(), e.flyFromDirection, e.anchorMin, e.anchorMax, nullptr, e.ease, e.duration,
                               e.delayTime, done);
    }
}

}  // namespace game
