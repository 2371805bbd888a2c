// Fills the ports analytics declares: the screens it reads, the offer plug-ins' listeners on its root.
#include <memory>

#include "engine/core/game_object.h"
#include "game/analytics/analytics_listeners_port.h"
#include "game/analytics/screen_state_port.h"
#include "game/offers/tracking_subscriber.h"
#include "game/startup/port_wiring.h"
#include "game/ui/screens/view_manager.h"

namespace game {

namespace {

class ScreenState : public ScreenStatePort {
  public:
    bool ViewManagerExists() override { return ViewManager::instance() != nullptr; }
    bool IsInGameView() override {
        ViewManager* views = ViewManager::instance();
        return views && views->IsInGameView();
    }
};

class AnalyticsListeners : public AnalyticsListenersPort {
  public:
    void AddListeners(engine::GameObject& root) override { root.AddComponent<TrackingSubscriber>(); }
};

}  // namespace

void WireAnalyticsPorts() {
    ScreenStatePort::Fill(std::make_unique<ScreenState>());
    AnalyticsListenersPort::Fill(std::make_unique<AnalyticsListeners>());
}

}  // namespace game
