#pragma once
// `WeeklyChallengeActionImplement`: the weekly challenge's static notifications that the app shell listens to (the
// view trail): a click on the weekly-offer button and the weekly offer's close.
#include "engine/core/event.h"

namespace WeeklyChallenge {

class WeeklyChallengeActionImplement {
  public:
    static engine::Event<>& OnClickOnButtonWeeklyOffer() {
        static engine::Event<> e;
        return e;
    }
    static engine::Event<>& OnClickCloseWeeklyOffer() {
        static engine::Event<> e;
        return e;
    }
};

}  // namespace WeeklyChallenge
