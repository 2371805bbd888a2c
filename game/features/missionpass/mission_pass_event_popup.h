#pragma once
// The pass's live-event popup: opened from the home button, the deep link and the auto-show. Each opening counts
// for the season, pays what an ended season still owes, or moves the pending level counts into the check points
// and shows where the ladder stands.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/liveevents/game_event_popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace MissionPass {

class MissionPassEventPopup : public game::GameEventPopup {
  public:
    static inline bool IsOpening = false;
    static inline bool OpenTutorial = false;
    static inline bool InitCheckPoint = true;
    // Runs when a popup closes (the home queue waits on it).
    static inline std::function<void()> OnClosed;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> stage;
    engine::Ref<engine::Text> textTimeLeft;
    engine::Ref<engine::Button> buttonClose;

    void Awake() override;
    void OnShow() override;
    void OnDismiss() override;
    void Update() override;
    // Moves pending counts into the check points and saves them.
    void CheckPointProgress();
    void Refresh();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void Close();
    bool _isShowing = false;
    float _timer = 0;
};

}  // namespace MissionPass
