/*
 * Builds the weekly challenge at start-up and ties it to the rest of the game. Place registers the
 * layout components, fills the hooks, registers the purchase grant, then builds the popups,
 * buttons and bars and hands them to an inactive manager, which is activated once wired. From then
 * on the home screen talks to the manager through the HomeWeekly port, while the weekly screens
 * reach sound, shop, analytics and the touch shield through the hooks. Place is meant to run once,
 * since it creates a new manager and subscribes the hooks again on each call.
 */
#include "game/startup/weekly_startup.h"

#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/io/prefs.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/audio/audio_system.h"
#include "game/data/game_data.h"
#include "game/features/weekly/weekly_challenge_action_implement.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/features/weekly/weekly_check_points.h"
#include "game/features/weekly/weekly_collect_ui.h"
#include "game/features/weekly/weekly_events.h"
#include "game/features/weekly/weekly_game_popups.h"
#include "game/features/weekly/weekly_home.h"
#include "game/features/weekly/weekly_popups.h"
#include "game/features/weekly/weekly_reward.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/home/screen/main_home_button_play.h"
#include "game/home/screen/weekly_home_port.h"
#include "game/home/state_home.h"
#include "game/shop/iap_manager.h"
#include "game/startup/startup_scenes.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_shield.h"
#include "game/ui/screens/state_manager.h"

