#pragma once
// What scripted sessions and traces ask of the game's screens: the popup on top and the view shown.
//
// Contract:
// - The game fills the two readers once its popup stack and view manager exist; until then (and after a test
//   reset) both answer "" (nothing shown).
// - An id is the popup's or view's own name as the game knows it ("PopupWin", "Home"); "" means none.
#include <functional>
#include <string>

namespace engine {

class ScreenProbe {
  public:
    // Answers an id ("" for none).
    using Reader = std::function<std::string()>;
    // Installs the reader of the id of the popup on top ("" when none is open).
    static void SetPopupReader(Reader reader);
    // Installs the reader of a popup layer drawn above the popup stack (the social pop-ups): when it answers an id,
    // that id is the popup on top.
    static void SetOverlayPopupReader(Reader reader);
    // Installs the reader of the id of the current view ("" when none).
    static void SetViewReader(Reader reader);
    // The id of the popup on top, "" when none or no reader is installed.
    static std::string CurrentPopup();
    // The id of the current view, "" when none or no reader is installed.
    static std::string CurrentView();
};

}  // namespace engine
