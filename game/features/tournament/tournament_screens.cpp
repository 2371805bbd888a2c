#include "game/features/tournament/tournament_screens.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/features/tournament/glue/tournament_glue.h"
#include "game/features/tournament/tour_element_animation.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/features/tournament/tournament_game_event.h"
#include "game/features/tournament/tournament_popup_controller.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

namespace {

TournamentDataManager* Manager() { return TournamentDataManager::I(); }

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string Two(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// The rows the board shows before the pinned player row takes over.
constexpr size_t kVisibleRows = 8;

std::string RewardSummary(const RewardPack* pack) {
    if (!pack || pack->RewardsList.empty()) return "";
    if (pack->RewardsList.size() >= 2) return "Gift x" + std::to_string(pack->RewardsList.size());
    const Reward& r = pack->RewardsList.front();
    if (!r.IsMinutes) return r.Type + " X" + std::to_string(r.Amount);
    if (r.Amount < 60) return r.Type + " X" + std::to_string(r.Amount) + "m";
    std::string text = r.Type + " X" + std::to_string(r.Amount / 60) + "h";
    if (r.Amount % 60) text += std::to_string(r.Amount % 60) + "m";
    return text;
}

}  // namespace

// ---- countdown ----

void TourTimeController::StartUpdateTimeOpen() {
    IsFinishCountDownOpenTime = false;
    StopRoutine(_routine);
    _routine = StartRoutine(UpdateTimeOpen());
}

engine::Routine TourTimeController::UpdateTimeOpen() {
    while (!IsFinishCountDownOpenTime) {
        Tick();
        co_await engine::Wait::Seconds(1);
    }
}

void TourTimeController::Tick() {
    TournamentDataManager* m = Manager();
    if (IsFinishCountDownOpenTime || !m || !m->ConfigValueFromRemote()) return;
    // An unknown time would read as long past the season: wait for the clock.
    if (!TournamentDataManager::IsTimeKnown()) return;
    const engine::DateTime now = TournamentDataManager::CurrentDateTime();
    const engine::DateTime reference = m->GetJoinTimeMarkPref().value_or(now);
    const auto& config = *m->ConfigValueFromRemote();
    auto end = config.GetSeasonEndDate(config.GetSeason(reference));
    std::optional<engine::TimeSpan> remaining;
    if (end) remaining = *end - now;
    m->PopupData().SetTimeValue(DisplayTime(remaining));
}

std::string TourTimeController::Format(engine::TimeSpan remaining, TourTimeFormat format) {
    const int d = remaining.Days(), h = remaining.Hours(), m = remaining.Minutes(), s = remaining.Seconds();
    if (format == TourTimeFormat::xDays) {
        if (d >= 1) return std::to_string(d) + " DAYS";
        return Two(h) + ":" + Two(m) + ":" + Two(s);
    }
    // With a day or more left the day form always shows (a whole number of days read "0m 30s").
    if (d >= 1)
        return h >= 1 ? std::to_string(d) + "d " + std::to_string(h) + "h"
                      : std::to_string(d) + "d " + std::to_string(m) + "m";
    if (h >= 1) return std::to_string(h) + "h " + std::to_string(m) + "m";
    return std::to_string(m) + "m " + std::to_string(s) + "s";
}

std::string TourTimeController::DisplayTime(std::optional<engine::TimeSpan> remaining) {
    TournamentDataManager* m = Manager();
    if (!remaining || !m) return "";
    auto seasonMinutes = m->JoinedSeasonMinutes();
    if (seasonMinutes && remaining->TotalMinutes() > *seasonMinutes) {
        // More left than the season lasts: the clock jumped back. Wiping the race here would lose it.
        engine::Log::Warning("Tournament: the remaining time exceeds the season; clock anomaly, the race is kept");
        engine::GameTrace::Emit("tournament_clock_anomaly", {{"remaining_minutes", remaining->TotalMinutes()}});
        return "";
    }
    if (remaining->Ticks() < 0) {
        IsFinishCountDownOpenTime = true;
        if (m->IsHasJoinRace() && m->CheckIfExistLeaderboardData()) {
            m->PopupData().OnConcludeUIEvent.Raise();
            return m->configFile.concludeText;
        }
        m->PopupData().OnDisableEvent.Raise();
        return "";
    }
    return Format(*remaining, tourTimeFormat);
}

// ---- win-streak strip ----

void TourWinStreakPanel::InitData() {
    TournamentDataManager* m = Manager();
    if (!m || !m->ConfigValueFromRemote() || !cellsParent) return;
    const std::vector<int>& list = m->ConfigValueFromRemote()->WinStreak;
    while (_cells.size() < list.size()) {
        engine::GameObject* cell = game::LayoutBuilder::Build("Layouts/TournamentStreakCell", cellsParent.get());
        engine::Text* text = cell ? game::LayoutContext::FindIn<engine::Text>(cell, "Label") : nullptr;
        if (!text) break;
        _cells.emplace_back(text);
    }
    for (size_t i = list.size(); i < _cells.size(); ++i)
        if (_cells[i]) _cells[i]->transform()->parent()->gameObject()->SetActive(false);
    _active = std::clamp(m->GetWinStreakIndex(), 0, static_cast<int>(list.size()));
    for (size_t i = 0; i < list.size() && i < _cells.size(); ++i) {
        engine::Text* text = _cells[i].get();
        if (!text) continue;
        text->SetText(preFix + std::to_string(list[i]));
        const bool active = static_cast<int>(i) == _active;
        text->color = active ? engine::Color(1, 0.85f, 0.2f, 1) : engine::Color(1, 1, 1, 0.6f);
        if (auto* bg = text->transform()->parent()->gameObject()->GetComponent<engine::Image>())
            bg->color = active ? engine::Color(0.18f, 0.62f, 0.25f, 1) : engine::Color(0.2f, 0.25f, 0.45f, 1);
    }
}

std::vector<std::string> TourWinStreakPanel::CellTexts() const {
    std::vector<std::string> out;
    for (const auto& c : _cells)
        if (c && c->transform()->parent()->gameObject()->activeSelf()) out.push_back(c->text());
    return out;
}

void TourWinStreakPanel::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<TourWinStreakPanel>();
    ctx.Part<engine::Transform>(fields, "cellsParent", p, [p](engine::Transform* t) { p->cellsParent = t; });
}

