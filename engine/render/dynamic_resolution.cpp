#include "engine/render/dynamic_resolution.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kSmoothing = 1.0 / 16.0;
constexpr double kOverBy = 1.05;
constexpr double kRoomUnder = 0.8;
constexpr int kOverFrames = 20;
constexpr int kRoomFrames = 120;
constexpr int kSettleFrames = 20;

}  // namespace

bool DynamicResolution::Record(double workMs) {
    if (fixed_ > 0) return false;
    if (!(workMs >= 0)) return false;  // NaN or a clock gone back
    const double sample = std::min(workMs, 2 * kBudgetMs);
    if (!primed_) {
        average_ = sample;
        primed_ = true;
    } else {
        average_ += (sample - average_) * kSmoothing;
    }
    if (wait_ > 0) {
        --wait_;
        return false;
    }
    over_ = average_ > kBudgetMs * kOverBy ? over_ + 1 : 0;
    // What the next larger size would cost, taking the work as growing with the pixels.
    double larger = 0;
    if (step_ > 0) {
        const double grow = kSteps[step_ - 1] / kSteps[step_];
        larger = average_ * grow * grow;
    }
    room_ = step_ > 0 && larger < kBudgetMs * kRoomUnder ? room_ + 1 : 0;
    size_t next = step_;
    if (over_ >= kOverFrames && step_ + 1 < kStepCount) {
        // Far over, it goes straight to the size that should fit (a frame stays slow for every step on the way).
        next = step_ + 1;
        while (next + 1 < kStepCount) {
            const double ratio = kSteps[next] / kSteps[step_];
            if (average_ * ratio * ratio <= kBudgetMs * kOverBy) break;
            ++next;
        }
    } else if (room_ >= kRoomFrames)
        next = step_ - 1;
    if (next == step_) return false;
    const double ratio = kSteps[next] / kSteps[step_];
    average_ *= ratio * ratio;
    down_ = next > step_;
    step_ = next;
    over_ = room_ = 0;
    wait_ = kSettleFrames;
    return true;
}

void DynamicResolution::Fix(float scale) {
    fixed_ = scale > 0 ? std::clamp(scale, 0.25f, 1.0f) : 0.0f;
    step_ = 0;
    primed_ = false;
    over_ = room_ = wait_ = 0;
}

void DynamicResolution::StartAt(float scale) {
    if (fixed_ > 0) return;
    step_ = 0;
    while (step_ + 1 < kStepCount && kSteps[step_] > scale) ++step_;
    primed_ = false;
    over_ = room_ = wait_ = 0;
}

int DynamicResolution::Scaled(int size, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(size) * scale)));
}

}  // namespace engine
