/*
 * Runs the team offer from its remote configuration to the purchase, and keeps its popup, home
 * button, shop bundles and timers in step. `StartEvent` is the centre: it finds the current
 * season, stores its dates and purchase limit and clears the bought counts when the season
 * changes; the countdowns and limit checks read what it stored. A purchase is credited through the
 * grants from `RegisterGrants`, while `BuyBundle` shows the result. The widgets register
 * themselves in one shared record, and `UpdateWidgets` starts them once they are present, then
 * refreshes the timers every second.
 */
#include "game/shop/state_team_offer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/audio/audio_system.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/social_account_data.h"
#include "game/shop/event_deal_offer_controller.h"
#include "game/shop/iap_manager.h"
#include "game/shop/iap_price_text.h"
#include "game/shop/shop_ports.h"
#include "game/shop/shop_screens.h"
#include "game/shop/team_offer_widgets.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/state_setting.h"
#include "game/ui/widgets/text_behaviours.h"
#include "game/ui/widgets/tool_tip_control.h"

namespace game {

namespace {
std::array<AnimateResource, 3> DefaultPacks() {
    std::array<AnimateResource, 3> packs;
    // The largest pack comes first: index 0 holds 8000 coins, three of each booster and 60
    // minutes. The same index selects the bundle name, product key and count key, so those tables
    // must keep this order. The minutes are repeated as text in `OnClickInfoBtn`.
    const int coins[3] = {8000, 4000, 1500}, boosters[3] = {3, 2, 1}, minutes[3] = {60, 30, 15};
    for (int i = 0; i < 3; ++i) {
        AnimateResource& r = packs[i];
        r.Coin = coins[i];
        r.Growth = r.Freeze = r.Compass = r.Magnet = boosters[i];
        r.HeartMinuteTeamOffer = minutes[i];
    }
    return packs;
}

// Closed in the next step, never from inside the popup's own opening.
void ClosePopupSoon() {
    engine::Tweens::DelayedCall(
        0,
        [] {
            // Tested when the delayed call runs, since the popup can be closed by something else
            // in the meantime.
            if (auto* popups = PopupManager::I(); popups && popups->IsPopupActive(PopupID::TeamOffer))
                popups->ClosePopup(PopupID::TeamOffer, true);
        },
        true);
}

// The player's team is known and the teams subsystem can post to it.
bool HasTeam() { return ShopTeamPort::Get().HasTeamInfo() && SocialAccountData::HasGuild(); }

// The widgets registered with the offer, and where its start stands.
struct TeamOfferWidgets {
    // The references turn null when a widget is destroyed, so the lists can hold dead entries
    // until `Prune` removes them.
    std::vector<engine::Ref<TeamOfferTimerControl>> timers;
    std::vector<engine::Ref<TeamOfferBundleInShop>> bundles;
    engine::Ref<TeamOfferHomeBtn> homeBtn;
    std::function<void()> onHomeClick;
    bool delayStarted = false;  // DelayStart was asked
    bool started = false;       // the delayed start completed once in this run
    bool isInit = false;
    float timeUpdate = 0;
};
TeamOfferWidgets& W() {
    // Created on first use, so a widget can register at whatever point it wakes.
    static TeamOfferWidgets w;
    return w;
}

}  // namespace

std::optional<TeamOfferConfig> StateTeamOffer::teamOfferConfig;
std::array<AnimateResource, 3> StateTeamOffer::animateResourceArray = DefaultPacks();

namespace {
// Puts the run's state back to its starting values; the season and counts stored in the
// preferences are untouched. A season of -1 makes the next `StartEvent` read the stored one again.
engine::StaticReset reset{[] {
    StateTeamOffer::teamOfferConfig.reset();
    StateTeamOffer::animateResourceArray = DefaultPacks();
    StateTeamOffer::limitBuyBundle = 1;
    StateTeamOffer::seasonCurrent = -1;
    StateTeamOffer::startDate.reset();
    StateTeamOffer::endDate.reset();
    StateTeamOffer::isNeedGuild = false;
    W() = TeamOfferWidgets{};
}};
}  // namespace

// The names are the keys looked up in the remote JSON, so renaming one here cuts that field off
// from the configuration.
const engine::RecordFields<TeamOfferConfig>& TeamOfferConfig::Fields() {
    static const engine::RecordFields<TeamOfferConfig> f{
        engine::Field("enable", &TeamOfferConfig::enable),
        engine::Field("startDate", &TeamOfferConfig::startDate),
        engine::Field("endDate", &TeamOfferConfig::endDate),
        engine::Field("loop", &TeamOfferConfig::loop),
        engine::Field("levelRequired", &TeamOfferConfig::levelRequired),
        engine::Field("purchaseLimit", &TeamOfferConfig::purchaseLimit)};
    return f;
}

void StateTeamOffer::FetchRemoteConfig() {
    // A text that cannot be read leaves the configuration empty. `Runs` and `StartEvent` then
    // answer false, and the offer stays hidden.
    teamOfferConfig = engine::Json::FromJson<TeamOfferConfig>(FirebaseRemoteConfigMgr::TeamOfferJson);
    if (!teamOfferConfig) engine::Log::Error("StateTeamOffer: TeamOffer is not a team-offer object");
}

int StateTeamOffer::LevelShowTeamOffer() { return teamOfferConfig ? teamOfferConfig->levelRequired : kDefaultLevel; }

// Only asks whether the offer is on; unlike `StartEvent` it stores no dates and clears no counts.
bool StateTeamOffer::Runs(engine::DateTime now) {
    return teamOfferConfig && teamOfferConfig->enable && teamOfferConfig->Schedule().IsInEvent(now);
}

// Answers whether a season is running and, if so, makes it the current one. Calling it again
// within the same season keeps the bought counts, which is why the popup, the widgets and
// `ShowState` can each call it.
bool StateTeamOffer::StartEvent(engine::DateTime now) {
    if (!teamOfferConfig || !teamOfferConfig->enable) return false;
    const DefaultEventConfig schedule = teamOfferConfig->Schedule();
    if (!schedule.IsInEvent(now)) return false;
    limitBuyBundle = teamOfferConfig->purchaseLimit;
    const int season = schedule.GetSeason(now);
    // -1 means the season has not been read in this run; the stored one is then loaded, so a
    // restart within a season does not clear the counts.
    if (seasonCurrent == -1) seasonCurrent = engine::Prefs::GetInt(kLastSeasonKey, -1);
    // A new season starts with full stock: with 3 stored and 4 running, 4 is saved and the three
    // counts go to zero. The test is for a difference, so an earlier season number clears them
    // too.
    if (season != seasonCurrent) {
        seasonCurrent = season;
        engine::Prefs::SetInt(kLastSeasonKey, season);
        for (const char* key : kCountKeys) engine::Prefs::SetInt(key, 0);
    }
    startDate = schedule.GetSeasonStartDate(season);
    endDate = schedule.GetSeasonEndDate(season);
    // The end date can be empty; the offer then counts as not running although the season was
    // stored.
    return endDate && *endDate > now;
}

TeamOfferShow StateTeamOffer::ShowState(engine::DateTime now, int displayLevel) {
    if (!StartEvent(now)) return TeamOfferShow::Hidden;
    return displayLevel < LevelShowTeamOffer() ? TeamOfferShow::Locked : TeamOfferShow::Open;
}

int StateTeamOffer::GetCountBoughtBundle(int bundle) {
    // Guards the key table, which has three entries; another index counts as never bought.
    if (bundle < 0 || bundle > 2) return 0;
    return engine::Prefs::GetInt(kCountKeys[bundle], 0);
}

engine::TimeSpan StateTeamOffer::GetTimeLeftEvent(engine::DateTime now) {
    if (!startDate || !endDate) return engine::TimeSpan::Zero();
    // Goes negative once the season is over; callers take zero or less as the end.
    return *endDate - now;
}

std::string StateTeamOffer::AvailableText(int bundle) {
    // Without a positive limit there is no stock to show. With a limit of 3 and one bought the
    // text is "2/3 Available".
    if (limitBuyBundle < 1) return "";
    return std::to_string(limitBuyBundle - GetCountBoughtBundle(bundle)) + "/" + std::to_string(limitBuyBundle) +
           " Available";
}

bool StateTeamOffer::CanBuyBundle(int bundle) {
    // A limit of 0 means no limit. With a limit of 1, the first purchase raises the count to 1 and
    // closes the bundle until the next season.
    return limitBuyBundle == 0 || GetCountBoughtBundle(bundle) < limitBuyBundle;
}

namespace {

// A held offer's message after a start: the team is known a moment after the sign-in, so it waits for it (up to
// `triesLeft` seconds, unscaled) before it asks the back end.
void SendHeldTeamOffer(const std::string& transactionId, const std::string& offer, std::function<void(bool)> done,
                       int triesLeft) {
    // Tries again once a second with one try fewer. When the tries run out the request is sent
    // even though the team is still unknown, so `done` is handed on either way.
    if (!ShopTeamPort::Get().HasTeamInfo() && triesLeft > 0) {
        engine::Tweens::DelayedCall(
            1.0f,
            [transactionId, offer, done, triesLeft] { SendHeldTeamOffer(transactionId, offer, done, triesLeft - 1); },
            true);
        return;
    }
    ShopTeamPort::Get().SendTeamOfferMessage(offer, transactionId, std::move(done));
}

}  // namespace

void StateTeamOffer::RegisterGrants() {
    for (int i = 0; i < 3; ++i) {
        const std::string name = kBundleNames[i];
        // Granted without the reward flight, because a grant can also finish a purchase from an
        // earlier run at start-up; after a purchase in the popup, `BuyBundle` plays the flight.
        TamselLibs::IAPManager::RegisterGrant(kProductKeys[i], [name] { OnBoughtTeamOffer(name, false); });
    }
    // Registers the sender for recorded purchases, the one `OnBoughtTeamOffer` asks for by the
    // same claim key. It may wait up to 30 seconds for the team.
    TamselLibs::IAPManager::RegisterRecordedClaim(
        TamselLibs::IAPManager::kTeamOfferClaim,
        [](const std::string& transactionId, const std::string& offer, std::function<void(bool)> done) {
            SendHeldTeamOffer(transactionId, offer, std::move(done), 30);
        });
}

void StateTeamOffer::OnBoughtTeamOffer(const std::string& bundleName, bool isPlayAnim) {
    engine::Log::Info("--- OnBoughtTeamOffer: " + bundleName);
    int index = -1;
    for (int i = 0; i < 3; ++i)
        if (bundleName == kBundleNames[i]) index = i;
    // An unknown bundle name grants nothing and counts nothing.
    if (index < 0) return;
    const AnimateResource& record = animateResourceArray[index];
    GameData::IncreaseResources(record);
    // The team only hears of the purchase; crediting the teammates is the back end's job, never the client's.
    AnimateResource shown = record;
    if (HasTeam()) {
        // The team's message is the server's, for the purchase it recorded: asked for once it holds the record.
        TamselLibs::IAPManager::WhenRecorded(TamselLibs::IAPManager::GrantingTransaction(),
                                             TamselLibs::IAPManager::kTeamOfferClaim, bundleName);
    } else
        shown.HeartMinuteTeamOffer = 0;
    if (isPlayAnim)
        if (auto* fly = ResourcesAnimationController::Instance())
            fly->SetResourceToAnimateAccordingToCurrentState(shown);
    SocialAccountData::PushPlayerDataToServer();
    // Counted at the grant and not when the purchase starts, so a cancelled purchase uses up no
    // stock. `CanBuyBundle` and `AvailableText` read this stored value.
    const int count = GetCountBoughtBundle(index) + 1;
    engine::Prefs::SetInt(kCountKeys[index], count);
    engine::Log::Info(std::string(kCountKeys[index]) + " " + std::to_string(count));
}

// ---- the popup ----------------------------------------------------------------------------------------------

void StateTeamOffer::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* p = go->AddComponent<StateTeamOffer>();
    ReadGamePopupFields(p, fields, ctx);
    ctx.Part<engine::Text>(fields, "timerText", p, [p](engine::Text* t) {
        p->timerText = t;
        // The updater sits on the timer text's own object and writes the countdown there; `Tick`
        // feeds it the time left.
        auto* updater = t->gameObject()->AddComponent<TimerUpdater>();
        updater->timer = t;
        p->timerUpdater = updater;
    });
    ctx.Part<engine::Text>(fields, "infoText", p, [p](engine::Text* t) { p->infoText = t; });
    ctx.Part<engine::Text>(fields, "statusText", p, [p](engine::Text* t) { p->statusText = t; });
}

