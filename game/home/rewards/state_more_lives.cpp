/*
 * Runs the popup that offers more lives for coins, for a rewarded video or through the live bank
 * button. `OnEnter` reads the heart count, and `UpdateUI` turns it into an offer, a price and a
 * number of lives, which `OnCoinGetMoreLives` later charges and grants. While the popup is
 * visible, `_Update` refreshes the count and timer and closes the popup once more lives are
 * pointless. The coin display in the task bar is switched on by `OnEnter` and `GoBack`, and off by
 * `OnExit` and `OnBecameEclipsed`.
 */
#include "game/home/rewards/state_more_lives.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/event_tracking_helper.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/heart_tracking_helper.h"
#include "game/analytics/tracking_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_overlays.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_manager.h"
#include "game/ui/screens/view_manager.h"
#include "services/ads/ads_manager.h"

namespace game {
namespace {

// Where a life is bought or won, by the screens on show (the home side when the scene has no location helper).
std::pair<EventTracking::ItemIDSource, EventTracking::ItemIDSink> LifeLocation() {
    auto source = EventTracking::ItemIDSource::Home;
    auto sink = EventTracking::ItemIDSink::Home;
    // `GetLocationID` gets both variables to fill in; without a helper the home values above
    // stand.
    if (auto* helper = EventTracking::EventTrackingHelper::Instance()) helper->GetLocationID(source, sink);
    return {source, sink};
}

}  // namespace

// One event shared by all instances, created on first call, so listeners can subscribe before a
// popup exists.
engine::Event<>& StateMoreLives::OnBuyLives() {
    static engine::Event<> e;
    return e;
}

void StateMoreLives::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StateMoreLives>(), fields, ctx);
}

void StateMoreLives::Awake() {
    numOfHeart = FindPart<engine::Text>(this, "Panel/Heart/Count");
    heartIcon = FindPart<engine::RectTransform>(this, "Panel/Heart");
    title = FindPart<engine::Text>(this, "Panel/Title");
    timeNextHeart = FindPart<engine::Text>(this, "Panel/TimeNextHeart");
    coinGetLives = FindPart<engine::Button>(this, "Panel/Buttons/coinGetLives");
    refillQuantity = FindPart<engine::Text>(this, "Panel/Buttons/coinGetLives/Quantity");
    refillCoins = FindPart<engine::Text>(this, "Panel/Buttons/coinGetLives/Price");
    adsGetLives = FindPart<engine::GameObject>(this, "Panel/Buttons/adsGetLives");
    LiveBank = FindPart<engine::GameObject>(this, "Panel/LiveBank");
    liveBankButton = FindPart<engine::Button>(this, "Panel/LiveBank/liveBankButton");
    claimLiveText = FindPart<engine::Text>(this, "Panel/LiveBank/liveBankButton/Label");
    loadingClaimLive = FindPart<engine::GameObject>(this, "Panel/LiveBank/Loading");
    // The click handlers hold this reference rather than a bare `this`, so a click that arrives
    // after the popup is destroyed does nothing.
    engine::Ref<StateMoreLives> self(this);
    auto bind = [self](engine::Button* b, void (StateMoreLives::*fn)()) {
        if (b)
            b->onClick.AddListener([self, fn] {
                if (self) (self.get()->*fn)();
            });
    };
    bind(coinGetLives.get(), &StateMoreLives::OnCoinGetMoreLives);
    if (adsGetLives) bind(adsGetLives->GetComponent<engine::Button>(), &StateMoreLives::OnAdsGetLive);
    bind(liveBankButton.get(), &StateMoreLives::OnLiveBankPressButton);
    bind(FindPart<engine::Button>(this, "Panel/buttonClose"), &StateMoreLives::OnCloseClicked);
    // The first instance registers itself; a later one leaves an existing registration alone.
    if (auto* states = StateManager::I())
        if (!states->StateLives) states->StateLives = this;
}

void StateMoreLives::OnEnter(bool isAnim, bool isSlide) {
    // Read before `UpdateUI`, which picks the offer from `currentHeart`.
    currentHeart = Heart::GetHeart();
    if (numOfHeart) numOfHeart->SetText(std::to_string(currentHeart));
    UpdateUI();
    if (currentHeart == 0 && refillQuantity) refillQuantity->SetText("0");
    ShowTaskBar();
    GamePopup::OnEnter(isAnim, isSlide);
    HeartBeatEffect();
    CheckClaimLive();
    CheckCoinGetLives();
}