namespace game {

// The contents of one weekly pack. GrantWeeklyPack passes the whole array on, so a bought pack and
// a pending claim give the same boosters.
const char* const WeeklyStartup::kWeeklyOfferBoosterNames[3] = {"lightningMinute", "extraTimeMinute",
                                                                "doubleCollectMinute"};

namespace {

using WeeklyChallenge::WeeklyChallengeActionImplement;
using WeeklyChallenge::WeeklyChallengeManager;
using Hooks = WeeklyChallenge::WeeklyChallengeActionImplement;

// Returns a T that already exists as it is; otherwise creates an object that outlives scene loads
// and adds T to it. Calling it again therefore adds no second object while the first can be found.
template <typename T>
T* PlaceOnce(const char* name) {
    if (T* existing = engine::FindObjectOfType<T>()) return existing;
    engine::GameObject* go = engine::GameObject::Create(name);
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<T>();
}

WeeklyChallengeManager* Manager() { return WeeklyChallengeManager::instance(); }

// The home play button wears the season's dress while the player can collect (the scene's choice).
engine::Ref<WeeklyChallenge::WeeklyPlayButton>& PlayButton() {
    // Filled by Place when the home screen has a play button; until then it is empty and
    // RefreshPlayButton does nothing.
    static engine::Ref<WeeklyChallenge::WeeklyPlayButton> b;
    return b;
}
// The season's play-button effect, made once per layout and kept hidden as the template the button clones.
engine::GameObject* PlayButtonEffect(const std::string& layout) {
    static std::map<std::string, engine::Ref<engine::GameObject>> made;
    if (layout.empty()) return nullptr;
    // A reference into the map, so assigning `e` stores the template. After a failed build the
    // entry stays empty, and the next call for that layout tries again.
    engine::Ref<engine::GameObject>& e = made[layout];
    if (!e) {
        e = LayoutBuilder::Build(layout);
        if (!e) {
            engine::Log::Error("WeeklyStartup: the play button effect '" + layout + "' builds nothing");
            return nullptr;
        }
        // Hidden and kept across scene loads, because it serves only as the source for clones.
        e->SetActive(false);
        engine::DontDestroyOnLoad(e.get());
    }
    return e.get();
}

void RefreshPlayButton() {
    WeeklyChallenge::WeeklyPlayButton* b = PlayButton().get();
    if (!b) return;
    WeeklyChallengeManager* m = Manager();
    // The theme is read only from a valid manager. A null `t` makes `on` false before anything
    // below dereferences it.
    const WeeklyChallenge::ThemeData* t = m && m->IsValid() ? m->Theme() : nullptr;
    // The level is stored from 0 and the unlock level is a display level, hence the + 1: a stored
    // 9 is compared as display level 10.
    const bool on = t && !t->PlayButtonSprite.empty() && m->IsWeeklyChallengeActive(true) &&
                    GameData::GetCurrentLevel() + 1 >= WeeklyChallengeManager::kUnlockDisplayLevel;
    engine::SpritePtr sprite = on ? SpriteManager::GetUICommon(t->PlayButtonSprite) : nullptr;
    // Decides on the sprite, not on `on`, so a season whose sprite cannot be found leaves the
    // button in its normal look.
    if (sprite)
        b->ChangeToEventUI(sprite, PlayButtonEffect(t->PlayButtonEffect));
    else
        b->ResetToNormalUI();
}

// What the home screen reads of the weekly challenge and asks of it.
class HomeWeekly : public WeeklyChallenge::WeeklyHomePort {
  public:
    // The manager is looked up on every call rather than kept. Without one, the questions here
    // answer false, the requests do nothing and the next season's date is MinValue.
    bool IsValid() override { return Manager() && Manager()->IsValid(); }
    void TryToUpdate() override {
        if (Manager()) Manager()->TryToUpdate();
    }
    void EnterHomeScreen(bool isFromHome) override {
        // The manager goes first, so the play button is dressed by the state it has after
        // entering. This is the one place that refreshes the button.
        if (Manager()) Manager()->EnterHomeScreen(isFromHome);
        RefreshPlayButton();
    }
    void ClearTempObject() override { WeeklyChallenge::WeeklyProgressManager::ClearTempObject(); }
    void ClearAll() override {
        if (Manager()) Manager()->ClearAll();
    }
    void UpdateImmediately() override {
        if (Manager()) Manager()->UpdateImmediately();
    }
    bool CheckIfAnimationPending() override { return Manager() && Manager()->CheckIfAnimationPending(); }
    bool IsAnimating() override { return Manager() && Manager()->Animating(); }
    void CheckAutoShowOrStartAnimation() override {
        if (Manager()) Manager()->CheckAutoShowOrStartAnimation();
    }
    bool IsWeeklyChallengeActive(bool withInternet) override {
        return Manager() && Manager()->IsWeeklyChallengeActive(withInternet);
    }
    bool IsInWeeklyChallenge() override { return Manager() && Manager()->IsInWeeklyChallenge(); }
    engine::DateTime GetNextSeasonStartDate() override {
        return Manager() ? Manager()->GetNextSeasonStartDate() : engine::DateTime::MinValue();
    }
    void OnOpenPopupWeeklyOffer(std::function<void()> open) override {
        // Clears `offerOpening` when there is no manager or it declines. If it accepts, the flag
        // is left alone here and is cleared by the close hook set in FillHooks.
        if (!Manager() || !Manager()->OnOpenPopupWeeklyOffer(std::move(open))) offerOpening = false;
    }
    // Raised without asking for a manager: the view tracer listens to this hook too.
    void OnClickOnButtonWeeklyOffer() override { Hooks::OnClickOnButtonWeeklyOffer().Raise(); }
    void AutoShowWeeklyOffer_NewSeason() override {
        if (Manager()) Manager()->AutoShowWeeklyOffer_NewSeason();
    }
    bool AutoShowPopupNotification() override { return Manager() && Manager()->AutoShowPopupNotification(); }
    void HasEnoughNotiData(bool fill) override {
        if (Manager()) Manager()->HasEnoughNotiData(fill);
    }
};

void PlaySound(const std::string& name, float volume) {
    // An empty name means no sound, so callers may pass a season sound without testing it.
    if (!name.empty()) AudioSystem::PlaySFX(name, volume);
}

// Empty when there is no manager or theme, or when the theme names no sound. Callers choose what
// follows: the challenge popup falls back to a fixed sound, the offer stays silent.
std::string SeasonSound(bool offer) {
    const WeeklyChallenge::ThemeData* t = Manager() ? Manager()->Theme() : nullptr;
    return t ? (offer ? t->WeeklyOfferStartSound : t->StartSound) : std::string();
}

// `why` is passed along with the reward and tells the two sources apart: "iap_Weekly" for a
// purchase, "weekly_offer_pending" for an old claim.
void GrantWeeklyPack(const std::string& why) {
    std::vector<std::string> names(std::begin(WeeklyStartup::kWeeklyOfferBoosterNames),
                                   std::end(WeeklyStartup::kWeeklyOfferBoosterNames));
    WeeklyChallenge::RewardAction::GetWeeklyOfferReward(names, why);
}

// The touch block the weekly screens ask for: one request of the screen shield per true, released by a false, so a
// false never releases a request someone else took.
engine::Ref<engine::GameObject>& TouchRequester() {
    // One lasting object stands for all weekly screens when the shield is enabled or disabled, so
    // their requests are kept under a single requester.
    static engine::Ref<engine::GameObject> r;
    return r;
}
int& TouchRequests() {
    // The number of requests still held. The calls true, true, false, false, false take it to 1,
    // 2, 1, 0, and the last one is ignored.
    static int n = 0;
    return n;
}

}  // namespace

void WeeklyStartup::RegisterScreens() {
    // "WeeklyButton" stands for the whole set: once it is known, everything below is taken as
    // registered. It must therefore stay among the names registered here.
    if (LayoutBuilder::HasComponent("WeeklyButton")) return;
    using namespace WeeklyChallenge;
    // The names are the keys by which layouts ask for a component, so they must match the layout
    // data. These lambdas ignore the JSON fields and only add the component.
    LayoutBuilder::RegisterComponent("WeeklyButton", [](engine::GameObject* go, const nlohmann::json&, LayoutContext&) {
        go->AddComponent<WeeklyButton>();
    });
    LayoutBuilder::RegisterComponent(
        "WeeklyOfferButton",
        [](engine::GameObject* go, const nlohmann::json&, LayoutContext&) { go->AddComponent<WeeklyOfferButton>(); });
    LayoutBuilder::RegisterComponent(
        "HomeRewardAnimator",
        [](engine::GameObject* go, const nlohmann::json&, LayoutContext&) { go->AddComponent<HomeRewardAnimator>(); });
    // The key differs from the class name here: layouts ask for "WeeklyCheckPointUI" and get a
    // CheckPointUI.
    LayoutBuilder::RegisterComponent("WeeklyCheckPointUI", [](engine::GameObject* go, const nlohmann::json&,
                                                              LayoutContext&) { go->AddComponent<CheckPointUI>(); });
    LayoutBuilder::RegisterComponent("StateWeeklyChallenge",
                                     [](engine::GameObject* go, const nlohmann::json&, LayoutContext&) {
                                         go->AddComponent<StateWeeklyChallenge>();
                                     });
    LayoutBuilder::RegisterComponent("StateWeeklyNotification",
                                     [](engine::GameObject* go, const nlohmann::json&, LayoutContext&) {
                                         go->AddComponent<StateWeeklyNotification>();
                                     });
    LayoutBuilder::RegisterComponent("StateWeeklyOffer", [](engine::GameObject* go, const nlohmann::json&,
                                                            LayoutContext&) { go->AddComponent<StateWeeklyOffer>(); });
    RegisterLayoutComponent<WeeklyOfferComponentLinkup>("WeeklyOfferComponentLinkup");
    LayoutBuilder::RegisterComponent("StateOpenWeeklyOffer",
                                     [](engine::GameObject* go, const nlohmann::json&, LayoutContext&) {
                                         go->AddComponent<StateOpenWeeklyOffer>();
                                     });
    LayoutBuilder::RegisterComponent("WillLoseObjectWarning",
                                     [](engine::GameObject* go, const nlohmann::json&, LayoutContext&) {
                                         go->AddComponent<WillLoseObjectWarning>();
                                     });
    LayoutBuilder::RegisterComponent("FlashingLight", [](engine::GameObject* go, const nlohmann::json&,
                                                         LayoutContext&) { go->AddComponent<FlashingLight>(); });
    RegisterLayoutComponent<PopupCollectObjectNewSeason>("PopupCollectObjectNewSeason");
    RegisterLayoutComponent<PopupShoppingJourneyTutorial>("PopupShoppingJourneyTutorial");
    RegisterLayoutComponent<PopupNotifyNotEnoughLevelWeeklyChallenge>("PopupNotifyNotEnoughLevelWeeklyChallenge");
    // Gives each of these three popups a template path that leads to its layout, as
    // "Popups/PopupCollectObjectNewSeason" to "Layouts/PopupCollectObjectNewSeason". The four
    // popups that Place builds itself are not listed.
    for (const char* name :
         {"PopupCollectObjectNewSeason", "PopupShoppingJourneyTutorial", "PopupNotifyNotEnoughLevelWeeklyChallenge"})
        LayoutBuilder::RegisterTemplate(std::string("Popups/") + name, std::string("Layouts/") + name);
}

void WeeklyStartup::PlaceRewardTable() { PlaceOnce<WeeklyChallenge::BoosterDataHandler>("BoosterDataHandler"); }

// Connects the weekly screens' hooks to the game's services. The subscription tokens are not kept,
// so the handlers stay for the run, and a second call would add them all again, doubling sounds
// and tracking.
void WeeklyStartup::FillHooks() {
    // Assigned, not subscribed: this hook returns a value, so it has a single provider.
    Hooks::GetCurrentLevel() = [] { return GameData::GetCurrentLevel(); };
    Hooks::OnTrackEventNewCheckpointProgress().Subscribe([](int n) {
        GameEventLog::TrackEventNewCheckpointProgress(n);
        engine::Log::Info("Track new checkpoint: " + std::to_string(n));
    });
    Hooks::OnTogglePreventTouch().Subscribe([](bool block) {
        ScreenShield* shield = ScreenShield::I();
        // Without a shield the request is dropped and the count stays as it was.
        if (!shield) return;
        // The requester is made on the first request and used again for the later ones.
        if (!TouchRequester()) {
            TouchRequester() = engine::GameObject::Create("WeeklyTouchBlock");
            engine::DontDestroyOnLoad(TouchRequester().get());
        }
        if (block) {
            shield->EnableShield(TouchRequester().get());
            ++TouchRequests();
        } else if (TouchRequests() > 0) {
            shield->DisableShield(TouchRequester().get());
            --TouchRequests();
        }
    });
    Hooks::OnBoughtWeeklyOffer().Subscribe([] {
        GameEventLog::TrackIAPClick("buzzing", "Weekly", TrackingManager::IAPPlacement);
        // "Weekly" must be the same product id that Place registers the grant under. The boosters
        // come from that grant; this callback only refreshes the display and moves on to the
        // reward view.
        TamselLibs::IAPManager::BuyProduct("Weekly", [](TamselLibs::PurchaseOutcome outcome) {
            // Any other outcome leaves the offer as it is, so the player can try again or close
            // it.
            if (outcome != TamselLibs::PurchaseOutcome::Granted) return;
            GameData::ForceUpdateBooster().Raise();
            WeeklyChallengeManager* m = Manager();
            // The offer is closed before the reward view opens, and only if it is showing.
            if (m && m->popupWeeklyOffer && m->popupWeeklyOffer->IsShown()) m->popupWeeklyOffer->OnCloseClicked();
            if (m && m->popupOpenWeeklyOffer) m->popupOpenWeeklyOffer->Open();
        });
    });
    Hooks::PlayMusicOnShowPopupWeeklyChallenge().Subscribe([] {
        const std::string s = SeasonSound(false);
        // The season's own sound if it has one, otherwise "Achievement 2", both at volume 0.7.
        PlaySound(s.empty() ? "Achievement 2" : s, 0.7f);
    });
    Hooks::PlayMusicOnShowPopupWeeklyNotification().Subscribe([] { PlaySound("Achievement 2", 0.7f); });
    Hooks::PlayMusicOnPreRewardMoveToCenterScreen().Subscribe([] { PlaySound("Decide", 0.7f); });
    Hooks::PlayMusicOnPreClaimReward().Subscribe([] { PlaySound("Successful", 0.7f); });
    Hooks::PlayMusicOnClaimReward().Subscribe([] { PlaySound("Sound 7", 1); });
    Hooks::PlayMusicOnEndEvent().Subscribe([] { PlaySound("Win_B", 0.7f); });
    Hooks::OnAutoShowPopupWeeklyOffer().Subscribe([] {
        // The source is set before the show event is logged, marking an offer that opened by
        // itself.
        TrackingManager::IAPSource = "auto";
        GameEventLog::TrackIAPShow("buzzing", "Weekly", "");
    });
    Hooks::OnClickOnButtonWeeklyOffer().Subscribe([] {});
    Hooks::OnClickOnButtonWeeklyChallenge().Subscribe([] {});
    Hooks::OnClickCloseWeeklyChallenge().Subscribe([] {
        const std::string s = SeasonSound(false);
        // Stops the season's sound only; the fallback is left to play out.
        if (!s.empty()) AudioSystem::StopEffect(s);
    });
    Hooks::PlayMusicOnShowLastReward().Subscribe([] {
        PlaySound("Open Chest 1", 0.7f);
        PlaySound("Open Chest 2", 0.7f);
    });
    Hooks::PlayMusicOnShowPopupWeeklyOffer().Subscribe([] { PlaySound(SeasonSound(true), 0.7f); });
    Hooks::OnClickCloseWeeklyOffer().Subscribe([] {
        const std::string s = SeasonSound(true);
        if (!s.empty()) AudioSystem::StopEffect(s);
        // Ends the opening state that OnOpenPopupWeeklyOffer leaves set after an accepted request.
        // The port is fetched when the hook fires, not now, because Place installs HomeWeekly only
        // after FillHooks has run.
        WeeklyChallenge::WeeklyHomePort::Get().offerOpening = false;
    });
    Hooks::TapButtonSound().Subscribe([] { PlaySound("Sound 7", 1); });
    // The pack is granted with its purchase; the reward view only shows it. A claim an older version left pending
    // is granted here, once.
    if (GameData::GetWeeklyOfferPendingClaim()) {
        // The claim is cleared before the grant, so a later start does not find it and grant
        // again. Save follows both, so they are written together.
        GameData::ClearWeeklyOfferPendingClaim();
        GrantWeeklyPack("weekly_offer_pending");
        engine::Prefs::Save();
        Hooks::NotifyGetWeeklyOfferReward().Raise();
    }
}

void WeeklyStartup::Place(const MainShell& shell) {
    // Must come before the first Build below, as the layouts name components that are registered
    // here.
    RegisterScreens();
    using namespace WeeklyChallenge;
    // Placed ahead of FillHooks, which may grant a pending pack at once.
    PlaceRewardTable();
    FillHooks();
    // Ties the boosters to the purchase itself rather than to a popup, so the grant does not
    // depend on the offer or the reward view being open.
    TamselLibs::IAPManager::RegisterGrant("Weekly", [] { GrantWeeklyPack("iap_Weekly"); });

    PlaceOnce<WeeklyChallengeConfigDataHandler>("WeeklyChallengeConfigDataHandler");
    PlaceOnce<WeeklyDateTimeEventManager>("WeeklyDateTimeEventManager");
    PlaceOnce<WeeklyChallengeDeepLinkManager>("WeeklyChallengeDeepLinkManager");

    engine::GameObject* go = engine::GameObject::Create("WeeklyChallengeManager");
    engine::DontDestroyOnLoad(go);
    // Kept inactive while its fields are filled, so that activation at the end finds the popups,
    // buttons and bars already assigned.
    go->SetActive(false);
    auto* manager = go->AddComponent<WeeklyChallengeManager>();
    manager->checkPointManager = go->AddComponent<CheckPointManager>();

    // The four popups outside the stack.
    auto build = [](const char* layout) -> engine::GameObject* {
        // A layout that builds nothing is logged and gives null. The caller then skips that
        // popup's wiring, and the rest of the set-up goes on.
        engine::GameObject* p = LayoutBuilder::Build(layout);
        if (!p) engine::Log::Error(std::string("WeeklyStartup: ") + layout + " builds nothing");
        if (p) engine::DontDestroyOnLoad(p);
        return p;
    };
    if (engine::GameObject* p = build("Layouts/StateWeeklyChallenge")) {
        manager->popupWeeklyChallenge = p->GetComponent<StateWeeklyChallenge>();
        // These lookups go by the node names in the layout; renaming a node there breaks the link
        // here. The scroll content is assigned only when found, the scroll rect in either case.
        if (auto* content = LayoutContext::FindIn<engine::Transform>(p, "SafeArea/Panel/Scroll/Viewport/Content"))
            manager->checkPointManager->transformScrollContent = content;
        manager->checkPointManager->scrollRect = LayoutContext::FindIn<engine::ScrollRect>(p, "SafeArea/Panel/Scroll");
        // The popup's own bar shows the check point being filled.
        if (engine::GameObject* bar =
                LayoutContext::FindIn<engine::GameObject>(p, "SafeArea/Panel/SubBackground/Bar")) {
            // The bar gets its WeeklyProgress here, not from the layout. `weeklyProgresses` can
            // hold two bars: this one and the home button's, added further down.
            auto* progress = bar->AddComponent<WeeklyProgress>();
            progress->foreProgressBarImg = LayoutContext::FindIn<engine::Image>(bar, "Fill");
            progress->numericalProgress = LayoutContext::FindIn<engine::Text>(bar, "Count");
            progress->objectIcon = LayoutContext::FindIn<engine::Image>(bar, "Object");
            manager->weeklyProgresses.emplace_back(progress);
        }
    }
    if (engine::GameObject* p = build("Layouts/StateWeeklyNotification"))
        manager->popupWeeklyNotification = p->GetComponent<StateWeeklyNotification>();
    if (engine::GameObject* p = build("Layouts/StateWeeklyOffer"))
        manager->popupWeeklyOffer = p->GetComponent<StateWeeklyOffer>();
    if (engine::GameObject* p = build("Layouts/StateOpenWeeklyOffer"))
        manager->popupOpenWeeklyOffer = p->GetComponent<StateOpenWeeklyOffer>();

    // The home button among the home screen's left buttons, and the reward animation over the home view.
    StateHome* home = shell.registry ? shell.registry->StateHome.get() : nullptr;
    // Null without a registry, a home state or a button column; both buttons are then built
    // without a parent.
    engine::Transform* left = home && home->leftBtnsParentRect ? home->leftBtnsParentRect.get() : nullptr;
    if (engine::GameObject* button = LayoutBuilder::Build("Layouts/WeeklyHomeButton", left)) {
        // Both buttons start hidden; nothing in this method shows them.
        button->SetActive(false);
        manager->weeklyButton = button->GetComponent<WeeklyButton>();
        if (manager->weeklyButton && manager->weeklyButton->HomeWeeklyProgress())
            manager->weeklyProgresses.emplace_back(manager->weeklyButton->HomeWeeklyProgress());
    } else {
        engine::Log::Error("WeeklyStartup: the weekly home button builds nothing");
    }
    if (engine::GameObject* offer = LayoutBuilder::Build("Layouts/WeeklyOfferButton", left)) {
        offer->SetActive(false);
        manager->weeklyOfferButton = offer->GetComponent<WeeklyOfferButton>();
    } else {
        engine::Log::Error("WeeklyStartup: the weekly offer button builds nothing");
    }
    if (home && home->playButton) {
        // RefreshPlayButton changes the button through this component, from the next time the home
        // screen is entered.
        PlayButton() = home->playButton->gameObject()->AddComponent<WeeklyPlayButton>();
    }
    engine::Transform* homeRoot = home ? home->transform() : nullptr;
    if (engine::GameObject* anim = LayoutBuilder::Build("Layouts/WeeklyHomeRewardAnimator", homeRoot)) {
        manager->homeRewardAnimator = anim->GetComponent<HomeRewardAnimator>();
        // The objects fly into the home button's bar; the claim leaves from its reward icon.
        WeeklyProgress* bar = manager->weeklyButton ? manager->weeklyButton->HomeWeeklyProgress() : nullptr;
        if (manager->homeRewardAnimator && bar) {
            manager->homeRewardAnimator->refObjectIcon = bar->objectIcon;
            // `weeklyButton` cannot be null here, because `bar` was obtained from it.
            manager->homeRewardAnimator->topButton = manager->weeklyButton->transform();
            // The reward icon is optional: a bar without a handler leaves this target unset.
            if (bar->monoRewardIconHandler)
                manager->homeRewardAnimator->refRewardIcon = bar->monoRewardIconHandler->rewardIcon;
        }
    }
    // Comes after all the wiring above; a field assigned below this line would be missing when the
    // manager becomes active.
    go->SetActive(true);

    // Installed last, so the home screen's calls through HomeWeekly find a manager that is wired
    // and active.
    WeeklyHomePort::Install(std::make_unique<HomeWeekly>());
}

}  // namespace game
