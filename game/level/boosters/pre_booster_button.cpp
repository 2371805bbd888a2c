/*
 * Runs the booster buttons offered before a level or on a retry: drawing their state, selecting,
 * buying and spending. The base class holds the whole flow, and the two subclasses supply count,
 * price, names and stored flag through virtual calls. Awake binds the child widgets by path,
 * registers the button and draws it; UpdateUI later redraws from stored data, for example after a
 * purchase. PressBtn leads to a selection or to the buy popup and spends nothing. Spending happens
 * in OnPlay, which goes through Execute to log the use, take one from the count if due and queue
 * the effect on BoosterManager.
 */
#include "game/level/boosters/pre_booster_button.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/heart_tracking_helper.h"
#include "game/analytics/tracking_manager.h"
#include "game/core/util/util_helper.h"
#include "game/data/game_data.h"
#include "game/data/minute_booster_data.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/level/booster_manager.h"
#include "game/level/booster_price_controller.h"
#include "game/level/boosters/state_booster_popups.h"
#include "game/ui/screens/popup_manager.h"

namespace game {
namespace {
constexpr const char* kMore = "+";
constexpr const char* kChecked = "\u2713";
constexpr const char* kInfinity = "\u221E";
constexpr const char* kCheckedIcon = "Icon_Check";
constexpr const char* kInfinityIcon = "Icon_Infinity";

EventTracking::ItemType TrackedItem(BoosterType type) {
    return type == BoosterType::Energy ? EventTracking::ItemType::Lightning : EventTracking::ItemType::Extra;
}
// LastPositionShow is one static value for all buttons, so the popup that shows them has to set it
// first. Any value other than PreBooster is tracked as a retry.
bool FromPreLevel() { return PreBoosterButton::LastPositionShow == PopupID::PreBooster; }
}  // namespace

void PreBoosterButton::SetTutorial(bool isTutorial) {
    const float alpha = isTutorial ? 0.0f : 1.0f;
    if (symbolTxt_) symbolTxt_->color.a = alpha;
    if (symbolGlyph_) symbolGlyph_->color.a = alpha;
    if (unlimitedBadge_) {
        // The group is added on first use. Fading through alpha leaves the active flags alone, so
        // UpdateUI can still switch the badge on and off while it is invisible.
        auto* group = unlimitedBadge_->GetComponent<engine::CanvasGroup>();
        if (!group) group = unlimitedBadge_->AddComponent<engine::CanvasGroup>();
        group->alpha = alpha;
    }
}

void PreBoosterButton::Awake() {
    info_ = BoosterCatalogue::Find(Type());
    auto find = [this](const char* path) { return LayoutContext::FindIn<engine::GameObject>(gameObject(), path); };
    quantityTxt_ = LayoutContext::FindIn<engine::Text>(gameObject(), "Count/Text");
    symbolTxt_ = LayoutContext::FindIn<engine::Text>(gameObject(), "Symbol");
    symbolGlyph_ = LayoutContext::FindIn<engine::Image>(gameObject(), "Symbol/Glyph");
    lockLevelTxt_ = LayoutContext::FindIn<engine::Text>(gameObject(), "Lock/Level");
    unlimitedTxt_ = LayoutContext::FindIn<engine::Text>(gameObject(), "Unlimited/Time");
    lockTransform_ = find("Lock");
    unlimitedBadge_ = find("Unlimited");
    boosterIcon_ = find("Icon");
    // The callbacks test this reference before using it, since a click or a purchase event can
    // outlive the button.
    engine::Ref<PreBoosterButton> self(this);
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
            if (self) self->PressBtn();
        });
    BoosterButtonManager::I().AddButton(Type(), this);
    BoosterManager::AddPreBoosterButton(this);
    buyToken_ = StateBuyBooster::OnBuyBooster().Subscribe([self] {
        if (self) self->UpdateUI();
    });
    UpdateUI();
}

void PreBoosterButton::OnDestroy() { StateBuyBooster::OnBuyBooster().Unsubscribe(buyToken_); }

bool PreBoosterButton::IsUnlockable() const { return BoosterInfoExtensions::MeetLevelRequire(info_); }
bool PreBoosterButton::IsMinuteBooster() const { return MinuteBoosterData::IsBoosterMinute(MinuteName()); }
bool PreBoosterButton::IsSelected() const { return SelectedFlag() == 1; }
int PreBoosterButton::GetTimeRemaining() const {
    return IsMinuteBooster() ? MinuteBoosterData::GetBoosterMinuteRemainingTime(MinuteName()) : 0;
}

