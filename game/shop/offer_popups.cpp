/*
 * Runs five shop popups that sell packs through IAPManager. ReadLayout adds the component and
 * fills its parts from the layout fields, Awake wires the buttons, and OnEnter refreshes prices,
 * texts and panels on each showing. A buy handler calls BuyProduct and leaves the rest to the
 * outcome callback, which writes the outcome text and goes on only when the result is Granted.
 * Static flags carry state between showings: IsNeedShowSuccess makes the double pack open on its
 * success panel, and ShouldShowWithoutAnim skips one entry animation. Parts missing from a layout
 * stay null, so they are tested before use.
 */
#include "game/shop/offer_popups.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/game_event_log.h"
#include "game/audio/audio_system.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/game_data.h"
#include "game/level/boosters/state_booster_popups.h"
#include "game/level/game_ref_manager.h"
#include "game/shop/iap_manager.h"
#include "game/shop/iap_price_text.h"
#include "game/shop/piggy_bank_controller.h"
#include "game/shop/shop_content_controller.h"
#include "game/shop/shop_screens.h"
#include "game/shop/shop_special_offer.h"
#include "game/shop/time_from_event_helper.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_shield.h"
#include "game/ui/screens/state_setting.h"
#include "game/ui/screens/view_manager.h"
#include "game/ui/widgets/text_behaviours.h"
#include "services/ads/ads_manager.h"

namespace game {

namespace {

constexpr float kCountdownStep = 0.1f;
constexpr float kFlyInDelay = 0.1f;
constexpr float kLightScale = 1.2f, kLightSeconds = 0.6f;        // the double pack's light pulse
constexpr float kSuccessStartScale = 0.9f;                       // the success panel grows from this to 1
constexpr float kHintRise = 60, kHintRiseSeconds = 1;            // the piggy bank's hint floats up...
// Delay plus fade is 0.7 + 0.3 = 1 s, the same as kHintRiseSeconds, so the hint turns invisible
// just as it stops rising. Change the three values together.
constexpr float kHintFadeDelay = 0.7f, kHintFadeSeconds = 0.3f;  // ...and fades out

// A path that finds no button binds nothing and reports nothing, so a renamed layout node shows up
// only as a dead button. Paths are relative to the popup passed as screen.
void Bind(engine::Component* screen, const std::string& path, std::function<void()> action) {
    if (auto* button = FindPart<engine::Button>(screen, path)) button->onClick.AddListener(std::move(action));
}

void Say(const engine::Ref<engine::Text>& text, TamselLibs::PurchaseOutcome outcome) {
    if (text) text->SetText(TamselLibs::IAPManager::OutcomeText(outcome));
}

// Hands the granted amounts to the animation controller for display. The pack itself is granted
// elsewhere, so a missing controller costs the player only the effect.
void FlyIn(const AnimateResource& record) {
    if (auto* fly = ResourcesAnimationController::Instance()) fly->SetResourceToAnimateAccordingToCurrentState(record);
}

void Close(PopupID id) {
    if (auto* popups = PopupManager::I()) popups->ClosePopup(id, true);
}

}  // namespace

// ---- starter pack --------------------------------------------------------------------------------------------

void StateStarter::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* p = go->AddComponent<StateStarter>();
    ReadGamePopupFields(p, fields, ctx);
    ctx.Part<IAPPriceText>(fields, "orgPriceTxt", p, [p](IAPPriceText* t) { p->orgPriceTxt = t; });
    ctx.Part<IAPPriceText>(fields, "salePriceTxt", p, [p](IAPPriceText* t) { p->salePriceTxt = t; });
    // The updater component is created here, on the text's own object, and only when the layout
    // has a timer text. Without one timerUpdater stays null, which is why Tick tests it.
    ctx.Part<engine::Text>(fields, "timerTxt", p, [p](engine::Text* t) {
        auto* updater = t->gameObject()->AddComponent<TimerUpdater>();
        updater->timer = t;
        p->timerUpdater = updater;
    });
    ctx.Part<engine::Image>(fields, "imgBtnFill", p, [p](engine::Image* i) { p->imgBtnFill = i; });
    ctx.Part<engine::Text>(fields, "statusText", p, [p](engine::Text* t) { p->statusText = t; });
}

