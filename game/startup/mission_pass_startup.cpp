/*
 * Builds the mission pass into the main scene and answers the questions the home, win and continue
 * screens ask about it. Place runs the setup: it registers the layouts' components and templates,
 * builds the button, wires and wakes the event object, then hands out callbacks and the two ports.
 * From then on data is pulled: the ports hold no copy of the pass's state but look up the event
 * singleton and the data manager's config and progress on each call. Those lookups may come back
 * null, so most answers fall back to false, 0 or no value. The flag isOpening links the home
 * port's Show with the popup's close callback set in Place.
 */
#include "game/startup/mission_pass_startup.h"

#include <memory>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/ui/selectable.h"
#include "game/data/heart.h"
#include "game/features/missionpass/mall_pass_glue.h"
#include "game/features/missionpass/mission_pass_activation_popups.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/features/missionpass/mission_pass_delegates.h"
#include "game/features/missionpass/mission_pass_event_popup.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_nodes.h"
#include "game/features/missionpass/mission_pass_panels.h"
#include "game/features/missionpass/mission_pass_popup_delegates.h"
#include "game/features/missionpass/mission_pass_reward_view.h"
#include "game/features/missionpass/support_lib/custom_button.h"
#include "game/features/missionpass/support_lib/safe_area_panel.h"
#include "game/home/screen/mission_pass_home_port.h"
#include "game/home/state_home.h"
#include "game/level/screens/mission_pass_level_port.h"
#include "game/liveevents/game_event_manager.h"
#include "game/liveevents/game_event_popup.h"
#include "game/social/teams/quorrel_social_adapter.h"
#include "game/startup/live_events_adapters.h"
#include "game/startup/startup_scenes.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/state_manager.h"

namespace game {

namespace {

using MissionPass::MissionPassGameEvent;
using DM = MissionPass::MissionPassGameEventDataManager;

// Null while no event exists, so callers in this file test the result before they use it.
MissionPassGameEvent* Event() { return MissionPassGameEvent::Instance(); }

// Walks from the event to its button to the inner widget and gives null as soon as one link is
// missing. The walk is repeated on each call instead of cached, so a button attached later is
// picked up.
MissionPass::MallPassButton* Mall() {
    MissionPassGameEvent* e = Event();
    MissionPass::MissionPassButton* b = e ? e->GetMissionPassButton() : nullptr;
    return b ? b->Mall() : nullptr;
}

// The home screen's view of the pass. Config questions go to the data manager and work without a
// button, while button questions go through the event. HasConfig can therefore be true while
// HasButton is false.
class PassHomePort : public MissionPass::MissionPassHomePort {
  public:
    bool HasConfig() override { return DM::EventConfig() != nullptr; }
    int LevelRequired() override { return DM::EventConfig() ? DM::EventConfig()->levelRequired : 0; }
    bool HasButton() override { return Mall() != nullptr; }
    bool IsButtonActive() override {
        MissionPassGameEvent* e = Event();
        return e && e->GetMissionPassButton() && e->GetMissionPassButton()->IsButtonActive();
    }
    double GetTimeLeft() override {
        MissionPassGameEvent* e = Event();
        // Seconds, taken from the button's own countdown; 0 stands both for no time left and for
        // no event or button.
        return e && e->GetMissionPassButton() ? e->GetMissionPassButton()->GetTimeLeft().TotalSeconds() : 0;
    }
    bool IsInEvent() override { return DM::EventConfig() && DM::EventConfig()->IsInEvent(); }
    bool IsInDelayTime() override { return DM::EventConfig() && DM::EventConfig()->IsInDelayTime(); }
    bool IsInitialised() override { return Event() && Event()->Initialized(); }
    // Without a button nothing plays and `done` is dropped uncalled, so a caller that waits for it
    // needs HasButton to be true first.
    void PlayAnimationIncrease(int count, int multiplier, int tag, std::function<void()> done) override {
        if (MissionPass::MallPassButton* mall = Mall())
            mall->PlayAnimationIncrease2(count, multiplier, tag, std::move(done));
    }
    long long NextSeasonStartTicks() override {
        const auto* c = DM::EventConfig();
        if (!c) return 0;
        // Asks for the season after the current one: in season 3 it looks up the start of season
        // 4. A missing config and a missing start date both give 0, so callers must read 0 as "no
        // next season known", not as a date.
        auto next = c->GetSeasonStartDate(c->GetSeason() + 1);
        return next ? next->Ticks() : 0;
    }
    bool AnyClaimableReward() override {
        MissionPassGameEvent* e = Event();
        return e && MissionPass::MissionPassCheckPointManager::AnyClaimableReward(DM::UserProgress(), e->ConfigData());
    }
    bool AnyClaimableGift() override { return Event() && Event()->AnyClaimableGift(3); }
    // Opens the pass and keeps isOpening truthful for whoever waits on it. If a popup opened, the
    // flag is left alone here and the OnClosed callback set in Place clears it; if none did, it
    // has to be cleared at once, because no close will follow.
    void Show() override {
        MissionPassGameEvent* e = Event();
        if (!e) {
            isOpening = false;
            return;
        }
        // Hands the tutorial request over before the popup opens, then clears it, so one request
        // serves one Show and the next Show passes false unless it is asked for again.
        MissionPass::MissionPassEventPopup::OpenTutorial = openTutorial;
        openTutorial = false;
        e->Show();
        // Nothing opened (claim-all path, no internet): the queue goes on.
        if (!MissionPass::MissionPassEventPopup::IsOpening && !IsPassPopupOpen()) isOpening = false;
    }
    // Refreshes the widget's progress, unclaimed dot and level lock. The golden name check below
    // depends on the button being active, not on the widget having been found.
    void UpdateButton(bool unlocked) override {
        if (MissionPass::MallPassButton* mall = Mall()) {
            mall->UpdateMissionPassButtonProgress(0);
            mall->checkUnclaimRewardsDot();
            mall->LevelRequired(unlocked);
        }
        if (IsButtonActive()) ReCheckGoldenName();
    }

