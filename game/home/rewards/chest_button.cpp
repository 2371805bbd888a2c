/*
 * Runs the level chest and the star chest on the home screen: their look, their progress and what
 * a tap opens. Ready flags and counts live in GameData, while the chests remember the value they
 * last showed, so UpdateChest can work out what was gained. It stores the new state first and then
 * plays the animation, whose landing callbacks write the text and fill and clear the animation
 * flags. ShowLook, the plus animations and the ready pulse share mainSeq, so whoever starts a new
 * one kills the old one first. Callbacks and routines hold Refs, because a chest can go away while
 * they wait.
 */
#include "game/home/rewards/chest_button.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/audio_system.h"
#include "game/audio/vibrate_manager.h"
#include "game/data/game_data.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/home/rewards/state_open_chest.h"
#include "game/home/state_home.h"
#include "game/level/game_ref_manager.h"
#include "game/ui/screens/extension_methods.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_shield.h"
#include "game/ui/screens/state_manager.h"

namespace game {
namespace {

engine::GameObject* ShieldOwner() {
    // The touch block of a plus animation is held under the chest-opening popup's object when it exists.
    if (auto* states = StateManager::I())
        if (states->StateOpenChest) return states->StateOpenChest->gameObject();
    // Falls back to the home view's object, and to null when there is none. The answer can change
    // once the popup exists, so code that takes a block should keep the owner it used.
    if (auto* home = StateHome::instance()) return home->gameObject();
    return nullptr;
}

}  // namespace

// ---- base ----

float ChestButton::Speed() {
    // Used as a divisor for animation times, so a missing manager or a speed of zero or less
    // counts as 1. A speed of 2 turns a 0.5 second step into 0.25.
    auto* ref = GameRefManager::I();
    return ref && ref->speed > 0 ? ref->speed : 1;
}

void ChestButton::PlayOffLevel(const char* sound, float volume) {
    // Chest animations can still be running when a level begins; their sounds are dropped while
    // the play state is Play.
    if (GamePlayStateManager::CurrentGamePlayState() != GamePlayState::Play) AudioSystem::PlaySFX(sound, volume);
}

void ChestButton::Start() {
    // Remembers the laid-out scale and height, because the shine changes both: it returns the
    // image to this scale and starts each sweep from this height.
    if (image) imageOriginScale = image->localScale();
    if (shinyEffect) shinyOriginY = shinyEffect->localPosition().y;
    started_ = true;
}

void ChestButton::SetText(int value, int target) {
    if (progressTxt) progressTxt->SetText(std::to_string(value) + "/" + std::to_string(target));
}

void ChestButton::SetFill(float fill) {
    if (progressFill) progressFill->SetFillAmount(fill);
}

void ChestButton::ShowLook(bool ready) {
    // Stops a running pulse or flight before the scale is reset; otherwise the old sequence would
    // go on writing its own scale over it.
    mainSeq.Kill(false);
    if (image) image->SetLocalScale({iconImageScale, iconImageScale, iconImageScale});
    auto* ref = GameRefManager::I();
    // A ready chest also gets the incomplete look while IsStarted is set. The shine routine
    // started below then ends after its first wait, because it checks IsReady itself.
    if (!ready || (ref && ref->IsStarted)) {
        if (completePart) completePart->SetActive(false);
        if (incompletePart) incompletePart->SetActive(true);
        // The star chest begins its shine loop only after an extra kStarShineStart, while the
        // level chest begins at once.
        if (IsStarChest()) {
            engine::Ref<ChestButton> self(this);
            Invoke(
                [self] {
                    if (self) self->StartRoutine(self->C_ChestShiny());
                },
                ChestTuning::kStarShineStart);
        } else {
            StartRoutine(C_ChestShiny());
        }
        return;
    }
    if (image) {
        // Clears tweens running directly on the image, such as a bounce, so that they do not
        // compete with the pulse for the scale.
        engine::Tweens::Kill(image.get());
        mainSeq = engine::Sequence::Create();
        mainSeq.Append(engine::DOScale(image.get(), 0.97f, 0.5f));
        // Shrinks to 0.97 in half a second and grows back in the next, without end. It runs until
        // mainSeq is killed.
        mainSeq.SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (completePart) completePart->SetActive(true);
    if (incompletePart) incompletePart->SetActive(false);
}

// Endless shine loop of a chest that is not ready: wait, sweep the light, squash the image and let
// it spring back.
engine::Routine ChestButton::C_ChestShiny() {
    engine::Ref<ChestButton> self(this);
    while (true) {
        co_await engine::Wait::Seconds(ChestTuning::kShineDelay);
        // Checked after the wait, since the chest may have been destroyed or become ready in the
        // meantime. Either one ends the loop for good, and nothing here restarts it.
        if (!self || self->IsReady()) co_return;
        if (self->shinyEffect && self->image) {
            auto* shine = self->shinyEffect.get();
            const engine::Vector3 p = shine->localPosition();
            // The previous sweep left the light at height 76, so it is put back to its start
            // before it moves again.
            shine->SetLocalPosition({p.x, self->shinyOriginY, p.z});
            auto seq = engine::Sequence::Create();
            // Sweep, squash and spring take 0.3 + 0.2 + 0.7 = 1.2 seconds. The routine does not
            // wait for them; the next kShineDelay starts counting straight away.
            seq.Append(engine::DOLocalMoveY(shine, 76, 0.3f));
            seq.Append(engine::DOScale(self->image.get(), self->image->localScale() * 0.85f, 0.2f));
            seq.Append(
                engine::DOScale(self->image.get(), self->imageOriginScale, 0.7f).SetEase(engine::Ease::OutElastic));
        }
        // A level chest leaves the loop once its plus animation has begun, so the two do not both
        // scale the image. The star chest carries on.
        if (!self->IsStarChest() && self->isPlusAnim) co_return;
    }
}

void ChestButton::PressBtn() {
    auto* home = StateHome::instance();
    // Taps are ignored while the home view is waiting for an animation, so they do not pile up
    // behind it.
    if (home && home->isWaitAnim) return;
    engine::Ref<ChestButton> self(this);
    auto run = [self] {
        if (self) self->RunPressBtn();
    };
    // The home view decides when the tap is carried out; without a home view it happens at once.
    if (home)
        home->WaitThen(run);
    else
        run();
}

void ChestButton::RunPressBtn() {
    auto* popups = PopupManager::I();
    if (!popups) return;
    // Readiness is read when the tap is carried out and not when it was made, so a chest that
    // filled up during the wait opens directly.
    if (IsReady()) {
        // The popup learns which chest it is for from this static flag, so it has to be set before
        // the popup is loaded. The details popup below uses a flag with the opposite meaning.
        StateOpenChest::IsStarChest = IsStarChest();
        popups->LoadPopup(PopupID::OpenChest);
        return;
    }
    AudioSystem::PlaySFX("Achievement 2", 1);
    StateChestDetails::isLevelChest = !IsStarChest();
    popups->LoadPopup(PopupID::ChestDetails);
}

void ChestButton::ResetChestAvailability() {
    if (IsStarChest())
        GameData::SetStarChestAvailable(false);
    else
        GameData::SetLevelChestAvailable(false);
}

void ChestButton::PlayLevelerEffect() {
    if (LevelerEffect) LevelerEffect->Play();
}

// ---- level chest ----

float LevelChest::Fill(int L) { return ExtensionMethods::GetLevelProgressByLvl(L); }

bool LevelChest::IsReady() const { return GameData::GetLevelChestAvailability(); }

void LevelChest::Awake() {
    const int L = GameData::GetCurrentDisplayLevel();
    // The target is an absolute level number: next reward times levels per chest. With 10 levels
    // per chest, the third reward would be due at level 30.
    const int target = GameData::GetLevelChestRewardNext() * ChestTuning::kLevelsPerChest;
    // Kept as the last shown level, from which UpdateChest later takes the old fill.
    currentLevel = L;
    SetText(L, target);
    SetFill(Fill(L));
    if (L == target) GameData::SetLevelChestAvailable(true);
    if (plusNumber) {
        // The badge's laid-out place and scale are saved before it is hidden; the flight starts
        // from the one and grows to the other.
        plusNumberOriginPos = plusNumber->localPosition();
        plusNumberOriginScale = plusNumber->localScale();
        plusNumber->gameObject()->SetActive(false);
    }
    if (!IsReady()) StartRoutine(C_ChestShiny());
}

void LevelChest::CheckState() { ShowLook(IsReady()); }

void LevelChest::UpdateProgressTxt(int level) {
    SetText(level, GameData::GetLevelChestRewardNext() * ChestTuning::kLevelsPerChest);
}

void LevelChest::Animate() {
    // Cleared before the animation starts, unlike StarAnimate, which stays set until the last star
    // has landed.
    if (auto* home = StateHome::instance()) home->NeedAnimate = false;
    UpdateChest();
}

void LevelChest::UpdateChest() {
    // Has to be taken before currentLevel is overwritten a few lines below.
    const float oldFill = Fill(currentLevel);
    const int L = GameData::GetCurrentDisplayLevel();
    const float newFill = Fill(L);
    currentLevel = L;
    const int target = GameData::GetLevelChestRewardNext() * ChestTuning::kLevelsPerChest;
    // The ready flag is stored before anything moves, so the reward does not depend on the
    // animation reaching its end.
    if (L >= target) GameData::SetLevelChestAvailable(true);
    engine::GameTrace::Emit("chest_fill", {{"chest", "level"}, {"value", L}, {"target", target}});
    isPlusAnim = true;
    engine::GameObject* owner = ShieldOwner();
    // Touches are blocked from here until the badge lands.
    if (auto* shield = ScreenShield::I()) shield->EnableShield(owner);
    engine::Ref<LevelChest> self(this);
    // The release must name the same object as the request, and ShieldOwner could answer
    // differently by then, so the owner is carried along.
    engine::Ref<engine::GameObject> shieldOwner(owner);
    const float s = Speed();
    // The flight of the plus badge; its end writes the text and the fill and releases the block.
    auto landed = [self, L, target, newFill, shieldOwner, s] {
        if (!self) return;
        self->SetText(L, target);
        // Starts from the fill now on screen and not from oldFill, so the bar does not jump if
        // something else moved it.
        if (self->progressFill)
            engine::Tweens::Float(self->progressFill->fillAmount(), newFill, 0.33f, [self](float v) {
                if (self) self->SetFill(v);
            }).SetEase(engine::Ease::InSine);
        if (auto* v = VibrateManager::I()) v->Haptic(engine::HapticTypes::LightImpact);
        PlayOffLevel("Game jump", 0.9f);
        if (self->plusNumber) self->plusNumber->gameObject()->SetActive(false);
        self->PlayLevelerEffect();
        // The block ends at the landing and not after the bounce, which goes on for another 0.12 +
        // 0.7 seconds at speed 1.
        if (auto* shield = ScreenShield::I()) shield->DisableShield(shieldOwner.get());
        auto bounce = engine::Sequence::Create();
        if (self->image) {
            bounce.Append(engine::DOScale(self->image.get(), 1.15f, 0.12f / s).SetEase(engine::Ease::OutCirc));
            bounce.Append(engine::DOScale(self->image.get(), 1.0f, 0.7f / s).SetEase(engine::Ease::OutBounce));
        }
        // Also runs when there is no image, since the sequence then holds only this callback. It
        // sets the scale to exactly 1 and lets the shine run again.
        bounce.AppendCallback([self] {
            if (!self) return;
            if (self->image) self->image->SetLocalScale({1, 1, 1});
            self->isPlusAnim = false;
        });
    };
    // This tween draws nothing, as its setter is empty; it is there for its start callback, which
    // launches the flight.
    engine::Tweens::Float(oldFill, newFill, ChestTuning::kFillTween, [](float) {}).OnStart([self, landed, s] {
        if (!self) return;
        self->mainSeq.Kill(false);
        self->mainSeq = engine::Sequence::Create();
        // Without a badge the sequence consists of the landing alone, so text, fill and touch
        // block are still dealt with.
        if (auto* badge = self->plusNumber.get()) {
            const engine::Vector3 o = self->plusNumberOriginPos;
            badge->SetLocalPosition(o);
            badge->gameObject()->SetActive(true);
            self->mainSeq.AppendCallback([] { PlayOffLevel("Bubble Coin 320", 0.9f); });
            self->mainSeq.Append(engine::DOScale(badge, self->plusNumberOriginScale, 0.5f / s));
            self->mainSeq.AppendInterval(0.1f);
            // Arcs from the start over a point 150 higher at x 70 and down to x 10. At speed 1 the
            // landing comes after 0.5 + 0.1 + 0.25 + 0.35 = 1.2 seconds; at speed 2 only the first
            // and last halve, giving 0.775.
            self->mainSeq.Append(engine::DOLocalPath(badge, {o, {70, o.y + 150, o.z}, {10, o.y, o.z}}, 0.35f / s,
                                                     engine::PathType::CatmullRom)
                                     .SetDelay(0.25f));
        }
        self->mainSeq.AppendCallback(landed);
    });
}

void LevelChest::OnClaim() {
    // The claim is stored first, because the text, fill and look below are read back from
    // GameData.
    GameData::OnClaimLevelChest();
    if (auto* home = StateHome::instance()) home->OnLevelChestClicked();
    UpdateProgressTxt(currentLevel);
    SetFill(Fill(currentLevel));
    CheckState();
}

void LevelChest::ForceUpdate() {
    // The look comes first: ShowLook kills mainSeq, which the animation started by UpdateChest
    // needs for itself.
    CheckState();
    UpdateProgressTxt(GameData::GetCurrentDisplayLevel());
    UpdateChest();
}

// ---- star chest ----

float StarChest::GetStarChestProgress(int stars) {
    // The cast avoids integer division. The share of stars is mapped onto the used part of the
    // fill image: none gives kFillOffset, half gives kFillScale / 2 + kFillOffset, and a full
    // chest gives their sum.
    return static_cast<float>(stars) / ChestTuning::kStarsPerChest * ChestTuning::kFillScale + ChestTuning::kFillOffset;
}

bool StarChest::IsReady() const { return GameData::GetStarChestAvailability(); }

void StarChest::Awake() {
    // Goes first because it loads currentStar, which the next line compares.
    UpdateUI();
    if (currentStar == ChestTuning::kStarsPerChest) GameData::SetStarChestAvailable(true);
    // Only the first star's place and scale are kept; the others are set out from it when they
    // fly.
    if (!starImage.empty() && starImage[0]) {
        starImageOriginPos = starImage[0]->localPosition();
        starImageOriginScale = starImage[0]->localScale();
    }
    for (auto& star : starImage)
        if (star) star->gameObject()->SetActive(false);
    if (!IsReady() && !isPlusAnim) {
        engine::Ref<StarChest> self(this);
        Invoke(
            [self] {
                if (self) self->PlayShinyAnim();
            },
            ChestTuning::kStarShineStart);
    }
}

void StarChest::PlayShinyAnim() { StartRoutine(C_ChestShiny()); }

void StarChest::UpdateUI() {
    // Remembers the count now on screen, which UpdateChest later subtracts from the stored one.
    currentStar = GameData::GetStarChestProgress();
    UpdateProgressTxt();
    UpdateProgressFill();
}

void StarChest::UpdateProgressTxt() { SetText(GameData::GetStarChestProgress(), ChestTuning::kStarsPerChest); }

void StarChest::UpdateProgressFill() { SetFill(GetStarChestProgress(GameData::GetStarChestProgress())); }

void StarChest::CheckState() { ShowLook(IsReady()); }

void StarChest::Animate() { UpdateChest(); }

void StarChest::UpdateChest() {
    const float oldFill = GetStarChestProgress(currentStar);
    const int P = currentStar;
    const int S = GameData::GetStarChestProgress();
    // Updated before the animation, so a second call with no new stars finds a difference of zero.
    // With 4 shown and 7 stored, three stars are due now and none next time.
    currentStar = S;
    if (S == ChestTuning::kStarsPerChest) GameData::SetStarChestAvailable(true);
    amountStarToAdd = S - P;
    engine::GameTrace::Emit("chest_fill", {{"chest", "star"}, {"value", S}, {"target", ChestTuning::kStarsPerChest}});
    engine::Ref<StarChest> self(this);
    engine::Tweens::Float(oldFill, GetStarChestProgress(S), ChestTuning::kFillTween, [](float) {})
        .OnStart([self, P, S] {
            if (!self) return;
            self->mainSeq.Kill(false);
            self->mainSeq = engine::Sequence::Create();
            // No more stars can fly than there are images: with five gained and three images,
            // three fly.
            self->amountStarToAdd = std::min<int>(self->amountStarToAdd, static_cast<int>(self->starImage.size()));
            // The block held under the chest-opening popup's object: the level chest's claim, or else the plus
            // animation's; one without a request is not released again.
            if (!self->IsReady()) {
                if (StateOpenChest::HoldsBlock()) {
                    StateOpenChest::ReleaseBlock();
                } else if (auto* shield = ScreenShield::I(); shield && shield->HasOpenRequest(ShieldOwner())) {
                    shield->DisableShield(ShieldOwner());
                }
            }
            // No star will land to clear StarAnimate, so it is cleared here. The test also covers
            // a stored count lower than the one shown.
            if (self->amountStarToAdd < 1) {
                self->PlayLevelerEffect();
                if (auto* home = StateHome::instance()) home->StarAnimate = false;
                return;
            }
            self->landed_ = 0;
            // The number shown rises with each star: with P at 4 and three stars, the landings
            // write 5, 6 and 7.
            for (int i = 0; i < self->amountStarToAdd; ++i)
                self->StarAnimFlow(self->starImage[i].get(), i, P + i + 1, self->amountStarToAdd, S);
        })
        .OnComplete([] {
            // Tied to the end of the kFillTween tween and not to the last landing, so stars may
            // still be in the air when the home view is told.
            if (auto* home = StateHome::instance()) home->OnDoneStarChestAnimation();
        });
}

void StarChest::StarAnimFlow(engine::RectTransform* star, int i, int shown, int total, int stored) {
    isPlusAnim = true;
    engine::Ref<StarChest> self(this);
    const float s = Speed();
    const bool last = i + 1 == total;
    // The last flown star writes the stored count, also when fewer stars flew than were added.
    const int display = last ? stored : shown;
    auto landed = [self, display, last, s] {
        if (!self) return;
        self->SetText(display, ChestTuning::kStarsPerChest);
        if (self->progressFill)
            engine::Tweens::Float(self->progressFill->fillAmount(), GetStarChestProgress(display), 0.19f,
                                  [self](float v) {
                                      if (self) self->SetFill(v);
                                  })
                .SetEase(engine::Ease::InSine);
        if (auto* v = VibrateManager::I()) v->Haptic(engine::HapticTypes::LightImpact);
        PlayOffLevel("Game jump", 0.9f);
        if (last) self->PlayLevelerEffect();
        auto bounce = engine::Sequence::Create();
        if (self->image) {
            bounce.Append(engine::DOScale(self->image.get(), 1.15f, 0.08f / s).SetEase(engine::Ease::OutCirc));
            // Earlier stars get a short bounce of 0.08 + 0.08 seconds, which at speed 1 ends
            // before the next star lands 0.2 seconds later; the last one gets the long finish.
            bounce.Append(
                engine::DOScale(self->image.get(), 1.0f, (last ? 0.7f : 0.08f) / s).SetEase(engine::Ease::OutBounce));
        }
        bounce.AppendCallback([self, last] {
            if (!self) return;
            if (self->image) self->image->SetLocalScale({1, 1, 1});
            // Only the last star ends the animation; clearing the flags sooner would report it
            // finished while others are still flying.
            if (!last) return;
            self->isPlusAnim = false;
            if (auto* home = StateHome::instance()) home->StarAnimate = false;
        });
    };
    // An empty slot in the list counts as landed at once, so its number is still shown and, if it
    // is the last, the flags are still cleared.
    if (!star) {
        landed();
        return;
    }
    const engine::Vector3 o = starImageOriginPos;
    // Stars are set 30 units apart to the right of the first. The path below reads the position
    // after this, so each star flies from its own place.
    star->SetLocalPosition(o + engine::Vector3{30.0f * static_cast<float>(i), 0, 0});
    star->gameObject()->SetActive(true);
    engine::Ref<engine::RectTransform> starRef(star);
    auto seq = engine::Sequence::Create();
    // Star number i sets off 0.2 * i seconds after the first, so they land one by one; this gap is
    // not divided by the speed.
    seq.AppendInterval(0.2f * static_cast<float>(i));
    seq.AppendCallback([] { PlayOffLevel("Bubble Coin 320", 0.9f); });
    seq.Append(engine::DOScale(star, starImageOriginScale, 0.5f / s));
    seq.AppendInterval(0.1f / s);
    seq.Append(engine::DOLocalPath(star, {star->localPosition(), {-70, o.y + 150, o.z}, {-10, o.y, o.z}}, 0.35f / s,
                                   engine::PathType::CatmullRom)
                   .SetDelay(0.25f));
    // The star is hidden before the landing effects, whether or not the chest itself is still
    // there.
    seq.AppendCallback([starRef, landed] {
        if (starRef) starRef->gameObject()->SetActive(false);
        landed();
    });
}

void StarChest::OnClaim() {
    currentStar = 0;
    // The stored count has to be reset before UpdateUI, which loads it again into the text, the
    // fill and currentStar.
    GameData::ResetStarChestProgress();
    UpdateUI();
    CheckState();
}

void StarChest::ForceUpdate() {
    CheckState();
    // UpdateUI already sets currentStar to the stored count, so the UpdateChest after it finds
    // nothing gained: no star flies, but the effect plays, StarAnimate is cleared and the home
    // view is told it is done.
    UpdateUI();
    UpdateChest();
}

}  // namespace game
