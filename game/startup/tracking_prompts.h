#pragma once
// The two popups that explain the system's tracking question before it is asked (`PopupAttAsking`: allow, close,
// the privacy policy; `PopupAllowTracking`, shown after allow), and `CrashlyticsInit`, which checks the back end's
// client libraries at start and, when they are usable, hooks two logging handlers to push messaging (the token
// itself is never logged).
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace game {

class PopupAttAsking : public GamePopup {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnCloseClicked();
    void OnAllowClicked();
    void ShowPrivacyPolicy();
};

class PopupAllowTracking : public GamePopup {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnAllowClicked();
};

class CrashlyticsInit : public engine::Component {
  public:
    void Start() override;
    void OnDestroy() override;
    // The handlers are hooked (the dependency check answered "available").
    bool hooked() const { return hooked_; }

  private:
    engine::Routine C_Check();
    engine::EventToken tokenHandler_{}, messageHandler_{};
    bool hooked_ = false;
};

}  // namespace game