void StateStarter::Awake() {
    // The click handlers can outlive a particular popup object, so they hold a Ref and test it on
    // each click instead of capturing a bare this. The other popups follow the same pattern.
    engine::Ref<StateStarter> self(this);
    Bind(this, "Panel/Buy", [self] {
        if (self) self->OnHomeBoughtBeginner();
    });
    Bind(this, "Panel/buttonClose", [self] {
        if (self) self->OnCloseClicked();
    });
}

// Stamps the start time only when the key is absent, so the 48 hours run from the first query and
// reopening the popup or restarting the game does not extend them. Even a plain check such as
// IsInTime can therefore start the offer's clock.
engine::TimeSpan StateStarter::GetTimeTillNextEvent() {
    if (!engine::Prefs::HasKey(kTimerKey)) TimeFromEventHelper::OnEventExecute(kTimerKey, false);
    return TimeFromEventHelper::RevertTimeFromEvent(kTimerKey, limitTime, false);
}

void StateStarter::UpdateTextPrice() {
    TamselLibs::IAPUtilities::UpdateLocalizePrice(orgPriceTxt.get(), "");
    TamselLibs::IAPUtilities::UpdateLocalizePrice(salePriceTxt.get(), "");
}

void StateStarter::OnEnter(bool isAnim, bool isSlide) {
    AudioSystem::PlaySFX("Achievement 2", 1);
    UpdateTextPrice();
    // Must come before Tick, which returns at once while limitTime is zero. It sets only the
    // length of the offer; the starting moment is the saved stamp, so calling it on each entry
    // does not prolong the offer.
    StartTimer();
    if (statusText) statusText->SetText("");
    GamePopup::OnEnter(isAnim, isSlide);
    // Set before the first Tick, so that an offer already over is closed on entry. The direct Tick
    // also fills in the timer and the bar without waiting for the first 0.1 s step.
    isShow = true;
    Tick();
}

void StateStarter::OnExit(bool isAnim, bool isSlide) {
    isShow = false;
    GamePopup::OnExit(isAnim, isSlide);
}

// Sums frame times and drops the remainder: with 0.04 s frames the sum reaches 0.12 on the third
// frame, Tick runs and the count restarts from 0. The lost 0.02 s does no harm, because Tick works
// out the time left from the saved stamp and not from this sum.
void StateStarter::Update() {
    timeUpdate += engine::Time::deltaTime;
    if (timeUpdate < kCountdownStep) return;
    timeUpdate = 0;
    Tick();
}

void StateStarter::Tick() {
    // Two reasons to stay idle: the player is below level 24, or no countdown is running. The zero
    // test also protects the division by limitTime at the end.
    if (GameData::GetCurrentDisplayLevel() < kLockedBelowLevel || limitTime.Ticks() == 0) return;
    engine::TimeSpan t = GetTimeTillNextEvent();
    if (t.Ticks() <= 0) {
        // Over for good: the empty stamp keeps it over in every later run.
        engine::Prefs::SetString(kTimerKey, "");
        // Zero is the not-running mark tested at the top of Tick, so the closing steps run once
        // and not every 0.1 s. Only another StartTimer call lets Tick get past that test.
        limitTime = engine::TimeSpan::Zero();
        StateSetting::OnClose().Raise();
        SpecialOfferController::UpdateSpecialOffer();
        // The countdown can end while the popup is off screen; the close request is then skipped,
        // but the offer is still ended and the special offer updated.
        if (isShow) Close(PopupID::Starter);
        if (timerUpdater && timerUpdater->timer) timerUpdater->timer->SetText("");
        if (imgBtnFill) imgBtnFill->SetFillAmount(0);
        return;
    }
    if (timerUpdater) timerUpdater->UpdateTime(t);
    // Share of the offer still left: with 12 of the 48 hours to go the fill is 0.25, and it
    // shrinks towards 0.
    if (imgBtnFill) imgBtnFill->SetFillAmount(static_cast<float>(t.TotalSeconds() / limitTime.TotalSeconds()));
}

