#pragma once
// The two home chest buttons. The level chest fills with cleared levels and is ready every tenth display level; the
// star chest fills with earned stars and is ready at 20. Each shows "value/target" and a fill bar, sweeps a shine
// every 7 s while not ready, pulses while ready, and plays a plus animation after a win.
//
// Contract:
// - Fills: level chest (L - N x 10 + 10) / 10 x 0.82 + 0.09 at display level L with next chest N; star chest
//   S / 20 x 0.82 + 0.09 with S stored stars.
// - Ready flags: the level chest sets its flag at creation when L equals N x 10 and in `UpdateChest` when L reaches or
//   passes it; the star chest when S is exactly 20. Only the chest-opening popup clears them (then `OnClaim`).
// - A plus animation holds `isPlusAnim` (the home queue's wait step waits on it) and never leaves it set.
// - More stars to add than star images: only that many fly, and the text and fill end at the stored count.
// - Durations marked "÷ speed" are divided by `GameRefManager::speed`; sounds marked off-level play only outside
//   gameplay state Play.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "game/ui/rewards/animation_queue_controller.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class UIParticleSystem;
}  // namespace engine

namespace game {

struct ChestTuning {
    static constexpr int kLevelsPerChest = 10;
    static constexpr int kStarsPerChest = 20;
    static constexpr float kFillScale = 0.82f, kFillOffset = 0.09f;
    static constexpr float kShineDelay = 7;
    static constexpr float kStarShineStart = 3.5f;
    static constexpr float kIconScale = 0.9f;
    static constexpr float kFillTween = 0.4f;
};

class ChestButton : public engine::Component, public IuIForceUpdatable {
  public:
    engine::Ref<engine::GameObject> incompletePart, completePart;
    engine::Ref<engine::RectTransform> image;
    engine::Ref<engine::Text> progressTxt;
    engine::Ref<engine::Image> progressFill;
    engine::Ref<engine::RectTransform> shinyEffect;
    engine::Ref<engine::UIParticleSystem> LevelerEffect;
    float iconImageScale = ChestTuning::kIconScale;
    bool isPlusAnim = false;

    virtual void CheckState() = 0;
    virtual void Animate() = 0;
    // The press: waits for pending home animations, then opens the opening or the details popup.
    virtual void PressBtn();
    virtual void OnClaim() = 0;
    virtual bool IsReady() const = 0;
    virtual bool IsStarChest() const = 0;
    void ResetChestAvailability();
    void PlayLevelerEffect();

    void Start() override;

  protected:
    void RunPressBtn();
    void ShowLook(bool ready);
    void SetText(int value, int target);
    void SetFill(float fill);
    engine::Routine C_ChestShiny();
    static float Speed();
    static void PlayOffLevel(const char* sound, float volume);

    engine::Sequence mainSeq;
    engine::Vector3 imageOriginScale{1, 1, 1};
    float shinyOriginY = 0;
    bool started_ = false;
};

class LevelChest : public ChestButton {
  public:
    engine::Ref<engine::RectTransform> plusNumber;
    int currentLevel = 0;

    static float Fill(int displayLevel);
    void CheckState() override;
    void Animate() override;
    void OnClaim() override;
    void ForceUpdate() override;
    bool IsReady() const override;
    bool IsStarChest() const override { return false; }
    void UpdateChest();
    void UpdateProgressTxt(int level);
    void Awake() override;

  private:
    engine::Vector3 plusNumberOriginPos{}, plusNumberOriginScale{1, 1, 1};
};

class StarChest : public ChestButton {
  public:
    std::vector<engine::Ref<engine::RectTransform>> starImage;
    int currentStar = 0;
    int amountStarToAdd = 0;

    static float GetStarChestProgress(int stars);
    void CheckState() override;
    void Animate() override;
    void OnClaim() override;
    void ForceUpdate() override;
    bool IsReady() const override;
    bool IsStarChest() const override { return true; }
    void UpdateChest();
    void UpdateUI();
    void UpdateProgressTxt();
    void UpdateProgressFill();
    void PlayShinyAnim();
    void StarAnimFlow(engine::RectTransform* star, int index, int starDisplay, int total, int stored);
    void Awake() override;

  private:
    engine::Vector3 starImageOriginPos{}, starImageOriginScale{1, 1, 1};
    int landed_ = 0;
};

}  // namespace game