// ---- home button ----

void TournamentButton::Awake() {
    if (trophyRectTransform) _trophyRest = trophyRectTransform->localPosition();
    for (TourElementAnimation* a : gameObject()->GetComponentsInChildren<TourElementAnimation>(true))
        elementAnimationsList.emplace_back(a);
    engine::Ref<TournamentButton> self(this);
    if (raceButton)
        raceButton->onClick.AddListener([self] {
            if (self) self->OnClickButton();
        });
}

void TournamentButton::Update() {
    // The countdown label: the shared text once it has one.
    TournamentDataManager* m = Manager();
    if (!m || !timeText) return;
    const std::string& value = m->PopupData().TimeValue;
    if (value.empty()) {
        if (_timeValue.empty()) {
            _timeValue = "Loading";
            timeText->SetText(_timeValue);
        }
        return;
    }
    if (value != _timeValue) {
        _timeValue = value;
        timeText->SetText(value);
    }
}

void TournamentButton::ShowButton(bool isUnlock) {
    SetShown(activePanel.get(), isUnlock);
    SetShown(lockPanel.get(), !isUnlock);
    gameObject()->SetActive(true);
    if (raceButton) raceButton->SetInteractable(isUnlock);
    if (buttonLock) buttonLock->SetInteractable(!isUnlock);
    ShowRankText(isUnlock);
    if (isUnlock)
        for (auto& a : elementAnimationsList) {
            if (!a) continue;
            if (!a->gameObject()->activeInHierarchy()) a->gameObject()->SetActive(true);
            a->StartAnimation();
        }
    if (!isUnlock) {
        SetShown(notificationImage.get(), false);
        TournamentDataManager* m = Manager();
        if (m && m->ConfigValueFromRemote())
            SetText(lockText.get(), prefixUnlockText + std::to_string(m->ConfigValueFromRemote()->LevelUnlock));
    }
}

