/*
 * Builds inactive templates for the hint and lightning effects on first use, spawns pooled copies
 * centred over the in-level view, and drives each copy until it goes back to the pool. `PlayHint`
 * and `PlayLightning` point a copy at its own particle systems before they start it. After that
 * the end of its particles, a gameplay state of Null or, for the hint, `EndHint` leads to
 * `Finish`, which despawns it. The fan controller is independent of this and works by tweens
 * alone.
 */
#include "game/level/booster_effects.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/pools/g_pool_manager.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/level/state_game.h"

namespace game {
namespace {
// The effects' look over the in-level view (canvas units).
constexpr float kHintSize = 420;
constexpr float kHintWaveSize = 520;
constexpr float kLightningSize = 360;
constexpr int kHintBurst = 60;
constexpr int kLightningBurst = 80;
constexpr float kBurstLifetime = 0.8f;
// Particle duration of both hint waves. A value below the 0.9 s delay could end a one-shot hint
// before its second wave shows.
constexpr float kHintCycle = 1.2f;

struct Templates {
    engine::Ref<engine::GameObject> hint, lightning;
};
Templates g_templates;
// Only the references are dropped; the next request for a template builds a new object.
engine::StaticReset g_reset([] { g_templates = {}; });

engine::UIParticleSystem* AddParticles(engine::GameObject* go, int burst, float duration) {
    auto* ps = go->AddComponent<engine::UIParticleSystem>();
    ps->burstCount = burst;
    ps->duration = duration;
    ps->startLifetime = kBurstLifetime;
    return ps;
}

engine::GameObject* UiObject(const std::string& name, engine::Transform* parent, float size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({size, size});
    return go;
}

// An effect from the pool, centred on the in-level view's booster-indication area (its whole canvas otherwise).
engine::GameObject* SpawnOverView(engine::GameObject* templ) {
    StateGame* view = StateGame::instance();
    if (!view || !templ) return nullptr;
    engine::Transform* parent =
        view->BoosterIndicationRT ? static_cast<engine::Transform*>(view->BoosterIndicationRT) : view->transform();
    engine::GameObject* go = GPoolManager::Spawn(templ);
    if (!go) return nullptr;
    go->transform()->SetParent(parent, false);
    if (auto* rt = go->GetComponent<engine::RectTransform>()) {
        // Set on each spawn, because a reused copy may come back with another placement.
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetAnchoredPosition({0, 0});
    }
    go->transform()->SetLocalScale(1.0f);
    return go;
}
// Takes the object's own particle system (a pool's copy starts with the template's) and runs `finish` when the
// particles stop by themselves while the effect shows.
void BindOwnParticles(engine::GameObject* go, engine::Ref<engine::UIParticleSystem>& partSys,
                      std::function<void()> finish) {
    if (auto* own = go->GetComponent<engine::UIParticleSystem>()) partSys = own;
    // Without a particle system nothing is bound, so the effect does not end by itself.
    if (!partSys) return;
    // The listener checks a reference instead of a raw pointer: a stop that arrives once the
    // object is gone or hidden must not run `finish` on it.
    engine::Ref<engine::GameObject> self = go;
    partSys->onStopped.AddListener([self, finish] {
        if (self && self->activeInHierarchy()) finish();
    });
}
}  // namespace

// ---- HintEffect ----

void HintEffect::Awake() {
    BindOwnParticles(gameObject(), partSys, [this] { Finish(); });
}

void HintEffect::OnEnable() { GamePlayStateManager::Subscribe(this); }
void HintEffect::OnDisable() { GamePlayStateManager::Unsubscribe(this); }

void HintEffect::Setup(bool isHint) {
    // A reused copy may still have a wait running or its second wave showing. Both are cleared
    // first, so that the routine started below is the only one.
    StopSecondWave();
    TurnSecondWaveOn(false);
    // With `isHint` false the particles run out and the stop listener ends the effect; with it
    // true they repeat until `EndHint` or the Null state.
    if (partSys) partSys->looping = isHint;
    for (auto& ps : subPart)
        if (ps) ps->looping = isHint;
    if (partSys) {
        partSys->Clear();
        partSys->Play();
    }
    // Kept apart from the routine handle: a pause drops the handle while the wave is still owed,
    // and the resume reads this flag to know whether to wait again.
    secondWavePending_ = true;
    delaySecondWave = StartRoutine(C_SecondWave());
}

engine::Routine HintEffect::C_SecondWave() {
    co_await engine::Wait::Seconds(kSecondWaveDelay);
    TurnSecondWaveOn(true);
    secondWavePending_ = false;
    // The routine is about to end, so its handle is emptied and `StopSecondWave` finds nothing to
    // stop.
    delaySecondWave = {};
}

void HintEffect::StopSecondWave() {
    if (delaySecondWave) StopRoutine(delaySecondWave);
    delaySecondWave = {};
}

void HintEffect::TurnSecondWaveOn(bool val) {
    for (auto& go : secondWave)
        if (go) go->SetActive(val);
}

void HintEffect::EndHint() {
    if (partSys) partSys->Stop();
    // If stopping has already run `Finish` through the listener, the object is inactive by now and
    // must not be despawned a second time.
    if (gameObject()->activeInHierarchy()) Finish();
}

void HintEffect::Finish() {
    // The clean-up comes before the despawn; a wait left running could switch the second wave on
    // in the copy's next use.
    StopSecondWave();
    secondWavePending_ = false;
    TurnSecondWaveOn(false);
    GPoolManager::Despawn(gameObject());
}

void HintEffect::ReactOnState(GamePlayState prev, GamePlayState curr) {
    // A copy that is not showing ignores state changes, so a Null does not despawn it again.
    if (!gameObject()->activeInHierarchy()) return;
    if (prev == GamePlayState::Play && curr == GamePlayState::Pause) {
        if (partSys) partSys->Pause();
        StopSecondWave();
    } else if (prev == GamePlayState::Pause && curr == GamePlayState::Play) {
        if (partSys) partSys->Play();
        // Paused 0.5 s into the wait, the wave shows 0.9 s after the resume, so after 1.4 s of
        // play. If it was already shown, the flag is false and no new wait starts.
        if (secondWavePending_) delaySecondWave = StartRoutine(C_SecondWave());
    } else if (curr == GamePlayState::Null) {
        if (partSys) partSys->Stop(true);
        Finish();
    }
}

// ---- LightningMatchEffect ----

void LightningMatchEffect::Awake() {
    BindOwnParticles(gameObject(), partSys, [this] { Finish(); });
}

void LightningMatchEffect::OnEnable() { GamePlayStateManager::Subscribe(this); }
void LightningMatchEffect::OnDisable() { GamePlayStateManager::Unsubscribe(this); }

void LightningMatchEffect::Play() {
    if (!partSys) return;
    partSys->Clear();
    partSys->Play();
}

void LightningMatchEffect::Finish() { GPoolManager::Despawn(gameObject()); }

void LightningMatchEffect::ReactOnState(GamePlayState prev, GamePlayState curr) {
    if (!gameObject()->activeInHierarchy()) return;
    if (prev == GamePlayState::Play && curr == GamePlayState::Pause) {
        // Pausing only a playing burst, and resuming only a paused one, keeps a resume from
        // replaying a burst that has already run out.
        if (partSys && partSys->isPlaying()) partSys->Pause();
    } else if (prev == GamePlayState::Pause && curr == GamePlayState::Play) {
        if (partSys && partSys->isPaused()) partSys->Play();
    } else if (curr == GamePlayState::Null) {
        if (partSys) partSys->Stop(true);
        Finish();
    }
}

// ---- BombFanRotateController ----

void BombFanRotateController::ResetAnim() {
    // The blur spin loops without end, so it has to be killed here or it would run on beside the
    // next one.
    if (bone) engine::Tweens::Kill(bone.get());
    if (bombGObj) {
        // A shrink still under way would go on after the scale is restored, and its completion
        // could hide the bomb again.
        engine::Tweens::Kill(bombGObj->transform());
        bombGObj->transform()->SetLocalScale(1.0f);
        bombGObj->SetActive(true);
    }
    if (circleFly) circleFly->SetActive(false);
    if (threeFly) threeFly->SetActive(true);
}

void BombFanRotateController::DoRotateFan(float threeFlyDur, engine::Ease threeFlyEase) {
    ResetAnim();
    // The reset has already run, so without a bone the fan is left in its still look.
    if (!bone) return;
    engine::Ref<BombFanRotateController> self = this;
    // The 360 degrees are an amount to add; taken as a target angle they would equal an unrotated
    // bone.
    engine::DOLocalRotate(bone.get(), {0, 360, 0}, threeFlyDur, engine::RotateMode::LocalAxisAdd)
        .SetEase(threeFlyEase)
        .OnComplete([self] {
            if (!self || !self->bone) return;
            if (self->threeFly) self->threeFly->SetActive(false);
            if (self->circleFly) self->circleFly->SetActive(true);
            // One turn per 0.01 s is 100 turns a second; linear easing keeps the speed even from
            // loop to loop.
            engine::DOLocalRotate(self->bone.get(), {0, 360, 0}, kSpinStep, engine::RotateMode::LocalAxisAdd)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
        });
}

void BombFanRotateController::SetActiveBombObj(bool isActive) {
    if (!bombGObj) return;
    // The state is applied only when the 0.2 s tween completes, and the bomb may be destroyed
    // before that, so the callback holds a reference and checks it.
    engine::Ref<engine::GameObject> bomb = bombGObj;
    engine::DOScale(bomb->transform(), 0.0f, kBombScaleTime).OnComplete([bomb, isActive] {
        if (bomb) bomb->SetActive(isActive);
    });
}

// ---- BoosterEffects ----

engine::GameObject* BoosterEffects::HintTemplate() {
    if (g_templates.hint) return g_templates.hint.get();
    engine::GameObject* root = UiObject("HintEffect", nullptr, kHintSize);
    root->SetActive(false);
    // Later levels spawn from this same object, so it must outlive the scene in which it was first
    // requested.
    engine::DontDestroyOnLoad(root);
    auto* effect = root->AddComponent<HintEffect>();
    effect->partSys = AddParticles(root, kHintBurst, kHintCycle);
    // `PlayHint` looks the child up by this name; if the two differ, copies play without a second
    // wave.
    engine::GameObject* wave = UiObject("SecondWave", root->transform(), kHintWaveSize);
    effect->subPart.emplace_back(AddParticles(wave, kHintBurst, kHintCycle));
    wave->SetActive(false);
    effect->secondWave.emplace_back(wave);
    g_templates.hint = root;
    return root;
}

engine::GameObject* BoosterEffects::LightningTemplate() {
    if (g_templates.lightning) return g_templates.lightning.get();
    engine::GameObject* root = UiObject("LightningMatchEffect", nullptr, kLightningSize);
    root->SetActive(false);
    engine::DontDestroyOnLoad(root);
    auto* effect = root->AddComponent<LightningMatchEffect>();
    effect->partSys = AddParticles(root, kLightningBurst, kBurstLifetime);
    g_templates.lightning = root;
    return root;
}

HintEffect* BoosterEffects::PlayHint(bool isHint) {
    engine::GameObject* go = SpawnOverView(HintTemplate());
    HintEffect* effect = go ? go->GetComponent<HintEffect>() : nullptr;
    if (!effect) return nullptr;
    // A clone's references point into the template: take the clone's own parts.
    effect->partSys = go->GetComponent<engine::UIParticleSystem>();
    // Appending to the copied lists would leave the template's parts in them, and `Setup` would
    // then play or switch those as well. For the same reason `Setup` comes after the lists are
    // refilled.
    effect->secondWave.clear();
    effect->subPart.clear();
    if (engine::Transform* wave = go->transform()->Find("SecondWave")) {
        effect->secondWave.emplace_back(wave->gameObject());
        effect->subPart.emplace_back(wave->gameObject()->GetComponent<engine::UIParticleSystem>());
    }
    effect->Setup(isHint);
    engine::GameTrace::Emit("booster_effect", {{"kind", "hint"}});
    return effect;
}

LightningMatchEffect* BoosterEffects::PlayLightning() {
    engine::GameObject* go = SpawnOverView(LightningTemplate());
    LightningMatchEffect* effect = go ? go->GetComponent<LightningMatchEffect>() : nullptr;
    if (!effect) return nullptr;
    // Must precede `Play`, which would otherwise clear and start the template's particles.
    effect->partSys = go->GetComponent<engine::UIParticleSystem>();
    effect->Play();
    engine::GameTrace::Emit("booster_effect", {{"kind", "lightning"}});
    return effect;
}

}  // namespace game