void StateStarter::OnHomeBoughtBeginner() {
    GameEventLog::TrackIAPClick("starter_pack", "Starter", "home_screen");
    engine::Ref<StateStarter> self(this);
    TamselLibs::IAPManager::BuyProduct("Starter", [self](TamselLibs::PurchaseOutcome outcome) {
        // The store answers through a callback, by which time the popup may be gone. Everything
        // below is display and follow-up, so leaving early does not undo a purchase.
        if (!self) return;
        Say(self->statusText, outcome);
        if (outcome != TamselLibs::PurchaseOutcome::Granted) return;
        // PackRecord can return null; the fly-in is then skipped while the confirmation and the
        // offer update still happen.
        if (const AnimateResource* record = ShopContentController::PackRecord("Starter")) FlyIn(*record);
        ShopStartup::OpenConfirmation();
        SpecialOfferController::UpdateSpecialOffer();
    });
}

void StateStarter::OnCloseClicked() {
    StateSetting::OnClose().Raise();
    Close(PopupID::Starter);
}

// ---- double pack ---------------------------------------------------------------------------------------------

void StateDoublePack::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* p = go->AddComponent<StateDoublePack>();
    ReadGamePopupFields(p, fields, ctx);
    ctx.Part<engine::GameObject>(fields, "adFreePanel", p, [p](engine::GameObject* g) { p->adFreePanel = g; });
    ctx.Part<engine::GameObject>(fields, "purchaseSuccessPanel", p,
                                 [p](engine::GameObject* g) { p->purchaseSuccessPanel = g; });
    ctx.Part<engine::RectTransform>(fields, "tvBackLightRect", p,
                                    [p](engine::RectTransform* r) { p->tvBackLightRect = r; });
    if (auto it = fields.find("animRectList"); it != fields.end() && it->is_array())
        for (size_t i = 0; i < it->size(); ++i) {
            // The slot is added before its part is requested, and the callback stores the index
            // instead of a reference. Later emplace_back calls may move the vector's elements,
            // which would leave a reference dangling, while the index stays right. A rectangle
            // that is not found keeps its null slot.
            p->animRectList.emplace_back();
            const nlohmann::json one = {{"rect", (*it)[i]}};
            ctx.Part<engine::RectTransform>(one, "rect", p,
                                            [p, i](engine::RectTransform* r) { p->animRectList[i] = r; });
        }
    ctx.Read(fields, "animZoomDuration", p->animZoomDuration);
    ctx.Read(fields, "animStepDelay", p->animStepDelay);
    ctx.Part<IAPPriceText>(fields, "priceText", p, [p](IAPPriceText* t) { p->priceText = t; });
    ctx.Part<engine::Text>(fields, "statusText", p, [p](engine::Text* t) { p->statusText = t; });
}

void StateDoublePack::Awake() {
    engine::Ref<StateDoublePack> self(this);
    Bind(this, "Panel/Offer/Buy", [self] {
        if (self) self->OnBoughtDoublePack();
    });
    Bind(this, "Panel/Offer/buttonClose", [self] {
        if (self) self->OnCloseClicked();
    });
    Bind(this, "Panel/Success/Continue", [self] {
        if (self) self->OnTapToContinueAfterBought();
    });
}

void StateDoublePack::OnEnter(bool isAnim, bool isSlide) {
    (void)isSlide;
    GamePopup::OnEnter(isAnim, false);
    GameEventLog::TrackRemoveAdsDoublePack("iap_show");
    AudioSystem::PlaySFX("OpenDoublePack", 1);
    // Where cheat time is allowed the engine clock decides, so a shifted clock can be used to try
    // out the daily showing; otherwise RealTimeManager supplies the time. Only the day of the
    // month is stored.
    const engine::DateTime today = WeeklyChallenge::RealTimeManager::IsAllowCheatTime()
                                       ? engine::Clock::Now()
                                       : WeeklyChallenge::RealTimeManager::GetRealCurrentTime();
    GameData::SetTodayAutoShowPopupDoublePack(today.Day());
    TamselLibs::IAPUtilities::UpdateLocalizePrice(priceText.get(), "");
    if (statusText) statusText->SetText("");
    // Taken when a purchase made elsewhere set the flag before opening this popup, as
    // SuggestNoAdsPopup::OnclickBuy does. The offer panel is hidden and the light pulse is not
    // started.
    if (IsNeedShowSuccess) {
        if (adFreePanel) adFreePanel->SetActive(false);
        OnOpenSuccessPopup();
        return;
    }
    if (adFreePanel) adFreePanel->SetActive(true);
    if (purchaseSuccessPanel) purchaseSuccessPanel->SetActive(false);
    LightScaleAnim();
}

