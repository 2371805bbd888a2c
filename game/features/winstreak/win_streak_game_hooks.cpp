/*
 * Ties the personal win streak to the rest of the game. Start-up registers a builder for each
 * layout component, then creates the data manager and the event object and hands the event to the
 * event manager. The home screen reaches both through a stateless port that looks them up on each
 * call and answers with a default while they don't exist. The smaller components hang on the
 * popup's parts: claimed chests are paid through the reward ledger, popup shield signals go to the
 * screen shield, chest taps open a tooltip, and the loss panel picks its hearts from the lives
 * left.
 */
#include "game/features/winstreak/win_streak_game_hooks.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/analytics/resource_enums.h"
#include "game/audio/audio_system.h"
#include "game/core/config/animate_resource.h"
#include "game/data/game_data.h"
#include "game/data/plx_gift_info.h"
#include "game/data/reward_ledger.h"
#include "game/features/winstreak/elements/character_animation_helper.h"
#include "game/features/winstreak/elements/personal_win_streak_avatar_shadow.h"
#include "game/features/winstreak/elements/personal_win_streak_cloud_animation.h"
#include "game/features/winstreak/elements/personal_win_streak_needle_animation.h"
#include "game/features/winstreak/elements/personal_win_streak_rotator.h"
#include "game/features/winstreak/elements/personal_win_streak_time_text.h"
#include "game/features/winstreak/personal_win_streak_button.h"
#include "game/features/winstreak/personal_win_streak_cheat.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/features/winstreak/popup/personal_win_streak_checkpoint.h"
#include "game/features/winstreak/popup/personal_win_streak_checkpoint_marker.h"
#include "game/features/winstreak/popup/personal_win_streak_chest.h"
#include "game/features/winstreak/popup/personal_win_streak_overlay.h"
#include "game/features/winstreak/popup/personal_win_streak_player_avatar.h"
#include "game/features/winstreak/popup/personal_win_streak_popup.h"
#include "game/features/winstreak/popup/personal_win_streak_popup_controller.h"
#include "game/features/winstreak/popup/personal_win_streak_progress_bar.h"
#include "game/features/winstreak/popup/personal_win_streak_scroll_view_animation.h"
#include "game/features/winstreak/popup/personal_win_streak_tutorial.h"
#include "game/features/winstreak/popup/win_streak_replay.h"
#include "game/home/coin_display_controller.h"
#include "game/home/screen/win_streak_home_port.h"
#include "game/level/boosters/state_booster_popups.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_manager.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screen_shield.h"
#include "game/ui/widgets/tool_tip_control.h"

