#include "game/features/winstreak/win_streak_game_hooks.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/analytics/resource_enums.h"
#include "game/core/config/animate_resource.h"
#include "game/data/game_data.h"
#include "game/data/reward_ledger.h"
#include "game/features/winstreak/personal_win_streak_button.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/features/winstreak/personal_win_streak_popup.h"
#include "game/home/coin_display_controller.h"
#include "game/home/screen/win_streak_home_port.h"
#include "game/level/boosters/state_booster_popups.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace PersonalWinStreak {

namespace {

PersonalWinStreakDataManager* Data() { return PersonalWinStreakDataManager::I(); }
GEPersonalWinStreakGameEvent* Event() { return GEPersonalWinStreakGameEvent::Instance(); }

// Binds a list of parts named by the paths in `fields[name]`.
template <typename T>
void PartList(const nlohmann::json& fields, const char* name, engine::Component* owner, game::LayoutContext& ctx,
              std::vector<engine::Ref<T>>& out) {
    auto it = fields.find(name);
    if (it == fields.end() || !it->is_array()) return;
    out.resize(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_string()) continue;
        const nlohmann::json one{{"p", (*it)[i]}};
        ctx.Part<T>(one, "p", owner, [&out, i](T* part) { out[i] = part; });
    }
}

// What the home screen reads of the win streak and asks of it.
class WinStreakHome : public WinStreakHomePort {
  public:
    std::optional<int> LevelToShow() override {
        auto* d = Data();
        if (!d || !d->ConfigValueFromRemote) return std::nullopt;
        return d->ConfigValueFromRemote->levelToShow;
    }
    bool HasHomeButton() override { return Event() && Event()->CurrentButton; }
    void PlayButtonIdle() override {
        if (HasHomeButton()) Event()->CurrentButton->PlayIdleAnimation();
    }
    bool IsEnableInHomeUI() override { return Event() && Event()->IsEnableInHomeUI(); }
    bool IsEventOpening() override { return Data() && Data()->IsEventOpening(); }
    bool IsTickConclude() override { return PersonalWinStreakTimeController::IsTickConclude; }
    void SetTickConclude(bool v) override { PersonalWinStreakTimeController::IsTickConclude = v; }
    bool IsInSeason() override { return Event() && Event()->IsInSeason(); }
    int GetCurrentSeason() override { return Data() ? Data()->GetCurrentSeason() : -1; }
    bool IsUserHasUnClaimedReward() override { return Data() && Data()->IsUserHasUnClaimedReward(); }
    void IncreaseProgress(int count) override {
        if (Data() && count > 0) Data()->IncreaseProgress(count);
    }
    void DecreaseLive() override {
        if (Data()) Data()->DecreaseLive();
    }
    bool HasPlusEffect() override { return HasHomeButton(); }
    void PlayPlusEffect(int /*count*/, std::function<void()> done) override {
        if (Event()) Event()->PlayButtonIncreaseAnimation();
        if (done) done();
    }
    bool ShowPopup(bool withTutorial, std::function<void()> closed) override {
        auto* e = Event();
        if (!e || !e->CurrentPopupController) return false;
        return withTutorial ? e->CurrentPopupController->ShowPopupAndTutorial(std::move(closed))
                            : e->CurrentPopupController->ShowPopup(std::move(closed));
    }
    void RefreshInHomeButton() override {
        if (Event()) Event()->RefreshInHomeButton();
    }
    void HandleNewSeason() override {
        if (Data()) Data()->HandleNewSeason();
    }
    void UpdateButton(int level) override {
        if (HasHomeButton()) Event()->CurrentButton->UpdateButton(level, false);
    }
    void SaveProgress() override {
        if (Data()) Data()->SaveProgress();
    }
    bool IsShowingOverlay() override { return PersonalWinStreakOverlay::IsShowingPersonalWinStreak; }
};

}  // namespace

// ---- chest payout ----

void CloudQuestClaimChestHelper::Start() {
    if (!_checkpoint) _checkpoint = gameObject()->GetComponent<PersonalWinStreakCheckpoint>();
    if (_checkpoint) {
        engine::Ref<PersonalWinStreakCheckpoint> checkpoint = _checkpoint;
        _checkpoint->OnClaimReward.Subscribe(
            [checkpoint](std::vector<DynamicReward::RewardData> rewards, engine::Transform* from) {
                PersonalWinStreakDataManager* data = PersonalWinStreakDataManager::I();
                OnClaimReward(rewards, from,
                              data && checkpoint ? data->ChestClaimKey(checkpoint->selfCheckpointIndex) : "");
            });
    }
}

