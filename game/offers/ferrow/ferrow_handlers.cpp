/*
 * Drives the visible side of the offer: opening and closing the popup, the notice for a locked
 * button, the reward icons of a slot, the falling lock with its sparks, and click tracking on a
 * button. The parts work through optional references filled from outside, and most steps test a
 * reference before using it. Motion runs on engine tweens that outlive the call starting them, so
 * tweens are stopped or state is reset before a replay, and several callbacks hold their own
 * references. An unlock event on the lock component starts the sparks.
 */
#include "game/offers/ferrow/ferrow_handlers.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"

namespace GPX::Module::Ferrow {

namespace {
// Also the delay before the music callback, so the music starts when the punch ends.
constexpr float kPunchSeconds = 0.4f;
constexpr float kNoticeRise = 100.0f;
}  // namespace

// Runs open first, then makes both layers active and opaque, and calls handleShow only after that,
// so handleShow works on active objects. The punch goes to the background's parent when there is
// one, so that everything under that frame moves together.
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
        // A punch swings around the scale it starts from. Stopping the old tween and restoring 1
        // keeps a quick reopening from settling on a scale caught in mid-swing.
        engine::Tweens::Kill(frame);
        frame->SetLocalScale({1, 1, 1});
        engine::DOPunchScale(frame, {0.03f, 0.03f, 0.03f}, kPunchSeconds, 10, 1);
    }
    // The callback is copied so that the delayed call does not depend on this handler still
    // existing.
    auto music = playMusic;
    engine::Tweens::DelayedCall(kPunchSeconds, [music] {
        if (music) music();
    });
}