namespace PersonalWinStreak {

namespace {

// Data() and Event() can both return null, for example before Place has run, so callers test the
// result before using it.
PersonalWinStreakDataManager* Data() { return PersonalWinStreakDataManager::I(); }
GEPersonalWinStreakGameEvent* Event() { return GEPersonalWinStreakGameEvent::Instance(); }

// Binds a list of parts named by the paths in `fields[name]`.
template <typename T>
void PartList(const nlohmann::json& fields, const char* name, engine::Component* owner, game::LayoutContext& ctx,
              std::vector<engine::Ref<T>>& out) {
    // A missing field, or one that isn't an array, leaves `out` as it was and reports nothing.
    auto it = fields.find(name);
    if (it == fields.end() || !it->is_array()) return;
    // The size is fixed before any part is bound, because each callback writes to its own index. A
    // list such as ["A", 3, "B"] gives three slots: 0 and 2 are bound, 1 stays empty. Code that
    // walks these lists therefore has to test each entry.
    out.resize(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_string()) continue;
        // Part looks a path up by field name, so the single path is wrapped in an object with one
        // field, "p".
        const nlohmann::json one{{"p", (*it)[i]}};
        // The callback keeps `out` by reference and `i` by value. The vector must still exist, at
        // its full size, when the part is bound, which is why callers pass fields of the component
        // that owns the list and not local vectors.
        ctx.Part<T>(one, "p", owner, [&out, i](T* part) { out[i] = part; });
    }
}

// What the home screen reads of the win streak and asks of it.
class WinStreakHome : public WinStreakHomePort {
  public:
    // An empty result means the remote config isn't there yet, which the caller can tell apart
    // from a configured level of 0.
    std::optional<int> LevelToShow() override {
        auto* d = Data();
        if (!d || !d->ConfigValueFromRemote) return std::nullopt;
        return d->ConfigValueFromRemote->levelToShow;
    }
    // The event can exist without a button, so both are tested here. PlayButtonIdle and
    // UpdateButton rely on this check before they follow CurrentButton.
    bool HasHomeButton() override { return Event() && Event()->CurrentButton; }
    void PlayButtonIdle() override {
        if (HasHomeButton()) Event()->CurrentButton->PlayIdleAnimation();
    }
    bool IsEnableInHomeUI() override { return Event() && Event()->IsEnableInHomeUI(); }
    bool IsEventOpening() override { return Data() && Data()->IsEventOpening(); }
    // The flag is a static of the time controller, so reading and setting it works even when
    // neither the data manager nor the event exists.
    bool IsTickConclude() override { return PersonalWinStreakTimeController::IsTickConclude; }
    void SetTickConclude(bool v) override { PersonalWinStreakTimeController::IsTickConclude = v; }
    bool IsInSeason() override { return Event() && Event()->IsInSeason(); }
    // Returns -1 when there is no data manager to ask.
    int GetCurrentSeason() override { return Data() ? Data()->GetCurrentSeason() : -1; }
    bool IsUserHasUnClaimedReward() override { return Data() && Data()->IsUserHasUnClaimedReward(); }
    // Zero and negative counts are dropped here, so this call can't be used to take progress away;
    // losses go through DecreaseLive.
    void IncreaseProgress(int count) override {
        if (Data() && count > 0) Data()->IncreaseProgress(count);
    }
    void DecreaseLive() override {
        if (Data()) Data()->DecreaseLive();
    }
    // The effect is played by the event's home button, so it is available exactly when that button
    // is.
    bool HasPlusEffect() override { return HasHomeButton(); }
    // `done` runs as soon as the animation call returns and does not wait for a signal that the
    // animation has finished. It also runs when there is no event, so a caller that chains its
    // next step on it is not left hanging. The count has no influence on what is played.
    void PlayPlusEffect(int /*count*/, std::function<void()> done) override {
        if (Event()) Event()->PlayButtonIncreaseAnimation();
        if (done) done();
    }
    // When there is no event or no popup controller, this returns false and `closed` is never
    // called, so the caller has to carry on by itself. Otherwise `closed` is moved into the
    // controller and the controller's own answer is returned.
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
    // The layout builder sets _checkpoint right after adding this helper. The lookup on the same
    // object serves a helper that was added some other way.
    if (!_checkpoint) _checkpoint = gameObject()->GetComponent<PersonalWinStreakCheckpoint>();
    if (_checkpoint) {
        // The handler captures a Ref to the checkpoint instead of `this`. OnClaimReward is static,
        // so paying out needs nothing from the helper itself, and the Ref can be tested in case
        // the checkpoint has gone by then.
        engine::Ref<PersonalWinStreakCheckpoint> checkpoint = _checkpoint;
        _checkpoint->OnClaimReward.Subscribe(
            [checkpoint](std::vector<DynamicReward::RewardData> rewards, engine::Transform* from) {
                // The key is built at claim time from the checkpoint's index. If the data manager
                // or the checkpoint is missing, the key is empty and OnClaimReward pays without
                // the ledger.
                PersonalWinStreakDataManager* data = PersonalWinStreakDataManager::I();
                OnClaimReward(rewards, from,
                              data && checkpoint ? data->ChestClaimKey(checkpoint->selfCheckpointIndex) : "");
            });
    }
}

// Pays one chest and then shows it. The order matters: resources are granted and committed first,
// and only a successful payment goes on to the fly-in, the booster event, the coin counter and the
// tracking.
void CloudQuestClaimChestHelper::OnClaimReward(const std::vector<DynamicReward::RewardData>& rewards,
                                               engine::Transform* from, const std::string& claimKey) {
    engine::Log::Info("OnClaimReward");
    // The same list of names and quantities is stored with the ledger entry and sent with the
    // trace, so the two can be matched.
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& r : rewards) lines.push_back({{"name", r.RewardName}, {"quantity", r.Quantity}});
    // The chest's rewards and its key are one commit, before anything flies; the chest's claim in the per-event
    // record follows and is caught up from the ledger when a kill comes first.
    AnimateResource granted;
    // The grant is wrapped in a lambda so that the ledger can run it as part of its own commit.
    // `granted` is filled only when the lambda runs, and the tracking call at the end depends on
    // it.
    auto grant = [&] { granted = game::GameData::IncreaseResources(rewards); };
    // Without a key the comma expression grants, saves the prefs itself and yields true. With a
    // key the save is left to GrantWith, whose result decides whether the rest of the method runs.
    const bool paid = claimKey.empty() ? (grant(), engine::Prefs::Save(), true)
                                       : game::RewardLedger::GrantWith(claimKey, grant, lines.dump());
    engine::GameTrace::Emit("win_streak_grant", {{"reason", "chest"}, {"rewards", lines}});
    if (!paid) return;
    // The fly-in shows only.
    if (auto* e = Event(); e && from)
        game::GameEventExtensions::PlayAnimationClaim(e, rewards, from->position(), false, 1, false, false);
    // From here on the steps don't depend on the fly-in: with no event or no start transform the
    // animation is skipped, but boosters, coins and tracking are still brought up to date.
    game::StateBuyBooster::InvokeBuyBoosterEvent();
    if (auto* coins = engine::FindObjectOfType<game::CoinDisplayController>()) coins->UpdateCoinQuantity();
    // Tracks what IncreaseResources returned, not the reward list that was passed in.
    EventTracking::ResourceChangeTracking::TrackSourceClaim(granted, EventTracking::ItemIDSource::CloudQuest);
}

