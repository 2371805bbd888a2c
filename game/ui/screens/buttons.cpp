/*
 * Gives buttons their touch feedback and draws the settings toggles. The press components record
 * the graphic's resting look in `Start`, which has to run before the first press, and their
 * pointer handlers then switch between that record and a pressed look. Offsets are applied at
 * once, while scale and colour are tweened. The toggles keep no state of their own: a click writes
 * the setting to `GameData`, and the sprites are drawn from what `GameData` then returns.
 */
#include "game/ui/screens/buttons.h"

#include "engine/audio/haptics.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/audio_system.h"
#include "game/audio/vibrate_manager.h"
#include "game/data/game_data.h"

namespace game {
namespace {

using engine::Tweens;

// Only logs, so `Start` carries on after it, and later uses of `graphic` test for null. Callers
// report a missing graphic only with `isShadowLike` set.
void MissingGraphic(const engine::Component* c) {
    engine::Transform* parent = c->transform()->parent();
    engine::Log::Error(c->GetTypeName() + ": no graphic set on the button under " +
                       (parent ? parent->gameObject()->name : std::string("(root)")));
}

// Takes the size from `v` and the sign from `axis`: 0.9 with an axis of -1 gives -0.9. An axis of
// exactly 0 counts as negative.
float Signed(float v, float axis) { return axis > 0 ? v : -v; }

// Every drawable under the button, inactive ones included.
std::vector<engine::Ref<engine::Graphic>> Drawables(engine::GameObject* go) {
    std::vector<engine::Ref<engine::Graphic>> out;
    for (engine::Graphic* g : go->GetComponentsInChildren<engine::Graphic>(true)) out.emplace_back(g);
    return out;
}

}  // namespace

// ---- ButtonTapSound ----

void ButtonTapSound::Awake() {
    auto* trigger = gameObject()->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = gameObject()->AddComponent<engine::EventTrigger>();
    // The trigger is a separate component, so the handler holds a reference to this one and tests
    // it before the call instead of capturing a bare `this`.
    engine::Ref<ButtonTapSound> self(this);
    trigger->AddEntry(engine::EventTrigger::Type::PointerDown, [self](engine::PointerEventData&) {
        if (self) self->OnPointerDown();
    });
}

void ButtonTapSound::OnPointerDown() {
    if (playSoundByDefault) AudioSystem::PlaySFX(ButtonFeel::kTapSound, 1);
    // Both the player's vibration setting and this button's own flag must be on.
    if (GameData::GetIsVibrate() && vibrateByDefault) engine::Haptics::Play(engine::HapticTypes::LightImpact);
}

// ---- PressFeel ----

bool PressFeel::Interactable() const { return !_button || _button->IsInteractable(); }

// ---- GButton ----

void GButton::Start() {
    if (!graphic && isShadowLike) MissingGraphic(this);
    if (graphic) {
        _originScale = useExpectedOriginScale ? expectedOriginScale : graphic->localScale();
        // Presses offset from this recorded place, not from the current one, so repeated presses
        // cannot add up. A graphic moved by other code after `Start` snaps back here on release.
        _originPos = graphic->anchoredPosition();
    }
    // With no Button on the object this stays null and `Interactable()` returns true, so the
    // graphic reacts to every press.
    _button = gameObject()->GetComponent<engine::Button>();
}

void GButton::ScaleTo(float v) {
    // The value is the final scale, not a factor: a graphic resting at (-1.2, 1.2) goes to (-0.9,
    // 0.9) for 0.9. Z becomes 1.
    engine::DOScale(graphic.get(), engine::Vector3{Signed(v, _originScale.x), Signed(v, _originScale.y), 1},
                    ButtonFeel::kPressDuration);
}

void GButton::OnPointerDown(engine::PointerEventData&) {
    if (!Interactable()) {
        if (canPlaySoundInActive)
            AudioSystem::PlaySFX(
                overrideBtnInactiveSound.empty() ? ButtonFeel::kDeclineSound : overrideBtnInactiveSound, 1);
        return;
    }
    _isHolding = true;
    // Must be read before the tweens below start, so that release returns to the size the graphic
    // had at this press rather than at `Start`.
    if (graphic && isUpdateOriginScaleBeforeAnim) _originScale = graphic->localScale();
    if (graphic && isShadowLike) graphic->SetAnchoredPosition(_originPos - engine::Vector2{0, yOffset});
    if (canPlaySoundActive)
        AudioSystem::PlaySFX(overrideBtnActiveSound.empty() ? ButtonFeel::kTapSound : overrideBtnActiveSound, 1);
    if (canVibrate) VibrateManager::I()->Haptic(engine::HapticTypes::LightImpact);
    if (!graphic) return;
    if (canInnerBounce) ScaleTo(isOverrideInnerBounceValue ? innerBoundOverrideValue : ButtonFeel::kInnerScale);
    if (canOutterBounce) ScaleTo(ButtonFeel::kOuterScale);
}

void GButton::OnPointerUp(engine::PointerEventData&) {
    // For a button disabled during the press, `_isHolding` stays true here, which lets
    // `OnApplicationFocus` restore the scale later.
    if (!Interactable()) return;
    _isHolding = false;
    if (!graphic) return;
    if (isShadowLike) graphic->SetAnchoredPosition(_originPos);
    if (canInnerBounce || canOutterBounce) engine::DOScale(graphic.get(), _originScale, ButtonFeel::kPressDuration);
}

void GButton::OnDisable() {
    if (graphic) graphic->SetLocalScale(_originScale);
}

void GButton::OnApplicationFocus(bool hasFocus) {
    // The release may never arrive when the app loses focus during a press, so the scale is set
    // directly on return.
    if (hasFocus && _isHolding && graphic) graphic->SetLocalScale(_originScale);
}

// ---- GButtonPlus ----

void GButtonPlus::Start() {
    if (!graphic && isShadowLike) MissingGraphic(this);
    if (graphic) _originPos = graphic->anchoredPosition();
    if (isColorTint) {
        // A list filled in beforehand is kept; only an empty one is collected from the children.
        if (maskableGraphics.empty()) maskableGraphics = Drawables(gameObject());
        // Both colour lists get one entry per graphic, white for null ones, because `Tint` pairs
        // graphics and colours by index.
        maskableGraphicsOriginColor.assign(maskableGraphics.size(), engine::Color::white());
        maskableGraphicsHoverColor.assign(maskableGraphics.size(), engine::Color::white());
        for (size_t i = 0; i < maskableGraphics.size(); ++i) {
            if (!maskableGraphics[i]) continue;
            engine::Color c = maskableGraphics[i]->color;
            float k = ButtonFeel::kHoverDarken;
            maskableGraphicsOriginColor[i] = c;
            // Darkens the colour channels and keeps alpha: a red of 0.5 becomes 0.3 at a factor of
            // 0.6.
            maskableGraphicsHoverColor[i] = engine::Color(c.r * k, c.g * k, c.b * k, c.a);
        }
    }
    _button = gameObject()->GetComponent<engine::Button>();
}

void GButtonPlus::Tint(const std::vector<engine::Color>& colors) {
    // The lists are public and may differ in length after `Start`, so the loop stops at the
    // shorter one.
    for (size_t i = 0; i < maskableGraphics.size() && i < colors.size(); ++i)
        if (maskableGraphics[i]) engine::DOColor(maskableGraphics[i].get(), colors[i], ButtonFeel::kPressDuration);
}

void GButtonPlus::OnPointerDown(engine::PointerEventData&) {
    _isPointerDown = true;
    if (!Interactable()) {
        if (canPlaySoundInActive) AudioSystem::PlaySFX(ButtonFeel::kDeclineSound, 1);
        return;
    }
    if (graphic && isShadowLike) graphic->SetAnchoredPosition(_originPos - engine::Vector2{0, yOffset});
    if (canPlaySoundActive) AudioSystem::PlaySFX(ButtonFeel::kTapSound, 1);
    if (canVibrate) VibrateManager::I()->Haptic(engine::HapticTypes::LightImpact);
    if (isColorTint) Tint(maskableGraphicsHoverColor);
    if (isScale && graphic) engine::DOScale(graphic.get(), ButtonFeel::kPlusScale, ButtonFeel::kPressDuration);
}

void GButtonPlus::OnPointerUp(engine::PointerEventData&) {
    _isPointerDown = false;
    if (!Interactable()) return;
    if (graphic && isShadowLike) graphic->SetAnchoredPosition(_originPos);
    if (isColorTint) Tint(maskableGraphicsOriginColor);
    // `Start` records no scale here, so a graphic used with `isScale` has to rest at 1.
    if (isScale && graphic) engine::DOScale(graphic.get(), 1.0f, ButtonFeel::kPressDuration);
}

// ---- GButtonRealShadowHelper ----

void GButtonRealShadowHelper::Start() { _button = gameObject()->GetComponent<engine::Button>(); }

void GButtonRealShadowHelper::OnPointerDown(engine::PointerEventData&) {
    if (Interactable() && shadow) shadow->SetEnabled(false);
}

void GButtonRealShadowHelper::OnPointerUp(engine::PointerEventData&) {
    if (Interactable() && shadow) shadow->SetEnabled(true);
}

// ---- toggles ----

void ToggleButton::UpdateStatus(bool isOn) {
    if (status) status->sprite = isOn ? onSprite : offSprite;
    // `onBackground` has to be set together with `offBackground`, since the on state assigns it
    // without a test.
    if (background && offBackground) {
        background->sprite = isOn ? onBackground : offBackground;
        background->color = isOn ? onColor : offColor;
    }
}

void ButtonSound::OnClicked() {
    GameData::SetIsSound(!GameData::GetIsSound());
    UpdateStatus(GameData::GetIsSound());
}

// `ToggleButton::Start` calls this overload, whose base version does nothing; the override is what
// shows the stored setting at start.
void ButtonSound::UpdateStatus() { UpdateStatus(GameData::GetIsSound()); }

void ButtonVibrate::OnClicked() {
    bool wasOn = GameData::GetIsVibrate();
    GameData::SetIsViBrate(!wasOn);
    // Felt only when going from off to on, as a sample of what was switched on.
    if (!wasOn) engine::Haptics::Play(engine::HapticTypes::LightImpact);
    UpdateStatus(GameData::GetIsVibrate());
}

void ButtonVibrate::UpdateStatus() { UpdateStatus(GameData::GetIsVibrate()); }

// ---- UIShifter ----

void UIShifter::Start() {
    // Any difference in height counts as a cut-out: 2300 of 2400 shifts by 100, 2400 of 2400 by
    // 20.
    bool cutOut = engine::Screen::safeArea().height != static_cast<float>(engine::Screen::height());
    float shift = cutOut ? kCutOutShift : kPlainShift;
    // The shift is relative and applied once, so a row at y -50 ends at -150 with a cut-out. A row
    // listed twice would move twice.
    for (auto& r : uiNeedShift)
        if (r) r->SetAnchoredPosition(r->anchoredPosition() - engine::Vector2{0, shift});
}

}  // namespace game

