/*
 * Plays the home screen's reward animation in three steps: the collected count flies into the bar,
 * the reward pops out and is claimed, then the bar returns. A caller loads the data first, then
 * starts each step by number. The steps do not chain here: each raises the done channel with its
 * number, and starting the next is left to whoever calls. Step 2 also raises the claimed channel.
 * Delayed callbacks hold a checked reference to the animator, since they can run after it is gone.
 * Raised layers, parents and positions are recorded before anything moves, so they can be put back
 * afterwards.
 */
#include "game/features/weekly/weekly_home_reward_animator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/audio/audio_system.h"
#include "game/audio/vibrate_manager.h"
#include "game/data/game_data.h"
#include "game/data/minute_booster_data.h"
#include "game/features/weekly/weekly_challenge_action_implement.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/features/weekly/weekly_check_points.h"
#include "game/features/weekly/weekly_events.h"
#include "game/features/weekly/weekly_home.h"
#include "game/features/weekly/weekly_home_support.h"
#include "game/features/weekly/weekly_reward.h"
#include "game/level/game_ref_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace WeeklyChallenge {

using namespace HomeSupport;

// The event is a function-local static, built on the first call and shared by all animators, so a
// listener can subscribe before one exists. The value raised is the finished step, 1 to 3.
engine::Event<int>& HomeRewardAnimator::OnDoneAnimationChannel() {
    static engine::Event<int> e;
    return e;
}

// Shared in the same way as the done channel. The reward arrives by reference to the animator's
// own member, so a listener that needs it later must copy it.
engine::Event<const WeeklyReward&>& HomeRewardAnimator::OnClaimedRewardChannel() {
    static engine::Event<const WeeklyReward&> e;
    return e;
}

// Binds the pieces by their path under this object. A piece the layout lacks is tolerated, which
// is why later methods test each pointer before use. The visible pieces are hidden at the end, so
// nothing shows until a step begins.
void HomeRewardAnimator::Awake() {
    using game::LayoutContext;
    engine::GameObject* go = gameObject();
    background = LayoutContext::FindIn<engine::Image>(go, "Background");
    objectIconImg = LayoutContext::FindIn<engine::Image>(go, "Object");
    objectIconRect = LayoutContext::FindIn<engine::RectTransform>(go, "Object");
    objectCount = LayoutContext::FindIn<engine::Text>(go, "Object/Count");
    x2TagRect = LayoutContext::FindIn<engine::RectTransform>(go, "Object/Tag");
    x2TagImg = LayoutContext::FindIn<engine::Image>(go, "Object/Tag");
    x2TagValueTMP = LayoutContext::FindIn<engine::Text>(go, "Object/Tag/Value");
    x2TagValueTMP_2 = LayoutContext::FindIn<engine::Text>(go, "Object/Tag/Value2");
    monoRewardRectParent = LayoutContext::FindIn<engine::RectTransform>(go, "RewardParent");
    if (engine::GameObject* reward = LayoutContext::FindIn<engine::GameObject>(go, "RewardParent/Reward")) {
        monoRewardIconHandler = reward->AddComponent<MonoRewardIconHandler>();
        monoRewardIconHandler->Bind();
    }
    // The interface particles: made on their nodes when the layout has none.
    auto particles = [go](const char* path, int burst) -> engine::UIParticleSystem* {
        engine::GameObject* node = LayoutContext::FindIn<engine::GameObject>(go, path);
        if (!node) return nullptr;
        auto* p = node->GetComponent<engine::UIParticleSystem>();
        // The burst, lifetime and clock are set just on a component made here; one that came with
        // the layout keeps its own settings.
        if (!p) {
            p = node->AddComponent<engine::UIParticleSystem>();
            p->burstCount = burst;
            p->startLifetime = 0.8f;
            p->useUnscaledTime = true;
        }
        return p;
    };
    objAuraParticleUI = particles("Aura", 8);
    objEffectAppearParticleUI = particles("RewardParent/Appear", 12);
    objEffectExplodeUpParticleUI = particles("ExplodeUp", 10);
    congratulationsRibbon = LayoutContext::FindIn<engine::Image>(go, "Congratulations");
    congratulationsText = LayoutContext::FindIn<engine::Text>(go, "Congratulations/Text");
    sjHomeUpperCanvas = LayoutContext::FindIn<engine::Transform>(go, "Upper");
    SetShown(background ? background->gameObject() : nullptr, false);
    SetShown(objectIconImg ? objectIconImg->gameObject() : nullptr, false);
    SetShown(monoRewardRectParent ? monoRewardRectParent->gameObject() : nullptr, false);
    SetShown(congratulationsRibbon ? congratulationsRibbon->gameObject() : nullptr, false);
}