// Chooses between two offers. With at least one heart it sells a single life at `kPriceOne`; with
// none it sells a full refill at `kPriceFull`. For a maximum of 5, zero hearts gives `liveToAdd` 5
// and the text "+5", while 3 hearts gives `liveToAdd` 1 and the text "3".
void StateMoreLives::UpdateUI() {
    auto* views = ViewManager::I();
    // Hidden in the game view only; a scene without a view manager counts as outside it.
    if (LiveBank) LiveBank->SetActive(!(views && views->IsInGameView()));
    // The video offer needs both room for another heart and the remote switch.
    if (adsGetLives) adsGetLives->SetActive(!Heart::IsHeartFull() && FirebaseRemoteConfigMgr::getHeartByVideo);
    const int max = Heart::GetMaxHeartBaseOnMissionPassActivated();
    if (currentHeart >= 1) {
        if (title) title->SetText("Get More Lives");
        coinGetMoreLives = kPriceOne;
        liveToAdd = 1;
        if (refillQuantity) refillQuantity->SetText(std::to_string(currentHeart));
    } else {
        if (title) title->SetText("No More Lives");
        coinGetMoreLives = kPriceFull;
        liveToAdd = max;
        if (refillQuantity) refillQuantity->SetText("+" + std::to_string(max));
    }
    if (refillCoins) refillCoins->SetText(std::to_string(coinGetMoreLives));
}

void StateMoreLives::_Update() {
    if (!IsVisible()) return;
    auto* popups = PopupManager::I();
    // Checked before the heart count, because during unlimited time there is nothing to buy or to
    // count down, so the popup closes itself.
    if (Heart::isUnlimitHeartTime()) {
        if (timeNextHeart) timeNextHeart->SetText("");
        if (popups) popups->ClosePopup(PopupID::Lives, true);
        return;
    }
    currentHeart = Heart::GetHeart();
    if (numOfHeart) numOfHeart->SetText(std::to_string(currentHeart));
    if (currentHeart < Heart::GetMaxHeartBaseOnMissionPassActivated()) {
        // A heart regained while the popup is open ends the "No More Lives" case, so the offer has
        // to change from the full refill to a single life.
        if (currentHeart == 1) UpdateUI();
        if (timeNextHeart) timeNextHeart->SetText(Heart::TimeToNextHeart());
        CheckCoinGetLives();
        return;
    }
    if (timeNextHeart) timeNextHeart->SetText("FULL");
    // At full hearts the popup stays open during gameplay, with the buy button disabled, and
    // closes itself elsewhere.
    if (GamePlayStateManager::CurrentGamePlayState() != GamePlayState::Null)
        CheckCoinGetLives();
    else if (popups)
        popups->ClosePopup(PopupID::Lives, true);
}

void StateMoreLives::CheckCoinGetLives() {
    if (!coinGetLives) return;
    // Asks `Heart` directly instead of using `currentHeart`, so the button is right even when the
    // cached count has not been refreshed.
    const bool full = Heart::GetHeart() >= Heart::GetMaxHeartBaseOnMissionPassActivated();
    coinGetLives->SetInteractable(!full);
}

void StateMoreLives::HeartBeatEffect() {
    // The old loop and any other tween on the icon are stopped and the scale reset, so entering
    // again does not stack two beats or start from a half-scaled icon.
    _heartSeq.Kill(false);
    if (!heartIcon) return;
    engine::Tweens::Kill(heartIcon.get());
    heartIcon->SetLocalScale({1, 1, 1});
    _heartSeq = engine::Sequence::Create();
    _heartSeq.AppendInterval(0.5f);
    _heartSeq.Append(engine::DOScale(heartIcon.get(), engine::Vector3{1.11f, 1.11f, 1}, 0.08f));
    _heartSeq.AppendInterval(0.08f);
    _heartSeq.Append(engine::DOScale(heartIcon.get(), engine::Vector3{0.92f, 0.92f, 1}, 0.18f));
    _heartSeq.Append(engine::DOScale(heartIcon.get(), engine::Vector3{1, 1, 1}, 0.7f));
    // This pause ends one beat: 0.5 + 0.08 + 0.08 + 0.18 + 0.7 + 0.3 = 1.84 s. The loop count of
    // -1 repeats it until `OnExit` or the next call kills it.
    _heartSeq.AppendInterval(0.3f);
    _heartSeq.SetEase(engine::Ease::InOutQuad).SetLoops(-1);
}

void StateMoreLives::CheckClaimLive() {
    // The mailbox of the social layer answers the life gifts waiting; until it is placed, none wait.
    if (loadingClaimLive) loadingClaimLive->SetActive(false);
    // The value steers `OnLiveBankPressButton`: 0 ignores the press, 1 opens the mail popup, and 2
    // leads to the guild view.
    statusClaimLive = 2;
    if (claimLiveText) claimLiveText->SetText("Request Lives");
}

