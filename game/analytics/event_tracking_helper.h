#pragma once
// `EventTracking::EventTrackingHelper`: tells a screen where a resource flow happens, as a source and a sink id,
// from the view and the popups on screen (newest first). The table is the asset "Settings/PopupActionReflect": an
// ordered list of entries {"view", "popups", "idSource", "idSink"}, names as the view trail records them (the
// objects' names) and ids as their analytics texts ("tryagain", "home").
//
// Contract:
// - The first entry whose view equals the trail's view and whose popups equal the trail's, position by position
//   over the shorter of the two lists (at least one), matches.
// - No match (or no trail): logs "Track Event Resource Change Can't Find Location ID" and gives `Error` for both.
// - The first helper made is `Instance`; a later one destroys its own object. Start-up fills `viewTrail`.
// - A malformed table logs one line and the helper runs with the entries it could read.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/analytics/resource_enums.h"

namespace EventTracking {

struct PopupAction {
    std::string view;
    std::vector<std::string> popups;  // newest first
    ItemIDSink idSink = ItemIDSink::Error;
    ItemIDSource idSource = ItemIDSource::Error;
};

struct PopupActionReflect {
    std::vector<PopupAction> popupActions;
    const std::vector<PopupAction>& GetPopupActions() const { return popupActions; }
    // The shipped table, or an empty one with a log line when it cannot be read.
    static PopupActionReflect Load(const std::string& path = "Settings/PopupActionReflect");
    // The table in `text` (`path` names it in log lines).
    static PopupActionReflect Parse(const std::string& text, const std::string& path);
};

// What the helper reads of the navigation's view trail: the current view (its last non-empty one) and the open
// popups, newest first.
struct ViewTrailPort {
    std::function<std::string()> view;
    std::function<std::vector<std::string>()> popups;
};

class EventTrackingHelper : public engine::Component {
  public:
    static EventTrackingHelper* Instance();

    ViewTrailPort viewTrail;
    PopupActionReflect popupActionReflect = PopupActionReflect::Load();

    void GetLocationID(ItemIDSource& sourceID, ItemIDSink& sinkID) const;
    const PopupAction* FindAction() const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace EventTracking