void StateDoublePack::LightScaleAnim() {
    if (!tvBackLightRect) return;
    // The pulse has no end of its own, so an older one is removed and the scale put back to 1
    // first. Otherwise a new entry could start halfway, say at 1.1, and swing between 1.1 and 1.2.
    engine::Tweens::Kill(tvBackLightRect.get());
    tvBackLightRect->SetLocalScale({1, 1, 1});
    engine::DOScale(tvBackLightRect.get(), kLightScale, kLightSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
}

// Puts the rectangles at scale 0, the starting point PlayAnim grows them from. Running tweens are
// killed first because they would keep writing a scale over the zero.
void StateDoublePack::OnResetAnim() {
    for (auto& rect : animRectList)
        if (rect) {
            engine::Tweens::Kill(rect.get());
            rect->SetLocalScale({0, 0, 0});
        }
}

engine::Routine StateDoublePack::PlayAnim() {
    // Splits the total duration evenly: 3 s over 6 rectangles gives 0.5 s each, and with the 0.02
    // s pause a new one starts every 0.52 s. Null entries count in the division but are skipped in
    // the loop, so they shorten the whole sequence. The empty case avoids dividing by zero.
    const float step = animRectList.empty() ? 0 : animZoomDuration / static_cast<float>(animRectList.size());
    for (auto& rect : animRectList) {
        if (!rect) continue;
        engine::DOScale(rect.get(), 1, step).SetEase(engine::Ease::OutBack).SetUpdate(true);
        co_await engine::Wait::RealSeconds(step + animStepDelay);
    }
    // Reached only after the last rectangle's wait, so the shield is held through the whole
    // sequence. A routine stopped midway never gets here; OnOpenSuccessPopup starts a fresh one
    // right after stopping the old.
    if (auto* shield = ScreenShield::instance()) shield->DisableShield(gameObject());
}

void StateDoublePack::OnExit(bool isAnim, bool isSlide) {
    // The popup's own exit runs no base exit (its panels stay as they are until the next entry).
    (void)isAnim;
    (void)isSlide;
}

// Entered from OnEnter when the flag was set, or directly after a purchase made in this popup. It
// does not touch adFreePanel; both callers hide that panel beforehand.
void StateDoublePack::OnOpenSuccessPopup() {
    GameEventLog::TrackRemoveAdsDoublePack("iap_sdk");
    AudioSystem::PlaySFX("Achievement 2", 1);
    // The flag is good for one showing; clearing it here makes the next opening start with the
    // offer again.
    IsNeedShowSuccess = false;
    if (tvBackLightRect) engine::Tweens::Kill(tvBackLightRect.get());
    if (purchaseSuccessPanel) {
        purchaseSuccessPanel->SetActive(true);
        engine::Transform* panel = purchaseSuccessPanel->transform();
        panel->SetLocalScale({kSuccessStartScale, kSuccessStartScale, 1});
        engine::DOScale(panel, 1, duraIn).SetUpdate(true);
    }
    // Zeroing the scales has to come before the routine starts, since PlayAnim only grows what it
    // finds. Stopping the earlier routine keeps two sequences from running over the same
    // rectangles.
    OnResetAnim();
    StopRoutine(popRoutine_);
    popRoutine_ = StartRoutine(PlayAnim());
}

void StateDoublePack::OnBoughtDoublePack() {
    GameEventLog::TrackRemoveAdsDoublePack("iap_cta_click");
    engine::Ref<StateDoublePack> self(this);
    TamselLibs::IAPManager::BuyProduct("Double Pack", [self](TamselLibs::PurchaseOutcome outcome) {
        if (!self) return;
        Say(self->statusText, outcome);
        if (outcome != TamselLibs::PurchaseOutcome::Granted) return;
        if (const AnimateResource* record = ShopContentController::PackRecord("Double Pack")) FlyIn(*record);
        if (self->adFreePanel) self->adFreePanel->SetActive(false);
        // Raised before the event, so listeners that look at the flag see a pending success panel.
        // OnOpenSuccessPopup lowers it again two steps later.
        IsNeedShowSuccess = true;
        SpecialOfferController::OnUpdateSpecialOffer().Raise();
        self->OnOpenSuccessPopup();
    });
}

void StateDoublePack::OnTapToContinueAfterBought() {
    auto* views = ViewManager::I();
    auto* fly = ResourcesAnimationController::Instance();
    // Inside a level the player stays there: the coin count is updated directly and no fly-in is
    // started. Elsewhere the game goes to the home view and the fly-in plays there.
    if (views && views->IsInGameView()) {
        if (fly) fly->UpdateCoinQuantity();
        Close(PopupID::DoublePack);
        return;
    }
    if (views) views->ChangeToView(ViewID::Home, 0);
    Close(PopupID::DoublePack);
    // The call runs 0.1 s after the popup was told to close, so the lambda captures nothing from
    // it and looks the controller up again at that moment.
    engine::Tweens::DelayedCall(
        kFlyInDelay,
        [] {
            if (auto* f = ResourcesAnimationController::Instance()) f->StartAnimation();
        },
        true);
}

void StateDoublePack::OnCloseClicked() {
    StateSetting::OnClose().Raise();
    Close(PopupID::DoublePack);
}

// ---- special offer ------------------------------------------------------------------------------------------

void StateSpecialOffer::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* p = go->AddComponent<StateSpecialOffer>();
    ReadGamePopupFields(p, fields, ctx);
    ctx.Part<engine::GameObject>(fields, "DoublePack", p, [p](engine::GameObject* g) { p->DoublePack = g; });
    ctx.Part<engine::GameObject>(fields, "DoublePack2", p, [p](engine::GameObject* g) { p->DoublePack2 = g; });
    ctx.Part<engine::Text>(fields, "statusText", p, [p](engine::Text* t) { p->statusText = t; });
}

