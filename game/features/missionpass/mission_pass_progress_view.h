#pragma once
// The progress view above the pass's ladder: the current check point's number and the progress towards its target,
// with the burst and the number's pulse when the bar fills a check point.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace MissionPass {

class MissionPassMission;

class MissionPassProgressView : public engine::Component {
  public:
    engine::Ref<engine::Text> _textCurrentCheckPoint;
    engine::Ref<engine::Text> _textProgress;
    engine::Ref<engine::Image> _imageProgress;
    engine::Ref<engine::RectTransform> _panelCurrentCheckPointNuber;
    engine::Ref<engine::GameObject> _particle;
    // The fill of a complete mission.
    float fullProgress = 0.8f;
    static constexpr const char* ParticleTweenId = "MPP_Particle_LevelUp";

    // Binds the current check point's mission; the number is the progress's current check point.
    void InitData(const MissionPassMission& mission);
    // Check point `index` with its mission's progress.
    void UpdateTempUI(const MissionPassMission& mission, int index);
    // "{0}/{1}" with the progress capped at the target; the bar at fullProgress x progress / target (full for a
    // target of 0).
    void SetProgress(int index, int progress, int target);
    static float FillOf(int progress, int target, float fullProgress);
    float Fill() const;
    // The burst shows for 0.6 s; a second one restarts it.
    void PlayParticle();
    void PulseNumber();
    void OnDestroy() override;
};

}  // namespace MissionPass