// ---- touch block ----

void CloudQuestHelper::Start() {
    if (!personalWinStreakPopup) personalWinStreakPopup = gameObject()->GetComponent<PersonalWinStreakPopup>();
    // Without a popup nothing is subscribed and _listening isn't set, so OnDestroy won't try to
    // unsubscribe.
    if (!personalWinStreakPopup) return;
    // The popup's event holds this handler, so the handler keeps a Ref and tests it before calling
    // into the helper.
    engine::Ref<CloudQuestHelper> self(this);
    _token = personalWinStreakPopup->OnSetShield.Subscribe([self](bool on) {
        if (self) self->OnSetShield(on);
    });
    // Marks _token as valid. Unsubscribe must only be called with a token that came from
    // Subscribe.
    _listening = true;
}

// Unsubscribes first, so no later signal can raise the shield again, and then lowers it. Without
// the last call, a popup destroyed while its shield was up would leave the shield enabled for an
// object that no longer exists.
void CloudQuestHelper::OnDestroy() {
    if (_listening && personalWinStreakPopup) personalWinStreakPopup->OnSetShield.Unsubscribe(_token);
    _listening = false;
    OnSetShield(false);
}

void CloudQuestHelper::OnSetShield(bool isShield) {
    engine::Log::Info(std::string("OnSetShield: ") + (isShield ? "True" : "False"));
    // Enabling and disabling both pass this helper's game object, so the shield sees the same
    // requester each time. Keep the two calls matched if that argument changes.
    game::ScreenShield* shield = game::ScreenShield::I();
    if (!shield) return;
    if (isShield)
        shield->EnableShield(gameObject());
    else
        shield->DisableShield(gameObject());
}

// ---- chest tooltips ----

void ToolTipCloudQuestChest::Start() {
    // Tries the parents again, because the lookup made while the layout was being built fails if
    // the checkpoint wasn't there yet.
    if (!checkpoint) checkpoint = gameObject()->GetComponentInParent<PersonalWinStreakCheckpoint>();
    // Remembers the anchor's resting place once. OnClickChest moves the anchor and measures every
    // move from this value, so it must be taken before the first click.
    if (anchor) originalLocalPosition = anchor->localPosition();
}

