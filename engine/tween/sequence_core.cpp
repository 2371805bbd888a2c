#include "engine/tween/sequence_core.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::tween_detail {
namespace {
// Positions come from summed float frame deltas: items within this of a position count as reached.
constexpr double kReach = 1e-5;
}  // namespace

bool SequenceCore::AddTween(double at, TweenCore* child) {
    if (Locked()) {
        Log::Warning("Tween: a sequence that has started cannot take more tweens");
        return false;
    }
    if (!child || child->dead) return false;
    if (child == this || child->parent) {
        Log::Warning("Tween: a tween can belong to one sequence only");
        return false;
    }
    if (child->begun) {
        Log::Warning("Tween: a tween that has started cannot join a sequence");
        return false;
    }
    if (child->Endless()) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        child->loops = 1;
    }
    child->parent = this;
    child->playing = true;
    items_.push_back({at, child, -1});
    duration = static_cast<float>(std::max<double>(duration, at + child->delay + child->FullDuration()));
    return true;
}

void SequenceCore::AddCallback(double at, std::function<void()> fn) {
    if (Locked()) {
        Log::Warning("Tween: a sequence that has started cannot take more callbacks");
        return;
    }
    int index = -1;  // an empty callback still marks its time
    if (fn) {
        index = static_cast<int>(callbacks_.size());
        callbacks_.push_back(std::move(fn));
    }
    items_.push_back({at, nullptr, index});
    duration = static_cast<float>(std::max<double>(duration, at));
}

void SequenceCore::Prepend(double seconds) {
    if (Locked() || seconds <= 0) return;
    for (auto& item : items_) item.at += seconds;
    duration += static_cast<float>(seconds);
}

void SequenceCore::Startup() {
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
    // Children's timings are read again: a setting changed after it was added still counts for the length.
    double end = duration;
    for (const auto& item : items_)
        if (item.tween) end = std::max(end, item.at + item.tween->delay + item.tween->FullDuration());
    duration = static_cast<float>(end);
}

void SequenceCore::Render(double fraction, int /*cycle*/) {
    if (!started) Startup();  // a sequence rewound before it began still sorts its timeline
    MoveTo(Eased(fraction) * static_cast<double>(duration));
}

void SequenceCore::MoveTo(double p) {
    if (p >= lastPos_) {
        const double from = lastPos_;
        const bool fresh = fresh_;
        fresh_ = false;
        for (size_t i = 0; i < items_.size(); ++i) {
            // Copy: a callback may not add items (locked), but be safe against reallocation anyway.
            const double at = items_[i].at;
            if (at > p + kReach) break;
            if (TweenCore* child = items_[i].tween) {
                if (items_[i].done || child->dead) continue;
                child->GotoLocal(std::max(0.0, p - at));
                if (!child->dead && child->complete) items_[i].done = true;
            } else if ((fresh || at > from + kReach) && items_[i].callback >= 0) {
                Fire(callbacks_[static_cast<size_t>(items_[i].callback)]);
            }
            if (dead) return;
        }
    } else {
        // Backward (the odd cycles of a yoyo): children run back in reverse order; callbacks stay silent.
        for (size_t i = items_.size(); i-- > 0;) {
            TweenCore* child = items_[i].tween;
            if (!child || child->dead || !(child->begun || child->complete)) continue;
            items_[i].done = false;
            child->GotoLocal(std::max(0.0, p - items_[i].at));
            if (dead) return;
        }
    }
    lastPos_ = p;
}

void SequenceCore::RewindChildren() {
    // Reverse order, so the earliest child's start values are the ones left showing.
    for (size_t i = items_.size(); i-- > 0;) {
        items_[i].done = false;
        if (TweenCore* child = items_[i].tween; child && !child->dead) child->Rewind();
    }
    lastPos_ = 0;
    fresh_ = true;
}

void SequenceCore::OnCycleStart(int /*cycle*/) {
    if (loopType != LoopType::Yoyo) RewindChildren();
}

void SequenceCore::Rewind() {
    RewindChildren();
    elapsed = 0;
    local = 0;
    completedLoops = 0;
    complete = false;
    begun = false;
}

}  // namespace engine::tween_detail
