/*
 * Makes the image on its object blink without end by chaining tweens. Start looks up the image and
 * begins phase 0, and the completion of one phase's tween starts the next, so the chain goes on
 * until OnDestroy kills the tween.
 */
#include "game/features/weekly/weekly_flashing_light.h"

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

void FlashingLight::Start() {
    _image = gameObject()->GetComponent<engine::Image>();
    RunPhase(0);
}

void FlashingLight::RunPhase(int phase) {
    // Without an image the chain does not start, and the object simply stays as it is.
    if (!_image) return;
    _phase = phase;
    // The upper bound is exclusive, so n is 3 to 6. One blink takes two yoyo loops, out and back,
    // and the even total ends at the starting alpha. With n = 4, phase 1 runs 8 loops of 1 second.
    const int n = engine::Random::Range(3, 7);
    engine::Ref<FlashingLight> self(this);
    engine::DOFade(_image.get(), 0, kPhaseSeconds[phase])
        .SetLoops(2 * n, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([self, phase] {
            // The remainder leads from phase 2 back to 0.
            if (self) self->RunPhase((phase + 1) % 3);
        });
}

void FlashingLight::OnDestroy() {
    if (_image) engine::Tweens::Kill(_image.get());
}

}  // namespace WeeklyChallenge