// Puts the three particle systems back under the parents recorded in Start. One whose parent was
// not recorded stays where it is. It runs before each step and after a landing, because the flight
// hangs the aura on the icon and the explosion is moved onto the tag.
void HomeRewardAnimator::ResetParticles() {
    auto home = [](engine::UIParticleSystem* p, engine::Transform* parent, bool first) {
        if (!p || !parent) return;
        p->transform()->SetParent(parent, false);
        p->transform()->SetLocalPosition({0, 0, 0});
        if (first) p->transform()->SetAsFirstSibling();
    };
    home(objAuraParticleUI.get(), _originAuraParent.get(), true);
    home(objEffectAppearParticleUI.get(), _originAppearParent.get(), true);
    home(objEffectExplodeUpParticleUI.get(), _originExplodeUpParent.get(), false);
}

// Moves the top button, the count icon and the reward to the upper layer, or back to their
// recorded parents. World positions are kept, so the pieces do not jump on screen.
void HomeRewardAnimator::SetHighRenderPriorityForTopBtn(bool isOnTopLayer) {
    // A repeated call with the same state must do nothing: a second raise would record the upper
    // layer itself as the original parent, and lowering would then leave the pieces there.
    if (!sjHomeUpperCanvas || isOnTopLayer == _raised) return;
    _raised = isOnTopLayer;
    engine::Transform* icon = objectIconRect.get();
    engine::Transform* reward = monoRewardRectParent.get();
    if (isOnTopLayer) {
        SetShown(sjHomeUpperCanvas->gameObject(), true);
        if (topButton) {
            _topButtonParent = topButton->parent();
            // The button's place among its siblings is kept as well as its parent, so that
            // lowering restores the original order.
            _topButtonSibling = topButton->GetSiblingIndex();
            topButton->SetParent(sjHomeUpperCanvas.get(), true);
        }
        if (icon) {
            _iconParent = icon->parent();
            icon->SetParent(sjHomeUpperCanvas.get(), true);
        }
        if (reward) {
            _rewardParent = reward->parent();
            reward->SetParent(sjHomeUpperCanvas.get(), true);
        }
    } else {
        if (icon && _iconParent) icon->SetParent(_iconParent.get(), true);
        if (reward && _rewardParent) reward->SetParent(_rewardParent.get(), true);
        if (topButton && _topButtonParent) {
            topButton->SetParent(_topButtonParent.get(), true);
            topButton->SetSiblingIndex(_topButtonSibling);
        }
        SetShown(sjHomeUpperCanvas->gameObject(), false);
    }
    engine::GameTrace::Emit("weekly_home_raised", {{"onTop", isOnTopLayer}});
}

void HomeRewardAnimator::DoBounce(engine::RectTransform* rect) {
    if (rect) StartRoutine(BounceRoutine(engine::Ref<engine::RectTransform>(rect)));
}

// Squashes the rect and lets it recover, in two halves of 0.1 seconds. A 200 by 100 rect reaches
// 230 by 85 and sits 15 lower at the peak, then returns along the same line.
engine::Routine HomeRewardAnimator::BounceRoutine(engine::Ref<engine::RectTransform> rect) {
    if (!rect) co_return;
    const engine::Vector2 size = rect->sizeDelta();
    const engine::Vector2 at = rect->anchoredPosition();
    for (int half = 0; half < 2; ++half) {
        for (float t = 0; t < 0.1f;) {
            co_await engine::Wait::NextFrame();
            // The rect can be destroyed while the routine waits for a frame, so it is tested again
            // after each wait.
            if (!rect) co_return;
            // Clamping to 0.1 makes k end at exactly 1 in the first half and exactly 0 in the
            // second, whatever the frame length, so the position comes back without a separate
            // reset.
            t = std::min(0.1f, t + engine::Time::deltaTime);
            const float k = half == 0 ? t / 0.1f : 1 - t / 0.1f;
            rect->SetSizeDelta({size.x + 30 * k, size.y - 15 * k});
            rect->SetAnchoredPosition({at.x, at.y - 15 * k});
        }
    }
    rect->SetSizeDelta(size);
}