void StateSpecialOffer::Awake() {
    engine::Ref<StateSpecialOffer> self(this);
    Bind(this, "Panel/DoublePack/Buy", [self] {
        if (self) self->OnHomeBoughtDoublePack();
    });
    Bind(this, "Panel/DoublePack2/Buy", [self] {
        if (self) self->OnHomeBoughtSpecialNoAds();
    });
    Bind(this, "Panel/buttonClose", [self] {
        if (self) self->OnCloseClicked();
    });
}

void StateSpecialOffer::OnEnter(bool isAnim, bool isSlide) {
    TimeFromEventHelper::OnEventExecute("AutoShowSpecialOffer", false);
    // One answer drives both panels, so exactly one of the two forms is active when both parts
    // exist.
    const bool first = SpecialOfferController::ShouldShowDouble();
    if (DoublePack) DoublePack->SetActive(first);
    if (DoublePack2) DoublePack2->SetActive(!first);
    // The true argument includes inactive children, so the price texts of the hidden form are
    // updated as well.
    for (IAPPriceText* price : gameObject()->GetComponentsInChildren<IAPPriceText>(true))
        TamselLibs::IAPUtilities::UpdateLocalizePrice(price, "");
    if (statusText) statusText->SetText("");
    if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) {
        // A fade left from an earlier showing would fight the alpha set next. With
        // ShouldShowWithoutAnim the group starts at 1 and no fade is made; otherwise it goes from
        // 0 to 1 over duraIn.
        engine::Tweens::Kill(group);
        group->alpha = ShouldShowWithoutAnim ? 1.f : 0.f;
        if (!ShouldShowWithoutAnim) engine::DOFade(group, 1, duraIn).SetUpdate(true);
    }
    GamePopup::OnEnter(isAnim && !ShouldShowWithoutAnim, isSlide);
    // Cleared last, because the fade and the base entry above both read it. It therefore applies
    // to a single showing.
    ShouldShowWithoutAnim = false;
}

void StateSpecialOffer::OnHomeBoughtDoublePack() { Buy("Double Pack"); }
void StateSpecialOffer::OnHomeBoughtSpecialNoAds() { Buy("Double Pack 2"); }