void StateTeamOffer::Awake() {
    engine::Ref<StateTeamOffer> self(this);
    for (int i = 0; i < 3; ++i) {
        // The rows are found by bundle name, so the layout's objects under "Panel" must carry
        // those names. A part that is not found stays null and is passed over later.
        const std::string row = std::string("Panel/") + kBundleNames[i];
        rows[i].buy = LayoutContext::FindIn<engine::Button>(gameObject(), row + "/Buy");
        rows[i].limit = LayoutContext::FindIn<engine::GameObject>(gameObject(), row + "/Limit");
        rows[i].available = LayoutContext::FindIn<engine::Text>(gameObject(), row + "/Available");
        if (rows[i].buy)
            rows[i].buy->onClick.AddListener([self, i] {
                if (self) self->OnClickBuy(i);
            });
        rows[i].info = LayoutContext::FindIn<engine::Button>(gameObject(), row + "/Info");
        if (auto* info = rows[i].info.get())
            info->onClick.AddListener([self, i] {
                if (self) self->OnClickInfoBtn(i);
            });
    }
    if (auto* close = FindPart<engine::Button>(this, "Panel/buttonClose"))
        close->onClick.AddListener([self] {
            if (self) self->OnCloseClicked();
        });
}

void StateTeamOffer::OnEnter(bool isAnim, bool isSlide) {
    GamePopup::OnEnter(isAnim, isSlide);
    AudioSystem::PlaySFX("Achievement 2", 1);
    const engine::DateTime now = WeeklyChallenge::RealTimeManager::GetRealCurrentTime();
    // Without a required team `StartEvent` is not reached, so the season and its counts stay as
    // they were.
    const bool running = (!isNeedGuild || SocialAccountData::HasGuild()) && StartEvent(now);
    // Today's opening is recorded even when the offer does not run and the popup closes again.
    GameData::SetTodayOpenPopupTeamOffer(now.Day());
    if (running) {
        if (HomeBtn()) ShowEvent();
    } else {
        // An offer that does not run has nothing to sell: the popup closes itself right after opening.
        engine::Log::Info("StateTeamOffer: the offer does not run, closing");
        // `HideEvent` closes the popup itself but returns early when there is no home button, so
        // that case needs its own close.
        if (HomeBtn())
            HideEvent();
        else
            ClosePopupSoon();
        return;
    }
    for (IAPPriceText* price : gameObject()->GetComponentsInChildren<IAPPriceText>(true))
        TamselLibs::IAPUtilities::UpdateLocalizePrice(price, "");
    if (infoText) infoText->SetText("");
    if (statusText) statusText->SetText("");
    // Filled at once; `Update` would leave the old timer and counts on screen for up to a second.
    Tick(now);
    RefreshCounts();
}

