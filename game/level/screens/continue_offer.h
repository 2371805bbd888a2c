#pragma once
// The continue offers of the time-up and out-of-box popups, shared parts: the offer of an attempt with the built-in
// fallback, the lost-multiplier tag, and the cannot-pay route to the shop.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/app/popup_id.h"
#include "game/data/remote_json_configs.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace game {

// The offer of continue attempt `attempt` (the level's revive count) from the "TimeUp" (isTimeUp) or
// "BombExploded" list. With no valid continue configuration the built-in defaults apply (logged once): time-up video
// not allowed (30 s) and coins 900 for 60 s; bomb video not allowed (15 s, stamp 15) and coins 900 for 30 s (stamp 30).
ContinueOption ContinueOfferFor(int attempt, bool isTimeUp);
// The built-in default offer.
ContinueOption DefaultContinueOffer(bool isTimeUp);

// The tag of the loss popups that tells the player a first-try win's hard-level multiplier is about to be lost
// ("x" followed by the multiplier).
class WarningLostMultipleLabel : public engine::Component {
  public:
    engine::Ref<engine::Text> textMeshProUGUI;

    // Shown with "x<M>" while the first-try flag is still set and the hard-level multiplier M is above 1; else hidden.
    void Show();
    void Hide();
    bool shown() const;
    void Awake() override;
};

// The player cannot pay a continue: no offer plug-in offers anything in this build, so the shop opens with the
// purchase source `source` ("time_up", "obstacle") and "OutOfCoin" is reported with `placement`.
void OpenShopForContinue(const std::string& source, const std::string& placement, PopupID from);

}  // namespace game
