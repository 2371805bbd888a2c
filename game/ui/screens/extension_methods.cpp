/*
 * Slides, scales and fades UI objects, and holds small geometry, text and piece-array helpers.
 * Panel moves share one path: Shift turns a direction into an anchor offset, AnchorMinTo and
 * AnchorMaxTo build a pair of tweens with the rect as target, and Shape picks the curve or the
 * ease. That shared target lets a later Show, Hide or HideNoAnim cancel a move still running.
 * RandomSign draws from the generator behind Rng, the same one the shuffle advances.
 */
#include "game/ui/screens/extension_methods.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/renderer.h"
#include "engine/time/clock.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_tweens.h"
#include "game/data/game_data.h"
#include "services/core/service_port.h"
#include "services/device/clipboard.h"

namespace game {
namespace {

constexpr float kScaleDuration = 0.13333334f;  // 2/15 s
constexpr float kFadeDuration = 0.4f;

using engine::RectTransform;
using engine::Tween;
using engine::Tweens;
using engine::Vector2;

Tween AnchorMinTo(RectTransform* rect, Vector2 end, float duration) {
    // The lambdas run on later frames, so they hold a Ref and test it on each call: a rect that is
    // gone reads as a zero vector and the write is skipped.
    engine::Ref<RectTransform> r(rect);
    return Tweens::To<Vector2>([r] { return r ? r->anchorMin() : Vector2(); },
                               [r](Vector2 v) {
                                   if (r) r->SetAnchorMin(v);
                               },
                               end, duration)
        .SetTarget(rect)
        .SetProperty("anchorMin")
        .SetUpdate(true);
}

Tween AnchorMaxTo(RectTransform* rect, Vector2 end, float duration) {
    engine::Ref<RectTransform> r(rect);
    return Tweens::To<Vector2>([r] { return r ? r->anchorMax() : Vector2(); },
                               [r](Vector2 v) {
                                   if (r) r->SetAnchorMax(v);
                               },
                               end, duration)
        .SetTarget(rect)
        .SetProperty("anchorMax")
        .SetUpdate(true);
}

void Shape(Tween& t, const engine::AnimationCurve* curve, engine::Ease ease) {
    if (curve)
        t.SetEase(*curve);
    else
        t.SetEase(ease);
}

}  // namespace

// Both anchors get the same shift, so the panel keeps its size: Left with d = 1 turns anchors (0,
// 0)-(1, 1) into (-1, 0)-(0, 1).
Vector2 ExtensionMethods::Shift(eDirection direction, float d) {
    switch (direction) {
        case eDirection::Left:
            return {-d, 0};
        case eDirection::Right:
            return {d, 0};
        case eDirection::Top:
            return {0, d};
        case eDirection::Bottom:
            return {0, -d};
    }
    return {0, 0};
}

void ExtensionMethods::SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

void ExtensionMethods::SetAlpha(engine::SpriteRenderer* sprite, float alpha) {
    if (sprite) sprite->color.a = alpha;
}

void ExtensionMethods::SetColorWithOutAlpha(engine::Graphic* graphic, engine::Color color) {
    if (graphic) graphic->color = engine::Color(color.r, color.g, color.b, graphic->color.a);
}

void ExtensionMethods::SetColorWithOutAlpha(engine::SpriteRenderer* sprite, engine::Color color) {
    if (sprite) sprite->color = engine::Color(color.r, color.g, color.b, sprite->color.a);
}

void ExtensionMethods::Show(RectTransform* rect, eDirection direction, Vector2 posMin, Vector2 posMax,
                            const engine::AnimationCurve* curve, engine::Ease ease, float duration, float delay,
                            std::function<void()> callback) {
    if (!rect) return;
    rect->gameObject()->SetActive(true);
    rect->SetLocalScale({1, 1, 1});
    // Must come before the new tweens are made: they have this same target, so a later kill would
    // stop them too.
    Tweens::Kill(rect);
    Vector2 shift = Shift(direction, offset);
    // Placed at once, so the panel already waits off-screen during `delay`. For Right with targets
    // (0, 0)-(1, 1) and offset 1 it waits at (1, 0)-(2, 1).
    rect->SetAnchors(posMin + shift, posMax + shift);
    Tween a = AnchorMinTo(rect, posMin, duration).SetDelay(delay);
    Shape(a, curve, ease);
    Tween b = AnchorMaxTo(rect, posMax, duration).SetDelay(delay);
    Shape(b, curve, ease);
    // Both tweens have the same length and delay; hooking the callback to just one of them makes
    // it run once per move.
    if (callback) b.OnComplete(std::move(callback));
}

void ExtensionMethods::Hide(RectTransform* rect, eDirection direction, Vector2 posMin, Vector2 posMax,
                            std::function<void()> callback, engine::Ease ease, const engine::AnimationCurve* curve,
                            float delay, float duration) {
    if (!rect) return;
    Tweens::Kill(rect);
    // Snaps to the shown position first, so a panel caught halfway through an earlier move does
    // not leave from where the kill stopped it.
    rect->SetAnchors(posMin, posMax);
    Vector2 shift = Shift(direction, offset);
    Tween b = AnchorMaxTo(rect, posMax + shift, duration).SetDelay(delay);
    Shape(b, curve, ease);
    Tween a = AnchorMinTo(rect, posMin + shift, duration).SetDelay(delay);
    Shape(a, curve, ease);
    if (callback) a.OnComplete(std::move(callback));
}

void ExtensionMethods::HideNoAnim(RectTransform* rect, eDirection direction, Vector2 posMin, Vector2 posMax) {
    if (!rect) return;
    Tweens::Kill(rect);
    Vector2 shift = Shift(direction, offset);
    rect->SetAnchors(posMin + shift, posMax + shift);
}

// Null is accepted because screens pass their panel unchecked and may have none. No starting
// anchors are set, so the panel travels from where it currently is.
void ExtensionMethods::GoBack(RectTransform* rect, Vector2 posMin, Vector2 posMax, float duration, engine::Ease ease) {
    if (!rect) return;
    AnchorMinTo(rect, posMin, duration).SetEase(ease);
    AnchorMaxTo(rect, posMax, duration).SetEase(ease);
}

// The goal is counted from posMin and posMax, not from the current anchors, so repeated calls with
// the same arguments end at the same place. `off` is used in place of the shared `offset`: Top
// with 0.05 adds 0.05 to both y anchors.
void ExtensionMethods::MoveAlitte(RectTransform* rect, eDirection direction, Vector2 posMin, Vector2 posMax,
                                  float duration, engine::Ease ease, float off, const engine::AnimationCurve* curve) {
    if (!rect) return;
    Vector2 shift = Shift(direction, off);
    Tween a = AnchorMinTo(rect, posMin + shift, duration);
    Shape(a, curve, ease);
    Tween b = AnchorMaxTo(rect, posMax + shift, duration);
    Shape(b, curve, ease);
}

// Relative, so calls add up: from (5, 100), y = 20 gives (5, 80) and a second call (5, 60). A
// negative y raises the rect.
void ExtensionMethods::UpdateAnchorPosY(RectTransform* rect, float y) {
    if (!rect) return;
    Vector2 p = rect->anchoredPosition();
    rect->SetAnchoredPosition({p.x, p.y - y});
}

void ExtensionMethods::ShowByScale(RectTransform* rect, float delay) {
    if (!rect) return;
    rect->gameObject()->SetActive(true);
    engine::DOScale(rect, 1.0f, kScaleDuration).SetDelay(delay).SetUpdate(true);
}

void ExtensionMethods::HideByScale(RectTransform* rect, float delay) {
    if (!rect) return;
    // The object may be destroyed during the delay or the scaling, so the completion step holds a
    // Ref and tests it.
    engine::Ref<engine::GameObject> go(rect->gameObject());
    engine::DOScale(rect, 0.0f, kScaleDuration).SetDelay(delay).SetUpdate(true).OnComplete([go] {
        if (go) go->SetActive(false);
    });
}

void ExtensionMethods::ShowByFade(engine::Graphic* graphic, float delay) {
    if (!graphic) return;
    graphic->gameObject()->SetActive(true);
    // Set before the tween, so the graphic stays invisible through `delay` instead of showing its
    // old alpha until the fade starts.
    graphic->SetAlpha(0);
    engine::DOFade(graphic, 1, kFadeDuration).SetDelay(delay).SetUpdate(true);
}

void ExtensionMethods::HideByFade(engine::Graphic* graphic, float delay) {
    if (!graphic) return;
    graphic->SetAlpha(1);
    engine::Ref<engine::GameObject> go(graphic->gameObject());
    engine::DOFade(graphic, 0, kFadeDuration).SetDelay(delay).SetUpdate(true).OnComplete([go] {
        if (go) go->SetActive(false);
    });
}

// The handle comes by reference, so clearing it empties the caller's own and a second call returns
// false. The result reports that a routine was held, even when `behaviour` is null and nothing
// could be stopped.
bool ExtensionMethods::SafeStopCoroutine(engine::Component* behaviour, engine::Routine& routine) {
    if (!routine) return false;
    if (behaviour) behaviour->StopRoutine(routine);
    routine = engine::Routine();
    return true;
}

bool ExtensionMethods::SafePauseCoroutine(engine::Component* behaviour, engine::Routine& routine) {
    if (!routine) return false;
    if (behaviour) behaviour->StopRoutine(routine);
    return true;
}

bool ExtensionMethods::SafeStartCoroutine(engine::Component* behaviour, engine::Routine& routine) {
    if (!routine) return false;
    if (behaviour) behaviour->StartRoutine(routine);
    return true;
}

// A band of ten levels fills the bar from 0.09 to 0.91: with next = 2, level 10 gives 0.09, level
// 15 gives 0.5 and level 20 gives 0.91. Nothing clamps the result, so a level outside the band
// passes these ends.
float ExtensionMethods::GetLevelProgressByLvl(int level) {
    double next = GameData::GetLevelChestRewardNext();
    return static_cast<float>((level - 10.0 * next + 10.0) / 10.0 * 0.82 + 0.09);
}

Vector2 ExtensionMethods::GetEditorPivot(const engine::Sprite& sprite) {
    // The bounds' centre is the picture's centre relative to its pivot; the extent is half its size.
    auto axis = [](float size, float pivot) {
        // A zero size would make the extent zero and the division below meaningless, so such an
        // axis answers the middle.
        if (size <= 0) return 0.5f;
        float center = (0.5f - pivot) * size;
        float extent = size / 2;
        // Works out to the pivot itself: size 100 and pivot 0.25 give center 25, extent 50 and 0.5
        // - 0.5 x 25 / 50 = 0.25.
        return 0.5f - 0.5f * center / extent;
    };
    return {axis(sprite.width, sprite.pivot.x), axis(sprite.height, sprite.pivot.y)};
}

// A missing canvas or camera gives (0, 0), which is also a valid local point; a caller that must
// tell them apart checks its pointers first.
Vector2 ExtensionMethods::WorldToCanvasPosition(RectTransform* canvasRect, engine::Camera* camera,
                                                engine::Vector3 position) {
    if (!canvasRect || !camera) return {};
    engine::Vector3 screen = camera->WorldToScreenPoint(position);
    Vector2 local;
    engine::ui::ScreenPointToLocalPointInRectangle(canvasRect, {screen.x, screen.y}, camera, local);
    return local;
}

float ExtensionMethods::UnitsPerPixel(engine::Camera* camera) {
    if (!camera) return 0;
    engine::Vector3 a = camera->ScreenToWorldPoint({0, 0, 0});
    engine::Vector3 b = camera->ScreenToWorldPoint({1, 0, 0});
    return engine::Vector3::Distance(a, b);
}

// The test keeps the division away from zero, which UnitsPerPixel also returns for a missing
// camera. 0.01 units per pixel gives 100.
float ExtensionMethods::PixelsPerUnit(engine::Camera* camera) {
    float u = UnitsPerPixel(camera);
    return u > 0 ? 1.0f / u : 0.0f;
}

void ExtensionMethods::CopyToClipboard(const std::string& s) {
    services::ServicePort<services::IClipboard>::Get().SetText(s);
}

int ExtensionMethods::RandomSign() {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return d(Rng()) < 0.5f ? 1 : -1;
}

// The size test keeps substr from throwing on fewer than seven characters. "abcdefgh" gives "h".
std::string ExtensionMethods::GetNameOfLevel(const std::string& s) {
    return s.size() > 7 ? s.substr(7) : std::string();
}

// An empty optional answers -1 too, unlike an optional holding an empty string, which is searched
// for.
int ExtensionMethods::IndexOf(const std::vector<std::string>* array, const std::optional<std::string>& value) {
    if (!array || !value) return -1;
    auto it = std::find(array->begin(), array->end(), *value);
    return it == array->end() ? -1 : static_cast<int>(it - array->begin());
}

// Negative values count as filled, and an empty vector is complete.
bool ExtensionMethods::CheckComplete(const std::vector<int>& data) {
    return std::none_of(data.begin(), data.end(), [](int v) { return v == 0; });
}

// Only the value 1 counts as occupied, and indexes past the end of `data` cannot clash. {1,0,0}
// accepts {0,1,1} but refuses {1,1,0}.
bool ExtensionMethods::CanAdd(const std::vector<int>& data, const std::vector<int>& data01) {
    for (size_t i = 0; i < data01.size(); ++i)
        if (data01[i] == 1 && i < data.size() && data[i] == 1) return false;
    return true;
}

// All or nothing: {1,0,0} with {0,1,1} gives {1,1,1}, but with {1,1,0} it comes back unchanged.
// The result keeps the length of `data`, so 1s beyond it are dropped.
std::vector<int> ExtensionMethods::Add(const std::vector<int>& data, const std::vector<int>& data01) {
    if (data.size() != data01.size()) engine::Log::Warning("2 arrays must have same lenght");
    std::vector<int> copy = data;
    if (!CanAdd(data, data01)) return copy;
    for (size_t i = 0; i < data01.size() && i < copy.size(); ++i)
        if (data01[i] == 1) copy[i] = 1;
    return copy;
}

std::vector<int> ExtensionMethods::V2ToPieceData(engine::Vector2Int v) {
    std::vector<int> cells(6, 0);
    int count = std::max(1, v.x);
    // % keeps the sign of the dividend, hence the added 6: y = -1 gives -1, then 5. The second %
    // brings y = 4 back from 10 to 4.
    int start = ((v.y % 6) + 6) % 6;  // a negative start wraps as well
    // (3, 5) fills cells 5, 0 and 1. The bound of 6 ends the loop after one full turn when x is
    // larger.
    for (int i = 0; i < count && i < 6; ++i) cells[static_cast<size_t>((start + i) % 6)] = 1;
    return cells;
}

// Returned by reference so that each draw advances the one shared state; a caller that copied it
// would replay the same numbers.
std::mt19937& ExtensionMethods::Rng() {
    static std::mt19937 rng(static_cast<uint32_t>(engine::Clock::UtcNow().Ticks()));
    return rng;
}

}  // namespace game
