#pragma once
// The tournament's screens and widgets: the home button with its countdown label and rank badge, the countdown
// that writes the race's remaining-time text, the popup with its join state and leaderboard (a scrolling list of
// every racer with the player's row pinned above or below it while out of view, medals, flags, reward badges,
// final placement, the disconnected panel, tutorial), the win-streak strip and the "multiplier lost" panel the
// level screens show.
//
// Contract:
// - `DisplayTime` in the day form always shows days when at least one whole day is left.
// - Remaining time beyond the season's length (a changed configuration: the race's clock never runs back) resets
//   the tournament's data and takes the button down; the text is empty.
// - The rank badge shows the player's placement, 30 without one, and only while joined.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/time/time_span.h"
#include "game/features/tournament/tour_panel_message.h"
#include "game/liveevents/game_event_popup.h"

namespace engine {
class Button;
class Text;
class Image;
class GameObject;
class Transform;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {
class HomeButtonPlusEffect;
class LayoutContext;
}  // namespace game

namespace Tournament {

struct RewardPack;
class TourElementAnimation;
class TourOverlay;
class TourRewardItem;
class TourTutorial;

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

// One multiplier cell: "X3", in the selected colour while it is the current step. The events let the game restyle
// the number (its font material) as the cell turns.
class TourWinStreakComponent : public engine::Component {
  public:
    engine::Ref<engine::Text> text;
    engine::Color selectedColorText{1, 0.85f, 0.2f, 1};
    engine::Color unSelectedColorText{1, 1, 1, 0.6f};
    std::string preFix = "X";
    engine::Event<> onSetActiveText;
    engine::Event<> onSetDeactiveText;
    int valueCached = 0;

    void SetText(int value);
    int GetText() const { return valueCached; }
    void TurnToActiveState();
    void TurnToDeActiveState();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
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
    std::vector<engine::Ref<TourWinStreakComponent>> _cells;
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
    // The stars that fly into the button when a won level adds points (its "PlusEffect" child); none without one.
    engine::Ref<game::HomeButtonPlusEffect> plusEffect;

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
    void CollectAnimations();
    bool _animationsCollected = false;
    // A countdown label of its own writes the time text.
    bool _labelShowsTime = false;
};

class TourJoinScene : public engine::Component {
  public:
    bool IsShowing = false;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<TourOverlay> overlay;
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

// One leaderboard row: a medal for the first three places, else the place on its background; the country's flag,
// the name, the score and the place's reward badge.
class TourParticipantDisplay : public engine::Component {
  public:
    engine::Ref<engine::GameObject> placementBackground;
    engine::Ref<engine::Text> placementText;
    engine::Ref<engine::Image> medalImage;
    engine::Ref<engine::Image> flagSprite;
    engine::Ref<engine::Text> participantName;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Image> background;
    // The row's own button: only the pinned copies use it.
    engine::Ref<engine::Button> anchoredItemButton;
    engine::Ref<engine::Transform> tourRewardItemPosition;
    engine::Ref<TourRewardItem> tourRewardItem;
    engine::Ref<engine::Transform> tooltipPositionTrans;
    // The game's tooltip (`PressRewardActionTransform`) instead of the tournament's own (`PressRewardAction`).
    bool isUseCustomTooltip = false;
    int PlacementNumber = 0;
    // Shared by every row: what a tap on a gift box does. The tournament's tooltip sets the first when it starts,
    // the game's glue the second; the last registration of each wins.
    static inline std::function<void(int placement, engine::Vector3 worldPosition, ArrowDirection direction)>
        PressRewardAction;
    static inline std::function<void(int placement, engine::Transform* anchor)> PressRewardActionTransform;

    void OnPressGiftButton();
    void SetActionForAnchoredButton(std::function<void()> action);
    void UpdateUI(int placement, const std::string& country, const std::string& name, int score,
                  const RewardPack* rewardPack, bool isUser);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class TourLeaderboard : public engine::Component {
  public:
    bool IsShowing = false;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<TourOverlay> overlay;
    engine::Ref<engine::GameObject> scrollView;
    engine::Ref<engine::Transform> contentInScrollView;
    engine::Ref<engine::RectTransform> viewportRect;
    // The pinned copies of the player's row above and below the list.
    engine::Ref<engine::Transform> topDisplayHolder;
    engine::Ref<engine::Transform> botDisplayHolder;
    engine::Ref<TourParticipantDisplay> topDisplay;
    engine::Ref<TourParticipantDisplay> botDisplay;
    engine::Ref<engine::GameObject> disconnectedPanel;
    engine::Ref<engine::GameObject> disconnectedText;
    engine::Ref<TourWinStreakPanel> winStreakPanel;
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::GameObject> MultiplePanel;
    engine::Ref<engine::GameObject> continueButtonPanel;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> reachedRankText;
    engine::Ref<engine::GameObject> emptyReward;
    engine::Ref<engine::Transform> rewardItemInConcludePosition;
    engine::Ref<TourRewardItem> concludeRewardItem;
    engine::Ref<engine::Transform> concludeRewardItemPanelShowPosition;
    // The conclude badge's tooltip: the game's (anchored at `tourYourFinalRewardItemPosition` when set) or the
    // tournament's own.
    bool isUseCustomTooltip = false;
    engine::Ref<engine::Transform> tourYourFinalRewardItemPosition;
    engine::Ref<TourTutorial> tutorial;
    int finalPlacement = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ShowLeaderboardInActiveState();
    void ShowLeaderboardConcludeState();
    void SwitchFromActiveToConcludeState() { UpdateToFinishUI(); }
    void UpdateToFinishUI();
    void HideConcludeUI();
    void HideDisconnectUI();
    // The connectivity listener: the disconnected panel over the list while offline.
    void CheckInternet();
    void TurnDataToUI();
    void OpenTutorial();
    void OnPressConcludeGiftButton();
    // Scrolls until the player's row is in view: down from the bottom pinned copy, up from the top one.
    void ScrollToChild(bool isBot);
    // Shows the pinned copy on the side where the player's row lies out of view.
    void ShowTopAndBotDisplay();
    void CloseLeaderboardScene();
    void CloseLeaderboardWithCallBack(std::function<void()> callback);
    void CloseLeaderboardWithButtonClose();
    void AddCallBackToCloseButton(std::function<void()> callback) { _closeAction = std::move(callback); }
    void AddMethodToContinueButton(std::function<void()> action);
    size_t RowCount() const { return _rows.size(); }
    TourParticipantDisplay* Row(size_t index) const { return index < _rows.size() ? _rows[index].get() : nullptr; }
    // 1-based places of the first and last rows at least half in view; {0, 0} with none.
    std::pair<int, int> VisibleRows() const;
    engine::ScrollRect* Scroll() const { return _scrollRect.get(); }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Routine C_ScrollToUser(bool isBot);
    TourParticipantDisplay* MakeRow(engine::Transform* parent);
    void SizeContent();
    // World y of the viewport's and the player row's bottom and top edges.
    bool Edges(float& viewBot, float& viewTop, float& userBot, float& userTop) const;
    std::vector<engine::Ref<TourParticipantDisplay>> _rows;
    engine::Ref<TourParticipantDisplay> _userDisplay;
    engine::Ref<engine::ScrollRect> _scrollRect;
    std::function<void()> _closeAction;
    engine::Routine _scrollRoutine;
    std::pair<int, int> _lastVisible{0, 0};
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