void TournamentButton::PlayCelebrateAnimation() {
    engine::Transform* trophy = trophyRectTransform.get();
    if (!trophy) return;
    engine::Tweens::Kill(trophy);
    const engine::Vector3 rest = _trophyRest;
    engine::Sequence::Create()
        .Append(engine::DOScale(trophy, engine::Vector3{1.1f, 0.9f, 1}, 0.1f))
        .Append(engine::DOScale(trophy, 1.0f, 0.1f))
        .Append(engine::DOJump(trophy, {0, rest.y + jumpUpDistance, 0}, 3, 1, 0.3f))
        .Append(engine::DOLocalMoveY(trophy, rest.y, 0.1f))
        .Append(engine::DOScale(trophy, engine::Vector3{1.1f, 0.95f, 1}, 0.1f))
        .Append(engine::DOScale(trophy, 1.0f, 0.2f))
        .AppendCallback([self = engine::Ref<TournamentButton>(this)] {
            // The celebration took the trophy's own loop over: start the decorations again.
            if (self)
                for (auto& a : self->elementAnimationsList)
                    if (a) a->StartAnimation();
        });
    engine::GameTrace::Emit("tournament_celebrate", {});
}

void TournamentButton::AddMethodToButtonPress(std::function<void()> action) {
    if (raceButton) raceButton->onClick.AddListener(std::move(action));
}

void TournamentButton::UpdateRankText() {
    TournamentDataManager* m = Manager();
    if (!m) return;
    if (TournamentPopupController* controller = m->GetTournamentPopup()) controller->ForceUpdateDataWhenAtHome();
    const int placement = m->PopupData().GetUserPlacement();
    ForceUpdateRankText(placement < 1 ? 30 : placement);
}

void TournamentButton::ForceUpdateRankText(int rankToUpdate) {
    SetText(notificationText.get(), std::to_string(rankToUpdate));
}

void TournamentButton::ShowRankText(bool isShow) {
    TournamentDataManager* m = Manager();
    const bool shown = isShow && m && m->IsHasJoinRace();
    if (shown) UpdateRankText();
    SetShown(notificationImage.get(), shown);
}

std::string TournamentButton::RankText() const { return notificationText ? notificationText->text() : ""; }

void TournamentButton::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<TournamentButton>();
    ctx.Part<engine::GameObject>(fields, "activePanel", b, [b](engine::GameObject* o) { b->activePanel = o; });
    ctx.Part<engine::Button>(fields, "raceButton", b, [b](engine::Button* o) { b->raceButton = o; });
    ctx.Part<engine::GameObject>(fields, "lockPanel", b, [b](engine::GameObject* o) { b->lockPanel = o; });
    ctx.Part<engine::Button>(fields, "buttonLock", b, [b](engine::Button* o) { b->buttonLock = o; });
    ctx.Part<engine::Text>(fields, "lockText", b, [b](engine::Text* o) { b->lockText = o; });
    ctx.Part<engine::GameObject>(fields, "notificationImage", b,
                                 [b](engine::GameObject* o) { b->notificationImage = o; });
    ctx.Part<engine::Text>(fields, "notificationText", b, [b](engine::Text* o) { b->notificationText = o; });
    ctx.Part<engine::Text>(fields, "timeText", b, [b](engine::Text* o) { b->timeText = o; });
    ctx.Part<engine::RectTransform>(fields, "trophy", b, [b](engine::RectTransform* o) { b->trophyRectTransform = o; });
    ctx.Read(fields, "prefixUnlockText", b->prefixUnlockText);
}

