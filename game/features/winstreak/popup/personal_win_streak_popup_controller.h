#pragma once
// `PersonalWinStreakPopupController`: how everything opens the win-streak popup. It checks the connection ("NO
// INTERNET" for 2 s offline, nothing else happens then), opens the popup through the live-event framework, relays
// the data manager's conclude, end, continue and close events to it, and holds the one press handler of the home
// button.
#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/features/winstreak/user_progress_data.h"

class GEPersonalWinStreakGameEvent;

namespace PersonalWinStreak {

class PersonalWinStreakPopup;

class PersonalWinStreakPopupController : public engine::Component {
  public:
    engine::Ref<GEPersonalWinStreakGameEvent> GameEvent;
    engine::Ref<PersonalWinStreakPopup> _popup;
    std::optional<UserProgressData> startUserData;
    bool IsShowing = false;

    PersonalWinStreakPopup* Popup() const { return _popup.get(); }
    void OnEnable() override;
    void OnDestroy() override;
    void SetGameEvent(GEPersonalWinStreakGameEvent* event);
    void InitPopup();
    // False (and the "NO INTERNET" notice) when offline: nothing else happens then.
    bool ShowPopup(std::function<void()> onCloseCallback = nullptr, std::function<void()> onShowSuccess = nullptr);
    bool ShowPopupAndTutorial(std::function<void()> onCloseCallback = nullptr,
                              std::function<void()> onShowSuccess = nullptr);
    void UpdateUIFromDataSocial();
    void DestroyPopup();
    void OnConclude();
    void OnCloseUI() { IsShowing = false; }
    void OnContinueButtonClick();
    void OnDisableEvent();

  private:
    void RemoveListeners();
    engine::EventToken _conclude{}, _disable{}, _continue{}, _close{};
    bool _listening = false;
};

}  // namespace PersonalWinStreak