  private:
    // A pass an earlier build sold: its golden name and the pass item's claim, caught up while the button shows.
    static void ReCheckGoldenName() {
        // Needs progress, checkpoints and config together; while one of them is not loaded the
        // check is skipped, and the next UpdateButton with an active button tries again.
        MissionPass::MissionPassUserProgress* progress = DM::UserProgress();
        MissionPass::MissionPassCheckPointManager* model = DM::CheckPointManager();
        const auto* config = DM::EventConfig();
        if (!progress || !model || !config) return;
        QuorrelSocialAdapter::PassState pass;
        pass.isActivePass = progress->IsActivePass();
        // Checkpoint 0 is where the pass itself may sit as the premium reward. The same index is
        // used for the saved record in the callback below, so the two must stay in step.
        const MissionPass::MissionPassCheckPoint* first = model->GetCheckPointByIndex(0);
        pass.firstPremiumIsPass = first && first->GetRewardVip() && first->GetRewardVip()->IsVip();
        auto end = config->GetSeasonEndDate(config->GetSeason());
        // Both times are in Unix seconds so that they can be compared; an unknown season end
        // becomes 0.
        pass.seasonEnd = end ? end->ToUnixSeconds() : 0;
        pass.now = engine::Clock::Now().ToUnixSeconds();
        pass.purchaseId = engine::Prefs::GetString(MissionPass::PremiumRecord::Key(*progress), "");
        QuorrelSocialAdapter::ReCheckGoldenNameBoughtPassFromPreviousVersion(pass, [progress] {
            MissionPass::Data::CheckPoint* record = progress->GetCheckPoint(0);
            // A record whose premium reward is already claimed is left as it is and nothing is
            // saved, so repeated checks do not rewrite the progress.
            if (!record || (record->rewardDataVip && record->rewardDataVip->isClaimed)) return;
            record->rewardDataVip = MissionPass::Data::RewardData(true, true);
            progress->SaveData();
        });
    }
    // Looks for the pass's popup by type among the open popups. Show uses it next to the static
    // IsOpening flag, and either one being true counts as opened.
    static bool IsPassPopupOpen() {
        GameEventPopupManager* popups = GameEventPopupManager::I();
        if (!popups) return false;
        for (GameEventPopup* p : popups->OpenPopups())
            if (dynamic_cast<MissionPass::MissionPassEventPopup*>(p)) return true;
        return false;
    }
};

// The win screen's question: the running season's level from which wins count; the continue screen's banner.
class PassLevelPort : public MissionPassLevelPort {
  public:
    // Gives no value without a config, so the win screen can tell "no season" from a required
    // level of 0; the home port's version returns 0 for both.
    std::optional<int> LevelRequired() override {
        if (const auto* c = DM::EventConfig()) return c->levelRequired;
        return std::nullopt;
    }
    void ShowContinueBanner(engine::Transform* parent) override {
        if (!parent) return;
        // The banner is kept between shows and rebuilt only when there is none or when it hangs
        // under another parent. The old one is destroyed first, so two banners do not pile up.
        if (!banner_ || banner_->transform()->parent() != parent) {
            if (banner_) engine::Destroy(banner_->gameObject());
            engine::GameObject* go = LayoutBuilder::Build("Layouts/MP_BannerNode", parent);
            banner_ = go ? go->GetComponent<MissionPass::MissionPassBannerNode>() : nullptr;
            // The field stays null after a failed build, so the next show tries to build again.
            if (!banner_) {
                engine::Log::Error("MissionPassStartup: the continue screen's pass banner builds nothing");
                return;
            }
        }
        // Activated before OnShow, so that the banner's show code runs on an active object.
        banner_->gameObject()->SetActive(true);
        banner_->OnShow();
    }
    void HideContinueBanner() override {
        if (banner_) banner_->OnHide();
    }

