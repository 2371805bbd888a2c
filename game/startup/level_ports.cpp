// Fills the ports the level flow declares: the home, the weekly challenge, the win streak, the live events, the
// shop's banners, the social profile and leaderboards.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/features/weekly/weekly_collect_ui.h"
#include "game/features/winstreak/ge_personal_win_streak_game_event.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/home/rewards/chest_button.h"
#include "game/home/rewards/collection_manager.h"
#include "game/home/screen/crown_rush.h"
#include "game/home/state_home.h"
#include "game/level/level_meta_port.h"
#include "game/level/screens/state_compliment.h"
#include "game/liveevents/game_event_manager.h"
#include "game/shop/double_pack_banner_controller.h"
#include "game/shop/piggy_bank_controller.h"
#include "game/shop/piggy_banner_controller.h"
#include "game/shop/time_from_event_helper.h"
#include "game/social/profile/gpx_profile_manager.h"
#include "game/social/profile/social_leaderboard_manager.h"
#include "game/social/profile/state_leaderboard.h"
#include "game/startup/port_wiring.h"
#include "game/startup/rating.h"

namespace game {

namespace {

// Null while there is no weekly manager; callers look it up and test it on each call rather than
// keep the pointer.
WeeklyChallenge::WeeklyChallengeManager* Weekly() { return WeeklyChallenge::WeeklyChallengeManager::I(); }

// The level flow's calls arrive here through LevelMetaPort and go on to the home, event, shop and
// social classes, so the level code needs none of their headers. The class holds no data of its
// own: scene objects are looked up at each call, and where a looked-up one is null the call does
// nothing or answers nullopt, null or false.
class LevelMeta : public LevelMetaPort {
  public:
    // ---- the level flow ----
    void OnLevelFlowAwake() override {
        // The game's answer to the social layer's leaderboard score: the display level, for every leaderboard.
        Plexa::SocialLeaderboardManager::SetGameScorePort(
            [](const std::string&) { return GameData::GetCurrentDisplayLevel(); });
    }
    // The event is reached through a static call, so it can be handed out with no StateHome alive.
    // The caller subscribes to it but does not own it and must not delete it.
    engine::Event<>* HomeEnterEvent() override { return &StateHome::OnHomeEnter(); }
    void CheckHardLevelOnHome() override {
        if (StateHome* home = StateHome::instance()) home->CheckHardLevel();
    }
    void OnLevelWon() override { GPX_ProfileManager::OnWinLevelTrigger().Raise(); }
    void OnLevelStarted(int displayLevel) override { Plexa::SocialLeaderboardManager::LevelStarted(displayLevel); }
    void ReportLevelWon() override { Plexa::SocialLeaderboardManager::LevelWon(); }
    void AddSeasonalLeaderboardPoint() override {
        Plexa::SocialLeaderboardManager::IncreaseSeasonalScore(Plexa::StateLeaderboard::LeaderboardSeasonalID, 1);
    }
    int LeaderboardScore(const std::string& leaderboardId) override {
        return Plexa::SocialLeaderboardManager::LeaderboardScore(leaderboardId);
    }
    void PushAllLeaderboards() override { Plexa::SocialLeaderboardManager::PushAllLeaderboard(false); }
    void PressHomeChest(bool star) override {
        // The cast gives both branches the common base pointer; StarChest* and LevelChest* alone
        // have no common type for the conditional. A null search result stays null through the
        // cast and ends the call below.
        ChestButton* chest = star ? static_cast<ChestButton*>(engine::FindObjectOfType<StarChest>())
                                  : engine::FindObjectOfType<LevelChest>();
        if (!chest) return;
        engine::Log::Warning(std::string("GameRefManager: developer cheat: ") +
                             (chest->IsStarChest() ? "star" : "level") + " chest pressed");
        chest->PressBtn();
    }