void ToolTipCloudQuestChest::OnClickChest() {
    // A chest without rewards, a checkpoint or an anchor ignores the tap: no sound, no trace.
    if (!checkpoint || checkpoint->checkpointReward.empty() || !anchor) return;
    std::vector<PlxGiftInfo> gifts;
    for (const auto& r : checkpoint->checkpointReward) gifts.push_back({r.RewardName, r.Quantity});
    // Returns the anchor to rest before placing it again. Both positions start from the stored
    // one, so repeated taps don't add up: with a rest y of 10 and an offset of 5, every tap ends
    // at 15.
    anchor->SetLocalPosition(originalLocalPosition);
    // The tap's height chooses the side. On a screen 1920 high the border is 960: a tap at 1200
    // uses offsets[0] and passes 0 to the tip, while one at 960 or below uses offsets[1] and
    // passes 2. The offset and the last argument have to change together.
    const bool upper = engine::Input::mousePosition().y > engine::Screen::height() * 0.5f;
    const engine::Vector2 offset = offsets[upper ? 0 : 1];
    anchor->SetLocalPosition(originalLocalPosition + engine::Vector3{offset.x, offset.y, 0});
    auto* tip = engine::FindObjectOfType<game::ToolTipControl>();
    if (!tip) return;
    tip->ShowMessageObject(anchor->transform(), gifts, "", true, 0, true, upper ? 0 : 2);
    // The state is read after the call, so the sound and the trace follow what the tip actually
    // did and not what was asked for.
    const bool shown = tip->IsShowed();
    game::AudioSystem::playEffectGlobal(shown ? "015 Pop" : "Sound 7", 1);
    // Checkpoint indices start at 0 and the trace counts from 1, so index 0 is logged as
    // checkpoint 1.
    engine::GameTrace::Emit("win_streak_chest_tooltip",
                            {{"checkpoint", checkpoint->selfCheckpointIndex + 1}, {"shown", shown}});
}

void ToolTipCloudQuestCheckpoint::OnClickChest() {
    // A tap on the marker is passed on to the chest tooltip found under the marker's checkpoint,
    // so both taps show the same rewards at the same anchor. Nothing happens if any link in that
    // chain is missing.
    if (!marker || !marker->checkpoint) return;
    if (auto* chest = marker->checkpoint->gameObject()->GetComponentInChildren<ToolTipCloudQuestChest>(true))
        chest->OnClickChest();
}

// ---- loss panel ----

std::vector<bool> WillLoseObject_CloudQuestItem::AnimatedHearts(int lives) {
    // true: the heart the loss takes (animated); false: a heart already lost (static); three hearts.
    switch (lives) {
        // The position in the result is the heart's slot, and slots past its end stay hidden. With
        // 3 lives only slot 0 is shown, animated.
        case 3:
            return {true};
        // With 2 lives slot 0 is static, slot 1 is animated and slot 2 is not shown.
        case 2:
            return {false, true};
        case 1:
            return {false, false, true};
        // Covers 0 and any number outside 1 to 3: three static hearts, none animated.
        default:
            return {false, false, false};
    }
}