void PreBoosterButton::SetSymbol(const std::string& s) {
    // Stored before the label check, so symbol() is right even on a button without a symbol text.
    symbol_ = s;
    if (!symbolTxt_) return;
    // The tick and infinity are drawn as icons (the interface font has neither); "+" stays text.
    const char* icon = s == kChecked ? kCheckedIcon : s == kInfinity ? kInfinityIcon : nullptr;
    // For an icon the text is emptied but its object stays active: the glyph sits under "Symbol"
    // and would vanish with it. Without a glyph image the character itself is written.
    symbolTxt_->SetText(icon && symbolGlyph_ ? std::string() : s);
    symbolTxt_->gameObject()->SetActive(!s.empty());
    if (!symbolGlyph_) return;
    symbolGlyph_->gameObject()->SetActive(icon != nullptr);
    if (icon) symbolGlyph_->sprite = SpriteManager::GetUICommon(std::string(icon));
}

void PreBoosterButton::CheckUnlockUI() {
    bool unlocked = IsUnlockable();
    if (lockTransform_) lockTransform_->SetActive(!unlocked);
    if (boosterIcon_) boosterIcon_->SetActive(unlocked);
    // The lock's cover is see-through: a count under it would show through. The next refresh brings it back.
    if (!unlocked && quantityTxt_) quantityTxt_->transform()->parent()->gameObject()->SetActive(false);
    if (lockLevelTxt_) lockLevelTxt_->SetText(unlocked || !info_ ? "" : "Lvl " + std::to_string(info_->unlockLvl));
}

void PreBoosterButton::ToDefault() {
    if (unlimitedBadge_) unlimitedBadge_->SetActive(false);
    if (quantityTxt_) quantityTxt_->transform()->parent()->gameObject()->SetActive(true);
    SetSymbol("");
}

// Draws in layers, each overriding the one before: count or "+", then the lock, then unlimited
// time or the selection. With count 3, flag 1 and the level reached, "3" is written first, then
// OnSelect hides the count and shows the tick. With count 0 the "+" stays and the flag is cleared.
void PreBoosterButton::UpdateUI() {
    ToDefault();
    quantity_ = Count();
    if (quantity_ < 1) {
        SetSymbol(kMore);
        if (quantityTxt_) {
            quantityTxt_->SetText("");
            quantityTxt_->transform()->parent()->gameObject()->SetActive(false);
        }
    } else if (quantityTxt_) {
        quantityTxt_->SetText(std::to_string(quantity_));
    }
    CheckUnlockUI();
    if (IsMinuteBooster()) {
        if (unlimitedBadge_) unlimitedBadge_->SetActive(true);
        SetSymbol(kInfinity);
        // Unlimited time sets the flag without a press, so OnPlay will use the booster. The stored
        // flag is not reset when the time ends; the next refresh then treats it as an ordinary
        // selection and checks the count.
        SaveSelectedProgress(1);
        if (quantityTxt_) quantityTxt_->transform()->parent()->gameObject()->SetActive(false);
        return;
    }
    if (quantity_ > 0 && IsSelected() && IsUnlockable()) {
        // Passing true makes OnSelect draw the tick again; with false, each refresh would toggle
        // the player's choice off.
        OnSelect(true);
    } else {
        SaveSelectedProgress(0);
        if (unlimitedBadge_) unlimitedBadge_->SetActive(false);
    }
}

void PreBoosterButton::Update() {
    updateTimer_ += engine::Time::deltaTime;
    if (updateTimer_ < 1) return;
    // The leftover is dropped, so 1.02 becomes 0 and not 0.02. The countdown does not drift,
    // because the seconds shown come from MinuteBoosterData and not from this timer.
    updateTimer_ = 0;
    if (!IsMinuteBooster()) return;
    int64_t seconds = MinuteBoosterData::GetBoosterMinuteRemainingSecond(MinuteName());
    if (unlimitedTxt_) unlimitedTxt_->SetText(UtilHelper::ConvertTimer(seconds, false));
    if (seconds < 1) {
        engine::Ref<PreBoosterButton> self(this);
        // Once IsMinuteBooster turns false, Update returns early and can't redraw. The change back
        // from the infinity look is therefore booked here, with a delay so that UpdateUI asks
        // again after the time has run out.
        engine::Tweens::DelayedCall(2, [self] {
            if (self) self->UpdateUI();
        });
    }
}

void PreBoosterButton::PressBtn() {
    if (!IsUnlockable()) return;
    // Raised for each press on an unlocked button, before it is settled whether the press selects,
    // opens the buy popup or changes nothing.
    OnPress.Raise();
    if (IsMinuteBooster()) return;
    // Tests the count cached by the last UpdateUI, not Count(), so code that changes the stored
    // count elsewhere must refresh the button too.
    if (quantity_ < 1) {
        SetupBuyBooster();
        return;
    }
    OnSelect(false);
}

void PreBoosterButton::OnSelect(bool isAuto) {
    if (!IsSelected() || isAuto) {
        if (quantityTxt_) quantityTxt_->transform()->parent()->gameObject()->SetActive(false);
        SetSymbol(kChecked);
        SaveSelectedProgress(1);
        return;
    }
    if (isUsedOnTutorial) return;
    // This only reveals the count panel again; the number in it is the one UpdateUI wrote before
    // the panel was hidden.
    ToDefault();
    SaveSelectedProgress(0);
}