void StateTeamOffer::Update() {
    if (!IsVisible()) return;
    timeUpdate_ += engine::Time::deltaTime;
    if (timeUpdate_ < 1) return;
    // The part above one second is dropped. This does not make the countdown drift, since the time
    // left comes from the clock and not from this counter.
    timeUpdate_ = 0;
    Tick(WeeklyChallenge::RealTimeManager::GetRealCurrentTime());
    RefreshCounts();
}

void StateTeamOffer::Tick(engine::DateTime now) {
    if (!teamOfferConfig) return;
    // Below the required level the timer text shows the lock message and the countdown is not
    // touched.
    if (GameData::GetCurrentDisplayLevel() < LevelShowTeamOffer()) {
        if (timerText) timerText->SetText(LockText());
        return;
    }
    engine::TimeSpan left = GetTimeLeftEvent(now);
    if (left.Ticks() <= 0) {
        // The season is over: the next one starts, or the offer stays hidden.
        if (timerText) timerText->SetText("Time End");
        if (!StartEvent(now)) {
            if (auto* popups = PopupManager::I()) popups->ClosePopup(PopupID::TeamOffer, true);
            return;
        }
        // `StartEvent` has stored the next season's dates, so the time left is read again; the old
        // value is zero or less.
        left = GetTimeLeftEvent(now);
    }
    if (timerUpdater) timerUpdater->UpdateTime(left);
}

