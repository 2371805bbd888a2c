#pragma once
// The screen framework in one include, and its registration: the layout component types of the framework itself
// (the view and popup bases' fields, buttons, toggles, the shield, the bottom bar) so layouts can name them.
//
// Layout types registered here and their fields (part fields are paths below the node):
//   GamePopup {moveablePanel, background, canvasGroup, duraIn, durationOut}   (a popup without own behaviour)
//   GameView {moveablePanel, background, canvasGroup}                         (a view without own behaviour)
//   ScreenShield {shield, eventShield}
//   GButton {graphic, useExpectedOriginScale, canVibrate, canPlaySoundActive, canPlaySoundInActive, canInnerBounce,
//            canOutterBounce, isShadowLike, isOverrideInnerBounceValue, innerBoundOverrideValue, yOffset,
//            overrideBtnActiveSound, overrideBtnInactiveSound}
//   GButtonPlus {graphic, isShadowLike, isColorTint, isScale, yOffset}   ButtonTapSound {playSoundByDefault,
//            vibrateByDefault}   ButtonSound / ButtonVibrate / ButtonMusic {status, onSprite, offSprite}
//   UIShifter {uiNeedShift: [paths]}   SlideHomeControl   ViewButton {content, buttonIcon, buttonName, iconUp,
//   iconDown}
// A behaviour's own reader calls `ReadGameViewFields` / `ReadGamePopupFields` for the base's fields.
#include <nlohmann/json.hpp>

#include "game/core/config/popup_id.h"
#include "game/core/config/view_id.h"
#include "game/ui/screens/buttons.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_shield.h"
#include "game/ui/screens/state_manager.h"
#include "game/ui/screens/view_manager.h"

namespace game {

// Registers the framework's layout component types (once; later calls do nothing).
void RegisterScreenFramework();

// Reads the base fields of a view or a popup from a layout node's component fields.
void ReadGameViewFields(GameView<ViewID>* view, const nlohmann::json& fields, LayoutContext& ctx);
void ReadGamePopupFields(GamePopup* popup, const nlohmann::json& fields, LayoutContext& ctx);

}  // namespace game
