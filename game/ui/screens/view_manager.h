#pragma once
// `ViewManager`: the main screens. It owns the six views known by `ViewID`, the bottom bar whose `ViewButton`s slide
// between the tab views, the top and bottom bar parts that screens show or hide by `TaskBarComp`, the in-level
// `Taskbar`, and the switch between the home side (tab views, home camera) and the in-level side (game view and the
// gameplay scene gathered under "GameSceneRoot", which shows only while a level is played).
//
// Contract:
// - `ChangeToGameView` / `ChangeToHomeView` switch sides; a second switch within 0.5 s of the first is dropped. Each
//   holds an input-shield request (the manager's object) for those 0.5 s (unscaled on the home side).
// - `ChangeToView(id, duration)` slides to the tab of `id`; nothing at all (no shield) when it is current. The
//   shield request is released `duration` seconds of real time later, also when no tab shows `id`.
// - `SetCurrentItem` runs the tab's side effects (Home: top padding Positive; Shop: the shop-shown event with source
//   "manual" and placement "home_screen", then padding Negative; LeaderBoard: the home screen's leaderboard handler)
//   even for the current tab, then slides when the tab changes. A slide over two or more tabs shows the tabs between
//   (one more on the far side, clamped), and hides every tab but the new one `duration` seconds later.
// - Home entries: the first asks the settings screen for a cloud refresh only when the loading sync failed or the
//   display level is exactly 2; every later entry asks for it.
// - The scene provides the views, buttons, canvases and bar parts; any of them may be missing, which only turns the
//   operations that need it into no-ops. Every view change is reported on the game trace ("view_changed" with the
//   view's id) and read by scripts through the screen probe.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "game/core/config/view_id.h"
#include "game/core/singletons/mono_singleton.h"
#include "game/ui/screens/game_view.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class HorizontalLayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace game {

class CoinCounter;
class ViewManager;

// Parts of the top and bottom bars.
enum class TaskBarComp { Coin = 0, Heart = 1, Setting = 2, BottomSelection = 3, Mail = 4, All = 5, Avatar = 6 };
// Top padding of the home top bar.
enum class PaddingTop { Negative = 0, Positive = 1 };

// One view the manager knows by id.
struct DictIDView {
    ViewID key = ViewID::Home;
    engine::Ref<GameView<ViewID>> value;
};

// Numbers of the bars and switches, named once.
struct ViewManagerDefaults {
    static constexpr float kSwitchLock = 0.5f;        // seconds a home/game switch holds input
    static constexpr float kTabSlide = 0.66f;         // seconds of a bottom-bar slide
    static constexpr float kHighlightMove = 0.1f;     // seconds the highlight panel takes to reach its button
    static constexpr float kTopPaddingPositive = 10;  // home top bar padding, UI units
    static constexpr float kTopPaddingNegative = -30;
    static constexpr int kOverlapSortingOrder = 500;   // bars raised above popups
    static constexpr int kAvatarMinDisplayLevel = 18;  // the avatar icon shows from this level on the home side
    static constexpr float kGameSceneDelay = 2;        // seconds before the gameplay scene loads
};

// A bottom-bar button: selects its tab view.
class ViewButton : public engine::Component {
  public:
    engine::Ref<ViewManager> viewManager;
    // The view this button shows.
    engine::Ref<GameView<ViewID>> content;
    engine::Color baseColor = engine::Color::white();
    engine::Color clickedColor = engine::Color::white();
    std::shared_ptr<engine::Sprite> btnImgStateDown;
    std::shared_ptr<engine::Sprite> btnImgStateUp;
    engine::Ref<engine::Image> buttonIcon;
    engine::Ref<engine::Text> buttonName;
    bool isShowScaleButtonName = true;

    GameView<ViewID>* Content() const { return content.get(); }
    int Index() const { return _index; }
    engine::Vector2 OrgRectAnchoredPos() const { return _orgRectAnchoredPos; }
    void SetOrgAnchoredPos(engine::Vector2 p) { _orgRectAnchoredPos = p; }

    // Bound to the button: waits for home animations, then `RunClick`.
    void OnClick();
    // Selects this tab with the standard slide.
    void RunClick();
    void InitData(int index);
    // The selected or unselected look: icon sprite, raised icon, widened button, shown name.
    void ChangeButtonState(bool isClicked);
    bool isClicked() const { return isClicked_; }

    void Awake() override;
    void OnEnable() override;

  private:
    void ScaleButtonX(float endScaleX, float duration, bool complete);
    int _index = 0;
    engine::Vector2 _orgRectAnchoredPos;
    engine::Vector2 _orgIconAnchoredPos;
    float orgScaleX = 1;
    engine::Ref<engine::HorizontalOrVerticalLayoutGroup> layout;
    engine::Ref<engine::RectTransform> icon;
    float orgScaleIcon = 1;
    float orgScaleText = 1;
    bool isClicked_ = false;
};

// Marks the container of the main views that slide (the coin counter asks whether it lies under it).
class SlideHomeControl : public engine::Component {};

// The small in-level taskbar (the coin counter of a level).
class Taskbar : public engine::Component {
  public:
    engine::Ref<CoinCounter> coinPart;
    engine::Ref<engine::Button> coinButton;
    engine::Ref<engine::GameObject> addCoinIcon;

    CoinCounter* CoinPart() const { return coinPart.get(); }
    // "+" icon shown and coin button interactable.
    void SetAbleToRedirectToShop(bool isActive);
    // Acts for `Coin` only: the taskbar and its coin widget shown or hidden.
    void SetActiveComponent(TaskBarComp taskBarComp, bool isActive);
};