namespace TamselLibs::UIComponent {

void AdvancedButton::Start() {
    if (!graphic && isShadowLike) game::MissingGraphic(this);
    if (graphic) originPos = graphic->anchoredPosition();
    _button = gameObject()->GetComponent<engine::Button>();
    if (canTintGraphics) {
        // Replaces whatever `tints` held before, unlike `GButtonPlus`, which keeps a filled list.
        tints = game::Drawables(gameObject());
        originColors.clear();
        for (auto& t : tints) originColors.push_back(t ? t->color : engine::Color::white());
    }
    if (isScalable && graphic) graphic->SetLocalScale(initScale);
}

// Changes the look only, without sound or haptic, so `OnPointerEnter` can reuse it without
// repeating them.
void AdvancedButton::PressedLook() {
    if (graphic && isShadowLike) graphic->SetAnchoredPosition(originPos - engine::Vector2{0, yOffset});
    if (canTintGraphics)
        for (auto& t : tints)
            if (t) engine::DOColor(t.get(), tintColor, game::ButtonFeel::kPressDuration).SetUpdate(true);
    if (isScalable && graphic) engine::DOScale(graphic.get(), scaleTo, game::ButtonFeel::kPressDuration);
}

void AdvancedButton::ReleasedLook() {
    if (graphic && isShadowLike) graphic->SetAnchoredPosition(originPos);
    if (canTintGraphics)
        for (size_t i = 0; i < tints.size() && i < originColors.size(); ++i)
            if (tints[i])
                engine::DOColor(tints[i].get(), originColors[i], game::ButtonFeel::kPressDuration).SetUpdate(true);
    if (isScalable && graphic) engine::DOScale(graphic.get(), initScale, game::ButtonFeel::kPressDuration);
}

void AdvancedButton::OnPointerDown(engine::PointerEventData&) {
    if (!Interactable()) {
        if (canPlaySoundInActive) PlaySound(false);
        return;
    }
    // Set only after the interactable test, so a press on a disabled button cannot bring up the
    // pressed look on re-entry.
    pressedDown_ = true;
    if (canPlaySoundActive) PlaySound(true);
    if (canVibrate) TamselLibs::Vibrate::VibrateManager::Haptic(engine::HapticTypes::LightImpact);
    PressedLook();
}

void AdvancedButton::OnPointerUp(engine::PointerEventData&) {
    if (!Interactable()) return;
    pressedDown_ = false;
    ReleasedLook();
}

void AdvancedButton::OnPointerEnter(engine::PointerEventData&) {
    // Hovering without a press changes nothing.
    if (pressedDown_) PressedLook();
}

void AdvancedButton::OnPointerExit(engine::PointerEventData&) {
    // `pressedDown_` is left set, so coming back shows the pressed look again: down, exit, enter,
    // up gives pressed, resting, pressed, resting.
    if (Interactable()) ReleasedLook();
}

void AdvancedButton::Vibrate() { TamselLibs::Vibrate::VibrateManager::Haptic(engine::HapticTypes::LightImpact); }

}  // namespace TamselLibs::UIComponent