// ---- join state ----

void TourJoinScene::Awake() {
    engine::Ref<TourJoinScene> self(this);
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            if (self) self->HideJoinScreenWithButton();
        });
}

void TourJoinScene::HideJoinScreenWithButton() { HideJoinScreenWithCallback(nullptr); }

void TourJoinScene::ShowJoinScreen() {
    IsShowing = true;
    SetShown(panel.get(), true);
}

void TourJoinScene::HideJoinScreen() {
    IsShowing = false;
    SetShown(panel.get(), false);
}

void TourJoinScene::HideJoinScreenWithCallback(std::function<void()> callback) {
    HideJoinScreen();
    if (TournamentDataManager* m = Manager()) m->PopupData().OnCloseUIEvent.Raise();
    if (callback) callback();
}

void TourJoinScene::AddMethodToButtonJoin(std::function<void()> action) {
    if (!joinButton) return;
    engine::Ref<TourJoinScene> self(this);
    joinButton->onClick.AddListener([self, action] {
        if (action) action();
        // A join that went through opens the board, which gathers the field.
        TournamentDataManager* m = Manager();
        if (self && m && TournamentGameEvent::HasInternet() && m->IsHasJoinRace() && self->OnOpenLeaderboardFromJoin)
            self->OnOpenLeaderboardFromJoin();
    });
}

void TourJoinScene::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* j = go->AddComponent<TourJoinScene>();
    ctx.Part<engine::GameObject>(fields, "panel", j, [j](engine::GameObject* o) { j->panel = o; });
    ctx.Part<engine::Button>(fields, "joinButton", j, [j](engine::Button* o) { j->joinButton = o; });
    ctx.Part<engine::Button>(fields, "closeButton", j, [j](engine::Button* o) { j->closeButton = o; });
}

// ---- rows ----

void TourParticipantDisplay::Awake() {
    engine::Ref<TourParticipantDisplay> self(this);
    if (rewardButton)
        rewardButton->onClick.AddListener([self] {
            if (self) self->OnPressGiftButton();
        });
}

void TourParticipantDisplay::OnPressGiftButton() {
    if (PressRewardActionTransform && rewardButton)
        PressRewardActionTransform(PlacementNumber, rewardButton->transform());
}

void TourParticipantDisplay::UpdateUI(int placement, const std::string& country, const std::string& name, int score,
                                      const RewardPack* rewardPack, bool isUser) {
    PlacementNumber = placement;
    SetText(placementText.get(), "#" + std::to_string(placement));
    SetText(participantName.get(), name + " (" + country + ")");
    SetText(scoreText.get(), std::to_string(score));
    SetText(rewardText.get(), RewardSummary(rewardPack));
    if (rewardButton) rewardButton->SetInteractable(rewardPack && !rewardPack->RewardsList.empty());
    if (background)
        background->color = isUser ? engine::Color(0.95f, 0.7f, 0.2f, 1) : engine::Color(0.2f, 0.3f, 0.6f, 1);
}

void TourParticipantDisplay::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                        game::LayoutContext& ctx) {
    auto* r = go->AddComponent<TourParticipantDisplay>();
    ctx.Part<engine::Text>(fields, "placementText", r, [r](engine::Text* o) { r->placementText = o; });
    ctx.Part<engine::Text>(fields, "participantName", r, [r](engine::Text* o) { r->participantName = o; });
    ctx.Part<engine::Text>(fields, "scoreText", r, [r](engine::Text* o) { r->scoreText = o; });
    ctx.Part<engine::Text>(fields, "rewardText", r, [r](engine::Text* o) { r->rewardText = o; });
    ctx.Part<engine::Image>(fields, "background", r, [r](engine::Image* o) { r->background = o; });
    ctx.Part<engine::Button>(fields, "rewardButton", r, [r](engine::Button* o) { r->rewardButton = o; });
}

