#pragma once
// The game's three popups (on the popup stack) that lead to the weekly challenge: the new season (39), the first
// visit's tutorial (30) and "reach level 12" after the weekly link below that level (42). The home queue waits on
// the open flags of `WeeklyHomePort`; each is cleared when the weekly popup it leads to did not open, and when that
// popup closes.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace WeeklyChallenge {

// The season pictures, one per weekly object index (the season's object).
inline const std::vector<std::string>& SeasonSprites() {
    static const std::vector<std::string> s{"Weekly_Donut", "Weekly_Pineapple", "Weekly_Duck"};
    return s;
}

class PopupCollectObjectNewSeason : public game::GamePopup {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    std::vector<std::string> sprites_season = SeasonSprites();
    engine::Ref<engine::Image> img_season;
    engine::Ref<engine::Text> txtTimer;
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnClick_Confirm();
    void OnClick_Close();

  private:
    bool confirmed_ = false;
};

class PopupShoppingJourneyTutorial : public game::GamePopup {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    static void AutoShowShoppingJourneyTutor();
    std::vector<std::string> sprites_season = SeasonSprites();
    engine::Ref<engine::Image> img_season;
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnCloseClicked();
};

class PopupNotifyNotEnoughLevelWeeklyChallenge : public game::GamePopup {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    engine::Ref<engine::Text> textNotEnoughLevel;
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnClick_Confirm();
};

}  // namespace WeeklyChallenge
