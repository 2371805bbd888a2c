/*
 * Drives the home view from entry through its slow tick to exit, and lays out its play button and
 * side columns. `OnEnter` does the light work of each entry and, unless the view slid in, calls
 * `InitStateHome`, which refreshes the widgets and starts the auto-show. Other features are
 * reached through ports, whose defaults answer when no feature is installed. Account events rerun
 * the widget refresh through `ForceUpdateUI`. In the layout part `FitSideColumns` comes last,
 * because it measures what the earlier steps placed.
 */
#include "game/home/state_home.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "game/analytics/att_controller.h"
#include "game/audio/audio_system.h"
#include "game/core/config/constant.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/data/level_difficulty_reward_ctrl.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/home/rewards/chest_button.h"
#include "game/home/rewards/state_more_lives.h"
#include "game/home/rewards/state_welcome_back_gift.h"
#include "game/home/screen/home_offer_port.h"
#include "game/home/screen/live_events_home_port.h"
#include "game/home/screen/main_home_button_play.h"
#include "game/home/screen/mission_pass_home_port.h"
#include "game/home/screen/weekly_home_port.h"
#include "game/home/screen/win_streak_home_port.h"
#include "game/level/boosters/state_booster_popups.h"
#include "game/level/game_ref_manager.h"
#include "game/shop/shop_content_controller.h"
#include "game/ui/rewards/animation_queue_controller.h"
#include "game/ui/rewards/home_effects.h"
#include "game/ui/rewards/small_reward_effects.h"
#include "game/ui/screens/home_view_events.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_overlays.h"
#include "game/ui/screens/state_setting.h"
#include "game/ui/screens/view_manager.h"