    // ---- the weekly challenge ----
    void OnWeeklyLevelStart() override {
        if (auto* weekly = Weekly()) weekly->OnStartLevel();
    }
    void OnWeeklyObjectCollected() override {
        // The manager's count and the on-screen counter are guarded apart: one item adds to
        // whichever of the two exists, so a level without the counter still gets its progress.
        if (auto* weekly = Weekly()) weekly->IncreaseCollected(1);
        if (auto* counter = WeeklyChallenge::WeeklyCollectUI::I()) counter->IncreaseCollect();
    }
    std::optional<int> WeeklyObjectsToSpawn() override {
        auto* weekly = Weekly();
        // nullopt says that no weekly object may appear at all, which the caller can tell from a
        // count returned by the manager.
        if (!weekly || !weekly->CanSpawnWeeklyObject()) return std::nullopt;
        return weekly->GetObjectCountToSpawn();
    }
    engine::GameObject* WeeklyObjectTemplate() override {
        auto* weekly = Weekly();
        return weekly ? weekly->GetCurrentWeeklyObject() : nullptr;
    }
    void SetWeeklyCounterMax(int amount) override {
        // Stores the maximum without redrawing; RedrawWeeklyCounter is the separate call for that.
        if (auto* counter = WeeklyChallenge::WeeklyCollectUI::I()) counter->_maxCollect = amount;
    }
    void RedrawWeeklyCounter() override {
        if (auto* counter = WeeklyChallenge::WeeklyCollectUI::I()) counter->UpdateUI();
    }
    void BuildWeeklyCounter(engine::GameObject* box) override {
        using engine::GameObject;
        // The badge is added first so that each part made below can be stored in its field at
        // once. The box itself carries the group and the background, while icon, count and burst
        // become its children.
        auto* badge = box->AddComponent<WeeklyChallenge::WeeklyCollectUI>();
        badge->canvasGroup = box->AddComponent<engine::CanvasGroup>();
        badge->background = box->AddComponent<engine::Image>();
        badge->background->color = {1, 1, 1, 0.85f};
        // Neither picture takes part in raycasts, so the badge does not catch taps meant for what
        // lies under it.
        badge->background->raycastTarget = false;
        GameObject* icon = GameObject::Create("ObjIcon", box->transform());
        icon->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
        badge->objIcon = icon->AddComponent<engine::Image>();
        badge->objIcon->raycastTarget = false;
        GameObject* count = GameObject::Create("ObjCollectedCount", box->transform());
        count->AddComponent<engine::RectTransform>()->SetSizeDelta({150, 50});
        badge->objCollectedCount = count->AddComponent<engine::Text>();
        badge->objCollectedCount->SetFontSize(40);
        GameObject* burst = GameObject::Create("ExplodePs", box->transform());
        burst->AddComponent<engine::RectTransform>();
        badge->explodePs = burst->AddComponent<engine::UIParticleSystem>();
        // Activation waits until the last field is filled, so code that runs on it, and UpdateUI
        // after it, finds the parts in place. Moving it up would expose a half-built badge.
        box->SetActive(true);
        badge->UpdateUI();  // not initialised yet: hidden
    }
    void OnWeeklyLevelWon(int multiplier, int tagDifficulty) override {
        if (auto* weekly = Weekly()) weekly->OnCompleteLevel(multiplier, tagDifficulty);
    }

    // ---- the live events ----
    void OnLevelFail() override { GameEventManager::OnLevelFail(); }
    void AddLiveEventProgress(const std::string& kind, int amount) override {
        GameEventManager::OnAddProgress(kind, amount);
    }

