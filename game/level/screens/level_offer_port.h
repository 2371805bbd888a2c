#pragma once
// The level screens ask the offer plug-ins for a deal before opening the shop (time-up, out-of-box): start-up
// installs the offers' answer. The default has no offer, so the shop opens as before.
#include <functional>
#include <memory>

#include "engine/core/static_reset.h"

namespace game {

class LevelOfferPort {
  public:
    // Banner places of the offers.
    enum Place { Shop = 0, OutOfBox = 1, TimeUp = 2 };
    virtual ~LevelOfferPort() = default;
    // Opens an offer shown at `place`; `answer(true)` when one opened, else `answer(false)` (the caller opens the
    // shop). Answered exactly once, before or after returning. `closedUnbought` runs when the opened offer is then
    // closed without a purchase (the caller opens the shop then).
    virtual void ForceOpenOffer(Place /*place*/, std::function<void(bool)> answer,
                                std::function<void()> /*closedUnbought*/ = nullptr) {
        answer(false);
    }

    static LevelOfferPort& Get() {
        (void)&reset_;
        if (!installed_) installed_ = std::make_unique<LevelOfferPort>();
        return *installed_;
    }
    static void Install(std::unique_ptr<LevelOfferPort> port) { installed_ = std::move(port); }

  private:
    static inline std::unique_ptr<LevelOfferPort> installed_;
    static inline engine::StaticReset reset_{[] { installed_.reset(); }};
};

}  // namespace game
