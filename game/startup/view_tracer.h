#pragma once
// `ViewTracer`: the trail of the main view entered and the popups open, newest first, which resource-change analytics
// reads to say where coins or boosters were gained or spent. It listens to the view and popup managers' channels
// while enabled.
//
// Contract:
// - `SetView` keeps the name; a name that is not empty is also kept as the last one that was not empty, which
//   `GetView` answers while the current one is empty.
// - Mended: a popup's close removes that popup's own name (the newest entry of that name), not whatever popup was
//   opened last; a close without a name (or of a name not in the trail) removes the newest entry, as before.
// - `ZVViewTracer` also adds "weeklyOffer" on a click of the weekly-offer button and removes it when that offer
//   closes.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class ViewTracer : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

    virtual void AddPopupToList(const std::string& popupName);
    // Removes the newest entry.
    virtual void RemovePopupFromList();
    // Removes the newest entry named `popupName` (the newest entry when the name is empty or not in the trail).
    virtual void RemovePopupFromList(const std::string& popupName);
    virtual void SetView(const std::string& viewName);
    virtual std::string GetView() const;
    virtual const std::vector<std::string>& GetTraces() const { return _popupTraces; }
    // Logs "view tracer log: " + every popup followed by " <- ", then the view.
    void LogTrace() const;

  protected:
    std::vector<std::string> _popupTraces;
    std::string _currentView;
    std::string _prevNotNullView;

  private:
    void Listen(bool on);
    engine::EventToken enterToken_{}, openToken_{}, closeToken_{};
    bool listening_ = false;
};

class ZVViewTracer : public ViewTracer {
  public:
    static constexpr const char* kWeeklyOffer = "weeklyOffer";
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::EventToken clickToken_{}, closeToken_{};
};

}  // namespace game
