/*
 * Draws the check point number, the progress text and the bar, and plays the burst and the
 * number's pulse. InitData takes the number from the user's progress, UpdateTempUI adds the
 * mission's own figures, and SetProgress writes them to the widgets. Each widget is optional and
 * skipped when missing.
 */
#include "game/features/missionpass/mission_pass_progress_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/mission_pass_model.h"

namespace MissionPass {

// With a full value of 0.8, 3 of 4 gives 0.6 and 4 of 4 gives 0.8. A target below 1 skips the
// division and gives 1.0, whatever `full` is.
float MissionPassProgressView::FillOf(int progress, int target, float full) {
    return target >= 1 ? full * static_cast<float>(progress) / static_cast<float>(target) : 1.0f;
}

float MissionPassProgressView::Fill() const { return _imageProgress ? _imageProgress->fillAmount() : 0; }

void MissionPassProgressView::InitData(const MissionPassMission& mission) {
    const MissionPassUserProgress* progress = MissionPassGameEventDataManager::UserProgress();
    // Without user progress the number falls back to 0, while the mission's figures are still
    // shown.
    UpdateTempUI(mission, progress ? progress->currentCheckPoint : 0);
}

void MissionPassProgressView::UpdateTempUI(const MissionPassMission& mission, int index) {
    SetProgress(index, mission.GetProgress(), mission.GetTarget());
}

void MissionPassProgressView::SetProgress(int index, int progress, int target) {
    if (_textCurrentCheckPoint) _textCurrentCheckPoint->SetText(std::to_string(index));
    if (_textProgress)
        _textProgress->SetText(std::to_string(std::min(progress, target)) + "/" + std::to_string(target));
    if (_imageProgress) _imageProgress->SetFillAmount(FillOf(progress, target, fullProgress));
}

void MissionPassProgressView::PlayParticle() {
    if (!_particle) return;
    // The earlier hide has to go first, or it would fire partway through the new burst and cut it
    // short.
    engine::Tweens::Kill(std::string(ParticleTweenId));
    // Switching off and on makes an already visible burst start over.
    _particle->SetActive(false);
    _particle->SetActive(true);
    // The delayed call holds the burst object rather than the view, and tests it because it may be
    // gone 0.6 s later.
    engine::Ref<engine::GameObject> go(_particle.get());
    engine::Tweens::DelayedCall(0.6f, [go] {
        if (go) go->SetActive(false);
    }).SetId(ParticleTweenId);
}

void MissionPassProgressView::PulseNumber() {
    if (!_panelCurrentCheckPointNuber) return;
    // A running pulse is finished first, so the new one does not start from a half-grown scale.
    // The two yoyo loops go up to 1.1 and back in 0.2 s.
    engine::Tweens::Complete(_panelCurrentCheckPointNuber.get());
    engine::DOScale(_panelCurrentCheckPointNuber.get(), 1.1f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
}

void MissionPassProgressView::OnDestroy() { engine::Tweens::Kill(std::string(ParticleTweenId)); }

}  // namespace MissionPass