// Records the resting parents and positions of the pieces bound in Awake. This has to happen
// before a step moves them, since ResetParticles, Arrive and OnClaimAtEventEnd restore from these
// values.
void HomeRewardAnimator::Start() {
    if (objAuraParticleUI) _originAuraParent = objAuraParticleUI->transform()->parent();
    if (objEffectAppearParticleUI) _originAppearParent = objEffectAppearParticleUI->transform()->parent();
    if (objEffectExplodeUpParticleUI) _originExplodeUpParent = objEffectExplodeUpParticleUI->transform()->parent();
    if (objectIconRect) _originObjIconAnchorPos = objectIconRect->anchoredPosition();
    if (monoRewardIconHandler && monoRewardIconHandler->rewardIcon)
        if (auto* rect = monoRewardIconHandler->rewardIcon->gameObject()->GetComponent<engine::RectTransform>())
            _originRewardIconPos = rect->anchoredPosition();
}

// The label is the first source: ChangeObjCountTo leaves it empty for counts below 1, so text
// means something was collected. The stored count serves when there is no label. Both are cleared
// when step 1 ends.
bool HomeRewardAnimator::ObjectCollectIncreased() const {
    return objectCount ? !objectCount->text().empty() : _count >= 1;
}

// Durations are divided by this value, so a missing manager or a speed of zero or less yields 1.
// At speed 2, a 0.3 second fade takes 0.15.
float HomeRewardAnimator::Speed() {
    game::GameRefManager* ref = game::GameRefManager::IsInstanceValid() ? game::GameRefManager::instance() : nullptr;
    return ref && ref->speed > 0 ? ref->speed : 1;
}

void HomeRewardAnimator::ChangeObjCountTo(int count, engine::Color color) {
    if (!objectCount) return;
    objectCount->SetText(count >= 1 ? std::to_string(count) : "");
    objectCount->color = color;
}

// Prepares step 1. A multiplier below 2 is stored as 0, which switches off both the tag and the
// doubling. With a count of 5, a multiplier of 3 gives a final number of 15, while a multiplier of
// 1 gives 0 and the label stays at 5.
void HomeRewardAnimator::InitData(int count, int multiply, int doubleNum, int tagDifficulty) {
    (void)doubleNum;
    _count = count;
    _tagDifficulty = tagDifficulty;
    ChangeObjCountTo(count, objectCountNormalColor);
    // The difficulty indexes the colour table, so a value outside 0 to 3 leaves the tag's colour
    // as it was.
    if (x2TagImg && tagDifficulty >= 0 && tagDifficulty <= 3) x2TagImg->color = x2TagColors[tagDifficulty];
    _multiplyAdditionValue = multiply >= 2 ? multiply : 0;
    _doubleNum = _multiplyAdditionValue ? count * _multiplyAdditionValue : 0;
}

// The rewards are rebuilt from type and quantity, so the caller's objects need not outlive the
// call. A null reward keeps the one set earlier.
void HomeRewardAnimator::SetupAnimationData(engine::SpritePtr objectIcon, const WeeklyReward* current,
                                            const WeeklyReward* next) {
    if (objectIconImg) objectIconImg->sprite = std::move(objectIcon);
    if (current) _currentReward = WeeklyReward(current->RewardType(), current->Quantity());
    if (next) _nextReward = WeeklyReward(next->RewardType(), next->Quantity());
}

// Stops the main and sub sequences and empties their handles. Tweens started on their own, such as
// the icon's flight, the punches and the delayed calls, are not held here and run on.
void HomeRewardAnimator::ClearSequences() {
    _mainSequence.Kill();
    _subSequence.Kill();
    _mainSequence = {};
    _subSequence = {};
}

void HomeRewardAnimator::PlayAnimation(int step) {
    engine::Log::Info("--- PlayAnimation: " + std::to_string(step));
    // Set before the switch because step 3 finishes inside its own call and clears the flag there;
    // setting it afterwards would leave the animator marked as busy.
    _isAnimating = true;
    _currentStep = step;
    ResetParticles();
    switch (step) {
        case StepShowObjectCollected:
            PlayObjectsCollected();
            break;
        case StepShowClaim:
            PlayClaim();
            break;
        case StepShowNewReward:
            PlayNewReward();
            break;
        default:
            // An unknown step plays nothing and raises no done event, so the busy flag is dropped
            // here.
            _isAnimating = false;
    }
}

