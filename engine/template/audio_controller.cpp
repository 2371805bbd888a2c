/*
 * Plays two named clips, each through a source that Awake creates on a child object. Separate
 * sources keep the bounce's pitch away from the button sound.
 */
#include "engine/template/audio_controller.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace engine {

namespace {
Ref<AudioController> g_instance;
StaticReset g_reset{[] { g_instance = nullptr; }};
}  // namespace

AudioController* AudioController::instance() { return g_instance.get(); }

void AudioController::Awake() {
    // The first controller to wake becomes the instance; a later one still builds its own sources
    // but does not replace it.
    if (!g_instance) g_instance = this;
    button_ = GameObject::Create("ButtonSound", transform())->AddComponent<AudioSource>();
    bounce_ = GameObject::Create("BounceSound", transform())->AddComponent<AudioSource>();
}

void AudioController::OnDestroy() {
    // Only the registered controller clears the reference, so destroying a second one leaves the
    // first reachable.
    if (g_instance.get() == this) g_instance = nullptr;
}

void AudioController::Play(AudioSource* source, const std::string& clipName, float pitch) {
    if (!source) return;
    std::shared_ptr<AudioClip> clip = AudioClip::Load(clipName);
    if (!clip) {
        // Both sounds share this flag: after a missing button clip is logged, a missing bounce
        // clip stays unlogged.
        if (!warned_) Log::Warning("AudioController: no clip " + clipName);
        warned_ = true;
        return;
    }
    source->volume = 1.0f;
    source->pitch = pitch;
    source->PlayClip(std::move(clip));
}

void AudioController::PlayButtonSound() { Play(button_.get(), buttonClip, 1.0f); }

void AudioController::PlayBounceSound(float pitch) { Play(bounce_.get(), bounceClip, pitch); }

}  // namespace engine
