#pragma once
// `PopupShopConfirm` (popup ShopConfirm): tells the player a pack was granted. Completing it runs a one-shot
// callback, or starts the reward fly-in on the home view, or (in a level) hands control back to the level screens.
// Once a purchase is confirmed outside a level, the community-group invitation follows when `FbInviteDue` (filled by
// start-up) answers true; unfilled, it never does.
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
    // Whether the community-group invitation is due now (the check uses the day up).
    static inline std::function<bool()> FbInviteDue;
    // Raised when a shop confirmation opened from a level completes.
    static engine::Event<>& OnCompleteClickInGameView();
    static void InvokeOnCompleteClickInGameView() { OnCompleteClickInGameView().Raise(); }

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnCompleteClick();

  private:
    static void ShowFbInviteIfDue();
};