void StateMoreLives::OnCoinGetMoreLives() {
    const int max = Heart::GetMaxHeartBaseOnMissionPassActivated();
    // Tested again at the click, since hearts may have filled up after the button was last
    // refreshed.
    if (Heart::GetHeart() >= max) return;
    auto* popups = PopupManager::I();
    // Too few coins leads to the shop and returns before coins or hearts change.
    if (GameData::GetCoin() < coinGetMoreLives) {
        TrackingManager::IAPSource = "heart";
        GameEventLog::TrackIAPShow("", "", "");
        if (popups) popups->LoadPopup(PopupID::Shop);
        TrackingManager::TrackEventFirebaseAndAppsflyer("OutOfCoin", {{"placement", "GetMoreHeart"}});
        return;
    }
    // Copied before the balances change, so the trace, the animation and the tracking all report
    // the amounts of this purchase even if `UpdateUI` replaces the offer meanwhile.
    const int price = coinGetMoreLives;
    const int added = liveToAdd;
    GameData::IncreaseCoin(-price);
    Heart::IncreaseHeart(added);
    currentHeart = Heart::GetHeart();
    if (numOfHeart) numOfHeart->SetText(std::to_string(currentHeart));
    engine::GameTrace::Emit("lives_bought", {{"lives", added}, {"coins", price}});
    // The event goes to the coin animation as its callback; without an animation controller it is
    // raised at once, so listeners still hear of the purchase.
    if (auto* fly = ResourcesAnimationController::Instance())
        fly->AnimChangeCoinNumber(-price, 0.3f, [] { OnBuyLives().Raise(); });
    else
        OnBuyLives().Raise();
    auto [source, sink] = LifeLocation();
    HeartTrackingHelper::TrackBuy(added, sink, source, GameData::GetCurrentDisplayLevel(), price);
    CheckCoinGetLives();
}

void StateMoreLives::OnAdsGetLive() {
    if (Heart::GetHeart() >= Heart::GetMaxHeartBaseOnMissionPassActivated()) return;
    // The video's answer comes through a callback, and the popup may be destroyed by then, so the
    // callback holds a reference it can test.
    engine::Ref<StateMoreLives> self(this);
    services::AdsManager::ShowRewardedVideo("rv_heart_reward", [self](bool rewarded) {
        if (!rewarded) {
            FloatingMessage::Show("Ads not available. Please try again later");
            return;
        }
        // The life is granted and tracked before `self` is tested, so the player gets it even when
        // the popup is gone; only the text update needs the popup.
        Heart::IncreaseHeart(1);
        auto [source, sink] = LifeLocation();
        HeartTrackingHelper::TrackClaimFromAd(1, sink, source, GameData::GetCurrentDisplayLevel(), 0);
        if (!self) return;
        self->currentHeart = Heart::GetHeart();
        if (self->numOfHeart) self->numOfHeart->SetText(std::to_string(self->currentHeart));
    });
}

void StateMoreLives::OnLiveBankPressButton() {
    auto* popups = PopupManager::I();
    auto* views = ViewManager::I();
    if (statusClaimLive == 0 || !popups) return;
    if (statusClaimLive == 1) {
        // Closing comes first, because the other order would also close the mail popup just
        // opened.
        popups->CloseAllPopups();
        popups->LoadPopup(PopupID::Mail);
        return;
    }
    // The guild view is reached only from outside a level; in the game view the press ends here
    // with the popup still open.
    if (views && views->IsInGameView()) return;
    popups->CloseAllPopups();
    if (views) views->ChangeToView(ViewID::Guild, 0.66f);
}

void StateMoreLives::OnCloseClicked() {
    if (auto* popups = PopupManager::I()) popups->ClosePopup(PopupID::Lives);
}

void StateMoreLives::ShowTaskBar() {
    if (auto* views = ViewManager::I()) {
        views->SetActiveInGameTaskbarComponent(TaskBarComp::Coin, true);
        views->SetActiveAddCoinIcon(true);
    }
}

void StateMoreLives::HideTaskbar() {
    auto* views = ViewManager::I();
    if (!views) return;
    views->SetActiveInGameTaskbarComponent(TaskBarComp::Coin, false);
    // The full task bar returns only when no gameplay state is set and the game view is not
    // showing, so leaving this popup during a level does not bring the home bar up.
    if (GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Null && !views->IsInGameView())
        views->SetActiveTaskbarComponent(TaskBarComp::All, true);
}

void StateMoreLives::OnExit(bool isAnim, bool isSlide) {
    GamePopup::OnExit(isAnim, isSlide);
    // The heartbeat has no end of its own and would go on running after the popup has closed.
    _heartSeq.Kill(false);
    HideTaskbar();
}

// Another popup now covers this one, for example the shop opened for lack of coins, so the coin
// display is released here and `GoBack` turns it on again.
void StateMoreLives::OnBecameEclipsed() {
    GamePopup::OnBecameEclipsed();
    HideTaskbar();
}

void StateMoreLives::GoBack() {
    GamePopup::GoBack();
    ShowTaskBar();
}

}  // namespace game