// Everything happens within this call, with touch blocked from the first step to the last. An
// early return added in between would leave touch blocked.
void FerrowCustomPopupHandler::Hide(std::function<void()> close, std::function<void(bool)> blockTouch,
                                    std::function<void()> resetNoti) {
    if (blockTouch) blockTouch(true);
    if (_backgroundComponent.canvasGroup) _backgroundComponent.canvasGroup->alpha = 1;
    if (close) close();
    if (resetNoti) resetNoti();
    if (_currentSlider) {
        // The slots are made transparent before the slider is switched off, so they stay unseen
        // when it is activated again, until FxOpenSlider restores them.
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

// Undoes FxCloseSlider and also resets each slot's scale to 1.
void FerrowCustomFxSliderHandler::FxOpenSlider() {
    if (!_slider) return;
    for (auto& slot : _slider->slotList) {
        if (!slot) continue;
        if (slot->ownCanvasGroup) slot->ownCanvasGroup->alpha = 1;
        slot->transform()->SetLocalScale({1, 1, 1});
    }
}

// Places the notice at mid-screen horizontally and at the height of the pack's grandparent, or of
// the pack itself when there is no grandparent. A second call while a notice is running restarts
// it.
void FerrowCustomNotificationTextHandler::Show(engine::Transform* packTransform) {
    if (!_notiWhenClickLockedBtn.Complete() || !packTransform) return;
    if (_isShowingNotiLockedBtn) Reset();
    _isShowingNotiLockedBtn = true;
    engine::Transform* anchor = packTransform->parent() && packTransform->parent()->parent()
                                    ? packTransform->parent()->parent()
                                    : packTransform;
    engine::RectTransform* rect = _notiWhenClickLockedBtn.rect.get();
    engine::Vector3 at = anchor->position();
    // Only x is replaced: on a screen 1080 wide it becomes 540, while y and z stay those of the
    // anchor.
    at.x = static_cast<float>(engine::Screen::width()) * 0.5f;
    rect->SetPosition(at);
    if (_sequence.IsActive()) {
        _sequence.Kill();
        Reset();
        // Reset has just cleared the flag, so it is set again for the notice about to start.
        _isShowingNotiLockedBtn = true;
    }
    engine::CanvasGroup* group = _notiWhenClickLockedBtn.canvasGroup.get();
    // Must be read after SetPosition, since the rise is relative to the new place: a y of -250
    // ends at -150.
    const float y = rect->anchoredPosition().y;
    _sequence = engine::Sequence::Create();
    // The steps run one after another: 0.02 s fade in, 0.3 s growth, 2 s rise and 0.2 s fade out,
    // 2.52 s in all.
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

// Stops a running notice and shrinks it to nothing, the scale from which the next Show grows it.
// The flag is cleared even when the notice object is missing.
void FerrowCustomNotificationTextHandler::Reset() {
    _isShowingNotiLockedBtn = false;
    if (!_notiWhenClickLockedBtn.gameObject) return;
    if (_sequence.IsActive()) _sequence.Kill();
    if (_notiWhenClickLockedBtn.rect) _notiWhenClickLockedBtn.rect->SetLocalScale(engine::Vector3::zero());
}

}  // namespace GPX::Module::Ferrow

namespace GPX::Module::Ferrow {

// ---------------------------------------------------------------- the slot's rewards

void FerrowCustomItemInChest::SetData(engine::SpritePtr sprite, bool isMinuteItem, int amount, bool isShowInfinite) {
    // The name is copied here because the sprite is moved into the image further down.
    const std::string name = sprite ? sprite->name : std::string();
    bool showInfinite = isShowInfinite;
    std::string prefix;
    if (FerrowPlugin::FerrowManager* m = engine::FindObjectOfType<FerrowPlugin::FerrowManager>())
        prefix = m->RewardPrefix;
    // Set on each call so that an item reused after showing coins loses the centred alignment.
    if (itemAmountTMP) itemAmountTMP->alignment = engine::TextAnchor::MiddleRight;
    // The picture's name picks the case, hearts first. Hearts lose the infinite icon but keep the
    // prefix; coins are centred and have no prefix.
    if (name.find("Heart") != std::string::npos) {
        showInfinite = false;
    } else if (name.find("Coin") != std::string::npos) {
        if (itemAmountTMP) itemAmountTMP->alignment = engine::TextAnchor::MiddleCenter;
        prefix.clear();
    }
    if (image) {
        image->sprite = std::move(sprite);
        // Tests the image's sprite, since the parameter is empty after the move. Without a picture
        // the image object is hidden.
        image->gameObject()->SetActive(image->sprite != nullptr);
    }
    if (infiniteIcon) infiniteIcon->SetActive(showInfinite);
    // A minute item with amount 90 reads "1h30m" and ignores the prefix; otherwise a prefix of "x"
    // and an amount of 5 read "x5".
    if (itemAmountTMP)
        itemAmountTMP->SetText(isMinuteItem ? FerrowPlugin::DateTimeManager::ConvertMinToHourMin(amount)
                                            : prefix + std::to_string(amount));
}

void FerrowCustomMultiItemPnl::SetData(const std::vector<FerrowPlugin::RewardItemInSlot>& rewardList) {
    if (!FillItems(rewardList)) return;
    auto place = [this](size_t i, engine::Vector2 at, float scale) {
        if (!item[i]) return;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(item[i]->transform())) rt->SetAnchoredPosition(at);
        item[i]->transform()->SetLocalScale({scale, scale, scale});
    };
    // Exactly two rewards use their own layout; any other count that FillItems accepts uses the
    // three-place one.
    if (rewardList.size() == 2)
        for (size_t i = 0; i < 2; ++i) place(i, _twoRewardPositions[i], _twoRewardScale[i]);
    else
        for (size_t i = 0; i < 3; ++i) place(i, _threeRewardPositions[i], _threeRewardScale[i]);
}

void FerrowCustomMultiItemPnl::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                          game::LayoutContext& ctx) {
    auto* c = go->AddComponent<FerrowCustomMultiItemPnl>();
    ReadFields(c, fields, ctx);
    // Reads as many points as both the list and the target hold. A malformed point is skipped, so
    // its place keeps the value the component already had.
    auto readPoints = [&fields](const char* key, auto& out) {
        if (!fields.contains(key) || !fields[key].is_array()) return;
        for (size_t i = 0; i < out.size() && i < fields[key].size(); ++i) {
            const auto& p = fields[key][i];
            if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
                out[i] = engine::Vector2{p[0].get<float>(), p[1].get<float>()};
        }
    };
    auto readScales = [&fields](const char* key, auto& out) {
        if (!fields.contains(key) || !fields[key].is_array()) return;
        for (size_t i = 0; i < out.size() && i < fields[key].size(); ++i)
            if (fields[key][i].is_number()) out[i] = fields[key][i].get<float>();
    };
    readPoints("threeRewardPositions", c->_threeRewardPositions);
    readPoints("twoRewardPositions", c->_twoRewardPositions);
    readScales("threeRewardScale", c->_threeRewardScale);
    readScales("twoRewardScale", c->_twoRewardScale);
}

// ---------------------------------------------------------------- the falling lock and its sparks

void FerrowCustomLockerDropAnimation::Play(engine::Vector3 position) {
    // All three references are needed; without one nothing is started, not even StartAt.
    if (!lockerDrop || !unlockUpPos || !unlockDownPos) return;
    StartAt(position);
    engine::RectTransform* lock = lockerDrop.get();
    // The turns add to the current rotation, so a replay has to begin from zero. Three loops of
    // -40 degrees give -120 degrees in 0.6 s.
    lock->SetLocalRotation(engine::Quaternion::identity());
    engine::DORotate(lock, {0, 0, -40}, 0.2f, engine::RotateMode::LocalAxisAdd)
        .SetLoops(3, engine::LoopType::Incremental)
        .SetEase(engine::Ease::Linear);
    // The callbacks hold these references instead of this, and test them because the objects may
    // be gone when the first move ends.
    engine::Ref<engine::RectTransform> keep = lockerDrop, down = unlockDownPos;
    engine::DOMove(lock, unlockUpPos->position(), 0.3f)
        .SetDelay(delayAnimUnlock)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([keep, down] {
            if (!keep || !down) return;
            // The lower position is read only now, so the fall aims at where that point is when
            // the rise ends.
            engine::DOMove(keep.get(), down->position(), 0.5f).SetEase(engine::Ease::InQuad).OnComplete([keep] {
                if (!keep) return;
                // Stops whatever tween is still acting on the lock, such as the scaling from
                // UpdateLockerSize, before it is hidden.
                engine::Tweens::Kill(keep.get());
                keep->gameObject()->SetActive(false);
            });
        });
}

void FerrowCustomLockerDropAnimation::UpdateLockerSize() {
    if (lockerDrop) engine::DOScale(lockerDrop.get(), lockerScaleRatio, 0.2f).SetDelay(0.1f);
}

void FerrowUnlockEffect::Awake() {
    if (particleEffect) particleEffect->gameObject()->SetActive(false);
}

void FerrowUnlockEffect::Start() {
    // The token is kept because OnDestroy needs it to remove this subscription, whose callback
    // captures this.
    if (auto* lock = gameObject()->GetComponent<FerrowPlugin::LockerDropAnimation>())
        _token = lock->onPackUnlocked.Subscribe([this](engine::Vector3 at) { OnPlayEffectUnlockPack(at); });
}

void FerrowUnlockEffect::OnDestroy() {
    if (auto* lock = gameObject()->GetComponent<FerrowPlugin::LockerDropAnimation>())
        lock->onPackUnlocked.Unsubscribe(_token);
}

void FerrowUnlockEffect::OnPlayEffectUnlockPack(engine::Vector3 position) {
    if (!particleEffect) return;
    engine::Ref<engine::UIParticleSystem> fx = particleEffect;
    fx->gameObject()->SetActive(true);
    // Particles left from an earlier unlock are removed before the effect moves, and it plays only
    // once it is in place.
    fx->Clear();
    fx->transform()->SetPosition(position);
    fx->Play();
    // Three seconds outlast the effect ReadLayout sets up, whose 0.6 s duration and 0.6 s lifetime
    // end after about 1.2 s.
    engine::Tweens::DelayedCall(3.0f, [fx] {
        if (fx) fx->gameObject()->SetActive(false);
    });
}

void FerrowUnlockEffect::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<FerrowUnlockEffect>();
    ctx.Part<engine::GameObject>(fields, "particleEffect", c, [c](engine::GameObject* p) {
        auto* ps = p->GetComponent<engine::UIParticleSystem>();
        // Only an object without a particle system gets these values; an existing one keeps its
        // own settings.
        if (!ps) {
            ps = p->AddComponent<engine::UIParticleSystem>();
            ps->duration = 0.6f;
            ps->startLifetime = 0.6f;
            ps->burstCount = 14;
            // Lets the sparks run even while the game's time scale is zero.
            ps->useUnscaledTime = true;
        }
        c->particleEffect = ps;
        p->SetActive(false);
    });
}

// ---------------------------------------------------------------- home button

void FerrowButtonClickObserver::Awake() {
    if (auto* b = gameObject()->GetComponent<engine::Button>())
        b->onClick.AddListener(this, &FerrowButtonClickObserver::OnClick);
}

// Only records the click for tracking; it does not open the popup.
void FerrowButtonClickObserver::OnClick() {
    game::TrackingManager::IAPSource = "manual";
    game::GameEventLog::TrackIAPShow("ferrow", "", "home_screen");
}

}  // namespace GPX::Module::Ferrow
