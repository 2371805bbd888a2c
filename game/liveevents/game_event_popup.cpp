/*
 * Opens, tracks and closes live-event popups. A show builds or reuses an instance, appends it to
 * the open list, gives it its event and starts a routine that calls `OnShow` once the popup is
 * initialized. A hide dismisses the popup, takes it off that list at once and leaves a second
 * routine to destroy or deactivate it after a delay. The manager and the stack popup register
 * themselves in `Awake` in one shared state, which the static accessors read.
 */
#include "game/liveevents/game_event_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/static_reset.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/liveevents/game_event_manager.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screens.h"

namespace game {

namespace {

struct PopupState {
    engine::Ref<GameEventPopupManager> manager;
    engine::Ref<StateGameEventSystem> system;
};

PopupState& S() {
    static PopupState state;
    return state;
}
// The reset swaps in a fresh state, so both accessors answer none until a new object's `Awake`
// registers it.
engine::StaticReset s_reset{[] { S() = PopupState{}; }};

// Entry of the live-event canvas.
constexpr float kEnterDelay = 0.1f;
// The canvas grows to 1.01 in 0.1 and settles back to 1.0 in 0.25, so the bounce takes 0.35 after
// the 0.1 entry delay.
constexpr float kBounceScale = 1.01f;
constexpr float kBounceUp = 0.1f;
constexpr float kBounceDown = 0.25f;

}  // namespace

// ---- popup ----

void GameEventPopup::OnDismiss() {
    // Cleared before the early return, so a popup without an event also reads as not presenting
    // when `DestroyAfterUse` checks it.
    _isPresenting = false;
    if (!gameEvent) return;
    gameEvent->OnHide();
    if (GameEventAudioManager* audio = gameEvent->AudioSystem()) audio->CheckAndRemoveNoLoopSounds();
}

// ---- manager ----

GameEventPopupManager* GameEventPopupManager::I() { return S().manager.get(); }

// The latest manager to wake takes over; `StateGameEventSystem` below keeps the first instead.
void GameEventPopupManager::Awake() { S().manager = this; }

void GameEventPopupManager::OnDestroy() {
    // Only the registered manager clears the entry, so an older one destroyed late does not
    // unregister its successor.
    if (S().manager.get() == this) S().manager = nullptr;
}

GameEventPopup* GameEventPopupManager::Init(const std::string& popupPath) {
    // `operator[]` adds an empty entry for a new path, which the failure and auto-destroy branches
    // erase again. `cached` dangles after such an erase, so it must not be read further down.
    engine::Ref<GameEventPopup>& cached = _gameEventPopupsCached[popupPath];
    GameEventPopup* popup = cached.get();
    // A cached popup that was destroyed elsewhere also reads as null and is built anew.
    if (!popup) {
        engine::GameObject* go = engine::InstantiatePrefab(popupPath, transform());
        popup = go ? go->GetComponent<GameEventPopup>() : nullptr;
        if (!popup) {
            engine::Log::Error("GameEventPopupManager: the template " + popupPath + " builds no live-event popup");
            if (go) engine::Destroy(go);
            _gameEventPopupsCached.erase(popupPath);
            return nullptr;
        }
        if (popup->AutoDestroyAfterUse())
            _gameEventPopupsCached.erase(popupPath);
        else
            _gameEventPopupsCached[popupPath] = popup;
    } else {
        popup->gameObject()->SetActive(true);
    }
    popup->transform()->SetLocalScale(1.0f);
    _currentGameEventPopups.emplace_back(popup);
    return popup;
}

GameEventPopup* GameEventPopupManager::InitFromTemplate(GameEventPopup* refPopup) {
    if (!refPopup) {
        engine::Log::Error("GameEventPopupManager: no popup template given");
        return nullptr;
    }
    // Keyed by the template's address, so each template has at most one reusable copy.
    GameEventPopup* popup = _gameEventPopupsCached2[refPopup].get();
    if (!popup) {
        // An instance of the template under the manager; the caller's template stays as it is.
        engine::GameObject* go = engine::Instantiate(refPopup->gameObject(), transform());
        popup = go ? go->GetComponent<GameEventPopup>() : nullptr;
        if (!popup) {
            // A popup whose components cannot be copied is shown itself, as before.
            engine::Log::Warning("GameEventPopupManager: the popup template " + refPopup->gameObject()->name +
                                 " cannot be copied; it is shown itself");
            if (go) engine::Destroy(go);
            popup = refPopup;
        }
        if (popup->AutoDestroyAfterUse())
            _gameEventPopupsCached2.erase(refPopup);
        else
            _gameEventPopupsCached2[refPopup] = popup;
    }
    popup->gameObject()->SetActive(true);
    popup->transform()->SetLocalScale(1.0f);
    // Entered in the open list, so the hide operations find it.
    _currentGameEventPopups.emplace_back(popup);
    return popup;
}

void GameEventPopupManager::SetupCurrentGameEventPopup(GameEvent* gameEvent, GameEventPopup* popup) {
    auto* own = gameObject()->GetComponent<engine::RectTransform>();
    auto* rect = popup->gameObject()->GetComponent<engine::RectTransform>();
    // The popup is centred on the manager and takes its size; without a rect on both sides its
    // layout stays as built.
    if (own && rect) {
        rect->SetLocalPosition({0, 0, 0});
        rect->SetSizeDelta(own->rect().size());
    }
    // A reused popup still holds true from its last showing. Without this reset, one whose
    // `InitWithGameEvent` finishes later would be shown too early.
    popup->initialized = false;
    popup->InitWithGameEvent(gameEvent);
    // Listeners run with the popup already in the open list but before its `OnShow`.
    ShowGameEventPopup.Raise();
    StartRoutine(WaitThenShow(popup));
}

// The reference is taken by value because the routine outlives the call and the popup may be
// destroyed while it waits.
engine::Routine GameEventPopupManager::WaitThenShow(engine::Ref<GameEventPopup> popup) {
    // Named: a capturing temporary inside the co_await is destroyed twice by GCC 12's coroutine lowering.
    auto ready = [popup] { return !popup || popup->initialized; };
    // The condition also holds once the popup is gone; otherwise the routine would wait forever.
    co_await engine::Wait::Until(ready);
    if (!popup) co_return;
    popup->OnShow();
    if (popup->gameEvent && popup->gameEvent->PauseGameMusicOnShow)
        if (IGameEventAudioManager* audio = GameEventAudioManager::GetDelegate()) audio->PauseMusicInGame();
}

GameEventPopup* GameEventPopupManager::Show(GameEvent* gameEvent, const std::string& popupPath) {
    GameEventPopup* popup = Init(popupPath);
    if (popup) SetupCurrentGameEventPopup(gameEvent, popup);
    return popup;
}

GameEventPopup* GameEventPopupManager::Show(GameEvent* gameEvent, GameEventPopup* refPopup) {
    GameEventPopup* popup = InitFromTemplate(refPopup);
    if (popup) SetupCurrentGameEventPopup(gameEvent, popup);
    return popup;
}

// Closes only the newest popup of the event: with A and then B open for it, B closes and A stays.
void GameEventPopupManager::Hide(GameEvent* gameEvent) {
    for (size_t i = _currentGameEventPopups.size(); i-- > 0;) {
        GameEventPopup* p = _currentGameEventPopups[i].get();
        if (p && p->gameEvent.get() == gameEvent) {
            HidePopups({p});
            return;
        }
    }
    HideGameEventPopup.Raise();
}

void GameEventPopupManager::Hide(GameEventPopup* gameEventPopup) {
    for (size_t i = _currentGameEventPopups.size(); i-- > 0;) {
        // A destroyed entry reads as null, so without the null check `Hide(nullptr)` would match
        // it.
        if (gameEventPopup && _currentGameEventPopups[i].get() == gameEventPopup) {
            HidePopups({gameEventPopup});
            return;
        }
    }
    HideGameEventPopup.Raise();
}

void GameEventPopupManager::HideAllPopups(GameEvent* gameEvent) {
    std::vector<GameEventPopup*> popups;
    for (size_t i = _currentGameEventPopups.size(); i-- > 0;) {
        GameEventPopup* p = _currentGameEventPopups[i].get();
        if (p && p->gameEvent.get() == gameEvent) popups.push_back(p);
    }
    if (popups.empty()) {
        HideGameEventPopup.Raise();
        return;
    }
    // Passing them in one call raises `HideGameEventPopup` at most once for the whole group.
    HidePopups(popups);
}

void GameEventPopupManager::HidePopups(const std::vector<GameEventPopup*>& popups) {
    for (GameEventPopup* p : popups) {
        if (!p) continue;
        // `OnDismiss` runs while the popup is still listed; the list shrinks only after every
        // popup given has been dismissed.
        p->OnDismiss();
        StartRoutine(DestroyAfterUse(p));
    }
    std::erase_if(_currentGameEventPopups, [&](const engine::Ref<GameEventPopup>& r) {
        // Entries destroyed elsewhere are pruned too, as a dead one would keep the list from ever
        // counting as empty.
        if (!r) return true;
        return std::find(popups.begin(), popups.end(), r.get()) != popups.end();
    });
    // Raised at once, without waiting for the delayed destruction.
    if (_currentGameEventPopups.empty()) HideGameEventPopup.Raise();
}

// The result is a separate list, so a caller can hide popups while walking it.
std::vector<GameEventPopup*> GameEventPopupManager::OpenPopups() const {
    std::vector<GameEventPopup*> out;
    for (auto& p : _currentGameEventPopups)
        if (p) out.push_back(p.get());
    return out;
}

engine::Routine GameEventPopupManager::DestroyAfterUse(engine::Ref<GameEventPopup> popup) {
    const float wait = popup ? popup->waitingForDestroyTime : 0;
    co_await engine::Wait::Seconds(wait);
    if (!popup) co_return;
    // Counterpart of the pause in `WaitThenShow`: the music resumes after the delay, not at
    // dismissal.
    if (popup->gameEvent && popup->gameEvent->PauseGameMusicOnShow)
        if (IGameEventAudioManager* audio = GameEventAudioManager::GetDelegate()) audio->ResumeMusicInGame();
    if (popup->AutoDestroyAfterUse())
        engine::Destroy(popup->gameObject());
    else if (!popup->IsPresenting())
        popup->gameObject()->SetActive(false);
}

// ---- nodes ----

GameEvent* GameEventNode::Owner() const {
    // Looked up on each call, so the node holds no pointer to an event that could go stale.
    GameEventManager* m = GameEventManager::I();
    return m ? m->GetGameEvent(GameEventType()) : nullptr;
}

// ---- the popup on the game's stack ----

StateGameEventSystem* StateGameEventSystem::instance() { return S().system.get(); }

void StateGameEventSystem::Awake() {
    // The first instance stays registered; a second one is ignored here and, by the check in
    // `OnDestroy`, cannot clear the first.
    if (!S().system) S().system = this;
}

void StateGameEventSystem::OnDestroy() {
    if (S().system.get() == this) S().system = nullptr;
}

void StateGameEventSystem::ShowState() {
    if (PopupManager* popups = PopupManager::I()) popups->LoadPopup(ID());
}

void StateGameEventSystem::HideState() {
    if (PopupManager* popups = PopupManager::I()) popups->ClosePopup(ID(), true);
}

void StateGameEventSystem::OnEnter(bool isAnim, bool /*isSlide*/) {
    // Keeps the popup invisible during the delay, until the callback has started the bounce.
    if (canvasGroup) canvasGroup->alpha = 0;
    engine::Ref<StateGameEventSystem> self(this);
    engine::Tweens::DelayedCall(
        kEnterDelay,
        [self, isAnim] {
            if (!self) return;
            self->BounceAnim();
            if (self->canvasGroup) self->canvasGroup->alpha = 1;
            self->GamePopup::OnEnter(isAnim, false);
        },
        true);
}

// The second tween starts from the first one's completion. Both hold the canvas rather than this
// object, and the check covers a canvas destroyed between them.
void StateGameEventSystem::BounceAnim() {
    if (!ges_Canvas) return;
    engine::Ref<engine::RectTransform> canvas = ges_Canvas;
    engine::DOScale(canvas.get(), kBounceScale, kBounceUp).SetEase(engine::Ease::OutCubic).OnComplete([canvas] {
        if (canvas) engine::DOScale(canvas.get(), 1.0f, kBounceDown).SetEase(engine::Ease::OutBounce);
    });
}

// Reads only whether `claimAllRewardCanvas` is enabled; the manager's open list plays no part.
bool StateGameEventSystem::IsAnyPopupShowing() const { return claimAllRewardCanvas && claimAllRewardCanvas->enabled(); }

void StateGameEventSystem::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* p = go->AddComponent<StateGameEventSystem>();
    ReadGamePopupFields(p, fields, ctx);
    ctx.Part<engine::RectTransform>(fields, "ges_Canvas", p, [p](engine::RectTransform* r) { p->ges_Canvas = r; });
}

}  // namespace game
