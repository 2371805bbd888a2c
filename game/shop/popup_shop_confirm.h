#pragma once
// The shop's purchase confirmation; a confirmation opened from a level tells when it completes.
#include "engine/core/event.h"

class PopupShopConfirm {
  public:
    // Raised when a shop confirmation opened from a level completes.
    static engine::Event<>& OnCompleteClickInGameView();
};