void CloudQuestClaimChestHelper::OnClaimReward(const std::vector<DynamicReward::RewardData>& rewards,
                                               engine::Transform* from, const std::string& claimKey) {
    engine::Log::Info("OnClaimReward");
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& r : rewards) lines.push_back({{"name", r.RewardName}, {"quantity", r.Quantity}});
    // The chest's rewards and its key are one commit, before anything flies; the chest's claim in the per-event
    // record follows and is caught up from the ledger when a kill comes first.
    AnimateResource granted;
    auto grant = [&] { granted = game::GameData::IncreaseResources(rewards); };
    const bool paid = claimKey.empty() ? (grant(), engine::Prefs::Save(), true)
                                       : game::RewardLedger::GrantWith(claimKey, grant, lines.dump());
    engine::GameTrace::Emit("win_streak_grant", {{"reason", "chest"}, {"rewards", lines}});
    if (!paid) return;
    // The fly-in shows only.
    if (auto* e = Event(); e && from)
        game::GameEventExtensions::PlayAnimationClaim(e, rewards, from->position(), false, 1, false, false);
    game::StateBuyBooster::InvokeBuyBoosterEvent();
    if (auto* coins = engine::FindObjectOfType<game::CoinDisplayController>()) coins->UpdateCoinQuantity();
    EventTracking::ResourceChangeTracking::TrackSourceClaim(granted, EventTracking::ItemIDSource::CloudQuest);
}

// ---- loss panel ----

std::vector<bool> WillLoseObject_CloudQuestItem::AnimatedHearts(int lives) {
    // true: the heart the loss takes (animated); false: a heart already lost (static); three hearts.
    switch (lives) {
        case 3:
            return {true};
        case 2:
            return {false, true};
        case 1:
            return {false, false, true};
        default:
            return {false, false, false};
    }
}

void WillLoseObject_CloudQuestItem::OnEnable() {
    auto* d = Data();
    auto* e = Event();
    if (!d || !e || !e->IsInSeason() || d->IsAtBase() || d->IsReachedFinalCheckPoint()) {
        gameObject()->SetActive(false);
        return;
    }
    if (multipleObjectHolder) multipleObjectHolder->SetActive(false);
    if (singleObjectHolder) singleObjectHolder->SetActive(false);
    for (auto& o : multipleAnimObjects)
        if (o) o->SetActive(false);
    for (auto& o : multipleStaticObjects)
        if (o) o->SetActive(false);
    if (!d->IsMultipleLives()) {
        if (singleObjectHolder) singleObjectHolder->SetActive(true);
        return;
    }
    if (multipleObjectHolder) multipleObjectHolder->SetActive(true);
    const auto hearts = AnimatedHearts(d->UserProgress.Lives);
    for (size_t i = 0; i < hearts.size(); ++i) {
        auto& list = hearts[i] ? multipleAnimObjects : multipleStaticObjects;
        if (i < list.size() && list[i]) list[i]->SetActive(true);
    }
}

void WillLoseObject_CloudQuestItem::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                               game::LayoutContext& ctx) {
    auto* w = go->AddComponent<WillLoseObject_CloudQuestItem>();
    ctx.Part<engine::GameObject>(fields, "multipleObjectHolder", w,
                                 [w](engine::GameObject* o) { w->multipleObjectHolder = o; });
    ctx.Part<engine::GameObject>(fields, "singleObjectHolder", w,
                                 [w](engine::GameObject* o) { w->singleObjectHolder = o; });
    PartList<engine::GameObject>(fields, "multipleAnimObjects", w, ctx, w->multipleAnimObjects);
    PartList<engine::GameObject>(fields, "multipleStaticObjects", w, ctx, w->multipleStaticObjects);
}

// ---- start-up ----

