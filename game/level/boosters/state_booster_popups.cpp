/*
 * Drives two popups: one sells a booster for coins or a rewarded video, the other hands over a
 * newly unlocked one. Awake finds the widgets, SetUpData fills them and stores the booster, and
 * the button handlers then grant it, close the popup by its id and resume a paused game. The
 * unlock popup also takes its booster from a static slot, Pending, which CheckUnlockBooster fills,
 * OnEnter compares with the booster on display and Collect empties. Entering and leaving switch
 * the coin display and the task bar as well.
 */
#include "game/level/boosters/state_booster_popups.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/analytics/tracking_manager.h"
#include "game/audio/audio_system.h"
#include "game/core/config/animate_resource.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/level/game_ref_manager.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_overlays.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_manager.h"
#include "game/ui/screens/view_manager.h"
#include "services/ads/ads_manager.h"

namespace game {
namespace {

// The pending booster is a function-local static that outlives the popup, so it is registered here
// to be emptied on a static reset.
engine::StaticReset reset{[] { StateUnlockBooster::Pending().reset(); }};

void ResumeIfPaused() {
    // Acts in the Pause state only, so a popup closed in another state, Null for instance, leaves
    // the game state as it was.
    if (GamePlayStateManager::CurrentGamePlayState() != GamePlayState::Pause) return;
    if (auto* ref = GameRefManager::I()) ref->OnResume(false);
}

void ShowCoinBar() {
    if (auto* views = ViewManager::I()) {
        views->SetActiveInGameTaskbarComponent(TaskBarComp::Coin, true);
        views->SetActiveAddCoinIcon(true);
    }
}

void HideCoinBar() {
    auto* views = ViewManager::I();
    if (!views) return;
    views->SetActiveInGameTaskbarComponent(TaskBarComp::Coin, false);
    // The whole task bar returns only in the Null state and outside the in-game view; otherwise
    // just the coin component is switched off.
    if (GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Null && !views->IsInGameView())
        views->SetActiveTaskbarComponent(TaskBarComp::All, true);
}

// Three boosters of the kind a booster asset names; empty for another name.
AnimateResource ThreeOf(const std::string& name) {
    AnimateResource r;
    if (name == "Lightning")
        r.Lightning = 3;
    else if (name == "Shield")
        r.Shield = 3;
    else if (name == "Freeze")
        r.Freeze = 3;
    else if (name == "Growth")
        r.Growth = 3;
    else if (name == "Compass")
        r.Compass = 3;
    else if (name == "Magnet")
        r.Magnet = 3;
    else if (name == "ExtraTime")
        r.ExtraTime = 3;
    return r;
}

// Keyed by type where ThreeOf is keyed by asset name; Energy fills the Lightning field. A type
// without a case gives a default record, which OnEnter detects with IsDefault.
AnimateResource ThreeOfKind(BoosterType t) {
    AnimateResource r;
    switch (t) {
        case BoosterType::Growth:
            r.Growth = 3;
            break;
        case BoosterType::Magnet:
            r.Magnet = 3;
            break;
        case BoosterType::Compass:
            r.Compass = 3;
            break;
        case BoosterType::Freeze:
            r.Freeze = 3;
            break;
        case BoosterType::ExtraTime:
            r.ExtraTime = 3;
            break;
        case BoosterType::Energy:
            r.Lightning = 3;
            break;
        case BoosterType::Shield:
            r.Shield = 3;
            break;
        default:
            break;
    }
    return r;
}

// The listener holds a Ref and tests it at each press, so a press that comes after the popup has
// gone does nothing. A button missing from the layout is skipped.
template <typename T>
void Bind(engine::Button* b, engine::Ref<T> self, std::function<void(T*)> fn) {
    if (b)
        b->onClick.AddListener([self, fn] {
            if (self) fn(self.get());
        });
}

}  // namespace

// ---- buy ----

engine::Event<>& StateBuyBooster::OnBuyBooster() {
    // Built on the first call, so a subscriber in another source file does not depend on the order
    // of static initialisation.
    static engine::Event<> e;
    return e;
}

void StateBuyBooster::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StateBuyBooster>(), fields, ctx);
}

