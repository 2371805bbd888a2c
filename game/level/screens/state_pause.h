#pragma once
// The three small popups of a running normal level: `StatePause` (popup `Pause`: sound, music, vibration, rating,
// restart, quit, close), `StateQuit` (popup `Quit`: confirms leaving, a life unless lives are unlimited) and
// `StateRestart` (popup `Restart`: confirms restarting, a life, then the fail popup whose Try Again restarts).
//
// Rules:
// - Pause: each off overlay shows while its setting is off; the music toggle shows only when the remote "MusicOn"
//   allows music, and switching music pauses or resumes it at once. Close resumes the level.
// - Quit: the harvest-basket warning first when the basket holds progress, then the tournament warning when it
//   applies; the press after the last warning leaves the level ("level_end" reason "quit", the life, the loss
//   bookkeeping, the live events told) and goes home through the game mode.
// - Restart: the harvest-basket warning first when the basket holds progress; then the life and the loss
//   bookkeeping, and the fail popup opens. No "level_end".
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Button;
}

namespace game {

class WarningLostMultipleLabel;

class StatePause : public GamePopup {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;

    void OnCloseClicked();
    void OnSoundClicked();
    void OnMusicClicked();
    void OnVibrateClicked();
    void OnRatingClicked();
    void OnRestartClicked();
    void OnQuitClicked();
    // Each off overlay shown while its setting is off.
    void UpdateFunctionButton();

  private:
    engine::Ref<engine::GameObject> musicBtn_, musicDisable_, soundDisable_, vibrateDisable_;
    engine::Ref<engine::Button> buttonClose_;
};

class StateQuit : public GamePopup {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;

    void OnQuitClicked();
    void OnCloseClicked();
    // Leaves the level for home.
    void ChangeState();
    int quitClickCount() const { return quitClickCount_; }

  private:
    engine::Ref<engine::Button> buttonClose_, buttonQuit_;
    engine::Ref<engine::GameObject> warningBox2_, warningBox3_, warningBox4_, warningBoxLostTournament_;
    engine::Ref<engine::GameObject> cloudQuestItem_;
    engine::Ref<WarningLostMultipleLabel> lostMultipleLabel_;
    int quitClickCount_ = 0;
};

class StateRestart : public GamePopup {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;

    void OnRestartClicked();
    void OnCloseClicked();

  private:
    engine::Ref<engine::Button> buttonRestart_, buttonClose_;
    engine::Ref<engine::GameObject> warningBox2_, warningBox3_;
    engine::Ref<WarningLostMultipleLabel> lostMultipleLabel_;
    int restartClickCount_ = 0;
};

}  // namespace game
