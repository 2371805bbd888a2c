#pragma once
// The game's pieces around the pass's buy panel: analytics on its buy buttons, the season countdown with the price
// refresh, and the host bounce when the info panel closes.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace MissionPass {

struct BuyMallPassButton {
    // The shop's buy button on home: "iap_cta_click" for the pass, nothing when home is not shown.
    static void OnClickButtonBuyVipPass();
    // The continue screen's buy button: the same click while that screen is shown.
    static void OnClickButtonBuyVipPassInContinue();
};

// Writes the season's time left every half second while shown; refreshes the price texts when shown.
class MallPassUltility : public engine::Component {
  public:
    static constexpr float UpdateEverySeconds = 0.5f;
    engine::Ref<engine::Text> textTimeLeft;

    // "Finished", "{n} DAYS" above two days, "{n} DAY" above one, else "hh:mm:ss".
    static std::string TimeLeftText(long long secondsLeft);

    void OnEnable() override;
    void Update() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void WriteTimeLeft();
    float _timer = 0;
};

// The live-event host bounces when the pass's info panel closes.
class MallPassPanelInfoCustom : public engine::Component {
  public:
    void OnExit();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// The game's decoration of a check point row: the row's lock pops when the row shows, and the premium cell's lock
// shakes when the cell is tapped.
class CustomCheckpoint : public engine::Component {
  public:
    // The row's light: a gradient whose offset runs 1 -> -1; the offset places its bright band, off the row at
    // both ends.
    engine::Ref<engine::Image> bgLight;
    float bgLightOffset = -1;
    engine::Ref<engine::RectTransform> lockCheckpoint;
    engine::Ref<engine::RectTransform> lockReward;
    engine::Ref<engine::Button> buttonRewardVip;

    void OnEnable() override;
    void ShakeLockReward();
    void SetBgLightOffset(float offset);
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace MissionPass