// Parts are found by path, so a node renamed in the layout has to be renamed here too. The code
// below tests parts for null before it uses them.
void StateBuyBooster::Awake() {
    panelBoosterRT = FindPart<engine::RectTransform>(this, "Panel");
    title = FindPart<engine::Text>(this, "Panel/Title");
    description = FindPart<engine::Text>(this, "Panel/Description");
    icon = FindPart<engine::Image>(this, "Panel/Icon");
    purchaseWCoinBtn = FindPart<engine::Button>(this, "Panel/Buttons/purchaseWCoinBtn");
    coinAmountBoosters = FindPart<engine::Text>(this, "Panel/Buttons/purchaseWCoinBtn/Amount");
    coinToBuy = FindPart<engine::Text>(this, "Panel/Buttons/purchaseWCoinBtn/Price");
    purchaseWAdsBtn = FindPart<engine::Button>(this, "Panel/Buttons/purchaseWAdsBtn");
    engine::Ref<StateBuyBooster> self(this);
    Bind<StateBuyBooster>(purchaseWCoinBtn.get(), self, [](StateBuyBooster* p) { p->OnBuyClicked(); });
    Bind<StateBuyBooster>(purchaseWAdsBtn.get(), self, [](StateBuyBooster* p) { p->OnAdsClicked(); });
    Bind<StateBuyBooster>(FindPart<engine::Button>(this, "Panel/buttonClose"), self,
                          [](StateBuyBooster* p) { p->OnCloseClicked(false); });
    // The first instance to wake takes the entry in StateManager; a later one leaves it alone.
    if (auto* states = StateManager::I())
        if (!states->BuyBooster) states->BuyBooster = this;
}

// Has to run before the popup is used: the price that OnBuyClicked checks and both callbacks come
// from here, replacing those of the previous opener.
void StateBuyBooster::SetUpData(int price, int amount, const BoosterInfo& info, BuyAction buy,
                                std::function<void()> close, game::BoosterType boosterType) {
    if (title) title->SetText(info.title);
    if (description) description->SetText(BoosterInfoExtensions::WithLineBreaks(info.description));
    if (icon) icon->sprite = SpriteManager::GetUICommon(BoosterInfoExtensions::IconSprite(info));
    if (coinAmountBoosters) coinAmountBoosters->SetText(std::to_string(amount) + " Boosters");
    if (coinToBuy) coinToBuy->SetText(std::to_string(price));
    coin = price;
    _boosterInfo = info;
    _boosterType = boosterType;
    buyAction = std::move(buy);
    closeAction = std::move(close);
    // The remote setting decides both the ads button and the panel height, 1140 with the button
    // and 960 without; the width is kept.
    const bool video = FirebaseRemoteConfigMgr::getBoosterByVideo;
    if (panelBoosterRT) {
        engine::Vector2 size = panelBoosterRT->sizeDelta();
        panelBoosterRT->SetSizeDelta({size.x, video ? kPanelWithVideo : kPanelWithoutVideo});
    }
    if (purchaseWAdsBtn) purchaseWAdsBtn->gameObject()->SetActive(video);
}

void StateBuyBooster::OnEnter(bool isAnim, bool /*isSlide*/) {
    // Clears the flag of an earlier purchase; left set, it would make both purchase handlers
    // return at once on the next visit.
    didBuyBooster = false;
    GamePopup::OnEnter(isAnim, false);
    ShowCoinBar();
}

void StateBuyBooster::OnExit(bool /*isAnim*/, bool /*isSlide*/) {
    GamePopup::OnExit(false, false);
    HideCoinBar();
}

// Counterpart of GoBack, which switches the coin bar on again.
void StateBuyBooster::OnBecameEclipsed() {
    GamePopup::OnBecameEclipsed();
    HideCoinBar();
}

void StateBuyBooster::GoBack() {
    GamePopup::GoBack();
    ShowCoinBar();
}