void StateTeamOffer::RefreshCounts() {
    for (int i = 0; i < 3; ++i) {
        // The opposite of `CanBuyBundle`. The buy button and the limit mark trade places, so a row
        // shows one of them.
        const bool limited = limitBuyBundle != 0 && GetCountBoughtBundle(i) >= limitBuyBundle;
        if (rows[i].available) rows[i].available->SetText(AvailableText(i));
        if (rows[i].buy) rows[i].buy->gameObject()->SetActive(!limited);
        if (rows[i].limit) rows[i].limit->SetActive(limited);
    }
}

// For an index out of range or a sold-out bundle it returns without calling `onOutcome`, so a
// caller must not wait for an answer in that case.
void StateTeamOffer::BuyBundle(int bundle, std::function<void(TamselLibs::PurchaseOutcome)> onOutcome) {
    if (bundle < 0 || bundle > 2 || !CanBuyBundle(bundle)) return;
    TamselLibs::IAPManager::BuyProduct(kProductKeys[bundle],
                                       [bundle, onOutcome = std::move(onOutcome)](TamselLibs::PurchaseOutcome outcome) {
                                           if (outcome == TamselLibs::PurchaseOutcome::Granted) {
                                               AnimateResource shown = animateResourceArray[bundle];
                                               // Without a team nobody receives the heart minutes,
                                               // so they are taken out of the flight. This changes
                                               // a copy; the pack itself keeps them.
                                               if (!HasTeam()) shown.HeartMinuteTeamOffer = 0;
                                               if (auto* fly = ResourcesAnimationController::Instance())
                                                   fly->SetResourceToAnimateAccordingToCurrentState(shown);
                                           }
                                           // Runs before the confirmation opens: the popup's
                                           // callback closes the offer first, and the confirmation
                                           // then opens over what remains.
                                           if (onOutcome) onOutcome(outcome);
                                           if (outcome == TamselLibs::PurchaseOutcome::Granted)
                                               ShopStartup::OpenConfirmation();
                                       });
}

