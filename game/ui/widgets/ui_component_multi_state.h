#pragma once
// One UI element with several looks, one child a look, each named by a text id; looks switch by id, optionally with
// a squash-and-pop that swaps the looks at 0.3477 s.
//
// Contract:
// - `Setup` (at wake) reads the looks from the direct children in child order; `UpdateListState` reads them again.
// - `ShowStateForID` shows every look with that exact id and hides the rest (an unknown id hides all);
//   `HideStateForID` hides only the looks with that id; `GetUI` answers the first look with the id.
// - `PlayAnimChangeState(from, to, done)`: nothing when `from` names no look; `to` hides at once; the element
//   squashes to (1.1, 0.5) in 0.2318 s (linear), the particles play 0.1 s of real time later, the looks swap and
//   `done` runs at 0.3477 s, and the scale springs back to 1 in 0.9272 s (OutElastic), settling at about 1.159 s.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/ui_event.h"

namespace game {

class UIComponentState : public engine::Cloneable<UIComponentState> {
  public:
    UIComponentState() = default;
    UIComponentState(const UIComponentState& o) : Cloneable(o), _id(o._id) {}

    // Raised with the look's id when the look is clicked.
    engine::UIEvent<std::string> EventOnClick;
    std::string _id;
    engine::Ref<engine::GameObject> _button;
    engine::Ref<engine::GameObject> _tagIcon;

    const std::string& ID() const { return _id; }
    engine::GameObject* ButtonPlay() const { return _button.get(); }
    engine::GameObject* TagIcon() const { return _tagIcon.get(); }

    virtual void Show();
    virtual void Hide();
    void SetVisibility(bool status) { status ? Show() : Hide(); }
    void PlayAnimShow();
    void PlayAnimHide();
    // Bound to the look's button.
    void OnClick();

    void Awake() override;

  private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

class UIComponentMultiState : public engine::Cloneable<UIComponentMultiState> {
  public:
    UIComponentMultiState() = default;
    UIComponentMultiState(const UIComponentMultiState& o) : Cloneable(o), _particleEffect(o._particleEffect) {}

    engine::Ref<engine::UIParticleSystem> _particleEffect;
    // Raised with the id of any clicked look.
    engine::UIEvent<std::string> EventListenOnClickState;

    void Awake() override { Setup(); }
    void Setup();
    void UpdateListState();
    void ShowStateForID(const std::string& id);
    void HideStateForID(const std::string& id);
    UIComponentState* GetUI(const std::string& id) const;
    UIComponentState* CurrentStateShowed() const;
    void TrySetInteractableUiComponent(bool status);
    void PlayAnimChangeState(const std::string& fromID, const std::string& toID, std::function<void()> onCompleted);
    // Authoring aid: adds an empty look named "NewState".
    void GenerateNewState();

    const std::vector<engine::Ref<UIComponentState>>& States() const { return _states; }

  private:
    std::vector<engine::Ref<UIComponentState>> _states;
    bool _isGenState = false;
};

}  // namespace game
