#pragma once
// Tween shortcuts on transforms: free functions taking the transform first, returning the tween's handle for
// chaining. The transform is the tween's target (kill or pause them with `Tweens::Kill(transform)`), and a tween
// whose transform is destroyed ends silently.
//
//   DOMove(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack);
//   DOLocalMoveY(transform, 60, 0.3f).SetRelative();          // up by 60 units
//   DOPunchScale(transform, {0.2f, 0.2f, 0.2f}, 0.5f, 7, 0.7f);
//   DORotate(transform, {0, 0, 360}, 2, RotateMode::FastBeyond360).SetLoops(-1, LoopType::Incremental);
//
// Punch and shake tweens move through key offsets; the tween's ease (OutQuad unless set) shapes each stretch
// between two keys, and they end exactly where they began. Shakes draw their directions from engine::Random when
// created (seed it for repeatable runs).
#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_path.h"

namespace engine {

// How a rotation tween reaches its goal.
enum class RotateMode {
    Fast,           // shortest way to the goal rotation (never more than 180 degrees per axis of turn)
    FastBeyond360,  // Euler angles interpolated as given: (0, 0, 360) is a full turn
    WorldAxisAdd,   // adds the angles about the parent's (world) axes to the current rotation
    LocalAxisAdd,   // adds the angles about the object's own axes to the current rotation
};
// How a shake picks its next direction: Full turns up to `randomness` degrees away from the reverse of the last;
// Harmonic stays closer to a back-and-forth (half the randomness).
enum class ShakeRandomnessMode { Full, Harmonic };

// Moves the world position (or one axis of it).
Tween DOMove(Transform* t, Vector3 end, float duration, bool snapping = false);
Tween DOMoveX(Transform* t, float end, float duration, bool snapping = false);
Tween DOMoveY(Transform* t, float end, float duration, bool snapping = false);
Tween DOMoveZ(Transform* t, float end, float duration, bool snapping = false);
// Moves the local position (or one axis of it).
Tween DOLocalMove(Transform* t, Vector3 end, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform* t, float end, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform* t, float end, float duration, bool snapping = false);
Tween DOLocalMoveZ(Transform* t, float end, float duration, bool snapping = false);
// Jumps to a position along `numJumps` arcs of height `jumpPower` (world or local).
Tween DOJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration, bool snapping = false);
Tween DOLocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration, bool snapping = false);
// Moves the world (or local) position from where it is through `waypoints`; a first waypoint equal to the start
// is not repeated.
Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
             PathMode mode = PathMode::Full3D, int resolution = 10);
Tween DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                  PathMode mode = PathMode::Full3D, int resolution = 10);

// Scales the local scale uniformly, to a vector, or along one axis.
Tween DOScale(Transform* t, float end, float duration);
Tween DOScale(Transform* t, Vector3 end, float duration);
Tween DOScaleX(Transform* t, float end, float duration);
Tween DOScaleY(Transform* t, float end, float duration);
Tween DOScaleZ(Transform* t, float end, float duration);

// Rotates the world (or local) rotation to Euler angles in degrees.
Tween DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// Rotates the world (or local) rotation to a quaternion, the shortest way.
Tween DORotateQuaternion(Transform* t, Quaternion end, float duration);
Tween DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration);

// Punches the local position, scale or rotation (Euler degrees) toward `punch` and springs back: `vibrato`
// oscillations per second, `elasticity` in [0, 1] how far past the start it swings back.
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1,
                      bool snapping = false);
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Shakes the local position, rotation (Euler degrees) or scale by up to `strength` per axis: `vibrato` shakes per
// second, `randomness` in [0, 180] degrees of turn between shakes, `fadeOut` weakening to nothing at the end.
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween DOShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween DOShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);

}  // namespace engine
