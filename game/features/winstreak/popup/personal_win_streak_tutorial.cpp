/*
 * Prepares the rule pictures once for the current configuration, then plays or clears them each
 * time the tutorial opens or closes. Init merges the chosen variant's pictures into the common
 * lists and records the alphas of the fading ones. OnExit sets those alphas to 0 and PlayAnimation
 * puts them back, so the recorded list must match `graphicsTurnOff` index by index.
 */
#include "game/features/winstreak/popup/personal_win_streak_tutorial.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"

namespace PersonalWinStreak {

namespace {

PersonalWinStreakDataManager* Data() { return PersonalWinStreakDataManager::I(); }

// Replaces every "{0}" of `format` by `value`.
std::string Format(std::string format, const std::string& value) {
    // The search goes on after the inserted text, so a value that itself contains the placeholder
    // cannot cause an endless loop. "{0} lives" with 3 gives "3 lives".
    for (size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + value.size()))
        format.replace(at, 3, value);
    return format;
}

}  // namespace

void CheckPointTutorial::TurnOff() {
    for (auto& g : GraphicsTurnOff)
        if (g) g->gameObject()->SetActive(false);
}

std::string PersonalWinStreakTutorial::SingleLifeRule(ResetType resetType) {
    // Any type other than Event gets the checkpoint text.
    return resetType == ResetType::Event ? "Every fail resets event progress!"
                                         : "Every fail resets checkpoint progress!";
}

void PersonalWinStreakTutorial::SetAlpha(engine::Graphic* image, float alpha) {
    if (image) image->color.a = alpha;
}

void PersonalWinStreakTutorial::SetActiveOverlay(bool active) {
    if (imageOverlay) imageOverlay->gameObject()->SetActive(active);
}

void PersonalWinStreakTutorial::Awake() { Init(); }

// Both Awake and OnEnter call this. `_initialised` is set only after the early returns, so a call
// that comes too soon can be repeated later, while a finished one never inserts the variant's
// pictures twice.
void PersonalWinStreakTutorial::Init() {
    if (_initialised) return;
    auto* data = Data();
    if (!data || !data->ConfigValueFromRemote) return;
    // A template wakes before its parts are bound: the variant is chosen once they are.
    if (!multipleLivesText && !singleLifeText && graphicsTurnOn.empty()) return;
    _initialised = true;
    // The text is kept before SetText overwrites it below, as the placeholder is gone from the
    // label afterwards.
    if (multipleLivesText) _multipleFormat = multipleLivesText->text();
    if (imageOverlay) {
        SetAlpha(imageOverlay.get(), 0);
        engine::DOFade(imageOverlay.get(), kOverlayAlpha, AnimationDuration);
    }
    SetActiveOverlay(false);
    const bool multiple = data->IsMultipleLives();
    if (multipleLivesBear) multipleLivesBear->SetActive(multiple);
    if (singleLifeBear) singleLifeBear->SetActive(!multiple);
    CheckPointTutorial* variant = nullptr;
    // The number of lives alone picks the variant. The reset type matters only in the one-life
    // case, where it chooses the wording of the rule.
    if (multiple) {
        variant = &checkPointResetTypeTutorial;
        eventResetTypeTutorial.TurnOff();
        if (multipleLivesText)
            multipleLivesText->SetText(Format(_multipleFormat, std::to_string(data->ConfigValueFromRemote->lives)));
        if (singleLifeText) singleLifeText->gameObject()->SetActive(false);
    } else {
        variant = &eventResetTypeTutorial;
        checkPointResetTypeTutorial.TurnOff();
        if (singleLifeText) singleLifeText->SetText(SingleLifeRule(data->ResetType));
        if (multipleLivesText) multipleLivesText->gameObject()->SetActive(false);
    }
    auto insert = [](std::vector<engine::Ref<engine::Graphic>>& into, int at,
                     const std::vector<engine::Ref<engine::Graphic>>& add) {
        // The index is held within the list: -1 inserts at the front, and 9 in a list of 4 appends
        // at the end.
        const size_t index = std::min(static_cast<size_t>(std::max(at, 0)), into.size());
        into.insert(into.begin() + static_cast<std::ptrdiff_t>(index), add.begin(), add.end());
    };
    insert(graphicsTurnOn, variant->IndexInAnimationOn, variant->GraphicsTurnOn);
    insert(graphicsTurnOff, variant->IndexInAnimationOff, variant->GraphicsTurnOff);
    originalFade.clear();
    // Runs after the insertion so the variant's pictures are recorded too. An empty entry still
    // gets a value, which keeps the two lists in step.
    for (auto& g : graphicsTurnOff) originalFade.push_back(g ? g->color.a : 1.0f);
}

