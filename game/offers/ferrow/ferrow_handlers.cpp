#include "game/offers/ferrow/ferrow_handlers.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_tweens.h"

namespace GPX::Module::Ferrow {

namespace {
constexpr float kPunchSeconds = 0.4f;
constexpr float kNoticeRise = 100.0f;
}  // namespace

void FerrowCustomPopupHandler::Show(std::function<void()> open, std::function<void()> handleShow) {
    if (open) open();
    if (_blackBackgroundImg.gameObject) _blackBackgroundImg.gameObject->SetActive(true);
    if (_blackBackgroundImg.canvasGroup) _blackBackgroundImg.canvasGroup->alpha = 1;
    if (_backgroundComponent.gameObject) _backgroundComponent.gameObject->SetActive(true);
    if (_backgroundComponent.canvasGroup) _backgroundComponent.canvasGroup->alpha = 1;
    if (handleShow) handleShow();
    if (_backgroundComponent.gameObject) {
        engine::Transform* frame = _backgroundComponent.gameObject->transform()->parent();
        if (!frame) frame = _backgroundComponent.gameObject->transform();
        engine::Tweens::Kill(frame);
        frame->SetLocalScale({1, 1, 1});
        engine::DOPunchScale(frame, {0.03f, 0.03f, 0.03f}, kPunchSeconds, 10, 1);
    }
    auto music = playMusic;
    engine::Tweens::DelayedCall(kPunchSeconds, [music] {
        if (music) music();
    });
}

void FerrowCustomPopupHandler::Hide(std::function<void()> close, std::function<void(bool)> blockTouch,
                                    std::function<void()> resetNoti) {
    if (blockTouch) blockTouch(true);
    if (_backgroundComponent.canvasGroup) _backgroundComponent.canvasGroup->alpha = 1;
    if (close) close();
    if (resetNoti) resetNoti();
    if (_currentSlider) {
        _currentSlider->FxCloseSlider();
        _currentSlider->gameObject()->SetActive(false);
    }
    if (_backgroundComponent.gameObject) _backgroundComponent.gameObject->SetActive(false);
    if (_blackBackgroundImg.canvasGroup) _blackBackgroundImg.canvasGroup->alpha = 0;
    if (_blackBackgroundImg.gameObject) _blackBackgroundImg.gameObject->SetActive(false);
    if (blockTouch) blockTouch(false);
}

void FerrowCustomFxSliderHandler::FxCloseSlider() {
    if (!_slider) return;
    for (auto& slot : _slider->slotList)
        if (slot && slot->ownCanvasGroup) slot->ownCanvasGroup->alpha = 0;
}

void FerrowCustomFxSliderHandler::FxOpenSlider() {
    if (!_slider) return;
    for (auto& slot : _slider->slotList) {
        if (!slot) continue;
        if (slot->ownCanvasGroup) slot->ownCanvasGroup->alpha = 1;
        slot->transform()->SetLocalScale({1, 1, 1});
    }
}

void FerrowCustomNotificationTextHandler::Show(engine::Transform* packTransform) {
    if (!_notiWhenClickLockedBtn.Complete() || !packTransform) return;
    if (_isShowingNotiLockedBtn) Reset();
    _isShowingNotiLockedBtn = true;
    engine::Transform* anchor = packTransform->parent() && packTransform->parent()->parent()
                                    ? packTransform->parent()->parent()
                                    : packTransform;
    engine::RectTransform* rect = _notiWhenClickLockedBtn.rect.get();
    engine::Vector3 at = anchor->position();
    at.x = static_cast<float>(engine::Screen::width()) * 0.5f;
    rect->SetPosition(at);
    if (_sequence.IsActive()) {
        _sequence.Kill();
        Reset();
        _isShowingNotiLockedBtn = true;
    }
    engine::CanvasGroup* group = _notiWhenClickLockedBtn.canvasGroup.get();
    const float y = rect->anchoredPosition().y;
    _sequence = engine::Sequence::Create();
    _sequence.Append(engine::DOFade(group, 1, 0.02f))
        .Append(engine::DOScale(rect, 1.0f, 0.3f).SetEase(engine::Ease::OutBack))
        .Append(engine::DOAnchorPosY(rect, y + kNoticeRise, 2.0f))
        .Append(engine::DOFade(group, 0, 0.2f))
        .AppendCallback([this] {
            // The sequence ends here: only the state goes back, the sequence is not killed from inside.
            _isShowingNotiLockedBtn = false;
            if (_notiWhenClickLockedBtn.rect) _notiWhenClickLockedBtn.rect->SetLocalScale(engine::Vector3::zero());
        });
}

void FerrowCustomNotificationTextHandler::Reset() {
    _isShowingNotiLockedBtn = false;
    if (!_notiWhenClickLockedBtn.gameObject) return;
    if (_sequence.IsActive()) _sequence.Kill();
    if (_notiWhenClickLockedBtn.rect) _notiWhenClickLockedBtn.rect->SetLocalScale(engine::Vector3::zero());
}

}  // namespace GPX::Module::Ferrow
