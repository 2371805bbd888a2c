#pragma once
// `TransitionLoadingController`: the overlay that covers a level while it loads. The iris closes over a dark
// backdrop, a banner with the level's goal icons, counts and time limit ("Free" on the first level) flies in, and
// once the level and its props are loaded the banner flies out and the iris opens; the end raises the static
// `OnDoneCloseTransLoading`, the level's "done" signal.
//
// Contract:
// - Its timings run on unscaled time and stand still while the gameplay state is `Pause` (`ReactOnState`).
// - The close runs once per reset: a second close raises no second event.
// - `ForceSetDoneCloseTrigger` (no overlay: the fail popup's retry) waits for the level and its props, one frame,
//   and, in `Pause`, for `Play` (logged), then raises the done event.
// - The overlay's look is drawn by `TransitionLoadingView` from the state below (`canvasOn`, `irisScale`,
//   `backdropAlpha`, `bannerPhase`, the items).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "game/core/singletons/mono_singleton.h"
#include "game/gameplay/level/i_react_on_state.h"
#include "game/gameplay/level/level.h"

namespace game {

class TransitionLoadingController : public MonoSingleton<TransitionLoadingController>, public IReactOnState {
  public:
    // One goal item of the banner.
    struct IntroItem {
        std::string goalId;  // the goal prop (its icon)
        std::string countText;
        bool shown = false;
        float scale = 0;
    };
    // Where the banner is.
    enum class BannerPhase { Start, Middle, End };

    static constexpr int kGoalItems = 6;
    float flyInBannerDuration = 0.45f;
    float fadeInDuration = 0.35f;
    float fadeOutDuration = 0.1f;

    static engine::Event<>& OnDoneCloseTransLoading();

    void InitTransitionLoading() { ResetTransLoading(); }
    void ResetTransLoading();
    void SetupGoalCardDataAndTime(const OrderedMap<int>& goalCount, const std::string& time, int currentLevel,
                                  bool showGoalCount);
    // Shows the overlay and closes it once the level is loaded (not awaited).
    void OnShowTransitionLoading();
    void OnCloseTransitionLoading();
    void OnClickToCloseScreen() { OnCloseTransitionLoading(); }
    void ForceSetDoneCloseTrigger();
    // After max(0.4, 2.4 - delayTime) s of unscaled time, `callback`.
    void PlayMascotAnimation(std::function<void()> callback, float delayTime);
    bool IsTransitionVisualsHidden() const { return _hasCloseTransScreenOnce && !canvasOn_; }
    bool IsCanvasOn() const { return canvasOn_; }
    bool IsFirstLevel() const { return isFirstLevel_; }

    // The look.
    bool canvasOn() const { return canvasOn_; }
    float irisScale() const { return irisScale_; }
    float backdropAlpha() const { return backdropAlpha_; }
    BannerPhase bannerPhase() const { return bannerPhase_; }
    const std::string& timeText() const { return timeText_; }
    const std::vector<IntroItem>& goalItems() const { return items_; }
    float iconCellSize() const { return cellSize_; }
    bool systemPaused() const { return _isSystemPaused; }

    void ReactOnState(GamePlayState prev, GamePlayState curr) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine C_Show();
    engine::Routine C_Close();
    engine::Routine C_ForceDone();
    engine::Routine C_Mascot(std::function<void()> callback, float delayTime);
    // Unscaled seconds that pass only while the overlay is not paused.
    engine::WaitSpec Hold(float seconds);
    void StopAll();

    bool isFirstLevel_ = false;
    bool _hasCloseTransScreenOnce = false;
    bool _isSystemPaused = false;
    bool canvasOn_ = false;
    float irisScale_ = 30;
    float backdropAlpha_ = 0;
    BannerPhase bannerPhase_ = BannerPhase::Start;
    std::string timeText_;
    std::vector<IntroItem> items_;
    float cellSize_ = 86;
    std::vector<engine::Routine> running_;
};

}  // namespace game
