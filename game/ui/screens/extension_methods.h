#pragma once
// Small UI operations that screens and effects share: colour and alpha setters, slide-in and slide-out of a panel by
// its anchors, scale and fade show and hide, safe start / pause / stop of a held routine, the level-chest fill, and
// a few list, text and array utilities.
//
// Contract:
// - Every tween started here runs on unscaled time (a sped-up or paused game clock does not change it) and has the
//   moved component as its target, so `Tweens::Kill(rect)` stops it and a destroyed panel ends it silently.
// - Panel moves place the anchors; `offset` (1 = one parent width or height) is how far Show, Hide and HideNoAnim
//   put a panel off-screen. A second Show or Hide of the same rect kills the first one's tweens (and callbacks).
// - A held routine is a `Routine` the caller keeps: SafeStop stops it and clears the handle, SafePause stops it and
//   keeps the handle, SafeStart starts it or resumes it where it paused. Each answers whether a routine was held.
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/ease.h"

namespace engine {
class Camera;
class Graphic;
class Image;
class RawImage;
class RectTransform;
class SpriteRenderer;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

// Side a panel leaves to or comes from.
enum class eDirection { Left = 0, Right = 1, Top = 2, Bottom = 3 };

class ExtensionMethods {
  public:
    // Off-screen distance of Show / Hide / HideNoAnim, in anchor units.
    static inline float offset = 1;
    // The shift of a direction by `d` (added to both anchors); none for a value outside the enumeration.
    static engine::Vector2 Shift(eDirection direction, float d);

    // ---- colours (at once) ----
    // Replaces the alpha, keeping red, green and blue.
    static void SetAlpha(engine::Graphic* graphic, float alpha);
    static void SetAlpha(engine::SpriteRenderer* sprite, float alpha);
    // Replaces red, green and blue, keeping the alpha.
    static void SetColorWithOutAlpha(engine::Graphic* graphic, engine::Color color);
    static void SetColorWithOutAlpha(engine::SpriteRenderer* sprite, engine::Color color);

    // ---- panel moves ----
    // Activates the rect, scale 1, kills its tweens, places the anchors at the targets shifted off-screen and tweens
    // them in over `duration` after `delay`; `callback` runs when the anchorMax tween completes. A curve, when set,
    // replaces the ease.
    static void Show(engine::RectTransform* rect, eDirection direction, engine::Vector2 posMin, engine::Vector2 posMax,
                     const engine::AnimationCurve* curve = nullptr, engine::Ease ease = engine::Ease::OutQuad,
                     float duration = 0.3f, float delay = 0, std::function<void()> callback = nullptr);
    // Kills the rect's tweens, sets the anchors to the targets and tweens them off-screen; `callback` runs when the
    // anchorMin tween completes. The object stays active.
    static void Hide(engine::RectTransform* rect, eDirection direction, engine::Vector2 posMin, engine::Vector2 posMax,
                     std::function<void()> callback = nullptr, engine::Ease ease = engine::Ease::OutQuad,
                     const engine::AnimationCurve* curve = nullptr, float delay = 0, float duration = 0.3f);
    // Kills the rect's tweens and places it off-screen at once.
    static void HideNoAnim(engine::RectTransform* rect, eDirection direction, engine::Vector2 posMin,
                           engine::Vector2 posMax);
    // Tweens both anchors to the targets (no delay, no callback).
    static void GoBack(engine::RectTransform* rect, engine::Vector2 posMin, engine::Vector2 posMax, float duration,
                       engine::Ease ease);
    // Tweens the anchors to the targets shifted by `off` in `direction`.
    static void MoveAlitte(engine::RectTransform* rect, eDirection direction, engine::Vector2 posMin,
                           engine::Vector2 posMax, float duration, engine::Ease ease, float off,
                           const engine::AnimationCurve* curve = nullptr);
    // Lowers the anchored position by `y` at once.
    static void UpdateAnchorPosY(engine::RectTransform* rect, float y);

