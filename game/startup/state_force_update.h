#pragma once
// `StateForceUpdate` (`PopupID::ForceUpdate`): asks the player to update the app. The remote value "ForceUpdate"
// chooses no prompt (0, and any value but 1 and 2), an optional prompt (1: two close buttons) or a forced one (2:
// only the store button); the prompt opens only when the store's update service, asked once when the popup is
// created, reported an available update. The home view asks on its first entry with the action to run when the
// player may go on.
//
// Contract:
// - A check made before the store answered, with no update available, with an empty app version or with option 0
//   runs the callback at once and shows nothing.
// - Optional: closing runs the callback once, disables the buttons and closes the popup. Forced: the callback never
//   runs; the store button opens the store page (the store's web address + "/store/apps/details?id=" + package id)
//   at every press and the popup stays.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"
#include "services/review/review.h"

namespace engine {
class Button;
}

namespace game {

class StateForceUpdate : public GamePopup {
  public:
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> closeButton2;
    engine::Ref<engine::Button> updateButton;
    static inline std::function<void()> _callback;
    static inline int _option = 0;
    static inline bool _updateAvailable = false;
    // The store's answer has arrived (a failed request counts as no update).
    static inline bool _requestFinished = false;

    static void CheckNeedToUpdate(std::function<void()> callback);
    // The store page of the app.
    static std::string StoreUrl();

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnCloseClicked();
    void OnUpdateClicked();

  private:
    engine::Routine C_RequestUpdateInfo();
};

}  // namespace game
