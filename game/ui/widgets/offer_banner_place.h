#pragma once
// A place where an offer plug-in shows its banner (the shop's deal block, the out-of-box and time-up screens). The
// place asks the offers' port for its banner whenever it becomes active; start-up installs the port, and without
// one the place stays empty (logged once).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"

namespace game {

class LayoutContext;

class OfferBannerPlace : public engine::Cloneable<OfferBannerPlace> {
  public:
    // Banner places of the offers (the level screens' `LevelOfferPort::Place` numbers).
    enum Place { Shop = 0, OutOfBox = 1, TimeUp = 2 };
    std::string offer;  // "Zantor", "Glimmet"
    int place = Shop;
    void OnEnable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
};

class OfferBannerPort {
  public:
    virtual ~OfferBannerPort() = default;
    // Builds (once) and refreshes the banner of `p`, shown or hidden as its offer says.
    virtual void Attach(OfferBannerPlace& p);
    static OfferBannerPort& Get();
    static void Install(std::unique_ptr<OfferBannerPort> port) { installed_ = std::move(port); }

  private:
    static inline std::unique_ptr<OfferBannerPort> installed_;
    static inline engine::StaticReset reset_{[] { installed_.reset(); }};
};

}  // namespace game