// Step 1: the count is shown on the icon, doubled by the level's tag, and the icon flies into the home bar.
void HomeRewardAnimator::PlayObjectsCollected() {
    engine::Log::Info("Weekly challenge animation 1");
    ClearSequences();
    const float s = Speed();
    const float T = engine::Time::timeScale;
    const float F = flyingtime;
    const bool tag = _multiplyAdditionValue >= 2;
    // These three lines undo what an earlier run left behind: the flight fades the count out and
    // scales the icon to its landing size, and the tag could still be showing.
    if (objectCount) objectCount->SetAlpha(1);
    SetShown(x2TagRect ? x2TagRect->gameObject() : nullptr, false);
    if (objectIconRect) objectIconRect->SetLocalScale({2, 2, 2});
    engine::GameTrace::Emit("weekly_home_animation", {{"step", 1},
                                                      {"count", _count},
                                                      {"multiplier", _multiplyAdditionValue},
                                                      {"seconds", (tag ? kStep1WithTag : kStep1) * F}});
    engine::Ref<HomeRewardAnimator> self(this);
    // Wraps a method of this class as a callback that does nothing once the animator is gone.
    auto run = [self](void (HomeRewardAnimator::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };
    _mainSequence = engine::Sequence::Create();
    // At speed 1 and time scale 1, the flight starts after 0.1 + 0.1 + 0.5 + 0.65 + 0.1 + 1.0 =
    // 2.45 seconds with a tag, or 1.2 without one. The step ends one flying time later. A change
    // to these gaps must leave room for the delays inside DoubleCount.
    _mainSequence.AppendInterval(0.1f / s)
        .AppendCallback([self] {
            if (!self || !self->objAuraParticleUI) return;
            self->objAuraParticleUI->Clear();
            self->objAuraParticleUI->Play();
        })
        .AppendInterval(0.1f / s)
        .AppendCallback([self, s] {
            if (!self) return;
            self->SetHighRenderPriorityForTopBtn(true);
            if (engine::Image* bg = self->background.get()) {
                // The alpha goes to zero before the object is shown, so the backdrop fades in and
                // does not flash at its old opacity.
                bg->SetAlpha(0);
                SetShown(bg->gameObject(), true);
                engine::DOFade(bg, 0.98f, 0.3f / s).SetTarget(bg);
            }
            SetShown(self->objectIconImg ? self->objectIconImg->gameObject() : nullptr, true);
        })
        .AppendInterval(0.5f)
        .AppendCallback(run(&HomeRewardAnimator::ShowTag))
        .AppendInterval(T * (tag ? 0.65f : 0.2f))
        .AppendCallback(run(&HomeRewardAnimator::DoubleCount))
        .AppendInterval(T * 0.1f)
        .AppendInterval(T * (tag ? 1.0f : 0.2f))
        .AppendCallback(run(&HomeRewardAnimator::Fly))
        .AppendInterval(F)
        .AppendCallback([self] {
            if (!self) return;
            // The count is emptied before the done event is raised, so a listener that asks
            // ObjectCollectIncreased already gets false.
            self->ClearSequences();
            self->ChangeObjCountTo(0, self->objectCountNormalColor);
            self->_count = 0;
            self->OnDoneAnimation(StepShowObjectCollected);
        })
        .SetTarget(this);
}

void HomeRewardAnimator::ShowTag() {
    if (_multiplyAdditionValue < 2 || !x2TagRect) return;
    x2TagRect->SetAnchoredPosition({110, -25});
    x2TagRect->SetLocalScale({1, 1, 1});
    const std::string text = "x" + std::to_string(_multiplyAdditionValue);
    for (engine::Text* t : {x2TagValueTMP.get(), x2TagValueTMP_2.get()})
        if (t) t->SetText(text);
    // The two value labels are alternatives: difficulty 0 or below uses the first, 1 and above the
    // second. Both receive the text, so the enabled one is right in either case.
    if (x2TagValueTMP) x2TagValueTMP->SetEnabled(_tagDifficulty < 1);
    if (x2TagValueTMP_2) x2TagValueTMP_2->SetEnabled(_tagDifficulty > 0);
    SetShown(x2TagRect->gameObject(), true);
    engine::DOPunchScale(x2TagRect.get(), {0.2f, 0.2f, 0.2f}, 0.3f);
}

// Swaps the count for its multiplied value while the icon waits to fly. It returns early when
// InitData found no usable multiplier.
void HomeRewardAnimator::DoubleCount() {
    if (_doubleNum <= 0) return;
    const float s = Speed();
    const float F = flyingtime;
    engine::Ref<HomeRewardAnimator> self(this);
    auto swap = [self, s] {
        if (!self) return;
        if (self->objectCount) {
            engine::Transform* t = self->objectCount->transform();
            // The number and its colour change when this scaling completes, not when the swap
            // begins: at speed 1 and time scale 1, that is 0.5 + 0.12 = 0.62 seconds into the
            // method.
            engine::DOScale(t, 1, 0.12f / s).OnComplete([self] {
                if (self) self->ChangeObjCountTo(self->_doubleNum, self->objectCountX2Color);
            });
        }
        // The burst leaves from the tag, which then goes.
        if (engine::UIParticleSystem* burst = self->objEffectExplodeUpParticleUI.get()) {
            if (self->x2TagRect) burst->transform()->SetPosition(self->x2TagRect->position());
            burst->Clear();
            burst->Play();
        }
        SetShown(self->x2TagRect ? self->x2TagRect->gameObject() : nullptr, false);
        game::AudioSystem::PlaySFX("Grab Coins", 1);
        game::VibrateManager::I()->Haptic(engine::HapticTypes::MediumImpact);
        if (self->objectIconRect) engine::DOPunchScale(self->objectIconRect.get(), {0.3f, 0.3f, 0.3f}, 0.25f);
    };
    if (_multiplyAdditionValue >= 2)
        engine::Tweens::DelayedCall(0.5f * engine::Time::timeScale, swap).SetTarget(this);
    else
        swap();
    // Runs beside the main sequence. At speed 1 the label has shrunk by 0.54 seconds and starts to
    // fade at 1.12, just after the flight begins at 1.1 when the time scale is 1.
    _subSequence = engine::Sequence::Create();
    _subSequence.AppendInterval(0.42f / s);
    if (objectCount) {
        engine::Transform* t = objectCount->transform();
        _subSequence.Append(engine::DOScale(t, 0.8f, 0.12f / s))
            .AppendInterval(0.58f / s)
            .Append(engine::DOFade(objectCount.get(), 0, F * 0.6f / s));
    }
    _subSequence.SetTarget(this);
}

// Sends the icon along a curve through a bend point to the bar's icon, shrinking the icon and
// fading the count and backdrop on the way. Arrive runs when the path completes.
void HomeRewardAnimator::Fly() {
    if (!objectIconRect) return;
    const float s = Speed();
    const float F = flyingtime;
    engine::Transform* icon = objectIconRect.get();
    const engine::Vector3 from = icon->position();
    const engine::Vector3 canvas = icon->parent() ? icon->parent()->lossyScale() : engine::Vector3{1, 1, 1};
    // The offset is in canvas units and the path in world units, so it is multiplied by the
    // parent's world scale. With x at 500, an offset of 100 and a scale of 0.5, the bend lies at
    // 450.
    const engine::Vector3 bend{from.x - flyingOffset.x * canvas.x, from.y - flyingOffset.y * canvas.y, from.z};
    // Without a visible target the path ends where it began: the icon swings out and back, and
    // Arrive still runs.
    engine::Vector3 to = from;
    if (refObjectIcon && refObjectIcon->gameObject()->activeInHierarchy()) to = refObjectIcon->transform()->position();
    engine::Ref<HomeRewardAnimator> self(this);
    // The aura flies with the icon.
    if (objAuraParticleUI) {
        objAuraParticleUI->transform()->SetParent(icon, false);
        objAuraParticleUI->transform()->SetLocalPosition({0, 0, 0});
        objAuraParticleUI->transform()->SetAsFirstSibling();
    }
    engine::DOPath(icon, {bend, to}, F / s, engine::PathType::CatmullRom, engine::PathMode::Full3D, 10)
        .SetEase(EasePath)
        .OnComplete([self] {
            if (self) self->Arrive();
        });
    engine::DOScale(icon, scaleTo, F / s).SetEase(EaseScale);
    if (objectCount) engine::DOFade(objectCount.get(), 0, F * 0.5f);
    if (engine::Image* bg = background.get()) {
        engine::Ref<engine::GameObject> bgObject(bg->gameObject());
        engine::DOFade(bg, 0, F * 0.33f / s).OnComplete([bgObject] {
            if (bgObject) bgObject->SetActive(false);
        });
    }
}

// Handles the landing: sound, vibration, a short bump of the bar's icon, then a staged clean-up.
// The icon is hidden before it is moved back, so the jump is not seen.
void HomeRewardAnimator::Arrive() {
    const float s = Speed();
    engine::GameTrace::Emit("weekly_home_flight",
                            {{"landed", refObjectIcon ? refObjectIcon->gameObject()->name : std::string()}});
    game::AudioSystem::PlaySFX("Game jump", 1);
    game::VibrateManager::I()->Haptic(engine::HapticTypes::MediumImpact);
    if (objectIconRect) {
        SetShown(objectIconRect->gameObject(), false);
        objectIconRect->SetAnchoredPosition(_originObjIconAnchorPos);
    }
    if (refObjectIcon) {
        engine::Transform* t = refObjectIcon->transform();
        engine::Sequence::Create()
            .Append(engine::DOScale(t, 1.2f, 0.1f / s))
            .Append(engine::DOScale(t, 1, 0.15f / s))
            .SetTarget(t);
    }
    engine::Ref<HomeRewardAnimator> self(this);
    // The aura goes home 0.5 seconds after landing at speed 1. The raised layer is lowered later,
    // at 0.8, once the bump of 0.25 seconds is over.
    engine::Tweens::DelayedCall(
        0.5f / s,
        [self] {
            if (!self || !self->objAuraParticleUI || !self->_originAuraParent) return;
            engine::Transform* aura = self->objAuraParticleUI->transform();
            aura->SetParent(self->_originAuraParent.get(), false);
            aura->SetLocalPosition({0, 0, 0});
            aura->SetAsFirstSibling();
            self->objAuraParticleUI->Stop(true);
        },
        true)
        .SetTarget(this);
    engine::Tweens::DelayedCall(
        0.8f / s,
        [self] {
            if (!self) return;
            self->ResetParticles();
            if (self->objEffectExplodeUpParticleUI) self->objEffectExplodeUpParticleUI->Stop(true);
            self->SetHighRenderPriorityForTopBtn(false);
        },
        true)
        .SetTarget(this);
}

// Step 2: the reward leaves the home bar's reward icon and is claimed.
void HomeRewardAnimator::PlayClaim() {
    engine::Log::Info("Weekly challenge animation 2");
    ClearSequences();
    const float s = Speed();
    if (monoRewardIconHandler) monoRewardIconHandler->Handle(_currentReward);
    if (monoRewardRectParent) {
        // The reward appears over the bar's own icon when that is visible; otherwise it keeps its
        // present position.
        if (refRewardIcon && refRewardIcon->gameObject()->activeInHierarchy())
            monoRewardRectParent->SetPosition(refRewardIcon->transform()->position());
        SetShown(monoRewardRectParent->gameObject(), true);
        monoRewardRectParent->SetLocalScale({0, 0, 0});
        engine::Sequence::Create()
            .Append(engine::DOScale(monoRewardRectParent.get(), 1.3f, 0.2f / s).SetEase(engine::Ease::OutBack))
            .Append(engine::DOScale(monoRewardRectParent.get(), 1, 0.15f / s))
            .SetTarget(monoRewardRectParent.get());
    }
    if (objEffectAppearParticleUI) {
        objEffectAppearParticleUI->Clear();
        objEffectAppearParticleUI->Play();
    }
    // The last check point's reward comes with the congratulation.
    WeeklyChallengeManager* manager = WeeklyChallengeManager::instance();
    // The flag is read here and cleared in ClaimNow, so the ribbon shows for one claim.
    if (manager && manager->congratulate && congratulationsRibbon) {
        SetShown(congratulationsRibbon->gameObject(), true);
        congratulationsRibbon->transform()->SetLocalScale({0, 0, 0});
        engine::DOScale(congratulationsRibbon->transform(), 1, 0.3f / s).SetEase(engine::Ease::OutBack);
    }
    game::AudioSystem::PlaySFX("Success Ding", 1);
    game::VibrateManager::I()->Haptic(engine::HapticTypes::MediumImpact);
    engine::Ref<HomeRewardAnimator> self(this);
    // The done event comes before the claim, so listeners to the step's end run before those that
    // receive the reward.
    auto done = [self] {
        if (!self) return;
        self->ClearSequences();
        self->OnDoneAnimation(StepShowClaim);
        self->ClaimNow();
    };
    engine::Transform* bar = refRewardIcon ? refRewardIcon->transform()->parent() : nullptr;
    _mainSequence = engine::Sequence::Create();
    // The bar shrinks to nothing and is left that way; step 3 or OnClaimAtEventEnd brings it back.
    // With no bar, an interval of the same 0.5 seconds (0.15 + 0.35) keeps the claim's timing.
    if (bar)
        _mainSequence.Append(engine::DOScale(bar, 1.2f, 0.15f / s).SetEase(engine::Ease::OutSine))
            .Append(engine::DOScale(bar, 0, 0.35f / s).SetEase(engine::Ease::InSine));
    else
        _mainSequence.AppendInterval(0.5f / s);
    _mainSequence.AppendCallback(done).SetTarget(this);
}

// Clears the flags and the claim's visuals first and raises the claimed event last, so listeners
// find the congratulation already reset. The reward's own shrinking continues for 0.3 seconds
// after that.
void HomeRewardAnimator::ClaimNow() {
    WeeklyChallengeActionImplement::PlayMusicOnClaimReward().Raise();
    if (game::GameRefManager::IsInstanceValid()) game::GameRefManager::instance()->isRewardAnim = false;
    WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
    if (m) m->congratulate = false;
    SetShown(congratulationsRibbon ? congratulationsRibbon->gameObject() : nullptr, false);
    if (objEffectAppearParticleUI) objEffectAppearParticleUI->Stop(true);
    if (monoRewardRectParent) {
        engine::Ref<engine::GameObject> reward(monoRewardRectParent->gameObject());
        engine::DOScale(monoRewardRectParent.get(), 0, 0.3f).OnComplete([reward] {
            if (reward) reward->SetActive(false);
        });
    }
    SetShown(background ? background->gameObject() : nullptr, false);
    OnClaimedRewardChannel().Raise(_currentReward);
}

// Step 3: ends at once (the bar fills again), then the bar's reward icon comes back.
void HomeRewardAnimator::PlayNewReward() {
    engine::Log::Info("Weekly challenge animation 3");
    ClearSequences();
    SetShown(background ? background->gameObject() : nullptr, false);
    // Raised before the bar is looked up, so listeners hear of the step's end even when there is
    // no bar to animate.
    OnDoneAnimation(StepShowNewReward);
    // With a star chest or level chest available, the reward animation flag is left as it is here.
    if (!game::GameData::GetStarChestAvailability() && !game::GameData::GetLevelChestAvailability() &&
        game::GameRefManager::IsInstanceValid())
        game::GameRefManager::instance()->isRewardAnim = false;
    engine::Transform* bar = refRewardIcon ? refRewardIcon->transform()->parent() : nullptr;
    if (!bar) return;
    const float s = Speed();
    engine::Sequence::Create()
        .Append(engine::DOScale(bar, 1.05f, 0.33f / s).SetEase(engine::Ease::OutQuart))
        .Append(engine::DOScale(bar, 1, 0.15f / s).SetEase(engine::Ease::InQuart))
        .SetTarget(bar);
}

// Common end of the steps. The time scale is back at 1 and the busy flag is down before listeners
// run, so one of them can start the next step straight away. Numbers outside 1 to 3 are ignored.
void HomeRewardAnimator::OnDoneAnimation(int step) {
    if (step < 1 || step > 3) return;
    engine::Time::timeScale = 1;
    _isAnimating = false;
    OnDoneAnimationChannel().Raise(step);
}

// Takes the place of step 3 when the event is over: hides the reward and backdrop at once and
// returns the reward icon to the position recorded in Start.
void HomeRewardAnimator::OnClaimAtEventEnd() {
    WeeklyChallengeActionImplement::PlayMusicOnEndEvent().Raise();
    SetShown(monoRewardRectParent ? monoRewardRectParent->gameObject() : nullptr, false);
    if (monoRewardIconHandler && monoRewardIconHandler->rewardIcon)
        if (auto* rect = monoRewardIconHandler->rewardIcon->gameObject()->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(_originRewardIconPos);
    SetShown(background ? background->gameObject() : nullptr, false);
    // No step 3 follows: the bar's reward icon, shrunk by the claim, comes back for the next season.
    if (engine::Transform* bar = refRewardIcon ? refRewardIcon->transform()->parent() : nullptr)
        bar->SetLocalScale({1, 1, 1});
}

}  // namespace WeeklyChallenge