void StateSpecialOffer::Buy(const std::string& key) {
    engine::Ref<StateSpecialOffer> self(this);
    // The key is captured by value: the callback may run after Buy has returned, when the
    // reference parameter no longer refers to a live string.
    TamselLibs::IAPManager::BuyProduct(key, [self, key](TamselLibs::PurchaseOutcome outcome) {
        if (!self) return;
        Say(self->statusText, outcome);
        if (outcome != TamselLibs::PurchaseOutcome::Granted) return;
        if (const AnimateResource* record = ShopContentController::PackRecord(key)) FlyIn(*record);
        // Only this pack sends the bundle tracking and the booster event; "Double Pack" goes
        // straight on to the offer update and the confirmation.
        if (key == "Double Pack 2") {
            ShopContentController::TrackingForBundle();
            StateBuyBooster::InvokeBuyBoosterEvent();
        }
        SpecialOfferController::UpdateSpecialOffer();
        ShopStartup::OpenConfirmation();
    });
}

void StateSpecialOffer::OnCloseClicked() {
    StateSetting::OnClose().Raise();
    Close(PopupID::Special);
}

// ---- no-ads suggestion ---------------------------------------------------------------------------------------

void SuggestNoAdsPopup::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* p = go->AddComponent<SuggestNoAdsPopup>();
    ReadGamePopupFields(p, fields, ctx);
    ctx.Part<engine::Button>(fields, "btnCancel", p, [p](engine::Button* b) { p->_btnCancel = b; });
    ctx.Part<engine::Button>(fields, "btnBuy", p, [p](engine::Button* b) { p->_btnBuy = b; });
    ctx.Part<IAPPriceText>(fields, "txtPrice", p, [p](IAPPriceText* t) { p->_txtPrice = t; });
    ctx.Part<engine::GameObject>(fields, "title", p, [p](engine::GameObject* g) { p->_title = g; });
    // Table of layout names and the members they fill; the first entry spells out std::pair so
    // that the rest can be plain braces. Each callback copies its member pointer as f, so it keeps
    // its own target after the loop moves on. A new text needs one more row.
    for (auto [name, field] : {std::pair{"txtCoinAmount", &SuggestNoAdsPopup::_txtCoinAmount},
                               {"txtMagnetAmount", &SuggestNoAdsPopup::_txtMagnetAmount},
                               {"txtGrowthAmount", &SuggestNoAdsPopup::_txtGrowthAmount},
                               {"txtCompassAmount", &SuggestNoAdsPopup::_txtCompassAmount},
                               {"txtFreezeAmount", &SuggestNoAdsPopup::_txtFreezeAmount},
                               {"statusText", &SuggestNoAdsPopup::statusText}})
        ctx.Part<engine::Text>(fields, name, p, [p, f = field](engine::Text* t) { p->*f = t; });
}

void SuggestNoAdsPopup::Awake() {
    engine::Ref<SuggestNoAdsPopup> self(this);
    if (_btnCancel)
        _btnCancel->onClick.AddListener([self] {
            if (self) self->OnclickCancel();
        });
    if (_btnBuy)
        _btnBuy->onClick.AddListener([self] {
            if (self) self->OnclickBuy();
        });
}

void SuggestNoAdsPopup::SetButtons(bool interactable) {
    if (_btnCancel) _btnCancel->SetInteractable(interactable);
    if (_btnBuy) _btnBuy->SetInteractable(interactable);
}

void SuggestNoAdsPopup::OnEnter(bool isAnim, bool isSlide) {
    GamePopup::OnEnter(isAnim, isSlide);
    if (_title) _title->SetActive(true);
    // The amounts come from the same "Double Pack" record that the other popups use for their
    // fly-in, so the texts follow the pack's data: a Coin value of 500 reads "x500". Without a
    // record the texts keep what they had.
    if (const AnimateResource* r = ShopContentController::PackRecord("Double Pack")) {
        for (auto [text, n] : {std::pair{_txtCoinAmount.get(), r->Coin},
                               {_txtMagnetAmount.get(), r->Magnet},
                               {_txtGrowthAmount.get(), r->Growth},
                               {_txtCompassAmount.get(), r->Compass},
                               {_txtFreezeAmount.get(), r->Freeze}})
            if (text) text->SetText("x" + std::to_string(n));
    }
    // OnclickCancel leaves both buttons disabled when it sends the player home, so each entry has
    // to enable them again.
    SetButtons(true);
    if (statusText) statusText->SetText("");
    UpdatePriceText();
}

void SuggestNoAdsPopup::UpdatePriceText() {
    if (_txtPrice) TamselLibs::IAPManager::SetPrice(_txtPrice->TextPrice.get(), _txtPrice->Id, "", nullptr);
}

