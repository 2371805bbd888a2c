#pragma once
// The pause popup's "Rate Us" asks start-up's rating flow (the store review) through this port; start-up installs
// it. The default sends nobody anywhere and says so once in the log.
#include <memory>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace game {

class LevelRatingPort {
  public:
    virtual ~LevelRatingPort() = default;
    // Sends the player to the store review.
    virtual void Rate() {
        if (warned_) return;
        warned_ = true;
        engine::Log::Warning("LevelRatingPort: no rating flow installed, Rate Us does nothing");
    }

    static LevelRatingPort& Get() {
        (void)&reset_;
        if (!installed_) installed_ = std::make_unique<LevelRatingPort>();
        return *installed_;
    }
    // Replaces the port (null restores the default).
    static void Install(std::unique_ptr<LevelRatingPort> port) { installed_ = std::move(port); }

  private:
    bool warned_ = false;
    static inline std::unique_ptr<LevelRatingPort> installed_;
    static inline engine::StaticReset reset_{[] { installed_.reset(); }};
};

}  // namespace game