void StateBuyBooster::OnBuyClicked() {
    if (didBuyBooster) return;
    // A balance equal to the price is enough: at a price of 100, 100 coins pass and 99 open the
    // shop. The flag stays clear on that path, so the player can press again after getting coins.
    if (GameData::GetCoin() < coin) {
        GameEventLog::TrackIAPShow("", "", "");
        if (auto* popups = PopupManager::I()) popups->LoadPopup(PopupID::Shop);
        TrackingManager::TrackEventFirebaseAndAppsflyer("OutOfCoin", {{"placement", _boosterInfo.title}});
        return;
    }
    // Set before the coins are taken, because the popup stays open while the coin counter runs and
    // a second press must not charge again.
    didBuyBooster = true;
    GameData::IncreaseCoin(-coin);
    if (buyAction) buyAction(0.3f, 3, EventTracking::ItemTypeSource::Buy);
    engine::GameTrace::Emit("booster_bought", {{"booster", _boosterInfo.name}, {"amount", 3}, {"coins", coin}});
    // The close waits for the coin animation, and the popup may have gone by then, hence the
    // tested Ref. Without an animation controller, done runs directly so that the popup still
    // closes.
    engine::Ref<StateBuyBooster> self(this);
    auto done = [self] {
        if (self) self->OnCloseClicked(true);
    };
    if (auto* fly = ResourcesAnimationController::Instance())
        fly->AnimChangeCoinNumber(-coin, 0.3f, done);
    else
        done();
}

void StateBuyBooster::OnAdsClicked() {
    if (didBuyBooster) return;
    LoadingPanel::Show("Loading...");
    engine::Ref<StateBuyBooster> self(this);
    // Each path through this callback has to take down the loading panel raised above: at once
    // when there is no reward or no popup, and after 1.5 seconds when the booster is granted.
    services::AdsManager::ShowRewardedVideo("rv_booster_reward", [self](bool rewarded) {
        if (!rewarded) {
            LoadingPanel::Hide();
            FloatingMessage::Show("Ads not available. Please try again later");
            return;
        }
        if (!self) {
            LoadingPanel::Hide();
            return;
        }
        // A video gives one booster with no delay, against three after 0.3 seconds for coins.
        if (self->buyAction) self->buyAction(0, 1, EventTracking::ItemTypeSource::Ads);
        self->didBuyBooster = true;
        self->OnCloseClicked(true);
        // The delayed call captures nothing, so it does not need the popup that was just closed.
        // OnCloseClicked has already tried to resume, so the second attempt matters only if the
        // state is Pause at that later moment.
        engine::Tweens::DelayedCall(
            1.5f,
            [] {
                LoadingPanel::Hide();
                ResumeIfPaused();
            },
            true);
    });
}

void StateBuyBooster::OnCloseClicked(bool isBought) {
    if (auto* popups = PopupManager::I()) popups->ClosePopup(id);
    // The opener's close callback is for leaving without a purchase; a bought booster was already
    // reported through buyAction.
    if (!isBought && closeAction) closeAction();
    ResumeIfPaused();
}

// ---- unlock ----

std::optional<BoosterInfo>& StateUnlockBooster::Pending() {
    static std::optional<BoosterInfo> p;
    return p;
}

// Picks the first catalogue entry whose level equals D exactly and which is not unlocked. For D =
// 5, an uncollected booster of level 4 is passed over.
bool StateUnlockBooster::CheckUnlockBooster(int D) {
    for (const BoosterInfo& info : BoosterCatalogue::Get()) {
        if (info.unlockLvl != D || GameData::IsUnlockBooster(info.name)) continue;
        // Stored before the popup is looked up, so that OnEnter can still show the right booster
        // if GetPopup returns nothing here.
        Pending() = info;
        if (auto* popups = PopupManager::I())
            if (auto* popup = popups->GetPopup<StateUnlockBooster>(PopupID::UnlockBooster))
                popup->SetUpData(3, info, info.boosterType);
        return true;
    }
    return false;
}

void StateUnlockBooster::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StateUnlockBooster>(), fields, ctx);
}

