/*
 * Drives the tournament's small decorations through one shared set of start, stop and reset calls.
 * The turning, breathing, swaying and jumping pieces hand an endless tween to the engine and keep
 * only the pose needed to undo it, killing the earlier tween before each new start. The needle
 * ticks from a routine instead, and the label polls the data manager's remaining-time text every
 * frame. Deactivation normally just resets the pose, but the needle replaces that with a full
 * stop.
 */
#include "game/features/tournament/tour_element_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

// Read again at each enable, so the pose to return to must be in place by then.
void TourRotateAnimation::OnEnable() { _rest = transform()->localRotation(); }

void TourRotateAnimation::StartAnimation() {
    engine::Tweens::Kill(transform());
    // By default 360 degrees in 4 seconds, a steady 90 degrees a second; the linear ease hides the
    // join between turns.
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
    // Only the first start records the rest scale. A restart in mid-breath would otherwise take
    // the swollen scale as the new rest.
    if (!_isStarted) _restScale = transform()->localScale();
    _isStarted = true;
    engine::Tweens::Kill(transform());
    // One leg lasts `duration`, so the default 0.6 gives a full breath, out and back, every 1.2
    // seconds.
    engine::DOScale(transform(), targetScale, duration)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void TourTrophyInButtonAnimation::StopAnimation() {
    ResetState();
    engine::Tweens::Kill(transform());
}

void TourTrophyInButtonAnimation::ResetState() {
    // Before the first start nothing has been recorded, so the scale from the layout is left
    // alone.
    if (_isStarted) transform()->SetLocalScale(_restScale);
}

void TourTrophyInButtonAnimation::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                             game::LayoutContext& ctx) {
    auto* a = go->AddComponent<TourTrophyInButtonAnimation>();
    ctx.Read(fields, "duration", a->duration);
}

// ---- leaf ----

void TourLeafAnimation::OnEnable() { _rest = transform()->localRotation(); }

void TourLeafAnimation::StartAnimation() {
    engine::Tweens::Kill(transform());
    engine::DOLocalRotate(transform(), targetRotation, timeMove, engine::RotateMode::Fast)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void TourLeafAnimation::StopAnimation() {
    ResetState();
    engine::Tweens::Kill(transform());
}

void TourLeafAnimation::ResetState() { transform()->SetLocalRotation(_rest); }

void TourLeafAnimation::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* a = go->AddComponent<TourLeafAnimation>();
    ctx.Read(fields, "timeMove", a->timeMove);
    float angle = a->targetRotation.z;
    // Only the z angle comes from the layout, and x and y become 0. Without an "angle" field the
    // default sway of 12 degrees stays.
    if (ctx.Read(fields, "angle", angle)) a->targetRotation = {0, 0, angle};
}

// ---- needle ----

void TourNeedleAnimation::StartAnimation() {
    // The needle ticks only if its clock is assigned and active at this moment; a clock shown
    // later needs another start.
    const bool shown = clock && clock->activeSelf();
    // The old routine ends first, so a repeated start never leaves two tickers turning one needle.
    StopRoutine(_needle);
    _needle = {};
    if (shown) _needle = StartRoutine(Tick());
}

engine::Routine TourNeedleAnimation::Tick() {
    engine::Transform* needle = transformNeedle ? transformNeedle.get() : transform();
    needle->SetEulerAngles({0, 0, 0});
    while (true) {
        co_await engine::Wait::Seconds(1);
        if (!transformNeedle && !needle) co_return;
        // The 0.3 second spin is over well before the next tick a second later, so the angle read
        // here is a settled one. From 0 the first tick goes to -90, overshooting a little through
        // the ease.
        const engine::Vector3 e = needle->localEulerAngles();
        _spinTween = engine::DOLocalRotate(needle, {e.x, e.y, e.z - 90}, 0.3f, engine::RotateMode::FastBeyond360)
                         .SetEase(engine::Ease::OutBack);
    }
}

void TourNeedleAnimation::StopAnimation() {
    StopRoutine(_needle);
    // An emptied handle is what makes `IsTicking` answer false.
    _needle = {};
}

void TourNeedleAnimation::OnDisable() {
    StopAnimation();
    // Stopping the routine only prevents further ticks; a spin already under way has to be killed
    // separately.
    _spinTween.Kill();
}

void TourNeedleAnimation::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* a = go->AddComponent<TourNeedleAnimation>();
    ctx.Part<engine::Transform>(fields, "transformNeedle", a, [a](engine::Transform* t) { a->transformNeedle = t; });
    ctx.Part<engine::GameObject>(fields, "clock", a, [a](engine::GameObject* o) { a->clock = o; });
}

// ---- trophy jump ----

void TourTrophyAnimation::Awake() {
    if (landingPos == engine::Vector3{}) landingPos = transform()->localPosition();
}

void TourTrophyAnimation::StartAnimation() {
    engine::Transform* t = transform();
    _sequence.Kill();
    // The killed sequence may have been in mid-squash, so the scale goes back to 1 before the new
    // one starts.
    t->SetLocalScale(1.0f);
    // The steps add up to 2 + 0.2 + 0.2 + 0.4 + 0.1 + 0.1 + 0.3 = 3.3 seconds. The jump ends
    // `jumpDistance` above the landing place, and the short move after it brings the trophy down.
    _sequence = engine::Sequence::Create()
                    .AppendInterval(2)
                    .Append(engine::DOScale(t, engine::Vector3{1.1f, 0.9f, 1}, 0.2f))
                    .Append(engine::DOScale(t, 1.0f, 0.2f))
                    .Append(engine::DOLocalJump(t, {landingPos.x, landingPos.y + jumpDistance, 0}, 2, 1, 0.4f))
                    .Append(engine::DOLocalMoveY(t, landingPos.y, 0.1f))
                    .Append(engine::DOScale(t, engine::Vector3{1.1f, 0.95f, 1}, 0.1f))
                    .Append(engine::DOScale(t, 1.0f, 0.3f));
    _sequence.SetLoops(-1, engine::LoopType::Restart);
}

void TourTrophyAnimation::StopAnimation() {
    _sequence.Kill();
    transform()->SetLocalPosition({landingPos.x, landingPos.y, 0});
}

void TourTrophyAnimation::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* a = go->AddComponent<TourTrophyAnimation>();
    ctx.Read(fields, "jumpDistance", a->jumpDistance);
}

// ---- countdown label ----

void TourTimeText::StartAnimation() {
    _isStop = false;
    _started = true;
    // Also forgets the last text shown, so the next `Update` writes the race's time even if it
    // equals the one from before the restart.
    _timeValue = "Loading";
    if (text) text->SetText(_timeValue);
}

void TourTimeText::Update() {
    if (!_started || _isStop) return;
    TournamentDataManager* m = TournamentDataManager::I();
    if (!m) return;
    const std::string& value = m->PopupData().TimeValue;
    // An empty text means there is nothing to show yet, so the label keeps what it has.
    if (value.empty() || value == _timeValue) return;
    _timeValue = value;
    if (text) text->SetText(_timeValue);
}

void TourTimeText::StopAnimation() {
    // Keeps `Update` from overwriting the closing text until the next start.
    _isStop = true;
    if (text) text->SetText("END!");
}

void TourTimeText::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* a = go->AddComponent<TourTimeText>();
    ctx.Part<engine::Text>(fields, "text", a, [a](engine::Text* t) { a->text = t; });
}

}  // namespace Tournament
