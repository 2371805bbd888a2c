#pragma once
// `StateUnlockCollection` (popup `UnlockCollection`): celebrates the collection pack that the last win unlocked. The
// win popup opens it and ignores Continue while its `CanShowPopupCollection` is set; this popup clears that flag when
// it closes.
//
// Contract:
// - Entering shows the title, hides the tap-to-close button, puts the unlocking pack's icon and "<name> Pack" on the
//   popup, plays "Unlock_Collection" at 0.7 and the shiny icon, and shows tap-to-close 1.2 s later.
// - Tap to close: the icon animation and the title hidden, the win popup's flag cleared, the popup closed.
// - With no pack being unlocked (past the last pack, or a pack without art) there is nothing to show: the popup
//   logs it, clears the win popup's flag at once and closes itself on the next frame.
#include "engine/core/routine.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class AnimShinyIcon;

class StateUnlockCollection : public GamePopup {
  public:
    static constexpr float kTapToCloseDelay = 1.2f;  // seconds before tap-to-close shows

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);

    engine::Ref<engine::Button> _btnTapToClose;
    engine::Ref<engine::Image> _imgIconCollection;
    engine::Ref<engine::Text> _txtCollection, _txtCollectionShadow;
    engine::Ref<AnimShinyIcon> _anim;
    engine::Ref<engine::GameObject> _title;

    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    // Fills the popup from the unlocking pack; false when no pack is being unlocked.
    bool OnShowPopup();
    void OnClickButtonTapToClose();

  private:
    engine::Routine C_ShowTapToClose();
    engine::Routine C_CloseNextFrame();
    static void ClearWinPopupFlag();
    engine::Routine showRoutine_;
};

}  // namespace game