void StateUnlockBooster::Awake() {
    title = FindPart<engine::Text>(this, "Panel/Title");
    amountToUnlock = FindPart<engine::Text>(this, "Panel/Amount");
    description = FindPart<engine::Text>(this, "Panel/Description");
    icon = FindPart<engine::Image>(this, "Panel/Icon");
    btnTxt = FindPart<engine::Text>(this, "Panel/Buttons/Collect/Label");
    engine::Ref<StateUnlockBooster> self(this);
    Bind<StateUnlockBooster>(FindPart<engine::Button>(this, "Panel/Buttons/Collect"), self,
                             [](StateUnlockBooster* p) { p->OnCollectClicked(); });
    Bind<StateUnlockBooster>(FindPart<engine::Button>(this, "Panel/buttonClose"), self,
                             [](StateUnlockBooster* p) { p->OnCloseClicked(false); });
    if (auto* states = StateManager::I())
        if (!states->UnlockBooster) states->UnlockBooster = this;
}

void StateUnlockBooster::SetUpData(int amount, const BoosterInfo& info, game::BoosterType boosterType) {
    if (title) title->SetText(info.title);
    if (description) description->SetText(BoosterInfoExtensions::WithLineBreaks(info.description));
    if (icon) icon->sprite = SpriteManager::GetUICommon(BoosterInfoExtensions::IconSprite(info));
    // An amount of 3 gives "Collect" and "x3"; an amount of 0 gives "Continue" and an empty amount
    // text.
    if (btnTxt) btnTxt->SetText(amount >= 1 ? "Collect" : "Continue");
    if (amountToUnlock) amountToUnlock->SetText(amount >= 1 ? "x" + std::to_string(amount) : "");
    _boosterInfo = info;
    _boosterType = boosterType;
    // Keeps the slot equal to what is displayed; otherwise the next OnEnter would see a different
    // name and replace this booster with the older one.
    Pending() = info;
}

void StateUnlockBooster::OnEnter(bool isAnim, bool isSlide) {
    // The info passed here refers into the slot itself, so SetUpData must not empty the slot
    // before it has finished reading. An empty slot leaves the last set-up on display.
    if (Pending() && Pending()->name != _boosterInfo.name) SetUpData(3, *Pending(), Pending()->boosterType);
    GamePopup::OnEnter(isAnim, isSlide);
    if (auto* views = ViewManager::I()) views->ShowTaskBarCompOverlap(TaskBarComp::Coin);
    AudioSystem::PlaySFX("Achievement 2", 0.7f);
    const AnimateResource three = ThreeOfKind(_boosterType);
    if (!three.IsDefault())
        EventTracking::ResourceChangeTracking::TrackSourceClaim(three, EventTracking::ItemIDSource::Tutorial);
}

void StateUnlockBooster::OnExit(bool isAnim, bool isSlide) {
    GamePopup::OnExit(isAnim, isSlide);
    auto* views = ViewManager::I();
    if (!views) return;
    // The condition is passed as the visibility, so when it fails the task bar is switched off,
    // not left as it was.
    views->SetActiveTaskbarComponent(
        TaskBarComp::All,
        GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Null && !views->IsInGameView());
}

void StateUnlockBooster::OnCollectClicked() {
    if (unlockAction) unlockAction(0.3f);
    const AnimateResource record = ThreeOf(_boosterInfo.name);
    if (auto* fly = ResourcesAnimationController::Instance()) {
        fly->SetResourceToAnimateAccordingToCurrentState(record);
        fly->StartAnimation();
    }
    ResumeIfPaused();
    // Written under the same name that CheckUnlockBooster passes to IsUnlockBooster.
    engine::Prefs::SetInt(_boosterInfo.name, 1);
    engine::GameTrace::Emit("booster_unlocked", {{"booster", _boosterInfo.name}});
    // Emptied once collected, so that a later entry is not set up from this booster again.
    Pending().reset();
    if (auto* popups = PopupManager::I()) popups->ClosePopup(id);
    if (closeAction) closeAction();
}

// Closing this way writes no unlock mark and keeps the slot, so the booster can be offered again.
void StateUnlockBooster::OnCloseClicked(bool isBought) {
    if (auto* popups = PopupManager::I()) popups->ClosePopup(id);
    if (!isBought && closeAction) closeAction();
    ResumeIfPaused();
}

}  // namespace game