void WillLoseObject_CloudQuestItem::OnEnable() {
    auto* d = Data();
    auto* e = Event();
    // The panel hides itself when it has no loss to announce: no data or event, outside the
    // season, still at the base, or already at the final checkpoint. The singletons are tested
    // first because the later tests go through them.
    if (!d || !e || !e->IsInSeason() || d->IsAtBase() || d->IsReachedFinalCheckPoint()) {
        gameObject()->SetActive(false);
        return;
    }
    // OnEnable can run many times on the same object, so everything is switched off before
    // anything is chosen. Otherwise hearts from an earlier showing, when there were more or fewer
    // lives, would stay visible.
    if (multipleObjectHolder) multipleObjectHolder->SetActive(false);
    if (singleObjectHolder) singleObjectHolder->SetActive(false);
    for (auto& o : multipleAnimObjects)
        if (o) o->SetActive(false);
    for (auto& o : multipleStaticObjects)
        if (o) o->SetActive(false);
    // With a single life there are no hearts to count, so the single holder is enough and the
    // heart lists stay off.
    if (!d->IsMultipleLives()) {
        if (singleObjectHolder) singleObjectHolder->SetActive(true);
        return;
    }
    if (multipleObjectHolder) multipleObjectHolder->SetActive(true);
    const auto hearts = AnimatedHearts(d->UserProgress.Lives);
    // Each slot is switched on in just one of the two lists. The bounds and null tests are needed
    // because the lists come from the layout and may be short or have empty slots.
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
    // The first name registered below stands for the whole set, so a second call returns at once.
    // Place can therefore call this each time; keep that registration here if the list is
    // reordered.
    if (game::LayoutBuilder::HasComponent("PersonalWinStreakButton")) return;
    using game::LayoutBuilder;
    using game::LayoutContext;
    game::RegisterLayoutComponent<PersonalWinStreakButton>("PersonalWinStreakButton");
    game::RegisterLayoutComponent<PersonalWinStreakPopup>("PersonalWinStreakPopup");
    game::RegisterLayoutComponent<WillLoseObject_CloudQuestItem>("WillLoseObject_CloudQuestItem");
    game::RegisterLayoutComponent<PersonalWinStreakCheat>("PersonalWinStreakCheat");
    LayoutBuilder::RegisterComponent("WinStreakSkeleton",
                                     [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
                                         auto* s = go->AddComponent<engine::SkeletonAnimation>();
                                         std::string rig;
                                         // The rig is optional; without it the skeleton component
                                         // is added with no animations.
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
            ctx.Part<engine::CanvasGroup>(f, "canvasGroup", o, [o](engine::CanvasGroup* g) { o->canvasGroup = g; });
            PartList<PersonalWinStreakAnimationElement>(f, "elementAnimationList", o, ctx, o->elementAnimationList);
        });
    LayoutBuilder::RegisterComponent(
        "WinStreakScrollRect", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* s = go->AddComponent<engine::ScrollRect>();
            // The path scrolls vertically only, and clamping stops the content at its ends.
            s->horizontal = false;
            s->movementType = engine::ScrollRect::MovementType::Clamped;
            ctx.Part<engine::RectTransform>(f, "content", s, [s](engine::RectTransform* r) { s->content = r; });
        });
    LayoutBuilder::RegisterComponent("PersonalWinStreakScrollViewAnimation", [](engine::GameObject* go,
                                                                                const nlohmann::json& f,
                                                                                LayoutContext& ctx) {
        auto* a = go->AddComponent<PersonalWinStreakScrollViewAnimation>();
        // GetComponent sees only what is already on the object, so the scroll rect has to be added
        // before this component. The other builders that fetch a neighbour this way, such as an
        // Image or a Text, need the same order.
        a->scrollRect = go->GetComponent<engine::ScrollRect>();
        a->viewPort = go->GetComponent<engine::RectTransform>();
        ctx.Read(f, "offsetYForIncrease", a->offsetYForIncrease);
        ctx.Read(f, "offsetYForDecrease", a->offsetYForDecrease);
        ctx.Read(f, "smoothTime", a->smoothTime);
        ctx.Part<engine::RectTransform>(f, "contentPanel", a, [a](engine::RectTransform* r) { a->contentPanel = r; });
        ctx.Part<engine::RectTransform>(f, "topTrigger", a, [a](engine::RectTransform* r) { a->topTrigger = r; });
        ctx.Part<engine::RectTransform>(f, "botTrigger", a, [a](engine::RectTransform* r) { a->botTrigger = r; });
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
            ctx.Part<PersonalWinStreakHeartsAnimation>(
                f, "heartsAnimation", a, [a](PersonalWinStreakHeartsAnimation* h) { a->heartsAnimation = h; });
            // Only the shadow's name is stored here; no part is bound for it.
            ctx.Read(f, "shadow", a->shadowName);
        });
    LayoutBuilder::RegisterComponent(
        "PersonalWinStreakAvatarShadow", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* s = go->AddComponent<PersonalWinStreakAvatarShadow>();
            s->shadowImage = go->GetComponent<engine::Image>();
            ctx.Read(f, "distanceToAppear", s->distanceToAppear);
            ctx.Part<engine::RectTransform>(f, "targetPosition", s,
                                            [s](engine::RectTransform* r) { s->targetPosition = r; });
        });
    LayoutBuilder::RegisterComponent(
        "PersonalWinStreakCheckpoint", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* c = go->AddComponent<PersonalWinStreakCheckpoint>();
            ctx.Part<PersonalWinStreakChest>(f, "Chest", c, [c](PersonalWinStreakChest* x) { c->Chest = x; });
            ctx.Part<engine::Button>(f, "claimButton", c, [c](engine::Button* x) { c->claimButton = x; });
            ctx.Part<engine::Button>(f, "infoButton", c, [c](engine::Button* x) { c->infoButton = x; });
            ctx.Part<engine::GameObject>(f, "checkMark", c, [c](engine::GameObject* x) { c->checkMark = x; });
            // Every checkpoint gets its payout helper in code, so layouts don't have to list it.
            // Setting _checkpoint here saves the helper's Start the lookup.
            go->AddComponent<CloudQuestClaimChestHelper>()->_checkpoint = c;
        });
    LayoutBuilder::RegisterComponent(
        "ToolTipCloudQuestChest", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* t = go->AddComponent<ToolTipCloudQuestChest>();
            t->checkpoint = go->GetComponentInParent<PersonalWinStreakCheckpoint>();
            ctx.Part<engine::RectTransform>(f, "anchor", t, [t](engine::RectTransform* r) { t->anchor = r; });
            // With no anchor bound at this point, the chest's own rect is used, so the tooltip
            // still has a place to attach.
            if (!t->anchor) t->anchor = go->GetComponent<engine::RectTransform>();
            // The click is wired only if the button is already on this object. The listener tests
            // its Ref, so a click after the tooltip component has gone does nothing.
            if (auto* b = go->GetComponent<engine::Button>()) {
                engine::Ref<ToolTipCloudQuestChest> self(t);
                b->onClick.AddListener([self] {
                    if (self) self->OnClickChest();
                });
            }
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
            ctx.Part<engine::Button>(f, "_btnClaim", m, [m](engine::Button* b) { m->_btnClaim = b; });
            // The tooltip component is created only when the layout has this button, so a marker
            // without it gets none. Its marker is set before the listener is added, because
            // OnClickChest returns early without one.
            ctx.Part<engine::Button>(f, "_btnCheckpoint", m, [m](engine::Button* b) {
                auto* tip = m->gameObject()->AddComponent<ToolTipCloudQuestCheckpoint>();
                tip->marker = m;
                engine::Ref<ToolTipCloudQuestCheckpoint> self(tip);
                b->onClick.AddListener([self] {
                    if (self) self->OnClickChest();
                });
            });
        });
    LayoutBuilder::RegisterComponent(
        "PersonalWinStreakTutorial", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* t = go->AddComponent<PersonalWinStreakTutorial>();
            ctx.Part<engine::Image>(f, "imageOverlay", t, [t](engine::Image* x) { t->imageOverlay = x; });
            PartList<engine::Graphic>(f, "graphicsTurnOn", t, ctx, t->graphicsTurnOn);
            PartList<engine::Graphic>(f, "graphicsTurnOff", t, ctx, t->graphicsTurnOff);
            ctx.Part<engine::Text>(f, "multipleLivesText", t, [t](engine::Text* x) { t->multipleLivesText = x; });
            ctx.Part<engine::Text>(f, "singleLifeText", t, [t](engine::Text* x) { t->singleLifeText = x; });
            ctx.Part<engine::GameObject>(f, "multipleLivesBear", t,
                                         [t](engine::GameObject* x) { t->multipleLivesBear = x; });
            ctx.Part<engine::GameObject>(f, "singleLifeBear", t, [t](engine::GameObject* x) { t->singleLifeBear = x; });
            PartList<engine::Graphic>(f, "checkPointResetTypeTutorial", t, ctx,
                                      t->checkPointResetTypeTutorial.GraphicsTurnOn);
            PartList<engine::Graphic>(f, "eventResetTypeTutorial", t, ctx, t->eventResetTypeTutorial.GraphicsTurnOn);
            // Each reset type switches the same graphics on and later off, so the layout names
            // them once. The copy takes what the list holds at this moment and has to stay after
            // the PartList calls.
            t->checkPointResetTypeTutorial.GraphicsTurnOff = t->checkPointResetTypeTutorial.GraphicsTurnOn;
            t->eventResetTypeTutorial.GraphicsTurnOff = t->eventResetTypeTutorial.GraphicsTurnOn;
            ctx.Read(f, "variantIndex", t->checkPointResetTypeTutorial.IndexInAnimationOn);
            // One "variantIndex" in the layout serves both reset types, so this copy must follow
            // the read.
            t->eventResetTypeTutorial.IndexInAnimationOn = t->checkPointResetTypeTutorial.IndexInAnimationOn;
            ctx.Part<engine::Button>(f, "closeButton", t, [t](engine::Button* x) {
                t->closeButton = x;
                engine::Ref<PersonalWinStreakTutorial> self(t);
                x->onClick.AddListener([self] {
                    if (self) self->OnExit();
                });
            });
        });
    LayoutBuilder::RegisterComponent(
        "CloudQuestHelper", [](engine::GameObject* go, const nlohmann::json&, LayoutContext&) {
            // The popup has to be on the same object. If it isn't there yet, the helper's Start
            // looks once more.
            go->AddComponent<CloudQuestHelper>()->personalWinStreakPopup = go->GetComponent<PersonalWinStreakPopup>();
        });
    LayoutBuilder::RegisterComponent("PersonalWinStreakCloudAnimation",
                                     [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
                                         auto* c = go->AddComponent<PersonalWinStreakCloudAnimation>();
                                         ctx.Read(f, "distanceMove", c->distanceMove);
                                         ctx.Read(f, "duration", c->duration);
                                         // The overlay is found among the parents, so the cloud
                                         // must be placed somewhere below it in the layout.
                                         c->overlay = go->GetComponentInParent<PersonalWinStreakOverlay>();
                                     });
    LayoutBuilder::RegisterComponent(
        "PersonalWinStreakNeedleAnimation", [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
            auto* n = go->AddComponent<PersonalWinStreakNeedleAnimation>();
            ctx.Part<engine::RectTransform>(f, "transformNeedle", n,
                                            [n](engine::RectTransform* r) { n->transformNeedle = r; });
            ctx.Part<engine::GameObject>(f, "clock", n, [n](engine::GameObject* c) { n->clock = c; });
        });
    LayoutBuilder::RegisterComponent("PersonalWinStreakRotator",
                                     [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
                                         auto* r = go->AddComponent<PersonalWinStreakRotator>();
                                         r->targetRect = go->GetComponent<engine::RectTransform>();
                                         ctx.Read(f, "duration", r->duration);
                                     });
    LayoutBuilder::RegisterComponent(
        "PersonalWinStreakTimeText", [](engine::GameObject* go, const nlohmann::json&, LayoutContext&) {
            go->AddComponent<PersonalWinStreakTimeText>()->text = go->GetComponent<engine::Text>();
        });
    LayoutBuilder::RegisterComponent("CharacterAnimationHelper",
                                     [](engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
                                         auto* c = go->AddComponent<CharacterAnimationHelper>();
                                         c->skeletonGraphic = go->GetComponent<engine::SkeletonAnimation>();
                                         ctx.Read(f, "animation_1", c->animation_1);
                                         ctx.Read(f, "animation_2", c->animation_2);
                                     });
    // Maps each variant path to a layout, for example
    // "GameEvent/Default/PersonalWinStreakButton_Variant" to "Layouts/PersonalWinStreakButton".
    // These names spell "CheckPoint" with a capital P, unlike the component names registered
    // above, and the two spellings are not interchangeable as keys.
    for (const char* name : {"PersonalWinStreakButton", "PersonalWinStreakPopup", "PersonalWinStreakCheckPoint",
                             "PersonalWinStreakCheckPointMarker", "PersonalWinStreakSeparator"})
        LayoutBuilder::RegisterTemplate(std::string("GameEvent/Default/") + name + "_Variant",
                                        std::string("Layouts/") + name);
}