void StateTeamOffer::OnClickBuy(int bundle) {
    // The store can answer after the popup is gone, so the callback tests the reference before
    // touching its texts.
    engine::Ref<StateTeamOffer> self(this);
    BuyBundle(bundle, [self](TamselLibs::PurchaseOutcome outcome) {
        if (!self) return;
        if (self->statusText) self->statusText->SetText(TamselLibs::IAPManager::OutcomeText(outcome));
        self->RefreshCounts();
        // After any other outcome the popup stays open with the result in its status line, and the
        // player can try again.
        if (outcome != TamselLibs::PurchaseOutcome::Granted) return;
        if (auto* popups = PopupManager::I()) popups->ClosePopup(PopupID::TeamOffer, true);
    });
}

void StateTeamOffer::OnClickInfoBtn(int bundle) {
    static const char* kMinutes[3] = {"60m", "30m", "15m"};
    std::string text = "Your team will receive <sprite name=\"HeartMinutes\">";
    if (bundle >= 0 && bundle < 3) text += kMinutes[bundle];
    auto* tip = engine::FindObjectOfType<ToolTipControl>();
    // The index is tested before the row is read; for one out of range the message goes to the
    // info line without minutes.
    if (tip && bundle >= 0 && bundle < 3 && rows[bundle].info) {
        tip->ShowMessage(rows[bundle].info->transform(), text, true, true);
        return;
    }
    // No tooltip in the scene: the popup's info line says it.
    if (infoText) infoText->SetText(text);
}