  private:
    // Kept after HideContinueBanner, which only calls OnHide, so the next show under the same
    // parent reuses it.
    engine::Ref<MissionPass::MissionPassBannerNode> banner_;
};

}  // namespace

void MissionPassStartup::RegisterScreens() {
    // The first name registered below marks the whole set as done, which lets Place call this
    // again without registering twice. The tested name must remain one that this function
    // registers.
    if (LayoutBuilder::HasComponent("MallPassButton")) return;
    RegisterLayoutComponent<MissionPass::MallPassButton>("MallPassButton");
    RegisterLayoutComponent<MissionPass::MissionPassButtonReplaceable>("MissionPassButtonReplaceable");
    RegisterLayoutComponent<MissionPass::MissionPassEventPopup>("MissionPassEventPopup");
    RegisterLayoutComponent<MissionPass::MissionPassDelegates>("MissionPassDelegates");
    RegisterLayoutComponent<MissionPass::CustomButton>("CustomButton");
    RegisterLayoutComponent<MissionPass::SupportLib::SafeAreaPanel>("MissionPassSafeAreaPanel");
    RegisterLayoutComponent<MissionPass::MissionPassRewardFreeViewCustom>("MissionPassRewardFreeViewCustom");
    RegisterLayoutComponent<MissionPass::MissionPassRewardVipViewCustom>("MissionPassRewardVipViewCustom");
    RegisterLayoutComponent<MissionPass::StateMissionPassCompleted>("StateMissionPassCompleted");
    RegisterLayoutComponent<MissionPass::StateMissionPassActivated>("StateMissionPassActivated");
    RegisterLayoutComponent<MissionPass::MissionPassPopup>("MissionPassPopup");
    RegisterLayoutComponent<MissionPass::MissionPassPanelShop>("MissionPassPanelShop");
    RegisterLayoutComponent<MissionPass::MissionPassPanelInfo>("MissionPassPanelInfo");
    RegisterLayoutComponent<MissionPass::MissionPassPopupNotEnoughLevel>("MissionPassPopupNotEnoughLevel");
    RegisterLayoutComponent<MissionPass::MissionPassCheckPointMono>("MissionPassCheckPointMono");
    RegisterLayoutComponent<MissionPass::MissionPassBonusBank>("MissionPassBonusBank");
    RegisterLayoutComponent<MissionPass::MissionPassMessage>("MissionPassMessage");
    RegisterLayoutComponent<MissionPass::BlinkEffect>("BlinkEffect");
    RegisterLayoutComponent<MissionPass::UIParticleManager>("UIParticleManager");
    RegisterLayoutComponent<MissionPass::MallPassUltility>("MallPassUltility");
    RegisterLayoutComponent<MissionPass::MallPassPanelInfoCustom>("MallPassPanelInfoCustom");
    RegisterLayoutComponent<MissionPass::CustomCheckpoint>("CustomCheckpoint");
    RegisterLayoutComponent<MissionPass::MissionPassBannerNode>("MissionPassBannerNode");
    RegisterLayoutComponent<MissionPass::MissionPassShopNode>("MissionPassShopNode");
    const std::string folder = "GameEvent/MissionPass/";
    // The keys are full template paths: this one is "GameEvent/MissionPass/GE_Popup_Variant" and
    // resolves to the layout "Layouts/MP_Popup".
    LayoutBuilder::RegisterTemplate(folder + "GE_Popup_Variant", "Layouts/MP_Popup");
    LayoutBuilder::RegisterTemplate(folder + "MissionPassRewardItem_Variant", "Layouts/MP_RewardItem");
    // Every theme uses the same layouts for now; a theme of its own registers its files here.
    const std::pair<const char*, const char*> themed[] = {
        {"MissionPassButtonReplaceable", "Layouts/MP_ButtonReplaceable"},
        {"MissionPassPanelMain", "Layouts/MP_PanelMain"},
        {"MissionPassPanelShop", "Layouts/MP_PanelShop"},
        {"MissionPassPanelInfo", "Layouts/MP_PanelInfo"},
        {"MissionPassPanelNotEnoughLevel", "Layouts/MP_PanelNotEnoughLevel"},
        {"MissionPassCheckPoint", "Layouts/MP_CheckPointRow"},
        {"MissionPassShopNode", "Layouts/MP_ShopNode"},
    };
    // The upper bound is included, so kMaxTheme itself gets its entries. For theme 0 the shop
    // node's key becomes "GameEvent/MissionPass/Theme0/MissionPassShopNode_Variant". A highest
    // theme of 2 would give 3 times 7, or 21 entries.
    for (int theme = 0; theme <= MissionPass::MissionPassEventConfig::kMaxTheme; ++theme)
        for (const auto& [name, layout] : themed)
            LayoutBuilder::RegisterTemplate(folder + "Theme" + std::to_string(theme) + "/" + name + "_Variant", layout);
}

// `managerObject` and `manager` must not be null, as they are used untested. The shell's registry,
// home view and popups may be missing; the parts that depend on them are then skipped or built
// without a parent.
void MissionPassStartup::Place(const MainShell& shell, engine::GameObject* managerObject, GameEventManager* manager) {
    RegisterScreens();
    // The button first (inactive until the pass says so), so the event finds it when it wakes.
    StateHome* home = shell.registry ? shell.registry->StateHome.get() : nullptr;
    engine::Transform* buttons = home && home->leftBtnsParentRect ? home->leftBtnsParentRect.get() : nullptr;
    engine::GameObject* buttonObject = LayoutBuilder::Build("Layouts/MP_HomeButton", buttons);
    if (!buttonObject) engine::Log::Error("MissionPassStartup: the pass's home button builds nothing");

    engine::GameObject* go = engine::GameObject::Create("MissionPassGameEvent", managerObject->transform());
    // Held inactive while components are added and linked, so they wake only at SetActive(true)
    // below, when the delegates and button fields are filled in.
    go->SetActive(false);
    auto* delegates = go->AddComponent<MissionPass::MissionPassGameEventDelegates>();
    auto* event = go->AddComponent<MissionPassGameEvent>();
    delegates->missionPassGameEvent = event;
    if (buttonObject) {
        buttonObject->SetActive(false);
        auto* button = buttonObject->AddComponent<MissionPass::MissionPassButton>();
        button->_button = buttonObject->GetComponent<engine::Button>();
        // The link goes both ways: the button reads its event, and the event leads the home port
        // to the button. Setting just one side would leave the other lookup null.
        button->missionPassGameEvent = event;
        event->missionPassButton = button;
        event->InHomeButton = buttonObject;
    }
    go->SetActive(true);
    manager->AddEvent(event);

    // The game hears the pass's named actions.
    if (auto* host = dynamic_cast<CustomGameEventDelegate*>(GameEventManager::Delegate())) {
        // The lambda holds a Ref and tests it on each action, so an action that arrives after the
        // host is gone is ignored.
        engine::Ref<CustomGameEventDelegate> ref(host);
        delegates->actionDelegate.Subscribe([ref](const std::string& action) {
            if (ref) ref->OnAction(action);
        });
    }
    // The game's popups after the premium pass is granted.
    if (shell.popups) {
        // Each popup is built on its own: one that fails logs its layout, and the loop still goes
        // on to the other.
        for (auto [id, layout] : {std::pair{PopupID::MissionPassCompleted, "Layouts/MP_PassCompleted"},
                                  std::pair{PopupID::MissionPassActivated, "Layouts/MP_PassActivated"}}) {
            engine::GameObject* built = LayoutBuilder::Build(layout);
            auto* popup = built ? built->GetComponent<GamePopup>() : nullptr;
            if (popup)
                shell.popups->AddPopup(id, popup);
            else
                engine::Log::Error(std::string("MissionPassStartup: no popup builds from ") + layout);
        }
    }
    // A separate subscription, so the pass's sounds play even when no host delegate was found
    // above.
    delegates->actionDelegate.Subscribe(
        [](const std::string& action) { MissionPass::MallPassPlaySoundHelper::OnAction(action); });
    // The port is looked up when the popup closes, not now, which is why this can be set before
    // Install below.
    MissionPass::MissionPassEventPopup::OnClosed = [] { MissionPass::MissionPassHomePort::Get().isOpening = false; };
    MissionPassLevelPort::Fill(std::make_unique<PassLevelPort>());
    // Evaluated anew on each call. A bought pass counts only while its season runs: with
    // isActivePass true but the event over, the answer is false.
    Heart::IsMissionPassActive = [] {
        const MissionPass::MissionPassUserProgress* p = DM::UserProgress();
        const auto* c = DM::EventConfig();
        return p && c && p->isActivePass && c->IsInEvent();
    };
    MissionPass::MissionPassHomePort::Install(std::make_unique<PassHomePort>());
}

}  // namespace game