    // ---- the home ----
    void OnPlayInGame() override {
        if (StateHome* home = StateHome::instance()) home->OnPlayInGame();
    }
    void OnWeeklyLeavesHome() override {
        if (auto* weekly = Weekly()) weekly->EnterHomeScreen(false);
    }
    bool HasHome() override { return StateHome::instance() != nullptr; }
    void AddHomeStars(int stars) override {
        if (StateHome* home = StateHome::instance()) home->OnSetStarForHome(stars);
    }
    void SetHomeSpawnsEatenProps(bool spawn) override {
        // Sets a flag on the home and no more. With no home the request is dropped, not remembered
        // for a later one.
        if (StateHome* home = StateHome::instance()) home->isNeedDoSpawnHomeObj = spawn;
    }
    void SetHomePlaysWinAnimations() override {
        if (StateHome* home = StateHome::instance()) home->NeedAnimate = true;
    }
    void SetHomeTournamentAfterWin(bool joined) override {
        StateHome* home = StateHome::instance();
        if (!home) return;
        // One flag is raised per call: isNeedDoButtonAnimAfterWin for a joined player,
        // isNeedJoinTournamentAfterWin for another. The other flag is not cleared, so an earlier
        // request on the same home stands.
        if (joined)
            home->isNeedDoButtonAnimAfterWin = true;
        else
            home->isNeedJoinTournamentAfterWin = true;
    }
    std::optional<CollectionUnlock> UnlockingCollection() override {
        int levelUnlock = 0;
        // levelUnlock goes in as 0 and is read only after a pack came back, so the lookup must run
        // before the result is put together.
        std::optional<PackItemInfo> pack = CollectionManager::GetUnlockingCollectionPack(levelUnlock);
        if (!pack) return std::nullopt;
        return CollectionUnlock{pack->id, pack->levelRequest, levelUnlock};
    }
    std::optional<std::string> CollectionIcon(const std::string& id) override {
        const CollectionPackItemData* art = CollectionManager::GetCollectionPackById(id);
        // nullopt means that no pack was found for this id; for a known pack the icon is returned
        // as stored, even when it is empty.
        if (!art) return std::nullopt;
        return art->icon;
    }
    // The tab goes back as a plain engine::Component, which lets the level code hold it without
    // knowing CrownRushTab; RefreshCrownRushTab casts it back. The parts must be built before this
    // call, since their values are taken over here once.
    engine::Component* AddCrownRushTab(engine::GameObject* tabObject, const CrownRushTabParts& parts) override {
        auto* tab = tabObject->AddComponent<CrownRushTab>();
        tab->crownIcon = parts.icon;
        tab->crownProgress = parts.progress;
        tab->lightBG = parts.lightBG;
        tab->textProgress = parts.progressText;
        tab->textTitle = parts.title;
        tab->crownImages = parts.pictures;
        return tab;
    }
    void RefreshCrownRushTab(engine::Component* tab, bool unlocked) override {
        // The cast yields null for a null pointer as well as for a component of another type, and
        // both are ignored.
        auto* crown = dynamic_cast<CrownRushTab*>(tab);
        if (!crown) return;
        if (unlocked)
            crown->UpdateUI();
        else
            crown->UpdateLockStatus();
    }
    std::optional<int> CrownRushTutorialLevel() override { return CrownRushTab::kUnlockLevel; }

    // ---- the win streak ----
    std::optional<WinStreakState> WinStreak() override {
        const PersonalWinStreakDataManager* streak = PersonalWinStreakDataManager::I();
        if (!streak) return std::nullopt;
        // A snapshot of two flags taken now; a caller has to ask again after progress changes.
        return WinStreakState{streak->IsReachedFinalCheckPoint(), streak->IsHaveProgress()};
    }
    bool WinStreakCountsWin() override {
        auto* winStreak = GEPersonalWinStreakGameEvent::Instance();
        auto* streakData = PersonalWinStreakDataManager::I();
        // Each pointer is tested before it is used, so the order must stay. A win counts only
        // while the event is enabled on the home, its data is open and the final checkpoint is
        // still ahead; once that is reached the answer is false.
        return winStreak && winStreak->IsEnableInHomeUI() && streakData && streakData->IsEventOpening() &&
               !streakData->IsReachedFinalCheckPoint();
    }

    // ---- the shop ----
    void ShowPiggyBannerIn(GamePopup* popup, const std::string& source) override {
        PiggyBannerController::CheckShowIn(popup, source);
    }
    bool ShowDoublePackBannerIn(GamePopup* popup) override { return DoublePackBannerController::CheckShowIn(popup); }
    void FillPiggyBank() override { PiggyBankController::IncreaseTempProgress(); }
    bool IsRatingDue() override {
        // A game already rated ends the test at once, before the timing helper is asked. The empty
        // callback leaves the helper nothing to run: this is a question, and OnRatingAsked records
        // the event under the same key.
        return !RatingCotroller::isRated() && TimeFromEventHelper::MeetConditionToExecuteNextEvent(
                                                  StateCompliment::RATING_KEY, std::function<void()>{}, false);
    }
    void OnRatingAsked() override { TimeFromEventHelper::OnEventExecute(StateCompliment::RATING_KEY, false); }

    // ---- the profile ----
    void OnThreeStarsWin() override { GPX_ProfileManager::OnThreeStarsWinTrigger().Raise(); }
    void OnFirstTryWin() override { GPX_ProfileManager::FirstTryWinTrigger().Raise(); }
};

}  // namespace

// Ownership of the object passes to the port. Run this before the level flow makes its first call,
// or the port has no LevelMeta to answer it.
void WireLevelPorts() { LevelMetaPort::Fill(std::make_unique<LevelMeta>()); }

}  // namespace game