void StateTeamOffer::OnCloseClicked() {
    StateSetting::OnClose().Raise();
    if (auto* popups = PopupManager::I()) popups->ClosePopup(PopupID::TeamOffer, true);
    if (auto* tip = engine::FindObjectOfType<ToolTipControl>()) tip->HideMessage();
}

// ---- the offer's widgets ------------------------------------------------------------------------------------

namespace {
// Drops the entries of destroyed widgets. The loops that call into the widgets do not test each
// entry, so they rely on this having run first.
template <typename T>
void Prune(std::vector<engine::Ref<T>>& list) {
    std::erase_if(list, [](const engine::Ref<T>& r) { return !r; });
}
TeamOfferEventDealOfferHelper* Block() { return TeamOfferEventDealOfferHelper::instance(); }
// With `reInit` the deal block is set up anew, otherwise it only checks which of its parts are
// active. Nothing happens when the block is not in the scene.
void BlockCheck(bool reInit) {
    TeamOfferEventDealOfferHelper* helper = Block();
    EventDealOfferController* block = helper ? helper->eventDealOfferController.get() : nullptr;
    if (!block) return;
    if (reInit)
        block->Init();
    else
        block->CheckActiveComponents();
}
void SetBundlesShown(bool shown) {
    Prune(W().bundles);
    for (auto& b : W().bundles)
        if (b->gameObject()->activeSelf() != shown) b->gameObject()->SetActive(shown);
}
}  // namespace

void StateTeamOffer::SubscribeTimer(TeamOfferTimerControl* timer) {
    if (!timer) return;
    // A widget that registers twice is kept once, so it is not updated twice.
    for (auto& t : W().timers)
        if (t.get() == timer) return;
    W().timers.emplace_back(timer);
}

void StateTeamOffer::SubscribeBundleInShop(TeamOfferBundleInShop* item) {
    if (!item) return;
    for (auto& b : W().bundles)
        if (b.get() == item) return;
    W().bundles.emplace_back(item);
}

void StateTeamOffer::SubscribeHomeBtn(TeamOfferHomeBtn* homeBtn) { W().homeBtn = homeBtn; }

TeamOfferHomeBtn* StateTeamOffer::HomeBtn() { return W().homeBtn.get(); }

bool StateTeamOffer::IsInit() { return W().isInit; }

// Builds the home button if there is none and asks for a start, but starts nothing itself: the
// bundles and timers may not have registered yet, so `UpdateWidgets` does it when they have.
void StateTeamOffer::DelayStart(engine::RectTransform* homeButtons, std::function<void()> onClick) {
    W().onHomeClick = std::move(onClick);
    if (!W().homeBtn && homeButtons) {
        if (engine::GameObject* built = LayoutBuilder::Build(TeamOfferHomeBtn::kLayout, homeButtons)) {
            if (auto* btn = built->GetComponent<TeamOfferHomeBtn>()) {
                SubscribeHomeBtn(btn);
                if (btn->btn)
                    btn->btn->onClick.AddListener([] {
                        // Looks the action up at the tap, so a later `DelayStart` with another
                        // action replaces it without adding a second listener.
                        if (W().onHomeClick) W().onHomeClick();
                    });
            }
        } else {
            engine::Log::Error("StateTeamOffer: the home button's layout builds nothing");
        }
    }
    W().delayStarted = true;
    W().isInit = false;
}

void StateTeamOffer::SetTimersText(const std::string& text) {
    Prune(W().timers);
    for (auto& t : W().timers) t->SetText(text);
}

