#pragma once
// The template's audio controller: the button sound (volume 1, pitch 1) and a bounce sound played with a pitch,
// each on its own audio source under the controller's object. Clips are loaded by name from "Sounds/"; a missing
// clip stays silent (logged once).
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace engine {

class AudioController : public Component {
  public:
    std::string buttonClip = "button";
    std::string bounceClip = "Star Pickup Pop";

    // The scene's controller, or null.
    static AudioController* instance();

    void Awake() override;
    void OnDestroy() override;
    void PlayButtonSound();
    // The bounce sound at `pitch` times normal speed.
    void PlayBounceSound(float pitch);
    // The sources (tests read them).
    AudioSource* buttonSource() const { return button_.get(); }
    AudioSource* bounceSource() const { return bounce_.get(); }

  private:
    void Play(AudioSource* source, const std::string& clipName, float pitch);
    Ref<AudioSource> button_;
    Ref<AudioSource> bounce_;
    bool warned_ = false;
};

}  // namespace engine