// ---- leaderboard ----

void TourLeaderboard::Awake() {
    engine::Ref<TourLeaderboard> self(this);
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            if (self) self->CloseLeaderboardWithButtonClose();
        });
    if (tutorialClose)
        tutorialClose->onClick.AddListener([self] {
            if (self) SetShown(self->tutorial.get(), false);
        });
}

void TourLeaderboard::ShowLeaderboardInActiveState() {
    IsShowing = true;
    SetShown(panel.get(), true);
    TurnDataToUI();
    if (winStreakPanel) winStreakPanel->InitData();
    HideConcludeUI();
    OpenTutorial();
}

void TourLeaderboard::ShowLeaderboardConcludeState() {
    IsShowing = true;
    SetShown(panel.get(), true);
    TurnDataToUI();
    UpdateToFinishUI();
}

void TourLeaderboard::OpenTutorial() {
    TournamentDataManager* m = Manager();
    if (!m || m->IsHasAutoShowTutorial()) return;
    m->SetHasAutoShowTutorial(true);
    SetShown(tutorial.get(), true);
}

void TourLeaderboard::UpdateToFinishUI() {
    TournamentDataManager* m = Manager();
    SetShown(rewardPanel.get(), true);
    SetShown(MultiplePanel.get(), false);
    SetShown(continueButtonPanel.get(), true);
    if (closeButton) SetShown(closeButton->gameObject(), false);
    const int placement = m ? m->PopupData().GetUserPlacement() : -1;
    finalPlacement = placement;
    SetText(reachedRankText.get(), "#" + std::to_string(placement));
    const RewardPack* pack = m ? m->PopupData().GetUserReward() : nullptr;
    SetShown(emptyReward.get(), pack == nullptr);
    if (concludeRewardText) {
        std::string text;
        if (pack)
            for (const Reward& r : pack->RewardsList)
                text += (text.empty() ? "" : "  ") + r.Type + " x" + std::to_string(r.Amount);
        concludeRewardText->SetText(text);
        SetShown(concludeRewardText->gameObject(), pack != nullptr);
    }
}

void TourLeaderboard::HideConcludeUI() {
    SetShown(rewardPanel.get(), false);
    SetShown(MultiplePanel.get(), true);
    SetShown(continueButtonPanel.get(), false);
    if (closeButton) SetShown(closeButton->gameObject(), true);
}

void TourLeaderboard::TurnDataToUI() {
    TournamentDataManager* m = Manager();
    if (!m || !m->PopupData().ParticipantDataList || !contentInScrollView) return;
    const ParticipantList& list = *m->PopupData().ParticipantDataList;
    const RewardTable* table = m->GetRewardTable() ? &*m->GetRewardTable() : nullptr;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i >= _rows.size()) {
            engine::GameObject* go =
                engine::InstantiatePrefab("GameEvent/Default/TournamentParticipant_Variant", contentInScrollView.get());
            auto* row = go ? go->GetComponent<TourParticipantDisplay>() : nullptr;
            if (!row) break;
            go->name = "Row" + std::to_string(i + 1);  // scripts reach a row by its place
            _rows.emplace_back(row);
        }
        const ParticipantData& p = list[i];
        const int placement = static_cast<int>(i) + 1;
        const RewardPack* pack = table ? table->FindRewardPack(placement) : nullptr;
        _rows[i]->UpdateUI(placement, p.Country, p.Name, p.Score, pack, p.IsUser);
        _rows[i]->gameObject()->SetActive(i < kVisibleRows);
        if (p.IsUser && pinnedUserRow) {
            pinnedUserRow->UpdateUI(placement, p.Country, p.Name, p.Score, pack, true);
            // The player's own row below the visible part: its pinned copy shows instead.
            SetShown(pinnedUserRow->gameObject(), i >= kVisibleRows);
        }
    }
    for (size_t i = list.size(); i < _rows.size(); ++i) _rows[i]->gameObject()->SetActive(false);
    engine::GameTrace::Emit("tournament_board", {{"rows", static_cast<int>(list.size())},
                                                 {"placement", m->PopupData().GetUserPlacement()},
                                                 {"status", ToString(m->PopupData().TournamentStatus)}});
}

