#include "game/features/tournament/tour_element_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

void TourRotateAnimation::OnEnable() { _rest = transform()->localRotation(); }

void TourRotateAnimation::StartAnimation() {
    engine::Tweens::Kill(transform());
    engine::DOLocalRotate(transform(), targetRotation, timeMove, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void TourRotateAnimation::StopAnimation() {
    ResetState();
    engine::Tweens::Kill(transform());
}

void TourRotateAnimation::ResetState() { transform()->SetLocalRotation(_rest); }

void TourRotateAnimation::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* a = go->AddComponent<TourRotateAnimation>();
    ctx.Read(fields, "timeMove", a->timeMove);
}

void TourTrophyInButtonAnimation::StartAnimation() {
    if (!_isStarted) _restScale = transform()->localScale();
    _isStarted = true;
    engine::Tweens::Kill(transform());
    engine::DOScale(transform(), targetScale, duration)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void TourTrophyInButtonAnimation::StopAnimation() {
    ResetState();
    engine::Tweens::Kill(transform());
}

void TourTrophyInButtonAnimation::ResetState() {
    if (_isStarted) transform()->SetLocalScale(_restScale);
}

void TourTrophyInButtonAnimation::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                             game::LayoutContext& ctx) {
    auto* a = go->AddComponent<TourTrophyInButtonAnimation>();
    ctx.Read(fields, "duration", a->duration);
}

}  // namespace Tournament
