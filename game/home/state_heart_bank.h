#pragma once
// `StateHeartBank` (main view `Mail`, the bottom bar's Collection tab): the collection pack list beside a second
// view, the cup view, switched by two tabs.
//
// Contract:
// - Entering: the view base's enter, the bars with every part but lives, mail and coins, the pack list refreshed,
//   and the themes tab selected.
// - `ChangeView(Themes)`: the themes tab off with its look "Selected", the cup tab on with "Disable", the list shown
//   and the cup view hidden; `ChangeView(Cup)` the reverse.
// - `SilentInit` runs the base's set-up only when not yet set up or when forced.
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class UICollectionPackView;
class UIComponentMultiState;

class StateHeartBank : public GameView<ViewID> {
  public:
    enum class eHeartBankView { Themes = 0, Cup = 1 };
    static constexpr float kRequestLivesSlide = 0.66f;  // seconds of the slide to the team view

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);

    engine::Ref<engine::GameObject> internetNotReachablePanel, panel;  // not used
    engine::Ref<UICollectionPackView> _packView;
    engine::Ref<engine::GameObject> _cupView;
    engine::Ref<engine::Button> _btnThemes, _btnCup;
    engine::Ref<engine::Image> _bgBtnThemes, _bgBtnCup;  // not used
    engine::Ref<UIComponentMultiState> _btnThemesMultiState, _btnCupMultiState;
    eHeartBankView _currentView = eHeartBankView::Themes;

    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void SilentInit(bool force) override;
    void ChangeView(eHeartBankView view);
    void OnClickThemes() { ChangeView(eHeartBankView::Themes); }
    void OnClickCup() { ChangeView(eHeartBankView::Cup); }
    // A button handler: over to the team view.
    void OnRequestLivesClick();
    void SetUpTaskBarUI();
};

}  // namespace game
