/*
 * Flies booster icons to their slots, plays a landing effect and reports back when all are done.
 * Init has to run first: it sets the two flags and places the slots that DoPreBoosterAnimation
 * relies on. Each icon goes through Spawn, DoMovingAnim and DoEffect, with tween callbacks leading
 * on from one stage to the next after take-off, and ends in DeSpawnFinishAnim. The flights share
 * _animCallbackList as a barrier, with one entry per icon, and the run ends when each entry is
 * marked.
 */
#include "game/level/boosters/prebooster_anim_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace game {
namespace {
using PreType = BoosterManager::PreBoosterType;

int StatusId(PreType type) { return type == PreType::Lightning ? 2 : 1; }

void SetShown(const engine::Ref<engine::RectTransform>& rect, bool shown) {
    if (rect) rect->gameObject()->SetActive(shown);
}
}  // namespace

void PreboosterAnimController::Init(const std::vector<PreType>& queue) {
    SetShown(preBoosterBombDesPos, false);
    SetShown(preBoosterFanDesPos, false);
    SetShown(preBoosterExtraTimeDesPos, false);
    // An entry left from an interrupted run could block the next one: a leftover id 1 is never
    // marked when only lightning flies, so the completion would not come.
    _animCallbackList.clear();
    _queue = queue;
    // The queue is reduced to one flag per type, so a booster queued twice still gets a single
    // flight.
    _hasPreLightning = std::find(queue.begin(), queue.end(), PreType::Lightning) != queue.end();
    _hasPreExtraTime = std::find(queue.begin(), queue.end(), PreType::ExtraTime) != queue.end();
    SetShown(preBoosterFanDesPos, _hasPreLightning);
    SetShown(preBoosterExtraTimeDesPos, _hasPreExtraTime);
    // The shown slots take their final places now: the flights aim at them.
    if (horLayoutRect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(horLayoutRect.get());
}

void PreboosterAnimController::DoPreBoosterAnimation(std::function<void()> callback) {
    std::vector<std::pair<engine::GameObject*, PreType>> flights;
    if (_hasPreLightning)
        if (engine::GameObject* go = Spawn(batteryPrefab.get(), preBoosterFanPos.get()))
            flights.emplace_back(go, PreType::Lightning);
    if (_hasPreExtraTime)
        if (engine::GameObject* go = Spawn(extraTimePrefab.get(), preBoosterExtraTimePos.get()))
            flights.emplace_back(go, PreType::ExtraTime);
    // Also reached when a queued booster has no template, so the caller is still called back and
    // doesn't wait for a flight that never starts.
    if (flights.empty()) {
        if (callback) callback();
        return;
    }
    // Every status entry exists before any flight can land, so the first landing waits for the others.
    for (auto& [go, type] : flights) _animCallbackList.push_back({StatusId(type), false});
    // Each flight carries its own copy of the callback, but only the landing that finds all
    // entries marked runs it.
    for (auto& [go, type] : flights) DoMovingAnim(go, type, callback);
}

engine::GameObject* PreboosterAnimController::Spawn(engine::GameObject* prefab, engine::RectTransform* from) {
    if (!prefab) {
        engine::Log::Warning("PreboosterAnimController: no template for a pre-level booster's flight");
        return nullptr;
    }
    engine::GameObject* go = nullptr;
    for (auto it = idle_.begin(); it != idle_.end(); ++it)
        if (it->first && it->second.get() == prefab) {
            go = it->first.get();
            idle_.erase(it);
            break;
        }
    if (!go) go = engine::Instantiate(prefab, transform());
    if (!go) return nullptr;
    go->transform()->SetParent(transform(), false);
    go->SetActive(true);
    // Remembers the template, so that DeSpawnFinishAnim can file the icon under it for reuse.
    pooled_[go] = prefab;
    go->transform()->SetPosition(from ? from->position() : transform()->position());
    go->transform()->SetLocalScale({kStartScale, kStartScale, kStartScale});
    flown_.emplace_back(go);
    return go;
}

void PreboosterAnimController::DoMovingAnim(engine::GameObject* flying, PreType type, std::function<void()> done) {
    engine::RectTransform* slot =
        type == PreType::Lightning ? preBoosterFanDesPos.get() : preBoosterExtraTimeDesPos.get();
    engine::Transform* tr = flying->transform();
    engine::Vector3 start = tr->position();
    // A slot at y 40 gives a middle point at y 140, from which the icon comes down to 40. Without
    // a slot the icon just hops up and back, and the landing callback still follows.
    engine::Vector3 end = slot ? slot->position() : start;
    // The original lifts the middle point towards the camera; on the flat canvas the curve bows upwards instead.
    engine::Vector3 lifted{end.x, end.y + kUnit, end.z};
    tr->SetLocalEulerAngles({0, 0, 0});
    engine::Ref<PreboosterAnimController> self(this);
    engine::Ref<engine::GameObject> ref(flying);
    // The 0.5 s turn is joined to the 0.6 s flight, so both start together and the landing
    // callback comes at 0.6 s.
    engine::Sequence::Create()
        .Append(engine::DOPath(tr, {start, lifted, end}, kFlightSeconds, engine::PathType::CatmullRom,
                               engine::PathMode::Full3D, 10))
        .Join(engine::DOLocalRotate(tr, {0, 0, 0}, kTurnSeconds))
        .AppendCallback([self, ref, type, done] {
            if (self && ref) self->DoEffect(ref.get(), type, done);
        })
        .SetTarget(flying);
}

void PreboosterAnimController::DoEffect(engine::GameObject* flying, PreType type, std::function<void()> done) {
    bool lightning = type == PreType::Lightning;
    engine::Transform* pivot = lightning ? fanBatteryRotObj.get() : extraTimeRotObj.get();
    engine::Transform* tr = flying->transform();
    engine::Sequence effect = engine::Sequence::Create();
    // Without a pivot the sequence holds only the closing callback, so the icon still counts as
    // landed.
    if (pivot) {
        // Keeping the world pose stops the icon from jumping as it changes parent; from then on it
        // turns with the pivot.
        tr->SetParent(pivot, true);
        if (lightning) {
            // Join pairs with the last appended tween, so the turn and the punch run beside the
            // bounce, after the spin.
            effect.Append(DORotateAround(pivot, 1, {0, 0, 1}, 0.3f, 0))
                .Append(DOBounce(pivot, 2, -0.2f))
                .Join(engine::DOLocalRotate(tr, {0, 0, 0}, 0.1f))
                .Join(engine::DOPunchScale(tr, {6, 6, 6}, 0, 5, 0.5f));
        } else {
            effect.Append(DORotateAround(pivot, 1, {0, 1, 0}, 0.18f, -20))
                .Append(DOBounce(pivot, 2, -0.08f))
                .Join(engine::DOLocalRotate(tr, {0, 0, 0}, 0.1f));
        }
    }
    engine::Ref<PreboosterAnimController> self(this);
    int id = StatusId(type);
    effect.AppendCallback([self, id, done] {
        if (!self) return;
        for (auto& status : self->_animCallbackList)
            if (status.ID == id) status.Status = true;
        self->DeSpawnFinishAnim(done);
    });
}

void PreboosterAnimController::DeSpawnFinishAnim(const std::function<void()>& callback) {
    for (const auto& status : _animCallbackList)
        if (!status.Status) return;  // the other booster is still flying
    for (auto& go : flown_)
        if (go) {
            // Taken off the pivot, so that the next effect on that pivot doesn't carry idle icons
            // along.
            go->transform()->SetParent(transform(), false);
            go->SetActive(false);
            idle_.emplace_back(go, engine::Ref<engine::GameObject>(pooled_[go.get()]));
        }
    // Both lists are emptied before the callback, which may start a new run whose entries must not
    // be wiped.
    flown_.clear();
    _animCallbackList.clear();
    if (callback) callback();
}

engine::Sequence PreboosterAnimController::DORotateAround(engine::Transform* objTrans, int turn, engine::Vector3 axis,
                                                          float duration, float facingAngle) {
    // Raising turn to at least 1 avoids a division by zero. The battery's 0.3 s over one turn
    // gives 0.075 s for each of the four steps.
    float d = std::max(0.0f, duration / (4.0f * static_cast<float>(std::max(1, turn))));
    engine::Sequence seq = engine::Sequence::Create();
    for (float angle : {90.0f, 180.0f, 270.0f, facingAngle})
        seq.Append(engine::DOLocalRotate(objTrans, axis * angle, d).SetEase(engine::Ease::Linear));
    // One turn plays the steps once and stops at facingAngle; with two, the second pass runs
    // backwards to the starting rotation.
    return seq.SetLoops(std::max(1, turn), engine::LoopType::Yoyo);
}

engine::Sequence PreboosterAnimController::DOBounce(engine::Transform* objTrans, int turn, float duration) {
    // The negative durations passed by DoEffect end up as 0 here: -0.2 over two turns gives about
    // -0.033, which is raised to 0.
    float d = std::max(0.0f, duration / (3.0f * static_cast<float>(std::max(1, turn))));
    engine::Sequence seq = engine::Sequence::Create();
    // These are absolute local heights and not offsets, so the swing is centred on 0 whatever the
    // pivot's own y.
    for (float y : {10.0f, -10.0f, 0.0f})
        seq.Append(engine::DOLocalMoveY(objTrans, y, d).SetEase(engine::Ease::Linear));
    return seq.SetLoops(std::max(1, turn), engine::LoopType::Yoyo);
}

}  // namespace game
