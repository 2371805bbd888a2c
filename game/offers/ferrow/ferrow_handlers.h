#pragma once
// The game's own presentation of the chain offer, installed by its adapter: the popup opens at once with a short
// punch of its frame (music 0.4 s later) and closes at once; the slots show and hide at once; the locked-slot notice
// pops in at the screen's middle, rises and fades.
#include <array>

#include "game/offers/ferrow/ferrow_manager.h"
#include "game/offers/ferrow/ferrow_slot_panels.h"

namespace engine {
class UIParticleSystem;
}

namespace GPX::Module::Ferrow {

class FerrowCustomPopupHandler : public FerrowPlugin::IFerrowPopupHandler {
  public:
    FerrowCustomPopupHandler(FerrowPlugin::UIRectCvgComponent black, FerrowPlugin::UIRectCvgComponent background)
        : _blackBackgroundImg(std::move(black)), _backgroundComponent(std::move(background)) {}
    void UpdateCurrentSlider(FerrowPlugin::PackSlider* slider) override { _currentSlider = slider; }
    void Show(std::function<void()> openFerrowPopupCallback, std::function<void()> handleShowFerrowCallback) override;
    void Hide(std::function<void()> closeFerrowPopupCallBack, std::function<void(bool)> blockTouchCallback,
              std::function<void()> resetNotiCallback) override;
    // Runs when the music should start (the adapter's sound).
    std::function<void()> playMusic;

  private:
    FerrowPlugin::UIRectCvgComponent _blackBackgroundImg, _backgroundComponent;
    engine::Ref<FerrowPlugin::PackSlider> _currentSlider;
};

class FerrowCustomFxSliderHandler : public FerrowPlugin::IFxSliderHandler {
  public:
    explicit FerrowCustomFxSliderHandler(FerrowPlugin::PackSlider* slider) : _slider(slider) {}
    void FxCloseSlider() override;
    void FxOpenSlider() override;

  private:
    engine::Ref<FerrowPlugin::PackSlider> _slider;
};

class FerrowCustomNotificationTextHandler : public FerrowPlugin::IFerrowNotificationTextHandler {
  public:
    explicit FerrowCustomNotificationTextHandler(FerrowPlugin::UIRectCvgComponent notice)
        : _notiWhenClickLockedBtn(std::move(notice)) {}
    ~FerrowCustomNotificationTextHandler() override {
        if (_sequence.IsActive()) _sequence.Kill();
    }
    void Show(engine::Transform* packTransform) override;
    void Reset() override;

  private:
    FerrowPlugin::UIRectCvgComponent _notiWhenClickLockedBtn;
    engine::Sequence _sequence;
    bool _isShowingNotiLockedBtn = false;
};

// A reward of a slot's panel: amounts right-aligned; coins centred without a prefix; a heart never shows the
// infinity mark.
class FerrowCustomItemInChest : public engine::Cloneable<FerrowCustomItemInChest, FerrowPlugin::ItemInChest> {
  public:
    void SetData(engine::SpritePtr sprite, bool isMinuteItem, int amount, bool isShowInfinite) override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
        ReadFields(go->AddComponent<FerrowCustomItemInChest>(), fields, ctx);
    }
};

// Two or three rewards side by side at the game's places and sizes.
class FerrowCustomMultiItemPnl : public engine::Cloneable<FerrowCustomMultiItemPnl, FerrowPlugin::MultiItemPnl> {
  public:
    std::array<engine::Vector2, 3> _threeRewardPositions = {{{-109, -0.24f}, {0, -0.24f}, {109, -0.24f}}};
    std::array<engine::Vector2, 2> _twoRewardPositions = {{{-70, -0.24f}, {70, -0.24f}}};
    std::array<float, 3> _threeRewardScale = {0.95f, 0.95f, 0.95f};
    std::array<float, 2> _twoRewardScale = {1.1f, 1.1f};
    void SetData(const std::vector<FerrowPlugin::RewardItemInSlot>& rewardList) override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// The lock turns as it falls: -40 degrees three times while it jumps up and drops.
class FerrowCustomLockerDropAnimation
    : public engine::Cloneable<FerrowCustomLockerDropAnimation, FerrowPlugin::LockerDropAnimation> {
  public:
    void Play(engine::Vector3 position) override;
    void UpdateLockerSize() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
        ReadFields(go->AddComponent<FerrowCustomLockerDropAnimation>(), fields, ctx);
    }
};

// Sparks where a slot's lock falls (listens to the lock animation on its object).
class FerrowUnlockEffect : public engine::Cloneable<FerrowUnlockEffect> {
  public:
    engine::Ref<engine::UIParticleSystem> particleEffect;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPlayEffectUnlockPack(engine::Vector3 position);
    // {"particleEffect": path of an object that gets the particles}
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::EventToken _token = 0;
};

// The offer's home button tells the analytics a manual shop show.
class FerrowButtonClickObserver : public engine::Cloneable<FerrowButtonClickObserver> {
  public:
    void Awake() override;
    void OnClick();
};

}  // namespace GPX::Module::Ferrow