void PersonalWinStreakTutorial::OnEnter() {
    // Gives a tutorial that woke before its configuration or parts were there another chance. It
    // also has to come before the overlay is shown, because Init hides it.
    Init();
    gameObject()->SetActive(true);
    SetActiveOverlay(true);
    PlayAnimation();
    engine::GameTrace::Emit("win_streak_tutorial", {{"open", true}, {"pictures", graphicsTurnOn.size()}});
}

void PersonalWinStreakTutorial::PlayAnimation() {
    if (imageOverlay) {
        // The overlay starts clear on every opening, whatever alpha the last one left.
        SetAlpha(imageOverlay.get(), 0);
        engine::DOFade(imageOverlay.get(), kOverlayAlpha, AnimationDuration);
    }
    // Brings back the alphas that OnExit set to 0; without this the pictures would stay invisible
    // from the second opening on.
    for (size_t i = 0; i < graphicsTurnOff.size() && i < originalFade.size(); ++i)
        SetAlpha(graphicsTurnOff[i].get(), originalFade[i]);
    _seq.Kill(false);
    _seq = engine::Sequence::Create();
    for (size_t i = 0; i < graphicsTurnOn.size(); ++i) {
        engine::Graphic* g = graphicsTurnOn[i].get();
        if (!g) continue;
        // Each picture is shrunk to nothing now, so it stays out of sight until its own tween
        // begins.
        g->transform()->SetLocalScale(0.0f);
        engine::Tween grow = engine::DOScale(g->transform(), 1.0f, AnimationDuration);
        // Index 0 plays the intro sound and index 1 the full one, each when its tween starts and
        // not while the sequence is being built. An empty slot still counts, so its sound is left
        // out and its time stays as a gap.
        if (i < 2) {
            const bool intro = i == 0;
            grow.OnStart([intro] {
                if (auto* d = Data())
                    d->PlaySound(intro ? d->configFile.introTutorialSoundName : d->configFile.fullTutorialSoundName);
            });
        }
        // Each picture starts 0.12 s after the one before, while that one still grows.
        _seq.Insert(static_cast<float>(i) * kPopGap, grow);
    }
}

// Kills the sequence and also the tweens on each picture's transform. Scales need no repair here,
// as PlayAnimation sets them to 0 before it grows them again.
void PersonalWinStreakTutorial::StopAnimation() {
    _seq.Kill(false);
    for (auto& g : graphicsTurnOn)
        if (g) engine::Tweens::Kill(g->transform());
    if (auto* d = Data()) d->StopSound(d->configFile.fullTutorialSoundName);
}

void PersonalWinStreakTutorial::OnExit() {
    // The animation is stopped before the pictures are cleared and the object is switched off.
    StopAnimation();
    for (auto& g : graphicsTurnOff) SetAlpha(g.get(), 0);
    if (imageOverlay) SetAlpha(imageOverlay.get(), 0);
    SetActiveOverlay(false);
    gameObject()->SetActive(false);
}

// The object's own active flag is the only record of being open, so OnEnter and OnExit need no
// separate state.
bool PersonalWinStreakTutorial::IsOpen() const { return gameObject()->activeSelf(); }

}  // namespace PersonalWinStreak
