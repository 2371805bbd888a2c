/*
 * Ties one effect instance to the enabled time of its object: enabling makes and plays it and
 * listens for level pause and resume, disabling undoes both.
 */
#include "game/gameplay/fx/prop_surround_fx.h"

#include "engine/core/log.h"
#include "game/gameplay/level/level_session_events.h"

namespace game {

void PropSurroundFX::OnEnable() {
    // Runs before the subscription check, so the effect restarts even if the listeners are already
    // in place.
    Setup();
    if (subscribed_) return;
    pauseToken_ = LevelSessionEvents::OnPauseGameplay().Subscribe([this] { Pause(); });
    resumeToken_ = LevelSessionEvents::OnResumeGameplay().Subscribe([this] { Resume(); });
    subscribed_ = true;
}

void PropSurroundFX::OnDisable() {
    if (subscribed_) {
        // The handlers capture this object, so both must be removed with the tokens kept from
        // OnEnable.
        LevelSessionEvents::OnPauseGameplay().Unsubscribe(pauseToken_);
        LevelSessionEvents::OnResumeGameplay().Unsubscribe(resumeToken_);
        subscribed_ = false;
    }
    EndTwinkling();
}

void PropSurroundFX::Setup() {
    if ((!_effect || !_effect->activeSelf()) && effect) {
        _effect = engine::Instantiate(effect.get(), transform());
        _effect->SetActive(true);
        _partSystem = _effect->GetComponentInChildren<ParticleSystem>(true);
    }
    if (!_effect) {
        engine::Log::Error("missing effect");
        return;
    }
    if (_partSystem) {
        _partSystem->Clear();
        _partSystem->Play();
    }
    // The position is copied once here; an object that moves later needs another call.
    ChangeToTarget();
}

void PropSurroundFX::ChangeToTarget() {
    if (!_effect) return;
    _effect->transform()->SetPosition(transform()->position());
    _effect->transform()->SetLocalScale(_scaleObject);
}

void PropSurroundFX::EndTwinkling() {
    if (_partSystem) _partSystem->Stop();
    if (_effect && _effect->activeSelf()) {
        engine::Destroy(_effect.get());
        // Both refs are dropped with the instance, so the next Setup builds a new one.
        _effect = {};
        _partSystem = {};
    }
}

void PropSurroundFX::Pause() {
    if (_partSystem) _partSystem->Pause();
}

void PropSurroundFX::Resume() {
    if (_partSystem) _partSystem->Play();
}

}  // namespace game