// Ends in either the shown or the hidden state, so the widgets match the schedule whatever they
// showed before.
void StateTeamOffer::StartEventWidgets(engine::DateTime now) {
    if (isNeedGuild && !SocialAccountData::HasGuild()) {
        HideEvent();
        return;
    }
    if (StartEvent(now))
        ShowEvent();
    else
        HideEvent();
}

void StateTeamOffer::ShowEvent() {
    TeamOfferHomeBtn* home = HomeBtn();
    if (!home) return;
    home->SetEnable(true);
    // Below the required level the button is still shown, but blurred and not tappable, and the
    // shop's bundles stay hidden.
    const bool locked = GameData::GetCurrentDisplayLevel() < LevelShowTeamOffer();
    if (home->blurBlock) home->blurBlock->SetActive(locked);
    if (home->canvasGroup) home->canvasGroup->interactable = !locked;
    if (home->btn) home->btn->SetInteractable(!locked);
    SetBundlesShown(!locked);
    // Comes after the bundles were switched, so the block checks their new state.
    BlockCheck(!locked);
}

void StateTeamOffer::HideEvent() {
    TeamOfferHomeBtn* home = HomeBtn();
    // Without a home button nothing is hidden and the popup is not closed; a caller that needs it
    // closed must do so itself.
    if (!home) return;
    home->SetEnable(false);
    SetTimersText("Time End");
    SetBundlesShown(false);
    BlockCheck(false);
    ClosePopupSoon();
    // Clearing this alone does not start the offer again: `UpdateWidgets` also wants
    // `delayStarted`, which `DelayStart` sets.
    W().isInit = false;
}

void StateTeamOffer::OnDeleteAccount() {
    HideEvent();
    // Drops a start still waiting, so the offer stays down until `DelayStart` is called again.
    W().delayStarted = false;
}

void StateTeamOffer::UpdateWidgets(float deltaTime, engine::DateTime now) {
    TeamOfferWidgets& w = W();
    if (!w.homeBtn) return;
    if (w.delayStarted && !w.isInit) {
        Prune(w.bundles);
        Prune(w.timers);
        // The start waits here, frame after frame, until at least one bundle, one timer and the
        // configuration are present.
        if (w.bundles.empty() || w.timers.empty() || !teamOfferConfig) return;
        if (isNeedGuild && !SocialAccountData::HasGuild()) return;  // waits for the team
        // On the run's first start the widgets are put into the hidden state, so they do not keep
        // what their layout showed.
        if (!w.started) HideEvent();
        // `StartEvent` sets the limit only inside a season; taken here as well, it is right even
        // when no season is running.
        limitBuyBundle = teamOfferConfig->purchaseLimit;
        StartEventWidgets(now);
        w.started = true;
        // Set after the widgets started, because `HideEvent`, which may run in both steps above,
        // clears it.
        w.isInit = true;
        w.delayStarted = false;
        w.timeUpdate = 0;
    }
    w.timeUpdate += deltaTime;
    if (w.timeUpdate < 1) return;
    w.timeUpdate = 0;
    if (!teamOfferConfig) return;
    if (GameData::GetCurrentDisplayLevel() < LevelShowTeamOffer()) {
        SetTimersText(LockText());
        return;
    }
    // The blur goes away in `ShowEvent`. If the player has reached the level but the button is
    // still blurred, the countdown holds back until that has run.
    const bool blurred = w.homeBtn->blurBlock && w.homeBtn->blurBlock->activeSelf();
    if (blurred || !endDate || w.timers.empty()) return;
    const engine::TimeSpan left = GetTimeLeftEvent(now);
    if (left.Ticks() <= 0) {
        // The season ended: everything is taken down first, then the next season is shown if the
        // schedule already has one running.
        HideEvent();
        StartEventWidgets(now);
        return;
    }
    Prune(w.timers);
    for (auto& t : w.timers)
        if (t->timerUpdater) t->timerUpdater->UpdateTime(left);
}

}  // namespace game
