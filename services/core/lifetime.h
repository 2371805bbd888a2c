#pragma once
// Guards delayed callbacks of a stand-in against the stand-in being replaced or destroyed first:
//
//   DelayedCalls::After(1, Guard(lifetime_, [this] { ... }));   // skipped when the owner is gone
#include <memory>
#include <utility>

namespace services {

class Lifetime {
  public:
    std::weak_ptr<int> Watch() const { return token_; }

  private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

// Wraps `fn` so that it runs only while `owner` lives.
template <typename F>
auto Guard(const Lifetime& owner, F fn) {
    return [w = owner.Watch(), fn = std::move(fn)](auto&&... args) mutable {
        if (w.expired()) return;
        fn(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace services