class ViewManager : public MonoSingleton<ViewManager> {
  public:
    static constexpr float BOTTOM_UI_HIDE_HEIGHT = 20;
    // Raised by scalable views' owners; the manager itself never raises it.
    static engine::Event<float>& OnAdjustBottomSelection();

    // ---- set by the scene ----
    std::vector<DictIDView> views;
    // Bottom-bar buttons, left to right.
    std::vector<engine::Ref<ViewButton>> viewButtons;
    engine::Ref<ViewButton> defaultButton;
    engine::Ref<engine::Canvas> viewCanvas;
    engine::Ref<engine::Canvas> top;
    engine::Ref<engine::Canvas> bot;
    engine::Ref<GameView<ViewID>> gameView;
    engine::Ref<GameView<ViewID>> homeView;
    engine::Ref<GameView<ViewID>> mailBoxView;
    engine::Ref<engine::HorizontalLayoutGroup> horizontalLayoutGroupTopHome;
    engine::Ref<CoinCounter> coinPart;
    engine::Ref<engine::GameObject> avatarPartIcon;
    engine::Ref<engine::GameObject> coinAddIcon;
    engine::Ref<engine::GameObject> heartPart;
    engine::Ref<engine::GameObject> mailPart;
    engine::Ref<engine::GameObject> buttonSettings;
    engine::Ref<engine::RectTransform> bottomSelection;
    engine::Ref<Taskbar> taskbarInGame;
    engine::Ref<engine::RectTransform> highLightPnlRect;
    // Raised with the object name of the view entered by ChangeToView / ChangeToGameView / ChangeToHomeView.
    engine::Event<const std::string&> onEnterViewEvent;
    // Build index of the gameplay scene loaded 2 s after start (-1: this scene has none).
    int gameSceneBuildIndex = 3;
    // The home side's camera; the main camera when not set.
    engine::Ref<engine::Camera> homeCamera;
    // A configured height shift of the home bottom parts (0 unless set).
    float _homeDiff = 0;

    // ---- run-time state ----
    engine::Ref<engine::GameObject> GameSceneRoot;

    engine::Camera* MainHomeCam() const { return _homeSceneCam.get(); }
    engine::Camera* MainGameCam() const { return _gameSceneCam.get(); }
    engine::RectTransform* BottomSelection() const { return bottomSelection.get(); }
    GameView<ViewID>* MailBoxView() const { return mailBoxView.get(); }
    CoinCounter* MainCoinPart() const { return coinPart.get(); }
    // The game view is visible.
    bool IsInGameView() const;

    // ---- switches ----
    void ChangeToHomeView(bool isAnim = true, bool isSlide = false);
    void ChangeToGameView(bool anim = true);
    void ChangeToView(ViewID id, float duration);
    void SlideToShop();
    void SetCurrentItem(ViewButton* viewButton, float duration);
    GameView<ViewID>* GetView(ViewID id) const;
    bool IsHome() const;
    bool IsTeam() const;
    bool IsHomeTab() const;
    void SilentInitViews(bool force);
    // The id of the view shown ("Game" while the game view is visible), none before start.
    std::optional<ViewID> CurrentViewID() const;
    ViewButton* CurrentButton() const { return _currentButton.get(); }
    // A home/game switch is under way.
    bool IsLoading() const { return _loading; }

    // ---- bars ----
    void SetActiveTaskbarComponent(TaskBarComp component, bool isActive);
    void ShowTaskBarCompOverlap(TaskBarComp component);
    void ShowTaskBarCompOverlap(TaskBarComp component, int customSortingOrder);
    void SetActiveInGameTaskbarComponent(TaskBarComp component, bool isActive);
    void SetActiveAddCoinIcon(bool isActive);
    void AdjustTopTaskbarPadding(PaddingTop paddingTop);
    // Shifts the home play button and the level popups' banners by the home height difference (ad banner removed).
    void ScaleOnAdRemoved();

    // ---- gameplay scene ----
    void SetGameSceneActive(bool isActive);
    void LoadGameScene();

    // ---- finger slide (no caller) ----
    void FingerSlideViews(float distance, bool calculateFingerVelocity);
    float FingerSlideViews_Snap();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void SlideUI(float duration);
    void MoveHighlight(ViewButton* button, std::function<void()> completion);
    void HideTabsExceptCurrent();
    void HideEveryTab();
    void Notify(GameView<ViewID>* view);
    void TraceView() const;
    engine::Routine C_LoadGameScene();
    engine::Routine C_ChangeToGameView(bool anim);
    engine::Routine C_ReleaseAfter(float seconds, bool realTime, bool endLoading);
    engine::Routine C_HideAfter(float seconds);
    void ResetOverlap();
    // Both overlap entries: `order` for the lifted bars; `defaultOrder` for the one without a custom order.
    void RaiseOverlap(TaskBarComp component, int order, bool defaultOrder);

    engine::Ref<engine::Camera> _homeSceneCam;
    engine::Ref<engine::Camera> _gameSceneCam;
    engine::Ref<ViewButton> _currentButton;
    engine::Ref<ViewButton> _nextButton;
    float _width = 1080;
    bool _isRight = false;
    bool _loading = false;
    bool _canCheckSlide = false;
    int _enterHomeViewCount = 0;
    float orgScaleX = 1;
    engine::Routine _hideRoutine;
    float xHomeMin = 0;
    float xHomeMax = 0;
    float fingerDistanceTotal = 0;
    float fingerDistanceTotalLast = 0;
    float fingerVelocity = 0;
    float lastTimeSlide = 0;
    engine::Ref<ViewButton> btnCenter;
    engine::Ref<ViewButton> btnLeft;
    engine::Ref<ViewButton> btnRight;
};

}  // namespace game