void TourLeaderboard::CloseLeaderboardWithCallBack(std::function<void()> callback) {
    IsShowing = false;
    SetShown(panel.get(), false);
    if (TournamentDataManager* m = Manager()) m->PopupData().OnCloseUIEvent.Raise();
    if (callback) callback();
}

void TourLeaderboard::CloseLeaderboardWithButtonClose() {
    IsShowing = false;
    SetShown(panel.get(), false);
    if (_closeAction) _closeAction();
    TournamentDataManager* m = Manager();
    if (m) m->PopupData().OnCloseUIEvent.Raise();
    if (m && m->GetGameEvent() && m->GetGameEvent()->CurrentButton)
        m->GetGameEvent()->CurrentButton->ShowRankText(true);
}

void TourLeaderboard::AddMethodToContinueButton(std::function<void()> action) {
    if (continueButton) continueButton->onClick.AddListener(std::move(action));
}

void TourLeaderboard::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* l = go->AddComponent<TourLeaderboard>();
    ctx.Part<engine::GameObject>(fields, "panel", l, [l](engine::GameObject* o) { l->panel = o; });
    ctx.Part<engine::Transform>(fields, "contentInScrollView", l,
                                [l](engine::Transform* o) { l->contentInScrollView = o; });
    ctx.Part<TourParticipantDisplay>(fields, "pinnedUserRow", l,
                                     [l](TourParticipantDisplay* o) { l->pinnedUserRow = o; });
    ctx.Part<TourWinStreakPanel>(fields, "winStreakPanel", l, [l](TourWinStreakPanel* o) { l->winStreakPanel = o; });
    ctx.Part<engine::GameObject>(fields, "rewardPanel", l, [l](engine::GameObject* o) { l->rewardPanel = o; });
    ctx.Part<engine::GameObject>(fields, "MultiplePanel", l, [l](engine::GameObject* o) { l->MultiplePanel = o; });
    ctx.Part<engine::GameObject>(fields, "continueButtonPanel", l,
                                 [l](engine::GameObject* o) { l->continueButtonPanel = o; });
    ctx.Part<engine::Button>(fields, "continueButton", l, [l](engine::Button* o) { l->continueButton = o; });
    ctx.Part<engine::Button>(fields, "closeButton", l, [l](engine::Button* o) { l->closeButton = o; });
    ctx.Part<engine::Text>(fields, "reachedRankText", l, [l](engine::Text* o) { l->reachedRankText = o; });
    ctx.Part<engine::Text>(fields, "concludeRewardText", l, [l](engine::Text* o) { l->concludeRewardText = o; });
    ctx.Part<engine::GameObject>(fields, "emptyReward", l, [l](engine::GameObject* o) { l->emptyReward = o; });
    ctx.Part<engine::GameObject>(fields, "tutorial", l, [l](engine::GameObject* o) { l->tutorial = o; });
    ctx.Part<engine::Button>(fields, "tutorialClose", l, [l](engine::Button* o) { l->tutorialClose = o; });
}

// ---- popup ----

void TournamentPopup::OnShow() {
    GameEventPopup::OnShow();
    TournamentDataManager* m = Manager();
    if (m) {
        m->PopupData().IsOpeningUI = true;
        m->PopupData().OnOpenUIEvent.Raise();
        if (gameEvent && !m->configFile.openSoundName.empty())
            if (auto* audio = gameEvent->AudioSystem()) audio->PlaySound(m->configFile.openSoundName);
    }
}

