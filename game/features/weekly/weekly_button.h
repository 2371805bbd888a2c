#pragma once
#include "game/features/weekly/weekly_home_component_fwd.h"

namespace WeeklyChallenge {

// The weekly challenge's home button: the available face with the countdown and the home progress bar, the
// unavailable face with the reason, or the offline state.
class WeeklyButton : public engine::Component {
  public:
    enum class BtnText { StartLevel = 0, EndTime = 1, CompletedJourney = 2, NoInternet = 3 };
    static constexpr float UpdateInterval = 0.5f;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> timeGroup, offlineUI, objectUIAvailable, objectUIUnavailable;
    engine::Ref<engine::Text> textTimeLeft, levelUnlockText;
    engine::Ref<WeeklyProgress> homeWeeklyProgress;
    engine::Ref<DoubleCollect> doubleCollect;  // the home progress's ribbon
    engine::Ref<engine::Image> blackBlurPnl;   // the dark overlay flashed while the faces flip
    engine::Ref<engine::Image> backGroundBoxUI;
    engine::Ref<engine::Image> notUnlockedYetBorder;
    float flipAnimDuration = 0.3f;
    float delayToStartAnimDuration = 0.5f;
    std::string needUnlockAtLevelText = "Unlocks at level {lvl}";
    std::string completedJourneyText = "Done!\nNext in\n{time}";  // three short lines at full size on the small button
    std::string endOfTimeJourneyText = "Season over";
    std::string noInternetText = "No internet";

    WeeklyProgress* HomeWeeklyProgress() const { return homeWeeklyProgress.get(); }
    bool IsAvailable() const { return _isButtonAvailable; }
    void ShowAvailableUI();
    void ShowUnavailableUI(BtnText textType);
    void ShowOfflineUI();
    void Hide();
    void Show();
    void OnClicked();
    void UpdateTimeLeft();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    // Shows a face at once at the given height (0 or 1) and sets the overlay's alpha.
    void PrepareFace(engine::GameObject* face, float height, float overlayAlpha);
    // After the start delay: `from` shrinks to nothing, then `to` grows back; `flash` fades the overlay meanwhile.
    void Flip(engine::GameObject* from, engine::GameObject* to, bool flash, std::function<void()> onHidden);

    std::string UnavailableText(BtnText textType) const;
    void WriteUnavailableText(BtnText textType);

    bool _isButtonAvailable = false;
    bool _firstUpdateUI = true;
    float _timer = UpdateInterval;
    std::optional<BtnText> _unavailableShown;  // the unavailable face's text while it shows
    float _textTimer = UpdateInterval;
};

}  // namespace WeeklyChallenge
