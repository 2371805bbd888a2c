#pragma once
// Popup 35: a full-screen tutorial page (one per `TutorialType`), its parts popping in one after another.
//
// Contract:
// - `StateTutorialFullScreen::Open(type, onComplete)` shows only that page and opens the popup; closing it runs
//   `onComplete` once. An unknown page type, or no popup manager, opens nothing (logged) and runs nothing.
// - Trace: "tutorial_full_screen" {"type"} when a page opens.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace Plexa {

class TutorialFullScreen : public engine::Component {
  public:
    static inline bool isOpening = false;
    // Names of the page's parts that pop in, in order.
    std::vector<std::string> listScaleNames;
    std::vector<engine::Ref<engine::Transform>> listScale;
    std::function<void()> onComplete;

    void Awake() override;
    void OnEnter(std::function<void()> onComplete);
    void PlayFx();
    void ResetFx();
    void OnExit();
    void OnCloseClicked();

  private:
    engine::Sequence sequence_;
};

class StateTutorialFullScreen : public game::GamePopup {
  public:
    enum class TutorialType : int { SeasonalLb = 0 };
    static StateTutorialFullScreen* instance();

    std::vector<std::string> pageNames;
    std::vector<engine::Ref<TutorialFullScreen>> tutorialFullScreen;
    TutorialType tutorialTypeCurrent = TutorialType::SeasonalLb;
    std::function<void()> onComplete;

    // Opens popup 35 on that page (the popup is loaded first when not made yet).
    static bool Open(TutorialType type, std::function<void()> onComplete);
    void Awake() override;
    void OnDestroy() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;
    void OnClick_Close();

    static void Register();
};

}  // namespace Plexa