    // ---- scale and fade ----
    // Scale to 1 over 2/15 s after `delay` (from whatever scale it has); activates the object.
    static void ShowByScale(engine::RectTransform* rect, float delay = 0);
    // Scale to 0 over 2/15 s after `delay`, then deactivates the object.
    static void HideByScale(engine::RectTransform* rect, float delay = 0);
    // Activates, alpha 0, fades to 1 over 0.4 s after `delay`.
    static void ShowByFade(engine::Graphic* graphic, float delay = 0);
    // Alpha 1, fades to 0 over 0.4 s after `delay`, then deactivates the object.
    static void HideByFade(engine::Graphic* graphic, float delay = 0);

    // ---- held routines ----
    static bool SafeStopCoroutine(engine::Component* behaviour, engine::Routine& routine);
    static bool SafePauseCoroutine(engine::Component* behaviour, engine::Routine& routine);
    static bool SafeStartCoroutine(engine::Component* behaviour, engine::Routine& routine);

    // ---- game values and geometry ----
    // Fill of the level-chest bar: (level - 10 x next + 10) / 10 x 0.82 + 0.09.
    static float GetLevelProgressByLvl(int level);
    // The sprite's pivot as a fraction of its size.
    static engine::Vector2 GetEditorPivot(const engine::Sprite& sprite);
    // A world point projected by `camera` to a local point of `canvasRect`.
    static engine::Vector2 WorldToCanvasPosition(engine::RectTransform* canvasRect, engine::Camera* camera,
                                                 engine::Vector3 position);
    // World distance between the screen points (0, 0) and (1, 0); `PixelsPerUnit` is its inverse.
    static float UnitsPerPixel(engine::Camera* camera);
    static float PixelsPerUnit(engine::Camera* camera);

    // ---- utilities ----
    // Puts `s` on the system clipboard.
    static void CopyToClipboard(const std::string& s);
    // +1 or -1, evenly.
    static int RandomSign();
    // `s` from its eighth character on ("" when shorter).
    static std::string GetNameOfLevel(const std::string& s);
    // Index of the first element equal to `value`; -1 when none or when the array is missing.
    static int IndexOf(const std::vector<std::string>* array, const std::optional<std::string>& value);
    // In-place Fisher-Yates shuffle with the class's own generator.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        for (size_t n = list.size(); n > 1; --n) {
            std::uniform_int_distribution<size_t> pick(0, n - 1);
            std::swap(list[pick(Rng())], list[n - 1]);
        }
    }
    // "{k=v,k=v}".
    template <typename K, typename V>
    static std::string ToDebugString(const std::map<K, V>& dictionary) {
        std::ostringstream out;
        out << "{";
        bool first = true;
        for (const auto& [k, v] : dictionary) {
            if (!first) out << ",";
            first = false;
            out << k << "=" << v;
        }
        out << "}";
        return out.str();
    }
    // True when no element is 0.
    static bool CheckComplete(const std::vector<int>& data);
    // True when no index (over the length of `data01`) holds 1 in both.
    static bool CanAdd(const std::vector<int>& data, const std::vector<int>& data01);
    // A copy of `data` with the 1s of `data01` added when `CanAdd`; lengths that differ log a warning.
    static std::vector<int> Add(const std::vector<int>& data, const std::vector<int>& data01);
    // Six cells with 1 in max(1, x) consecutive cells from index y, wrapping.
    static std::vector<int> V2ToPieceData(engine::Vector2Int v);

    // The shuffle's generator, seeded once from the device clock.
    static std::mt19937& Rng();
};

// Runs an action only when it is set.
class ActionExtension {
  public:
    static void Execute(const std::function<void()>& action) {
        if (action) action();
    }
    template <typename T>
    static void Execute(const std::function<void(T)>& action, T arg) {
        if (action) action(arg);
    }
};

}  // namespace game
