#pragma once
// `PopupShopConfirm` (popup ShopConfirm): tells the player a pack was granted. Completing it runs a one-shot
// callback, or starts the reward fly-in on the home view, or (in a level) hands control back to the level screens.
// The community-group invitation that may come first is not in the game yet, so it is never due here.
#include <functional>

#include "engine/core/event.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/screens.h"

class PopupShopConfirm : public game::GamePopup {
  public:
    // One-shot action run when the popup is completed; emptied after use.
    static inline std::function<void()> OnCompleteClickCallback;
    // Completing only runs the callback (no view change, no fly-in).
    static inline bool OnlyUseCallback = false;
    static inline bool IsIgnoreShowFBInviteWhenOnlyUseCallback = false;
    // Raised when a shop confirmation opened from a level completes.
    static engine::Event<>& OnCompleteClickInGameView();
    static void InvokeOnCompleteClickInGameView() { OnCompleteClickInGameView().Raise(); }

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnCompleteClick();
};
