#pragma once
// Internal: a sequence is a tween whose timeline places child tweens and callbacks at absolute times. It owns its
// children: they run on its clock, die with it, and are not controlled on their own.
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine::tween_detail {

class SequenceCore : public TweenCore {
  public:
    SequenceCore() { ease = Ease::Linear; }
    bool IsSequence() const override { return true; }

    // Small, so that a frame's walk over the timeline reads few cache lines; the callbacks sit apart.
    struct Item {
        double at = 0;
        TweenCore* tween = nullptr;  // a child, or null for a callback
        int callback = -1;           // index in callbacks(), or -1
        bool done = false;           // the child reached its end: nothing to do for it until the sequence rewinds
    };

    // Adds a child at `at` seconds; false (with a log line) if it cannot be nested.
    bool AddTween(double at, TweenCore* child);
    void AddCallback(double at, std::function<void()> fn);
    // Shifts everything by `seconds` and makes the sequence that much longer.
    void Prepend(double seconds);
    void Extend(double seconds) { duration += static_cast<float>(seconds); }
    // Whether children can still be added (until the sequence begins).
    bool Locked() const { return started; }

    double lastInsert = 0;
    // Children live as long as their sequence.
    std::vector<std::unique_ptr<TweenCore>> ownedChildren;
    const std::vector<Item>& items() const { return items_; }
    std::vector<Item>& items() { return items_; }
    const std::vector<std::function<void()>>& callbacks() const { return callbacks_; }

    void Rewind() override;

  protected:
    void Startup() override;
    void Render(double fraction, int cycle) override;
    void OnCycleStart(int cycle) override;

  private:
    void MoveTo(double position);
    void RewindChildren();

    std::vector<Item> items_;
    std::vector<std::function<void()>> callbacks_;
    double lastPos_ = 0;
    bool fresh_ = true;
};

}  // namespace engine::tween_detail