namespace game {
namespace {
engine::Ref<StateHome> g_instance;
// These statics outlive any single home view, so they are put back here and not in `OnDestroy`.
engine::StaticReset reset{[] {
    g_instance = nullptr;
    StateHome::delayStarChest = 0;
    StateHome::PlayAnimUnlock_Piggy = StateHome::PlayAnimUnlock_WeeklyOffer = false;
    StateHome::PlayAnimUnlock_StarterPack = StateHome::PlayAnimUnlock_Tournament = false;
    StateHome::ForceUpdateCheck = nullptr;
}};

void CopyWinStreakStartLevel() {
    // Without a configuration the constant keeps the value it has.
    if (auto level = PersonalWinStreak::WinStreakHomePort::Get().LevelToShow())
        Constant::Level::LEVEL_CLOUD_QUEST_START = *level;
}
}  // namespace

StateHome* StateHome::instance() { return g_instance.get(); }

engine::Event<>& StateHome::OnHomeEnter() { return HomeViewEvents::OnHomeEnter(); }
engine::Event<>& StateHome::OnHomeExit() { return HomeViewEvents::OnHomeExit(); }
engine::Event<>& StateHome::OnForceUpdate() { return HomeViewEvents::OnForceUpdate(); }
engine::Event<int, int>& StateHome::OnPlayAnimIncreaseTour() {
    static engine::Event<int, int> e;
    return e;
}

void StateHome::Awake() {
    // The newest home view becomes the shared instance; `OnDestroy` gives the place up again.
    g_instance = this;
    NeedAnimate = false;
    updateTime = 0;
    // The account events refresh the home from the new save and drop the loaded level.
    StateSetting::OnDeleteAccountData().Subscribe(this, &StateHome::OnDeleteAccountData);
    StateSetting::OnPullDataFromFirebase().Subscribe(this, &StateHome::OnPullDataFromFirebase);
}

void StateHome::OnDeleteAccountData() {
    ForceUpdateUIFromSyncData(true);
    if (auto* ref = GameRefManager::I()) ref->ClearLevelData();
}

void StateHome::OnPullDataFromFirebase() {
    ForceUpdateUIFromSyncData(false);
    if (auto* ref = GameRefManager::I()) ref->ClearLevelData();
}

void StateHome::Start() {
    // The label positions set by the layout are remembered once, before later code moves the
    // labels.
    if (piggyQuantity)
        if (auto* rt = piggyQuantity->gameObject()->GetComponent<engine::RectTransform>())
            _psoDefaultPiggyBankText = {rt->anchoredPosition().x, rt->anchoredPosition().y, 0};
    if (beginnerLabel)
        if (auto* rt = beginnerLabel->gameObject()->GetComponent<engine::RectTransform>())
            _posDefaultStartPackText = {rt->anchoredPosition().x, rt->anchoredPosition().y, 0};
    ATTController::CheckAndTrackEventReaskATT();  // back from the system settings the tracking prompt sent to
    HandleButtonPlaySizeByScreenSize();
    HandleButtonContainerSizeAndPosByScreenSize();
    if (uiFlyingAnimController) uiFlyingAnimController->InitAnim();
}

void StateHome::OnDestroy() {
    // Cleared only when it still points here, so destroying an old view does not drop a newer one
    // that has registered.
    if (g_instance.get() == this) g_instance = nullptr;
    // The events are reached through static accessors and hold a plain `this`; a subscription left
    // behind would call into a destroyed object.
    StateSetting::OnDeleteAccountData().UnsubscribeAll(this);
    StateSetting::OnPullDataFromFirebase().UnsubscribeAll(this);
}

void StateHome::Update() {
    // The home clock stands still in every game state but `Null`, so the lives and popup updates
    // in `Tick` do not run from here during a level.
    if (GamePlayStateManager::CurrentGamePlayState() != GamePlayState::Null) return;
    if (developerKeys && isHome) DeveloperKeys();
    Tick(engine::Time::deltaTime);
}

void StateHome::Tick(float deltaTime) {
    updateTime += deltaTime;
    if (updateTime <= HomeTuning::kTickSeconds) return;
    updateTime = 0;  // the excess is dropped
    if (auto* heart = Heart::instance()) heart->_Update();
    if (auto* popups = PopupManager::I())
        if (auto* lives = popups->GetPopup<StateMoreLives>(PopupID::Lives)) lives->_Update();
    // The countdown text is refreshed only while home is on screen.
    if (isHome && HomeOfferPort::Get().CanShowSpecialBeginner()) UpdateStarterCountdown();
}

void StateHome::OnEnter(bool isAnim, bool isSlide) {
    GameView::OnEnter(isAnim, false);
    flagEnterHome = true;
    // Called before the count goes up, so it reports the entries before this one: the second entry
    // reports 1 when counting began at 0.
    LiveEventsHomePort::Get().OnEnterHome(showHomeCount);
    CopyWinStreakStartLevel();
    isHome = true;
    showHomeCount += 1;
    // Leftover steps go before `InitStateHome` starts the auto-show; clearing after it would throw
    // away the new steps.
    if (animationQueueController) animationQueueController->Clear();
    auto* ref = GameRefManager::I();
    if (ref) ref->isRewardAnim = false;
    if (isSlide) AudioSystem::PlaySFX("Short_Whoosh_1", 1);
    SetupTaskbarUI();
    if (playButton) playButton->SetShine(true);
    // A slide ends here: no home-enter event, no widget refresh and no auto-show, and
    // `EnterHomeCount` stays as it is.
    if (isSlide) return;
    UpdateMissionPassButton();
    InitStateHome(false, false);
    WeeklyChallenge::WeeklyHomePort::Get().TryToUpdate();
    // The flag was cleared above and is raised only on a full entry with at least one chest ready.
    if (ref && (GameData::GetStarChestAvailability() || GameData::GetLevelChestAvailability()))
        ref->isRewardAnim = true;
    if (auto* views = ViewManager::I()) views->SilentInitViews(true);
}

void StateHome::InitStateHome(bool /*isAnim*/, bool isSlide) {
    OnHomeEnter().Raise();
    auto* ref = GameRefManager::I();
    // At display level 1 the music is neither started nor stopped.
    if (!isSlide && GameData::GetCurrentDisplayLevel() > 1) {
        if (FirebaseRemoteConfigMgr::musicOn)
            AudioSystem::playMusicAtHome();
        else
            AudioSystem::StopMusic(0);
    }
    UpdatePiggyBankUI();
    if (auto* heart = Heart::instance()) heart->UpdateHeartUI();
    CheckHardLevel();
    if (ref) ref->IsStarted = false;
    HomeOfferPort::Get().DelayStartTeamOffer();
    // This is `EnterHomeCount`, which slides do not raise, unlike the `showHomeCount` that
    // `OnEnter` reports.
    LiveEventsHomePort::Get().OnEnterHome(EnterHomeCount);
    if (canvasGroup) canvasGroup->alpha = 1;
    auto& weekly = WeeklyChallenge::WeeklyHomePort::Get();
    weekly.TryToUpdate();
    weekly.EnterHomeScreen(true);
    if (IsShowingProfileTutAnim && GameData::IsFinishProfileTutorial()) IsShowingProfileTutAnim = false;
    UpdateLeaderboardNotificationDot();
    // Later entries start the auto-show at once. The first one must pass the update check and then
    // the welcome-back gift before its auto-show begins.
    if (EnterHomeCount > 0) {
        OfferPluginHomePort::Get().InitPlugins();
        UpdateStarterPackUnlock();
        AutoShowHighPriority(false, NeedAnimate);
        EnterHomeCount += 1;
    } else {
        HandleButtonPlaySizeByScreenSize();
        // Both checks may answer much later, so each callback tests this reference before touching
        // the view.
        engine::Ref<StateHome> self(this);
        auto afterUpdateCheck = [self] {
            if (!self) return;
            StateWelcomeBackGift::CheckForWelcomeBackGift([self](bool shown) {
                if (!self) return;
                self->UpdateStarterPackUnlock();
                // The first argument is true only on the first entry and only when no gift was
                // shown; later entries pass false.
                self->AutoShowHighPriority(!shown, self->NeedAnimate);
                WeeklyChallenge::WeeklyHomePort::Get().ClearTempObject();
            });
            // Counted once the update check has let the player through, without waiting for the
            // gift. If the check never calls back, the count stays 0 and the next full entry takes
            // this first-entry path again.
            self->EnterHomeCount += 1;
        };
        // With no check installed the continuation runs directly, so the first entry still reaches
        // the gift and the auto-show.
        if (ForceUpdateCheck)
            ForceUpdateCheck(afterUpdateCheck);
        else
            afterUpdateCheck();
    }
    // Runs at once, even while the first entry's checks are still waiting for an answer.
    UpdateSpecialOffer();
    auto& pass = MissionPass::MissionPassHomePort::Get();
    // This step can only lock the button. Unlocking goes through `ForceUpdateMallPassButton`,
    // which compares the level both ways.
    if (pass.IsButtonActive() && GameData::GetCurrentDisplayLevel() < pass.LevelRequired()) pass.UpdateButton(false);
}

void StateHome::OnExit(bool isAnim, bool isSlide) {
    GameView::OnExit(isAnim, isSlide);
    OnHomeExit().Raise();
    // A slide leads to a neighbouring view, so the home music plays on; other exits stop it.
    if (!isSlide) AudioSystem::StopMusic(0);
    if (playButton) playButton->SetShine(false);
    StopPiggyBankAnim();
    if (starterPackBoxAnimation) starterPackBoxAnimation->StopAnimation();
    if (doublePackBoxAnimation) doublePackBoxAnimation->StopAnimation();
    isHome = false;
    // Nothing of the home queue runs outside home: a step left for later would open its popup over the level. The
    // next full entry builds the queue again from what is still due; the chest flags it set must not block Play then.
    if (!isSlide) {
        if (animationQueueController) animationQueueController->Clear();
        isPlaying_StarChestOpenReward = false;
        isPlaying_LevelChestOpenReward = false;
    }
}

void StateHome::SetupTaskbarUI() {
    if (auto* views = ViewManager::I()) views->SetActiveTaskbarComponent(TaskBarComp::All, true);
}

void StateHome::CheckHardLevel() {
    if (!levelDifficultyRewardCtrl) return;
    levelDifficultyRewardCtrl->UpdateButtonsAndTags(false);
    levelDifficultyRewardCtrl->ForceUpdate();
}

void StateHome::OnPlayInGame() { SetPlayButtonInteractable(false); }

void StateHome::SetPlayButtonInteractable(bool interactable) {
    if (playButton) playButton->SetButtonInteractable(interactable);
}

void StateHome::ForceUpdateUIFromSyncData(bool isFromDelete) {
    if (isFromDelete) {
        // The locks and the rank are reset before the refresh, so that it does not draw from the
        // deleted account's values.
        GameData::ClearPlayAnimationLock();
        GameData::SetTournamentUserRank(0);
        ForceUpdateUI();
        return;
    }
    // The loading panel is used only once home has been entered. The refresh between show and hide
    // is a plain call, so the panel is down again before this method returns.
    const bool panel = EnterHomeCount > 0;
    if (panel) LoadingPanel::Show("Loading...");
    ForceUpdateUI();
    if (panel) LoadingPanel::Hide();
}

void StateHome::ForceUpdateUI() {
    UpdateSpecialOffer();
    UpdatePiggyBankUI();
    GameData::NextChestLevelProgress();
    if (levelChest) levelChest->ForceUpdate();
    if (starChest) starChest->ForceUpdate();
    auto& weekly = WeeklyChallenge::WeeklyHomePort::Get();
    // The old data is cleared before the update; the other way round would wipe what was just
    // read.
    weekly.ClearAll();
    weekly.UpdateImmediately();
    CheckHardLevel();
    // The shop view's free-coin button re-reads its stored use and time.
    if (ViewManager* views = ViewManager::I())
        if (auto* shop = views->GetView(ViewID::Shop))
            if (auto* content = shop->gameObject()->GetComponentInChildren<ShopContentController>(true))
                content->SetupFreeCoin();
    OfferPluginHomePort::Get().InitPlugins();
    ForceUpdateMallPassButton();
    // Raised last, so listeners find the widgets above already refreshed.
    OnForceUpdate().Raise();
}

// Repeats the refresh parts of an entry for freshly synced data. It raises no home-enter event,
// starts no auto-show and leaves both entry counters alone.
void StateHome::UpdateFromSynceDataSever() {
    LiveEventsHomePort::Get().OnEnterHome(showHomeCount);
    CopyWinStreakStartLevel();
    UpdateMissionPassButton();
    auto& weekly = WeeklyChallenge::WeeklyHomePort::Get();
    weekly.TryToUpdate();
    if (auto* views = ViewManager::I()) views->SilentInitViews(true);
    UpdatePiggyBankUI();
    if (auto* heart = Heart::instance()) heart->UpdateHeartUI();
    weekly.TryToUpdate();
    weekly.EnterHomeScreen(true);
    auto& pass = MissionPass::MissionPassHomePort::Get();
    if (pass.IsButtonActive() && GameData::GetCurrentDisplayLevel() < pass.LevelRequired()) pass.UpdateButton(false);
}

void StateHome::UpdateMallPassUI() {
    // Without a pass button the listeners are not told either.
    if (!MissionPass::MissionPassHomePort::Get().HasButton()) return;
    ForceUpdateMallPassButton();
    OnForceUpdate().Raise();
}

void StateHome::ForceUpdateMallPassButton() {
    auto& pass = MissionPass::MissionPassHomePort::Get();
    // Reaching the level is enough: with 20 required, level 19 locks the button and level 20
    // unlocks it.
    if (pass.HasButton()) pass.UpdateButton(GameData::GetCurrentDisplayLevel() >= pass.LevelRequired());
}

// The branches form one chain, so at most one key acts per frame, in the order H, K, B, U, N.
void StateHome::DeveloperKeys() {
    using engine::Input;
    using engine::KeyCode;
    auto* popups = PopupManager::I();
    // H, not L: L and S press the chests among the level flow's developer keys.
    if (Input::GetKeyDown(KeyCode::H)) {
        engine::Log::Warning("StateHome: developer key: no lives");
        Heart::SetLive(0);
    } else if (Input::GetKeyDown(KeyCode::K)) {
        engine::Log::Warning("StateHome: developer key: both chests ready");
        GameData::SetLevelChestAvailable(true);
        GameData::SetStarChestProgress(20);
        GameData::SetStarChestAvailable(true);
        // The stored flags alone do not change the buttons; each chest is told to read its state
        // again.
        if (levelChest) levelChest->CheckState();
        if (starChest) {
            starChest->UpdateUI();
            starChest->CheckState();
        }
    } else if (Input::GetKeyDown(KeyCode::B) && popups) {
        const BoosterInfo* info = BoosterCatalogue::Find(BoosterType::Magnet);
        if (popups->LoadPopup(PopupID::BuyBooster) && info)
            if (auto* buy = popups->GetPopup<StateBuyBooster>(PopupID::BuyBooster))
                buy->SetUpData(
                    300, 3, *info,
                    [](float, int amount, EventTracking::ItemTypeSource) { GameData::ModifyMagnet(amount); }, nullptr,
                    BoosterType::Magnet);
    } else if (Input::GetKeyDown(KeyCode::U) && popups) {
        // Set before the popup is loaded, so the booster is in place when it opens. `front()`
        // needs a catalogue with at least one entry.
        StateUnlockBooster::Pending() = BoosterCatalogue::Get().front();
        popups->LoadPopup(PopupID::UnlockBooster);
    } else if (Input::GetKeyDown(KeyCode::N) && popups) {
        engine::Log::Warning("StateHome: developer key: collection unlock popup");
        popups->LoadPopup(PopupID::UnlockCollection);
    }
}

// ---- layout ----

void StateHome::HandleButtonPlaySizeByScreenSize() {
    const int w = engine::Screen::width();
    // A 1080 x 1920 screen gives 1 and 1080 x 2400 gives 2, which lifts the group by factor * 2 /
    // 1.2. A landscape screen gives 0, as does a width of 0, which must not be divided by.
    const int q = w > 0 ? engine::Screen::height() / w : 0;  // whole-number quotient, fraction dropped
    // The position is set outright, not added to, so the shift collected in `playButtonShift_` has
    // to be part of the sum or a second call would lose it.
    if (buttonPlayAndLevelProgressGroup)
        buttonPlayAndLevelProgressGroup->SetAnchoredPosition(
            {beginPosButtonPlay.x,
             beginPosButtonPlay.y + factorPosButtonPlay * static_cast<float>(q) / 1.2f + playButtonShift_});
    // Captures the button's scale at this moment as the rest scale its bounces return to.
    if (playButton) playButton->Setup();
}

void StateHome::HandleButtonContainerSizeAndPosByScreenSize() {
    const engine::Rect safe = engine::Screen::safeArea();
    // A tall safe area of 1080 x 2160 gives 0.5 and takes the larger scale 0.85. A 3:4 tablet
    // gives 0.75 and takes 0.7, and so does 9:16 (0.5625), which lies just above the limit.
    const float a = safe.height > 0 ? safe.width / safe.height : 0;
    engine::Log::Info("safeAreaAspect " + std::to_string(a));
    const float s = a > 0.56f ? 0.7f : 0.85f;
    const float d = a > 0.56f ? 0.3f : 0.15f;
    const bool weekly = WeeklyChallenge::WeeklyHomePort::Get().IsValid();
    for (auto* column : {leftBtnsParentRect.get(), rightBtnsParentRect.get()}) {
        if (!column) continue;
        column->SetLocalScale({s, s, s});
        // Only the height is changed, and a column whose marker is missing keeps its place.
        engine::Vector3 p = column->position();
        if (weekly && posHasWeekly)
            p.y = posHasWeekly->position().y + d - 0.02f;
        else if (!weekly && posNoWeekly)
            p.y = posNoWeekly->position().y - 0.05f;
        column->SetPosition(p);
    }
    // Needs the scale and position just set: the free room is measured from the column's top edge
    // and divided by its scale.
    FitSideColumns();
}

namespace {

// The world height of a rectangle's top edge.
float TopY(engine::RectTransform* rt) { return rt->TransformPoint({0, rt->rect().yMax(), 0}).y; }

// The height the shown buttons of a column take in its own units, laid out one under the other.
float ContentHeight(engine::RectTransform* column) {
    // A column without a layout group counts as having no spacing and no padding.
    auto* group = column->gameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    const float spacing = group ? group->spacing : 0;
    float h = group ? static_cast<float>(group->padding.vertical()) : 0;
    int shown = 0;
    for (int i = 0; i < column->childCount(); ++i) {
        auto* child = dynamic_cast<engine::RectTransform*>(column->GetChild(i));
        if (!child || !child->gameObject()->activeSelf()) continue;
        h += child->rect().height;
        ++shown;
    }
    // Gaps lie only between buttons: three of 100 with spacing 10 and padding 20 take 20 + 300 +
    // 20 = 340. The clamp keeps an empty column from counting a gap of -1.
    return h + spacing * static_cast<float>(std::max(0, shown - 1));
}

// The room down to the button below the column (its top edge less a margin), in the column's own units; the
// column's own height when nothing is below.
float Room(engine::RectTransform* column, engine::RectTransform* below) {
    constexpr float kMargin = 24;
    const float scale = column->lossyScale().y;
    // The scale is a divisor below, so zero or less also falls back to the column's own height.
    if (!below || !below->gameObject()->activeInHierarchy() || scale <= 0) return column->rect().height;
    // World distance divided by scale gives column units: tops 6 apart at scale 0.01 are 600
    // units, less the margin 576.
    return (TopY(column) - TopY(below)) / scale - kMargin;
}

int ShownCount(engine::RectTransform* column) {
    int n = 0;
    for (int i = 0; i < column->childCount(); ++i) n += column->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

engine::RectTransform* LastShown(engine::RectTransform* column) {
    // Searched from the end, skipping hidden buttons, because the last shown one is the first to
    // be handed over.
    for (int i = column->childCount() - 1; i >= 0; --i) {
        auto* child = dynamic_cast<engine::RectTransform*>(column->GetChild(i));
        if (child && child->gameObject()->activeSelf()) return child;
    }
    return nullptr;
}

}  // namespace

void StateHome::FitSideColumns() {
    engine::RectTransform* left = leftBtnsParentRect.get();
    engine::RectTransform* right = rightBtnsParentRect.get();
    // Each column is the overflow of the other, so nothing is fitted unless both exist.
    if (!left || !right) return;
    auto* mail = LayoutContext::FindIn<engine::RectTransform>(gameObject(), "Panel/Mail");
    auto* gift = LayoutContext::FindIn<engine::RectTransform>(gameObject(), "Panel/Gift");
    // Back as the game placed them, latest fold first; a button moved since by someone else stays where it is.
    for (auto it = folded_.rbegin(); it != folded_.rend(); ++it)
        if (it->button && it->from && it->button->parent() == it->to.get()) {
            it->button->SetParent(it->from.get(), false);
            // The old column may have fewer children than when the button left, so the index is
            // capped at its last place.
            it->button->SetSiblingIndex(std::min(it->index, it->from->childCount() - 1));
        }
    // Emptied in full, so a button that stayed elsewhere is now treated as belonging to the column
    // it is in.
    folded_.clear();
    // A short screen (a tablet's 3:4) would lift the columns' tops over the top bar: they start below it.
    ViewManager* views = ViewManager::I();
    auto* bar =
        views && views->top ? LayoutContext::FindIn<engine::RectTransform>(views->top->gameObject(), "Bar") : nullptr;
    if (bar && bar->gameObject()->activeInHierarchy()) {
        const float barBottom = bar->TransformPoint({0, bar->rect().yMin(), 0}).y;
        for (engine::RectTransform* column : {left, right}) {
            // Positive when the column's top is above the bar's bottom edge: 0.4 over moves the
            // column down by 0.4 world units.
            const float over = TopY(column) - barBottom;
            if (over <= 0) continue;
            engine::Vector3 p = column->position();
            p.y -= over;
            column->SetPosition(p);
        }
    }
    // The buttons moved back above have to be laid out before any height is measured.
    for (engine::RectTransform* column : {left, right}) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // A column longer than its room hands its last buttons to the other one while that one has room.
    const std::pair<engine::RectTransform*, engine::RectTransform*> sides[] = {{left, mail}, {right, gift}};
    // Left first, then right. A button is taken only if it fits, so a column that has just
    // received one is not over its room and does not send it back.
    for (int from = 0; from < 2; ++from) {
        engine::RectTransform* column = sides[from].first;
        engine::RectTransform* other = sides[1 - from].first;
        auto* group = other->gameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
        const float spacing = group ? group->spacing : 0;
        while (ContentHeight(column) > Room(column, sides[from].second)) {
            engine::RectTransform* last = LastShown(column);
            // The last shown button stays in its column however little room there is, which also
            // ends the loop.
            if (!last || ShownCount(column) <= 1) break;
            // With 300 in use, spacing 10 and a button of 100, the other column needs 410 units; a
            // room of 400 refuses it.
            if (ContentHeight(other) + spacing + last->rect().height > Room(other, sides[1 - from].second)) break;
            // Recorded before the parent changes, because the sibling index in the old column is
            // lost with the move. The next call uses the record to put the button back.
            folded_.push_back({last, column, other, last->GetSiblingIndex()});
            last->SetParent(other, false);
            last->SetAsLastSibling();
        }
    }
    // What still does not fit above the buttons below shrinks to fit, so every button stays whole and clear of them.
    for (auto [column, below] : {std::pair{left, mail}, std::pair{right, gift}}) {
        // Measured again, since the folding above changed what each column holds.
        const float need = ContentHeight(column), room = Room(column, below);
        if (need > room && room > 0) {
            const engine::Vector3 k = column->localScale();
            // Need 500 and room 400 multiply the scale by 0.8, so 0.85 becomes 0.68. The factor
            // applies to the current scale, so repeated calls start from the reduced one unless
            // `HandleButtonContainerSizeAndPosByScreenSize` sets it afresh.
            column->SetLocalScale(k * (room / need));
        }
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    }
}

void StateHome::AdjustPlayButtonAndLevelProgressBarHeight(float distance) {
    // Added up even when the group is missing, and kept so that `HandleButtonPlaySizeByScreenSize`
    // includes it. Shifts of 30 and then -30 cancel out.
    playButtonShift_ += distance;
    if (!buttonPlayAndLevelProgressGroup) return;
    engine::Vector2 p = buttonPlayAndLevelProgressGroup->anchoredPosition();
    buttonPlayAndLevelProgressGroup->SetAnchoredPosition({p.x, p.y + distance});
}

}  // namespace game