// Hides the title, which OnEnter shows again, then lets the level do its leaving work before the
// view changes to home. Shared by the cancel and the purchase paths.
void SuggestNoAdsPopup::BackHome() {
    if (_title) _title->SetActive(false);
    if (auto* level = GameRefManager::I()) level->OnGameToHome();
    if (auto* views = ViewManager::I()) views->ChangeToHomeView(true, false);
}

void SuggestNoAdsPopup::OnclickCancel() {
    // Blocks further taps while the interstitial is pending, so a second tap cannot request
    // another ad or start a purchase.
    SetButtons(false);
    engine::Ref<SuggestNoAdsPopup> self(this);
    // The callback ignores its bool: whatever the ad reports, the popup closes and the player goes
    // home.
    services::AdsManager::ShowInterstitial("iv_complete_level", [self](bool) {
        if (!self) return;
        Close(PopupID::SuggestNoAdsInGame);
        self->BackHome();
    });
}

void SuggestNoAdsPopup::OnclickBuy() {
    SetButtons(false);
    GameEventLog::TrackRemoveAdsDoublePack("iap_cta_click");
    SetButtons(true);
    engine::Ref<SuggestNoAdsPopup> self(this);
    TamselLibs::IAPManager::BuyProduct("Double Pack", [self](TamselLibs::PurchaseOutcome outcome) {
        if (!self) return;
        Say(self->statusText, outcome);
        if (outcome != TamselLibs::PurchaseOutcome::Granted) return;
        // Has to be set before OpenOver, because StateDoublePack::OnEnter reads it to choose the
        // success panel over the offer. Without it the player would be offered the pack just
        // bought.
        StateDoublePack::IsNeedShowSuccess = true;
        Close(PopupID::SuggestNoAdsInGame);
        ShopStartup::OpenOver(PopupID::DoublePack);
        self->BackHome();
    });
}

// ---- piggy bank ----------------------------------------------------------------------------------------------

void StatePiggyBank::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* p = go->AddComponent<StatePiggyBank>();
    ReadGamePopupFields(p, fields, ctx);
    ctx.Part<engine::Image>(fields, "ProgressImage", p, [p](engine::Image* i) { p->ProgressImage = i; });
    ctx.Part<engine::Button>(fields, "IAPPiggyBank", p, [p](engine::Button* b) { p->IAPPiggyBank = b; });
    ctx.Part<engine::GameObject>(fields, "FakeButton", p, [p](engine::GameObject* g) { p->FakeButton = g; });
    for (auto [name, field] : {std::pair{"InstructionText", &StatePiggyBank::InstructionText},
                               {"QuantityText", &StatePiggyBank::QuantityText},
                               {"Content", &StatePiggyBank::Content},
                               {"minBuyPriceTMP", &StatePiggyBank::minBuyPriceTMP},
                               {"maxBuyPriceTMP", &StatePiggyBank::maxBuyPriceTMP},
                               {"statusText", &StatePiggyBank::statusText}})
        ctx.Part<engine::Text>(fields, name, p, [p, f = field](engine::Text* t) { p->*f = t; });
}

void StatePiggyBank::Awake() {
    // Records the hint's resting place before any animation has moved it; PlayAnimInstructionText
    // returns there on each run. Without a RectTransform the stored position stays at zero.
    if (auto* rect = InstructionText ? dynamic_cast<engine::RectTransform*>(InstructionText->transform()) : nullptr)
        instructionTextOriginalAnchorPos = rect->anchoredPosition3D();
    engine::Ref<StatePiggyBank> self(this);
    if (IAPPiggyBank)
        IAPPiggyBank->onClick.AddListener([self] {
            if (self) self->OnPiggyBoughtPiggyBank();
        });
    if (FakeButton)
        if (auto* fake = FakeButton->GetComponent<engine::Button>())
            fake->onClick.AddListener([self] {
                if (self) self->OnFakeButtonClicked();
            });
    Bind(this, "Panel/buttonClose", [self] {
        if (self) self->OnCloseClicked();
    });
}

// Fills the texts that depend only on constants, so OnEnter calls it once per object, guarded by
// _isDoneInit. Texts that follow the savings are set on every entry instead.
void StatePiggyBank::SetupPiggy() {
    _isDoneInit = true;
    if (InstructionText)
        InstructionText->SetText("At least " + std::to_string(PiggyBankController::kMinBuy) + " gold needed!");
    if (minBuyPriceTMP) minBuyPriceTMP->SetText(std::to_string(PiggyBankController::kMinBuy));
    if (maxBuyPriceTMP) maxBuyPriceTMP->SetText(std::to_string(PiggyBankController::kCapacity));
}