void Place(game::GameEventManager* manager, engine::GameObject* managerObject, engine::Transform* homeButtons) {
    // Registration comes first because the holder built further down may name these components. It
    // also happens when the manager is missing and the rest is skipped.
    RegisterScreens();
    if (!manager || !managerObject) return;
    engine::GameObject* dataObject =
        engine::GameObject::Create("PersonalWinStreakDataManager", managerObject->transform());
    auto* data = dataObject->AddComponent<PersonalWinStreakDataManager>();
    engine::GameObject* eventObject =
        engine::GameObject::Create("GEPersonalWinStreakGameEvent", managerObject->transform());
    auto* event = eventObject->AddComponent<GEPersonalWinStreakGameEvent>();
    event->ConfigFilesFolderPath = "Configs/PersonalWinStreak";  // its own sound list
    // The config folder and the link from the data manager are set before AddEvent, so the event
    // manager receives an event that is already wired up.
    data->gameEvent = event;
    manager->AddEvent(event);
    if (engine::GameObject* holder = game::LayoutBuilder::Build("Layouts/PersonalWinStreakHolder", homeButtons)) {
        // The holder starts hidden. Nothing here shows it; the event receives it as InHomeButton.
        holder->SetActive(false);
        event->InHomeButton = holder;
    } else {
        // A failed build is only logged. The event stays registered, but its InHomeButton is not
        // set.
        engine::Log::Error("WinStreakStartup: the home button's holder builds nothing");
    }
}

// Each call makes a new port, owned by the caller. The port stores nothing, so it may be created
// before Place has run and starts giving real answers once the singletons exist.
std::unique_ptr<WinStreakHomePort> MakeHomePort() { return std::make_unique<WinStreakHome>(); }

}  // namespace WinStreakStartup

}  // namespace PersonalWinStreak