void PreBoosterButton::SetupBuyBooster() {
    TrackingManager::IAPSource = PurchaseSource();
    PopupManager* popups = PopupManager::instance();
    // The info pointer is dereferenced for SetUpData below, so a type absent from the catalogue
    // has to stop here.
    if (!popups || !info_ || !popups->EnsureRegistered(PopupID::BuyBooster)) return;
    auto* buy = popups->GetPopup<StateBuyBooster>(PopupID::BuyBooster);
    if (!buy) return;
    engine::Ref<PreBoosterButton> self(this);
    buy->SetUpData(
        Price(), 3, *info_,
        [self](float, int amount, EventTracking::ItemTypeSource source) {
            if (!self) return;
            // The count grows before the redraw, so UpdateUI already reads the new amount and
            // drops the "+".
            self->IncreaseCount(amount);
            self->UpdateUI();
            bool pre = FromPreLevel();
            EventTracking::BoosterTrackingHelper::TrackBuy(
                pre ? EventTracking::ItemIDSource::PrePlay : EventTracking::ItemIDSource::TryAgain,
                pre ? EventTracking::ItemIDSink::PrePlay : EventTracking::ItemIDSink::TryAgain, source,
                TrackedItem(self->Type()), amount, self->Price(), GameData::GetCurrentDisplayLevel());
        },
        nullptr, Type());
    popups->LoadPopup(PopupID::BuyBooster);
}

// Meant to run once per level start: each call with the flag set uses the booster again, since the
// flag is not cleared here.
void PreBoosterButton::OnPlay() {
    if (!IsSelected()) return;
    if (onTutorial) {
        Execute(false);
        onTutorial = false;
        return;
    }
    Execute(true);
}

void PreBoosterButton::Execute(bool decreaseCount) {
    if (isUsedOnTutorial) {
        isUsedOnTutorial = false;
        GameEventLog::TrackCompleteTutorialBooster(Type());
    }
    // Read before payment, so the event carries the amount held before use: with 3 left it logs 3,
    // and a paid use then leaves 2.
    int before = Count();
    GameEventLog::TrackWithCoinAndLevel(UseEvent(), TrackingParams{{"current", before}}, false);
    bool pre = FromPreLevel();
    auto sink = pre ? EventTracking::ItemIDSink::PrePlay : EventTracking::ItemIDSink::TryAgain;
    auto source = pre ? EventTracking::ItemIDSource::PrePlay : EventTracking::ItemIDSource::TryAgain;
    int level = GameData::GetCurrentDisplayLevel();
    // Unlimited time tracks a use but takes nothing, even in a tutorial. A paid use takes one and
    // tracks it. A tutorial use without unlimited time does neither.
    if (IsMinuteBooster()) {
        EventTracking::BoosterTrackingHelper::TrackUse(TrackedItem(Type()), sink, source, 1, level, true);
    } else if (decreaseCount) {
        IncreaseCount(-1);
        EventTracking::BoosterTrackingHelper::TrackUse(TrackedItem(Type()), sink, std::nullopt, 1, level, false);
    }
    // Queued in each of the three cases above. The lambdas capture nothing, so they don't depend
    // on this button still existing when they run.
    if (Type() == BoosterType::Energy)
        BoosterManager::AddToActionQueue(
            BoosterManager::PreBoosterType::Lightning, [] { BoosterManager::OnUseLightning(2); }, 1.5f);
    else
        BoosterManager::AddToActionQueue(
            BoosterManager::PreBoosterType::ExtraTime, [] { BoosterManager::OnExtraTime(); }, 1.3f);
}

int LightningButton::Count() const { return GameData::GetLightning(); }
// Can be const because the count lives in GameData and not in the button; buttons of the same type
// therefore share one count and one selection flag.
void LightningButton::IncreaseCount(int amount) const { GameData::IncreaseLightning(amount); }
void LightningButton::SaveSelectedProgress(int value) const { GameData::SetLightningMinutePrevSelected(value); }
int LightningButton::SelectedFlag() const { return GameData::GetLightningMinutePrevSelected(); }
int LightningButton::Price() const { return BoosterPriceController::LightningPrice; }

int TimeButton::Count() const { return GameData::GetExtraTime(); }
void TimeButton::IncreaseCount(int amount) const { GameData::IncreaseExtraTime(amount); }
void TimeButton::SaveSelectedProgress(int value) const { GameData::SetExtraTimeMinutePrevSelected(value); }
int TimeButton::SelectedFlag() const { return GameData::GetExtraTimeMinutePrevSelected(); }
int TimeButton::Price() const { return BoosterPriceController::ExtraTimePrice; }

}  // namespace game
