#pragma once
// The game's own presentation of the chain offer, installed by its adapter: the popup opens at once with a short
// punch of its frame (music 0.4 s later) and closes at once; the slots show and hide at once; the locked-slot notice
// pops in at the screen's middle, rises and fades.
#include "game/offers/ferrow/ferrow_manager.h"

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

}  // namespace GPX::Module::Ferrow