void StatePiggyBank::UpdatePiggyBankContentText() {
    if (Content) Content->SetText(PiggyBankController::ContentText());
}

void StatePiggyBank::OnEnter(bool isAnim, bool isSlide) {
    if (!_isDoneInit) SetupPiggy();
    GameData::SetTodayOpenPopupPiggyBank(engine::Clock::Now().Day());
    const bool canBuy = PiggyBankController::CanBuy();
    // The auto-show time is stamped only when the bank can be bought, so an opening below the
    // minimum does not use it up.
    if (canBuy) TimeFromEventHelper::OnEventExecute("AutoShowPiggyBank", false);
    if (InstructionText) {
        // The fade runs on the text and the rise on its transform, so each target needs its own
        // kill. Alpha 0 then hides the hint until the fake button is tapped.
        engine::Tweens::Kill(InstructionText.get());
        engine::Tweens::Kill(InstructionText->transform());
        InstructionText->SetAlpha(0);
    }
    if (IAPPiggyBank) IAPPiggyBank->SetInteractable(canBuy);
    if (FakeButton) FakeButton->SetActive(!canBuy);
    const int progress = PiggyBankController::GetPiggybankProgress();
    if (QuantityText) QuantityText->SetText(std::to_string(progress));
    // The cast comes before the division; dividing two integers would give 0 for every amount
    // below kCapacity. Half the capacity gives 0.5.
    if (ProgressImage) ProgressImage->SetFillAmount(static_cast<float>(progress) / PiggyBankController::kCapacity);
    UpdatePiggyBankContentText();
    if (statusText) statusText->SetText("");
    const bool animate = isAnim && !ShouldShowWithoutAnim;
    if (!ShouldShowWithoutAnim) AudioSystem::PlaySFX("PiggyBank_showUp", 0.7f);
    GamePopup::OnEnter(animate, isSlide);
    if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    ShouldShowWithoutAnim = false;
}

void StatePiggyBank::OnCloseClicked() { Close(PopupID::PiggyBank); }

void StatePiggyBank::OnFakeButtonClicked() { PlayAnimInstructionText(); }

void StatePiggyBank::PlayAnimInstructionText() {
    if (!InstructionText) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(InstructionText->transform());
    // Repeated taps restart the hint: old tweens are killed, then position and alpha are restored.
    // Without the reset a second tap would start from wherever the first had got to and drift
    // upwards.
    engine::Tweens::Kill(InstructionText.get());
    if (rect) {
        engine::Tweens::Kill(rect);
        rect->SetAnchoredPosition({instructionTextOriginalAnchorPos.x, instructionTextOriginalAnchorPos.y});
    }
    InstructionText->gameObject()->SetActive(true);
    InstructionText->SetAlpha(1);
    if (rect)
        engine::DOAnchorPosY(rect, instructionTextOriginalAnchorPos.y + kHintRise, kHintRiseSeconds).SetUpdate(true);
    engine::DOFade(InstructionText.get(), 0, kHintFadeSeconds).SetDelay(kHintFadeDelay).SetUpdate(true);
}

void StatePiggyBank::OnPiggyBoughtPiggyBank() {
    GameEventLog::TrackIAPClick("piggy_bank", "Piggy Bank", "");
    engine::Ref<StatePiggyBank> self(this);
    TamselLibs::IAPManager::BuyProduct(PiggyBankController::kProductKey, [self](TamselLibs::PurchaseOutcome outcome) {
        if (!self) return;
        if (self->statusText) self->statusText->SetText(TamselLibs::IAPManager::OutcomeText(outcome));
        if (outcome != TamselLibs::PurchaseOutcome::Granted) return;
        AnimateResource coins;
        // The grant empties the bank, so the current progress no longer tells what was paid.
        // LastGrantedCoins keeps that amount for the fly-in.
        coins.Coin = PiggyBankController::LastGrantedCoins();
        FlyIn(coins);
        ShopStartup::OpenConfirmation();
    });
}

}  // namespace game
