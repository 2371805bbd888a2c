#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>

namespace engine::tween_detail {
namespace {
// Frame deltas are floats: a tween within this of its end counts as at its end.
constexpr double kEndSnap = 1e-5;
}  // namespace

void TweenCore::SetTarget(const Object* target) {
    target_ = target;
    hasTarget_ = target != nullptr;
    if (target) {
        targetSlot_ = target->HandleSlot();
        targetGen_ = target->HandleGeneration();
    }
}

void TweenCore::Fire(const std::function<void()>& fn) {
    if (!fn) return;
    auto copy = fn;
    copy();
}

float TweenCore::Eased(double fraction) const {
    float f = static_cast<float>(fraction);
    return curve ? EvaluateEase(*curve, f) : EvaluateEase(ease, f, overshoot, period);
}

int TweenCore::CycleOf(double t) const {
    if (duration <= 0) return 0;
    int c = static_cast<int>(std::floor((t + kEndSnap) / duration));
    if (!Endless() && c > loops - 1) c = loops - 1;
    return c < 0 ? 0 : c;
}

void TweenCore::RenderCycle(int cycle, double pos) {
    double f = duration > 0 ? pos / duration : 1.0;
    f = f < 0 ? 0 : (f > 1 ? 1 : f);
    if (loopType == LoopType::Yoyo && (cycle & 1)) f = 1 - f;
    Render(f, cycle);
}

void TweenCore::GotoLocal(double to) {
    if (dead) return;
    if (!TargetAlive()) {
        KillCore(this, false);
        return;
    }
    if (to < 0) to = 0;
    const double end = delay + FullDuration();
    if (to > end - kEndSnap) to = end;
    if (complete && to >= end) {
        local = to;
        return;
    }
    local = to;
    if (to + kEndSnap < delay) {
        // Only a parent sequence playing backward gets here after the tween began.
        if (begun) {
            elapsed = 0;
            completedLoops = 0;
            complete = false;
            begun = false;
            RenderCycle(0, 0);
        }
        return;
    }
    if (!begun) {
        if (!started) {
            started = true;
            Startup();
            if (dead) return;
        }
        begun = true;
        elapsed = 0;
        completedLoops = 0;
        if (record >= 0) NoteBegan(this);
        Fire(onStart);
        if (dead) return;
    }
    GotoInner(std::max(0.0, to - delay));
}

void TweenCore::GotoInner(double t) {
    if (duration <= 0) {
        // Zero (or negative) duration: every loop at once, ending where the last loop ends.
        if (complete) return;
        int cycles = Endless() ? 1 : loops;
        completedLoops = cycles;
        RenderCycle(cycles - 1, 0);
        if (dead) return;
        Fire(onUpdate);
        if (dead) return;
        complete = true;
        if (record >= 0) NoteCompleted(this);
        Fire(onStepComplete);
        if (dead) return;
        Fire(onComplete);
        if (!dead && !parent && autoKill && complete) KillCore(this, true);  // OnComplete may have restarted it
        return;
    }
    if (t < elapsed) {
        // Backward: only a parent sequence playing a yoyo cycle does this; no loop callbacks.
        complete = false;
        int c = CycleOf(t);
        completedLoops = c;
        elapsed = t;
        RenderCycle(c, t - c * static_cast<double>(duration));
        if (!dead) Fire(onUpdate);
        return;
    }
    int from = CycleOf(elapsed);
    const int to = CycleOf(t);
    // A long frame over a very short endless loop: skip whole cycles rather than spin.
    if (Endless() && to - from > 1000) from = to - 1000;
    for (int c = from; c < to; ++c) {
        RenderCycle(c, duration);
        if (dead) return;
        elapsed = (c + 1) * static_cast<double>(duration);
        completedLoops = c + 1;
        Fire(onStepComplete);
        if (dead) return;
        OnCycleStart(c + 1);
        if (dead) return;
    }
    elapsed = t;
    RenderCycle(to, t - to * static_cast<double>(duration));
    if (dead) return;
    Fire(onUpdate);
    if (dead) return;
    if (!Endless() && t >= FullDuration()) {
        completedLoops = loops;
        complete = true;
        if (record >= 0) NoteCompleted(this);
        Fire(onStepComplete);
        if (dead) return;
        Fire(onComplete);
        if (!dead && !parent && autoKill && complete) KillCore(this, true);  // OnComplete may have restarted it
    }
}

void TweenCore::Rewind() {
    if (!TargetAlive()) {
        KillCore(this, false);  // nothing to show the start on
        return;
    }
    if (begun || complete) Render(0, 0);
    elapsed = 0;
    local = 0;
    completedLoops = 0;
    complete = false;
    begun = false;
}

}  // namespace engine::tween_detail