namespace WinStreakStartup {

void RegisterScreens() {
    if (game::LayoutBuilder::HasComponent("PersonalWinStreakButton")) return;
    using game::LayoutBuilder;
    using game::LayoutContext;
    game::RegisterLayoutComponent<PersonalWinStreakButton>("PersonalWinStreakButton");
    game::RegisterLayoutComponent<PersonalWinStreakPopup>("PersonalWinStreakPopup");
    game::RegisterLayoutComponent<WillLoseObject_CloudQuestItem>("WillLoseObject_CloudQuestItem");
    LayoutBuilder::RegisterComponent("WinStreakSkeleton",
                                     [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
                                         auto* s = go->AddComponent<engine::SkeletonAnimation>();
                                         std::string rig;
                                         if (ctx.Read(f, "rig", rig)) AddAnimations(s, rig);
                                     });
    LayoutBuilder::RegisterComponent(
        "PersonalWinStreakHeartsAnimation", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* h = go->AddComponent<PersonalWinStreakHeartsAnimation>();
            PartList<engine::SkeletonAnimation>(f, "heartGraphics", h, ctx, h->heartGraphics);
        });
    LayoutBuilder::RegisterComponent(
        "PersonalWinStreakOverlay", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* o = go->AddComponent<PersonalWinStreakOverlay>();
            ctx.Part<engine::GameObject>(f, "background", o, [o](engine::GameObject* b) { o->background = b; });
        });
    LayoutBuilder::RegisterComponent(
        "PersonalWinStreakProgressBar", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* b = go->AddComponent<PersonalWinStreakProgressBar>();
            ctx.Part<engine::RectTransform>(f, "progressBarFill", b,
                                            [b](engine::RectTransform* r) { b->progressBarFill = r; });
            ctx.Part<engine::Text>(f, "progressionNumber", b, [b](engine::Text* t) { b->progressionNumber = t; });
        });
    LayoutBuilder::RegisterComponent(
        "PersonalWinStreakPlayerAvatar", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* a = go->AddComponent<PersonalWinStreakPlayerAvatar>();
            a->avatarRect = go->GetComponent<engine::RectTransform>();
            ctx.Read(f, "baseY", a->baseY);
            ctx.Part<engine::SkeletonAnimation>(f, "skeletonGraphic", a,
                                                [a](engine::SkeletonAnimation* s) { a->skeletonGraphic = s; });
            ctx.Part<engine::Text>(f, "heartsText", a, [a](engine::Text* t) { a->heartsText = t; });
        });
    LayoutBuilder::RegisterComponent(
        "PersonalWinStreakCheckpoint", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* c = go->AddComponent<PersonalWinStreakCheckpoint>();
            ctx.Part<PersonalWinStreakChest>(f, "Chest", c, [c](PersonalWinStreakChest* x) { c->Chest = x; });
            ctx.Part<engine::Button>(f, "claimButton", c, [c](engine::Button* x) { c->claimButton = x; });
            ctx.Part<engine::Button>(f, "infoButton", c, [c](engine::Button* x) { c->infoButton = x; });
            ctx.Part<engine::GameObject>(f, "checkMark", c, [c](engine::GameObject* x) { c->checkMark = x; });
            go->AddComponent<CloudQuestClaimChestHelper>()->_checkpoint = c;
        });
    LayoutBuilder::RegisterComponent(
        "PersonalWinStreakChest", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* c = go->AddComponent<PersonalWinStreakChest>();
            c->image = go->GetComponent<engine::Image>();
            ctx.Part<engine::SkeletonAnimation>(f, "chestGraphic", c,
                                                [c](engine::SkeletonAnimation* s) { c->chestGraphic = s; });
        });
    LayoutBuilder::RegisterComponent(
        "PersonalWinStreakCheckpointMarker", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* m = go->AddComponent<PersonalWinStreakCheckpointMarker>();
            m->image = go->GetComponent<engine::Image>();
            ctx.Part<engine::Text>(f, "numberText", m, [m](engine::Text* t) { m->numberText = t; });
        });
    LayoutBuilder::RegisterComponent(
        "PersonalWinStreakTutorial", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* t = go->AddComponent<PersonalWinStreakTutorial>();
            ctx.Part<engine::Text>(f, "ruleText", t, [t](engine::Text* x) { t->ruleText = x; });
            ctx.Part<engine::Button>(f, "closeButton", t, [t](engine::Button* x) {
                t->closeButton = x;
                engine::Ref<PersonalWinStreakTutorial> self(t);
                x->onClick.AddListener([self] {
                    if (self) self->OnExit();
                });
            });
        });
    for (const char* name : {"PersonalWinStreakButton", "PersonalWinStreakPopup", "PersonalWinStreakCheckPoint",
                             "PersonalWinStreakCheckPointMarker", "PersonalWinStreakSeparator"})
        LayoutBuilder::RegisterTemplate(std::string("GameEvent/Default/") + name + "_Variant",
                                        std::string("Layouts/") + name);
}

void Place(game::GameEventManager* manager, engine::GameObject* managerObject, engine::Transform* homeButtons) {
    RegisterScreens();
    if (!manager || !managerObject) return;
    engine::GameObject* dataObject =
        engine::GameObject::Create("PersonalWinStreakDataManager", managerObject->transform());
    auto* data = dataObject->AddComponent<PersonalWinStreakDataManager>();
    engine::GameObject* eventObject =
        engine::GameObject::Create("GEPersonalWinStreakGameEvent", managerObject->transform());
    auto* event = eventObject->AddComponent<GEPersonalWinStreakGameEvent>();
    event->ConfigFilesFolderPath = "Configs/PersonalWinStreak";  // its own sound list
    data->gameEvent = event;
    manager->AddEvent(event);
    if (engine::GameObject* holder = game::LayoutBuilder::Build("Layouts/PersonalWinStreakHolder", homeButtons)) {
        holder->SetActive(false);
        event->InHomeButton = holder;
    } else {
        engine::Log::Error("WinStreakStartup: the home button's holder builds nothing");
    }
}

std::unique_ptr<WinStreakHomePort> MakeHomePort() { return std::make_unique<WinStreakHome>(); }

}  // namespace WinStreakStartup

}  // namespace PersonalWinStreak
