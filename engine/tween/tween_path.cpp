/*
 * The constructor turns points into four-point segments and samples them into a table of
 * cumulative lengths. PointAt searches that table to turn a fraction of the length into a segment
 * and a curve parameter, which Evaluate converts to a position.
 */
#include "engine/tween/tween_path.h"

#include <algorithm>

namespace engine {

TweenPath::TweenPath(std::vector<Vector3> pts, PathType type, int resolution)
    : type_(type), resolution_(std::max(1, resolution)) {
    if (pts.empty()) return;
    if (type == PathType::CubicBezier) {
        Vector3 from = pts[0];
        for (size_t i = 1; i + 2 < pts.size(); i += 3) {
            // Input order is end, control, control, while Evaluate wants the end last. Seven
            // points make two segments; an eighth is ignored.
            segments_.push_back({from, pts[i + 1], pts[i + 2], pts[i]});
            from = pts[i];
        }
    } else {
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            // End segments lack an outer neighbour and repeat their own end point: A, B, C give
            // (A, A, B, C) and (A, B, C, C).
            Vector3 before = i > 0 ? pts[i - 1] : pts[i];
            Vector3 after = i + 2 < pts.size() ? pts[i + 2] : pts[i + 1];
            segments_.push_back({before, pts[i], pts[i + 1], after});
        }
    }
    // A lone point becomes a zero-length segment, so PointAt still returns it.
    if (segments_.empty()) segments_.push_back({pts[0], pts[0], pts[0], pts[0]});
    // Arc-length table.
    cumulative_.reserve(segments_.size() * resolution_ + 1);
    cumulative_.push_back(0);
    Vector3 prev = Evaluate(segments_[0], 0);
    for (const auto& s : segments_)
        for (int k = 1; k <= resolution_; ++k) {
            Vector3 p = Evaluate(s, static_cast<float>(k) / resolution_);
            length_ += Vector3::Distance(prev, p);
            cumulative_.push_back(length_);
            prev = p;
        }
}

Vector3 TweenPath::Evaluate(const Segment& s, float u) const {
    switch (type_) {
        case PathType::Linear:
            return Vector3::LerpUnclamped(s.p1, s.p2, u);
        case PathType::CatmullRom: {
            float u2 = u * u, u3 = u2 * u;
            return (s.p1 * 2.0f + (s.p2 - s.p0) * u + (s.p0 * 2.0f - s.p1 * 5.0f + s.p2 * 4.0f - s.p3) * u2 +
                    (s.p1 * 3.0f - s.p0 - s.p2 * 3.0f + s.p3) * u3) *
                   0.5f;
        }
        case PathType::CubicBezier: {
            float v = 1 - u;
            return s.p0 * (v * v * v) + s.p1 * (3 * v * v * u) + s.p2 * (3 * v * u * u) + s.p3 * (u * u * u);
        }
    }
    return s.p1;
}

Vector3 TweenPath::PointAt(float fraction) const {
    if (segments_.empty()) return {};
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (length_ <= 0) return Evaluate(segments_.back(), fraction >= 1 ? 1.0f : 0.0f);
    const float d = fraction * length_;
    auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), d);
    // A distance of 0 finds entry 0; starting at 1 keeps k - 1 valid.
    size_t k = std::max<size_t>(1, static_cast<size_t>(it - cumulative_.begin()));
    k = std::min(k, cumulative_.size() - 1);
    const float a = cumulative_[k - 1], b = cumulative_[k];
    const float within = b > a ? (d - a) / (b - a) : 1.0f;
    const size_t sample = k - 1;  // sample index in the whole path
    const size_t seg = sample / resolution_;
    // With resolution 2 and straight segments of 10 and 20, the table is 0, 5, 10, 20, 30.
    // Fraction 0.5 gives d = 15, k = 3, within = 0.5, sample = 2, so segment 1 at u = 0.25, which
    // is 15 along the path.
    const float u = (static_cast<float>(sample % resolution_) + within) / resolution_;
    return Evaluate(segments_[seg], u);
}

}  // namespace engine
