#pragma once
// The shop's event-deal block (`EventDealOfferController`): the deals of the two offer plug-ins (Zantor, Glimmet)
// and the team offer's bundles. The block shows exactly while one of its items shows; the deal with less time left
// comes first. Also the weekly-challenge element (`WeeklyOfferBundle`) with its season countdown.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/time_span.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class TimerUpdater;

class EventDealOfferController : public engine::Component {
  public:
    enum class OfferName : int32_t { Zantor = 0, Glimmet = 1 };

    engine::Ref<engine::RectTransform> container;  // its children are the deal items
    // The items, the two plug-in deals first (indexed by OfferName), then the team-offer bundles.
    std::vector<engine::Ref<engine::GameObject>> eventOfferItemOrderList;

    void Awake() override;
    void OnDestroy() override;
    // The plug-in deals shown as their plug-ins offer them, ordered by time left; the block shown exactly while
    // an item shows.
    void Init();
    // The deal with less time left moves first; equal times keep the order.
    void CheckOfferOrderByTime();
    // Hides the block when no item under `container` shows.
    void CheckActiveComponents();
    void SetOfferAsFirstSibling(engine::GameObject* deal);
    // Tooltips of the bundles' info buttons over the popup's overlay or the view.
    void SetToolTipOverlay(bool isOverlay);
    void OnButtonOpenMissionPassClicked();

  private:
    engine::GameObject* Item(OfferName name) const;
    int forceUpdate_ = 0;
};

class WeeklyOfferBundle : public engine::Component {
  public:
    engine::Ref<TimerUpdater> timerUpdater;
    // The countdown to the season's end.
    void SetTime(engine::TimeSpan timeTillEnd);
    void OnDetailClicked();
};

}  // namespace game
