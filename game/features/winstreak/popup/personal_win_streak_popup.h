#pragma once
// `PersonalWinStreakPopup`: the win streak's popup, the season's map: check points with chests, the progress bar
// beside them and the climbing avatar, inside the map panel (or the concluded panel). Each show replays what
// changed since the map was last seen, with the view following the avatar; a concluded season shows the concluded
// panel, whose Continue hands out the chests still owed and ends the season.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/features/winstreak/popup/win_streak_replay.h"
#include "game/features/winstreak/user_progress_data.h"
#include "game/liveevents/game_event_popup.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace PersonalWinStreak {

class PersonalWinStreakCheckpoint;
class PersonalWinStreakOverlay;
class PersonalWinStreakPlayerAvatar;
class PersonalWinStreakProgressBar;
class PersonalWinStreakScrollViewAnimation;
class PersonalWinStreakTutorial;

class PersonalWinStreakPopup : public game::GameEventPopup {
  public:
    // Map layout: slots of the sections (the top holds the last check point, the bottom the first two), the height
    // of one win on the bar and the room above the top check point.
    static constexpr int kTopSlots = 1, kBottomSlots = 2, kMiddleSlots = 3;
    static constexpr float kWinHeight = 130, kTopMargin = 260;

    // True while an animation runs that the player must not interrupt (the game blocks touches).
    engine::Event<bool> OnSetShield;
    static engine::Event<>& OnStopAnimation();

    engine::Ref<PersonalWinStreakOverlay> mainPopupOverlay, continuePopupOverlay;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<PersonalWinStreakScrollViewAnimation> scrollViewAnimation;
    engine::Ref<PersonalWinStreakProgressBar> progressBar;
    engine::Ref<PersonalWinStreakPlayerAvatar> playerAvatar;
    engine::Ref<engine::Button> continueButton, tutorialButton, buttonClose;
    engine::Ref<PersonalWinStreakTutorial> tutorial;
    std::vector<engine::Ref<PersonalWinStreakCheckpoint>> _visualCheckPoints;
    bool _isAutoDestroy = false;
    bool _isHaveInit = false;
    bool _isFirstTimeCall = true;
    bool _isConclude = false;
    AvatarAnimation _avatarAnimation = AvatarAnimation::LoseLife;
    std::function<void()> animationToPlay;
    std::function<void()> onCloseCallback;

    bool AutoDestroyAfterUse() override { return _isAutoDestroy; }
    void SetDestroyWhenHide(bool v) { _isAutoDestroy = v; }
    void SetState(bool isConclude) { _isConclude = isConclude; }
    void Awake() override;
    void OnShow() override;
    void OnDismiss() override;
    void SetOnCloseCallback(std::function<void()> cb) { onCloseCallback = std::move(cb); }
    void InvokeOnCloseCallback();
    static void SetBaseUserData(const UserProgressData& p);
    static void CheckSetBaseUserData(const UserProgressData& p);
    void UpdateBaseProgressFromDataSocial();
    void UpdateProgressVisually(const UserProgressData& p, bool isAnimate);
    void InitUpdateAnimation();
    void PlayAnimIdle();
    void SetShield(bool v) { OnSetShield.Raise(v); }
    void SwitchToConcludeUI();
    void OnContinueButtonClick();

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void BuildMap();
    void FollowAvatar();
    float StopY(int stop) const;
};

}  // namespace PersonalWinStreak
