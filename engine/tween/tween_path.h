#pragma once
// A path for position tweens: straight segments, a Catmull-Rom spline through the points, or cubic Bezier segments.
// Travel is at constant speed: the length is measured with `resolution` samples per segment and a fraction of the
// tween maps onto a fraction of that length.
#include <vector>

#include "engine/math/vector.h"

namespace engine {

// How a path joins its points.
enum class PathType { Linear, CatmullRom, CubicBezier };
// Whether a path tween may turn its target: Full3D and Ignore both leave the rotation alone (nothing here looks
// along the path); the mode is kept so that callers can state it.
enum class PathMode { Ignore, Full3D };

class TweenPath {
  public:
    TweenPath() = default;
    // `points` start with the start point. CubicBezier reads the rest in threes: end point, control point near the
    // segment's start, control point near its end (an incomplete group is dropped).
    TweenPath(std::vector<Vector3> points, PathType type, int resolution = 10);

    // Point at `fraction` of the length (clamped to [0, 1]).
    Vector3 PointAt(float fraction) const;
    float Length() const { return length_; }
    int SegmentCount() const { return static_cast<int>(segments_.size()); }

  private:
    struct Segment {
        Vector3 p0, p1, p2, p3;  // Catmull-Rom: the four points; Bezier: start, controls, end; Linear: p1 to p2
    };
    Vector3 Evaluate(const Segment& s, float u) const;

    PathType type_ = PathType::Linear;
    std::vector<Segment> segments_;
    std::vector<float> cumulative_;  // length at each sample, resolution per segment
    int resolution_ = 10;
    float length_ = 0;
};

}  // namespace engine
