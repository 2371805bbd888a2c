#pragma once
// The tournament's screens and widgets: the home button with its countdown label and rank badge, the countdown
// that writes the race's remaining-time text, the popup with its join state and leaderboard (rows, pinned player
// row, reward badges, final placement, tutorial), the win-streak strip and the "multiplier lost" panel the level
// screens show.
//
// Contract:
// - `DisplayTime` in the day form always shows days when at least one whole day is left.
// - Remaining time beyond the season's length is a clock anomaly: logged, the text left empty, nothing wiped.
// - The rank badge shows the player's placement, 30 without one, and only while joined.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/time/time_span.h"
#include "game/liveevents/game_event_popup.h"

namespace engine {
class Button;
class Text;
class Image;
class GameObject;
class Transform;
class RectTransform;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace Tournament {

struct RewardPack;
class TourElementAnimation;

enum class TourTimeFormat { xdxm = 0, xDays = 1 };

class TourTimeController : public engine::Component {
  public:
    bool IsFinishCountDownOpenTime = true;
    TourTimeFormat tourTimeFormat = TourTimeFormat::xdxm;

    void StartUpdateTimeOpen();
    // One tick of the countdown (the routine runs it once a second).
    void Tick();
    std::string DisplayTime(std::optional<engine::TimeSpan> remaining);
    // The text of a non-negative remaining time.
    static std::string Format(engine::TimeSpan remaining, TourTimeFormat format);

  private:
    engine::Routine UpdateTimeOpen();
    engine::Routine _routine;
};

// The multiplier strip: one cell per configured multiplier, the current step highlighted.
class TourWinStreakPanel : public engine::Component {
  public:
    engine::Ref<engine::Transform> cellsParent;
    std::string preFix = "X";
    void InitData();
    // The cells' texts and the highlighted index (tests, trace).
    std::vector<std::string> CellTexts() const;
    int ActiveIndex() const { return _active; }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    std::vector<engine::Ref<engine::Text>> _cells;
    int _active = -1;
};

class TournamentButton : public engine::Component {
  public:
    engine::Ref<engine::GameObject> activePanel;
    engine::Ref<engine::Button> raceButton;
    engine::Ref<engine::GameObject> lockPanel;
    engine::Ref<engine::Button> buttonLock;
    engine::Ref<engine::Text> lockText;
    std::string prefixUnlockText = "Level ";
    engine::Ref<engine::GameObject> notificationImage;
    engine::Ref<engine::Text> notificationText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::RectTransform> trophyRectTransform;
    float jumpUpDistance = 40;
    // The decorations below the button, found when it is built.
    std::vector<engine::Ref<TourElementAnimation>> elementAnimationsList;

    void Awake() override;
    void Update() override;
    virtual void ShowButton(bool isUnlock);
    virtual void PlayCelebrateAnimation();
    void AddMethodToButtonPress(std::function<void()> action);
    void OnClickButton() { UpdateRankText(); }
    void UpdateRankText();
    void ForceUpdateRankText(int rankToUpdate);
    void ShowRankText(bool isShow);
    std::string RankText() const;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    std::string _timeValue;
    engine::Vector3 _trophyRest{};
};

class TourJoinScene : public engine::Component {
  public:
    bool IsShowing = false;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> joinButton;
    engine::Ref<engine::Button> closeButton;
    std::function<void()> OnOpenLeaderboardFromJoin;

    void Awake() override;
    // The join screen's own close: hides it and closes the popup.
    void HideJoinScreenWithButton();

    void ShowJoinScreen();
    void HideJoinScreen();
    void HideJoinScreenWithCallback(std::function<void()> callback);
    void AddMethodToButtonJoin(std::function<void()> action);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// One leaderboard row.
class TourParticipantDisplay : public engine::Component {
  public:
    engine::Ref<engine::Text> placementText;
    engine::Ref<engine::Text> participantName;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Button> rewardButton;
    int PlacementNumber = 0;
    // Shared by every row: what a tap on a row's reward does (the game's tooltip, set by the glue).
    static inline std::function<void(int placement, engine::Transform* anchor)> PressRewardActionTransform;

    void Awake() override;
    void OnPressGiftButton();

    void UpdateUI(int placement, const std::string& country, const std::string& name, int score,
                  const RewardPack* rewardPack, bool isUser);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class TourLeaderboard : public engine::Component {
  public:
    bool IsShowing = false;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Transform> contentInScrollView;
    engine::Ref<TourParticipantDisplay> pinnedUserRow;
    engine::Ref<TourWinStreakPanel> winStreakPanel;
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::GameObject> MultiplePanel;
    engine::Ref<engine::GameObject> continueButtonPanel;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> reachedRankText;
    engine::Ref<engine::Text> concludeRewardText;
    engine::Ref<engine::GameObject> emptyReward;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::Button> tutorialClose;
    int finalPlacement = 0;

    void Awake() override;
    void ShowLeaderboardInActiveState();
    void ShowLeaderboardConcludeState();
    void UpdateToFinishUI();
    void HideConcludeUI();
    void TurnDataToUI();
    void OpenTutorial();
    void CloseLeaderboardWithCallBack(std::function<void()> callback);
    void CloseLeaderboardWithButtonClose();
    void AddCallBackToCloseButton(std::function<void()> callback) { _closeAction = std::move(callback); }
    void AddMethodToContinueButton(std::function<void()> action);
    size_t RowCount() const { return _rows.size(); }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    std::vector<engine::Ref<TourParticipantDisplay>> _rows;
    std::function<void()> _closeAction;
};

class TournamentPopup : public game::GameEventPopup {
  public:
    engine::Ref<TourJoinScene> joinScene;
    engine::Ref<TourLeaderboard> leaderboard;
    bool isAutoDestroy = false;

    bool AutoDestroyAfterUse() override { return isAutoDestroy; }
    void SetDestroyWhenHide(bool value) { isAutoDestroy = value; }
    void OnShow() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// The warning of the level screens: the multiplier steps about to be lost.
class TournamentMultiplierLost : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<TourWinStreakPanel> winStreakPanel;
    bool OnShow();
    void OnHide();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class TourMultiplierLostManager {
  public:
    // Loads the panel under `spawnPosition` on first use (kept per position) and shows it; false when the streak is
    // at step 0 or the template is missing.
    static bool ShowMultiplierLost(engine::Transform* spawnPosition);
};

// Registers the components and templates of the tournament's layouts.
void RegisterTournamentScreens();

}  // namespace Tournament
