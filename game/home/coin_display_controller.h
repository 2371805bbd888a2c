#pragma once
// `CoinDisplayController`: the coin counter widget of a bar; the top bar's carries a button and a press-feel
// component that open the shop. Reward fly-ins land on the one the view manager points them at.
#include "engine/core/component.h"

namespace game {

class CoinDisplayController : public engine::Component {};

}  // namespace game