void TournamentPopup::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<TournamentPopup>();
    ctx.Part<TourJoinScene>(fields, "joinScene", p, [p](TourJoinScene* o) { p->joinScene = o; });
    ctx.Part<TourLeaderboard>(fields, "leaderboard", p, [p](TourLeaderboard* o) { p->leaderboard = o; });
}

// ---- multiplier lost ----

bool TournamentMultiplierLost::OnShow() {
    TournamentDataManager* m = Manager();
    if (!m || m->GetWinStreakIndex() <= 0) {
        SetShown(mainPanel.get(), false);
        return false;
    }
    if (winStreakPanel) winStreakPanel->InitData();
    SetShown(mainPanel.get(), true);
    engine::GameTrace::Emit("tournament_multiplier_lost", {{"streak", m->GetWinStreakIndex()}});
    return true;
}

void TournamentMultiplierLost::OnHide() { SetShown(mainPanel.get(), false); }

void TournamentMultiplierLost::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                          game::LayoutContext& ctx) {
    auto* p = go->AddComponent<TournamentMultiplierLost>();
    ctx.Part<engine::GameObject>(fields, "mainPanel", p, [p](engine::GameObject* o) { p->mainPanel = o; });
    ctx.Part<TourWinStreakPanel>(fields, "winStreakPanel", p, [p](TourWinStreakPanel* o) { p->winStreakPanel = o; });
}

bool TourMultiplierLostManager::ShowMultiplierLost(engine::Transform* spawnPosition) {
    if (!spawnPosition) return false;
    TournamentMultiplierLost* lost = nullptr;
    for (engine::Transform* child : spawnPosition->children())
        if ((lost = child->gameObject()->GetComponent<TournamentMultiplierLost>())) break;
    if (!lost) {
        TournamentGameEvent* event = Manager() ? Manager()->GetGameEvent() : nullptr;
        const std::string theme = event ? event->CurrentTheme : TournamentGameEvent::DefaultTheme;
        std::string path = "GameEvent/" + theme + "/TournamentMultiplierLost_Variant";
        if (!engine::Prefabs::Has(path)) path = "GameEvent/Default/TournamentMultiplierLost_Variant";
        engine::GameObject* go = engine::InstantiatePrefab(path, spawnPosition);
        lost = go ? go->GetComponent<TournamentMultiplierLost>() : nullptr;
        if (!lost) return false;
    }
    return lost->OnShow();
}

// ---- registration ----

void RegisterTournamentScreens() {
    if (game::LayoutBuilder::HasComponent("TournamentPopup")) return;
    game::RegisterLayoutComponent<TournamentPopup>("TournamentPopup");
    game::RegisterLayoutComponent<TourJoinScene>("TourJoinScene");
    game::RegisterLayoutComponent<TourLeaderboard>("TourLeaderboard");
    game::RegisterLayoutComponent<TourParticipantDisplay>("TourParticipantDisplay");
    game::RegisterLayoutComponent<TourWinStreakPanel>("TourWinStreakPanel");
    game::RegisterLayoutComponent<TournamentButton>("TournamentButton");
    game::RegisterLayoutComponent<TournamentMultiplierLost>("TournamentMultiplierLost");
    game::RegisterLayoutComponent<TourRotateAnimation>("TourRotateAnimation");
    game::RegisterLayoutComponent<TourTrophyInButtonAnimation>("TourTrophyInButtonAnimation");
    game::RegisterLayoutComponent<GPX_TournamentUnlockBtn>("GPX_TournamentUnlockBtn");
    for (const char* name :
         {"TournamentButton", "TournamentPopup", "TournamentParticipant", "TournamentMultiplierLost"})
        game::LayoutBuilder::RegisterTemplate(std::string("GameEvent/Default/") + name + "_Variant",
                                              std::string("Layouts/") + name);
}

}  // namespace Tournament
