#include "game/features/tournament/tournament_screens.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/services/local_resource_manager.h"
#include "game/features/tournament/glue/gpx_win_streak_component_custom.h"
#include "game/features/tournament/glue/tournament_glue.h"
#include "game/features/tournament/tour_element_animation.h"
#include "game/features/tournament/tournament_banner.h"
#include "game/features/tournament/tournament_board.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/features/tournament/tournament_game_event.h"
#include "game/features/tournament/tournament_popup_controller.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_ports.h"
#include "game/liveevents/time_server_manager.h"
#include "game/ui/rewards/home_effects.h"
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
        // More left than a season lasts: no race of this configuration can be that long. The network clock never
        // runs back, so this is a changed configuration: its data is dropped and the button goes down.
        engine::Log::Warning("Tournament: the remaining time exceeds the season; the tournament's data is reset");
        engine::GameTrace::Emit("tournament_clock_anomaly", {{"remaining_minutes", remaining->TotalMinutes()}});
        IsFinishCountDownOpenTime = true;
        m->ResetAllTournamentData();
        m->PopupData().OnDisableEvent.Raise();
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

void TourWinStreakComponent::SetText(int value) {
    valueCached = value;
    if (text) text->SetText(preFix + std::to_string(value));
}

void TourWinStreakComponent::TurnToActiveState() {
    if (text) text->color = selectedColorText;
    onSetActiveText.Raise();
}

void TourWinStreakComponent::TurnToDeActiveState() {
    if (text) text->color = unSelectedColorText;
    onSetDeactiveText.Raise();
}

void TourWinStreakComponent::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                        game::LayoutContext& ctx) {
    auto* c = go->AddComponent<TourWinStreakComponent>();
    ctx.Read(fields, "preFix", c->preFix);
    ctx.Read(fields, "selectedColorText", c->selectedColorText);
    ctx.Read(fields, "unSelectedColorText", c->unSelectedColorText);
    ctx.Part<engine::Text>(fields, "text", c, [c](engine::Text* t) { c->text = t; });
}

void TourWinStreakPanel::InitData() {
    TournamentDataManager* m = Manager();
    if (!m || !m->ConfigValueFromRemote() || !cellsParent) return;
    const std::vector<int>& list = m->ConfigValueFromRemote()->WinStreak;
    while (_cells.size() < list.size()) {
        engine::GameObject* cell = game::LayoutBuilder::Build("Layouts/TournamentStreakCell", cellsParent.get());
        auto* component = cell ? cell->GetComponent<TourWinStreakComponent>() : nullptr;
        if (!component) break;
        component->preFix = preFix;
        _cells.emplace_back(component);
    }
    for (size_t i = list.size(); i < _cells.size(); ++i)
        if (_cells[i]) _cells[i]->gameObject()->SetActive(false);
    _active = std::clamp(m->GetWinStreakIndex(), 0, static_cast<int>(list.size()));
    for (size_t i = 0; i < list.size() && i < _cells.size(); ++i) {
        TourWinStreakComponent* cell = _cells[i].get();
        if (!cell) continue;
        cell->SetText(list[i]);
        const bool active = static_cast<int>(i) == _active;
        if (active)
            cell->TurnToActiveState();
        else
            cell->TurnToDeActiveState();
        if (auto* bg = cell->gameObject()->GetComponent<engine::Image>())
            bg->color = active ? engine::Color(0.18f, 0.62f, 0.25f, 1) : engine::Color(0.2f, 0.25f, 0.45f, 1);
    }
}

std::vector<std::string> TourWinStreakPanel::CellTexts() const {
    std::vector<std::string> out;
    for (const auto& c : _cells)
        if (c && c->text && c->gameObject()->activeSelf()) out.push_back(c->text->GetParsedText());
    return out;
}

void TourWinStreakPanel::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<TourWinStreakPanel>();
    ctx.Part<engine::Transform>(fields, "cellsParent", p, [p](engine::Transform* t) { p->cellsParent = t; });
}

// ---- home button ----

void TournamentButton::CollectAnimations() {
    if (_animationsCollected) return;
    _animationsCollected = true;
    for (TourElementAnimation* a : gameObject()->GetComponentsInChildren<TourElementAnimation>(true)) {
        elementAnimationsList.emplace_back(a);
        if (auto* label = dynamic_cast<TourTimeText*>(a); label && label->text.get() == timeText.get())
            _labelShowsTime = true;
    }
}

void TournamentButton::Awake() {
    if (trophyRectTransform) _trophyRest = trophyRectTransform->localPosition();
    CollectAnimations();
    if (engine::Transform* effect = activePanel ? activePanel->transform()->Find("PlusEffect") : nullptr) {
        plusEffect = effect->gameObject()->AddComponent<game::HomeButtonPlusEffect>();
        plusEffect->button = dynamic_cast<engine::RectTransform*>(transform());
        plusEffect->posFrom = dynamic_cast<engine::RectTransform*>(effect->Find("From"));
        plusEffect->posTo = dynamic_cast<engine::RectTransform*>(effect->Find("To"));
        for (engine::Transform* child : effect->children())
            if (auto* image = child->gameObject()->GetComponent<engine::Image>())
                plusEffect->images.emplace_back(image);
    }
    engine::Ref<TournamentButton> self(this);
    if (raceButton)
        raceButton->onClick.AddListener([self] {
            if (self) self->OnClickButton();
        });
}

void TournamentButton::Update() {
    // The countdown label: the shared text once it has one.
    TournamentDataManager* m = Manager();
    if (!m || !timeText || _labelShowsTime) return;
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
    // The event may show a button that has not woken yet: its decorations are found now.
    CollectAnimations();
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
    if (overlay) overlay->OnOpen(0, nullptr);
}

void TourJoinScene::HideJoinScreen() {
    IsShowing = false;
    // The overlay hides the panel once it has faded out.
    if (overlay && overlay->background.get() == panel.get())
        overlay->OnCloseTransition();
    else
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
    ctx.Part<TourOverlay>(fields, "overlay", j, [j](TourOverlay* o) { j->overlay = o; });
    ctx.Part<engine::Button>(fields, "joinButton", j, [j](engine::Button* o) { j->joinButton = o; });
    ctx.Part<engine::Button>(fields, "closeButton", j, [j](engine::Button* o) { j->closeButton = o; });
}

// ---- rows ----

namespace {

engine::SpritePtr Picture(const std::string& name) {
    return name.empty() ? nullptr : game::LocalResourceManager::GetSprite("uicommon", name);
}

const TournamentConfigFile* Config() { return Manager() ? &Manager()->configFile : nullptr; }

}  // namespace

void TourParticipantDisplay::OnPressGiftButton() {
    engine::Transform* badge = tourRewardItem ? tourRewardItem->transform() : transform();
    if (isUseCustomTooltip && PressRewardActionTransform) {
        PressRewardActionTransform(PlacementNumber, tooltipPositionTrans ? tooltipPositionTrans.get() : badge);
    } else if (!isUseCustomTooltip && PressRewardAction) {
        PressRewardAction(PlacementNumber, badge->position(), ArrowDirection::Right);
    }
}

void TourParticipantDisplay::SetActionForAnchoredButton(std::function<void()> action) {
    if (!anchoredItemButton) return;
    anchoredItemButton->onClick.RemoveAllListeners();
    anchoredItemButton->onClick.AddListener(std::move(action));
    anchoredItemButton->SetInteractable(true);
}

void TourParticipantDisplay::UpdateUI(int placement, const std::string& country, const std::string& name, int score,
                                      const RewardPack* rewardPack, bool isUser) {
    if (!tourRewardItem && tourRewardItemPosition) {
        engine::GameObject* go =
            engine::InstantiatePrefab("GameEvent/Default/TournamentRewardItem_Variant", tourRewardItemPosition.get());
        if (go) {
            go->name = "Badge";
            tourRewardItem = go->GetComponent<TourRewardItem>();
        }
    }
    if (anchoredItemButton) anchoredItemButton->SetInteractable(false);
    PlacementNumber = placement;
    const TournamentConfigFile* config = Config();
    const std::string medal = config ? config->GetMedalSprite(placement) : "";
    const bool medalled = placement >= 1 && placement <= 3;
    SetShown(placementBackground.get(), !medalled);
    if (placementText) SetShown(placementText->gameObject(), !medalled);
    SetText(placementText.get(), std::to_string(placement));
    if (medalImage) {
        medalImage->sprite = Picture(medal);
        SetShown(medalImage->gameObject(), medalled && medalImage->sprite != nullptr);
    }
    if (flagSprite) {
        flagSprite->sprite = game::GameEventSocialManager::GetFlagSprite(country);
        SetShown(flagSprite->gameObject(), flagSprite->sprite != nullptr);
    }
    SetText(participantName.get(), name);
    SetText(scoreText.get(), std::to_string(score));
    if (background) {
        if (config) {
            if (auto sprite = Picture(isUser ? config->spriteForUser : config->spriteForNPC))
                background->sprite = sprite;
        }
        background->color = isUser ? engine::Color(1.0f, 0.78f, 0.3f, 1) : engine::Color(0.24f, 0.38f, 0.72f, 1);
    }
    if (tourRewardItem) {
        engine::Ref<TourParticipantDisplay> self(this);
        tourRewardItem->InitRewardUI(rewardPack, Picture(config ? config->GetGiftBoxSprite(placement, false) : ""),
                                     [self] {
                                         if (self) self->OnPressGiftButton();
                                     });
    }
}

void TourParticipantDisplay::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                        game::LayoutContext& ctx) {
    auto* r = go->AddComponent<TourParticipantDisplay>();
    ctx.Read(fields, "isUseCustomTooltip", r->isUseCustomTooltip);
    ctx.Part<engine::GameObject>(fields, "placementBackground", r,
                                 [r](engine::GameObject* o) { r->placementBackground = o; });
    ctx.Part<engine::Text>(fields, "placementText", r, [r](engine::Text* o) { r->placementText = o; });
    ctx.Part<engine::Image>(fields, "medalImage", r, [r](engine::Image* o) { r->medalImage = o; });
    ctx.Part<engine::Image>(fields, "flagSprite", r, [r](engine::Image* o) { r->flagSprite = o; });
    ctx.Part<engine::Text>(fields, "participantName", r, [r](engine::Text* o) { r->participantName = o; });
    ctx.Part<engine::Text>(fields, "scoreText", r, [r](engine::Text* o) { r->scoreText = o; });
    ctx.Part<engine::Image>(fields, "background", r, [r](engine::Image* o) { r->background = o; });
    ctx.Part<engine::Button>(fields, "anchoredItemButton", r, [r](engine::Button* o) { r->anchoredItemButton = o; });
    ctx.Part<engine::Transform>(fields, "tourRewardItemPosition", r,
                                [r](engine::Transform* o) { r->tourRewardItemPosition = o; });
    ctx.Part<engine::Transform>(fields, "tooltipPositionTrans", r,
                                [r](engine::Transform* o) { r->tooltipPositionTrans = o; });
}

// ---- leaderboard ----

TourParticipantDisplay* TourLeaderboard::MakeRow(engine::Transform* parent) {
    engine::GameObject* go = engine::InstantiatePrefab("GameEvent/Default/TournamentParticipant_Variant", parent);
    return go ? go->GetComponent<TourParticipantDisplay>() : nullptr;
}

void TourLeaderboard::Awake() {
    engine::Ref<TourLeaderboard> self(this);
    if (scrollView) {
        // The list scrolls up and down only, its rows inside the viewport.
        _scrollRect = scrollView->GetComponent<engine::ScrollRect>();
        if (!_scrollRect) _scrollRect = scrollView->AddComponent<engine::ScrollRect>();
        _scrollRect->horizontal = false;
        _scrollRect->content = dynamic_cast<engine::RectTransform*>(contentInScrollView.get());
        if (viewportRect) _scrollRect->viewport = viewportRect.get();
    }
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            if (self) self->CloseLeaderboardWithButtonClose();
        });
    // The pinned copies fill their slots.
    auto pin = [this](engine::Transform* holder, const char* name) -> TourParticipantDisplay* {
        TourParticipantDisplay* row = holder ? MakeRow(holder) : nullptr;
        if (!row) return nullptr;
        row->gameObject()->name = name;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(row->transform())) {
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetSizeDelta({0, 0});
            rect->SetAnchoredPosition({0, 0});
        }
        return row;
    };
    topDisplay = pin(topDisplayHolder.get(), "Row");
    botDisplay = pin(botDisplayHolder.get(), "Row");
    if (rewardItemInConcludePosition)
        if (engine::GameObject* go = engine::InstantiatePrefab("GameEvent/Default/TournamentRewardItem_Variant",
                                                               rewardItemInConcludePosition.get())) {
            go->name = "Badge";
            concludeRewardItem = go->GetComponent<TourRewardItem>();
        }
    if (topDisplayHolder) SetShown(topDisplayHolder->gameObject(), false);
    if (botDisplayHolder) SetShown(botDisplayHolder->gameObject(), false);
}

void TourLeaderboard::OnEnable() {
    engine::Ref<TourLeaderboard> self(this);
    TimeServer::TimeServerManager::AddListenerOnConnectivityChanged(gameObject(), [self] {
        if (self) self->CheckInternet();
    });
}

void TourLeaderboard::OnDisable() {
    if (TimeServer::TimeServerManager::I())
        TimeServer::TimeServerManager::RemoveListenerOnConnectivityChanged(gameObject());
}

void TourLeaderboard::Update() {
    if (!IsShowing) return;
    ShowTopAndBotDisplay();
    const auto visible = VisibleRows();
    if (visible != _lastVisible) {
        _lastVisible = visible;
        engine::GameTrace::Emit("tournament_board_view", {{"first", visible.first}, {"last", visible.second}});
    }
}

bool TourLeaderboard::Edges(float& viewBot, float& viewTop, float& userBot, float& userTop) const {
    auto* user = _userDisplay ? dynamic_cast<engine::RectTransform*>(_userDisplay->transform()) : nullptr;
    if (!viewportRect || !user) return false;
    engine::Vector3 corners[4];
    viewportRect->GetWorldCorners(corners);
    viewBot = corners[0].y;
    viewTop = corners[1].y;
    user->GetWorldCorners(corners);
    userBot = corners[0].y;
    // Part of the list's top margin counts as the row's own, so the first row reads as in view at the top.
    float topMargin = 0;
    if (contentInScrollView)
        if (auto* group = contentInScrollView->gameObject()->GetComponent<engine::VerticalLayoutGroup>())
            topMargin = static_cast<float>(group->padding.top);
    userTop = corners[1].y + 0.8f * topMargin;
    return true;
}

void TourLeaderboard::ShowTopAndBotDisplay() {
    float viewBot = 0, viewTop = 0, userBot = 0, userTop = 0;
    if (!Edges(viewBot, viewTop, userBot, userTop)) return;
    const bool below = userBot < viewBot;
    const bool above = !below && userTop > viewTop;
    if (botDisplayHolder) SetShown(botDisplayHolder->gameObject(), below);
    if (topDisplayHolder) SetShown(topDisplayHolder->gameObject(), above);
}

std::pair<int, int> TourLeaderboard::VisibleRows() const {
    if (!viewportRect) return {0, 0};
    engine::Vector3 corners[4];
    viewportRect->GetWorldCorners(corners);
    const float viewBot = corners[0].y, viewTop = corners[1].y;
    int first = 0, last = 0;
    for (size_t i = 0; i < _rows.size(); ++i) {
        auto* rect = _rows[i] ? dynamic_cast<engine::RectTransform*>(_rows[i]->transform()) : nullptr;
        if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
        rect->GetWorldCorners(corners);
        const float mid = (corners[0].y + corners[1].y) / 2;
        if (mid < viewBot || mid > viewTop) continue;
        if (!first) first = static_cast<int>(i) + 1;
        last = static_cast<int>(i) + 1;
    }
    return {first, last};
}

void TourLeaderboard::ScrollToChild(bool isBot) {
    StopRoutine(_scrollRoutine);
    _scrollRoutine = StartRoutine(C_ScrollToUser(isBot));
}

engine::Routine TourLeaderboard::C_ScrollToUser(bool isBot) {
    if (!_scrollRect) co_return;
    const float p0 = _scrollRect->verticalNormalizedPosition();
    const float target = isBot ? -0.1f : 1.0f;
    float t = 0;
    while (IsShowing) {
        float viewBot = 0, viewTop = 0, userBot = 0, userTop = 0;
        if (!Edges(viewBot, viewTop, userBot, userTop)) break;
        if (isBot ? userBot >= viewBot : userTop <= viewTop) break;
        t += engine::Time::unscaledDeltaTime;
        _scrollRect->SetVerticalNormalizedPosition(p0 + (target - p0) * std::clamp(t, 0.0f, 1.0f));
        co_await engine::Wait::NextFrame();
    }
}

void TourLeaderboard::ShowLeaderboardInActiveState() {
    IsShowing = true;
    SetShown(panel.get(), true);
    TurnDataToUI();
    if (winStreakPanel) winStreakPanel->InitData();
    HideDisconnectUI();
    HideConcludeUI();
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1);
    engine::Ref<TourLeaderboard> self(this);
    if (overlay)
        overlay->OnOpen(0, [self] {
            if (self) self->OpenTutorial();
        });
    else
        OpenTutorial();
    CheckInternet();
}

void TourLeaderboard::ShowLeaderboardConcludeState() {
    IsShowing = true;
    SetShown(panel.get(), true);
    TurnDataToUI();
    HideDisconnectUI();
    UpdateToFinishUI();
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1);
    if (overlay) overlay->OnOpen(0, nullptr);
    CheckInternet();
}

void TourLeaderboard::OpenTutorial() {
    TournamentDataManager* m = Manager();
    if (!m || m->IsHasAutoShowTutorial() || !tutorial) return;
    m->SetHasAutoShowTutorial(true);
    tutorial->introTutorialSoundName = m->configFile.introTutorialSoundName;
    tutorial->fullTutorialSoundName = m->configFile.fullTutorialSoundName;
    tutorial->playSound = [](const std::string& sound, bool stop) {
        TournamentDataManager* dm = Manager();
        TournamentGameEvent* event = dm ? dm->GetGameEvent() : nullptr;
        auto* audio = event ? event->AudioSystem() : nullptr;
        if (!audio) return;
        if (stop)
            audio->StopSound(sound);
        else
            audio->PlaySound(sound);
    };
    tutorial->OnEnter();
}

void TourLeaderboard::CheckInternet() {
    if (!IsShowing) return;
    if (TournamentGameEvent::HasInternet()) {
        HideDisconnectUI();
        return;
    }
    SetShown(disconnectedPanel.get(), true);
    SetShown(disconnectedText.get(), true);
    engine::GameTrace::Emit("tournament_board_offline", {});
}

void TourLeaderboard::HideDisconnectUI() {
    SetShown(disconnectedPanel.get(), false);
    SetShown(disconnectedText.get(), false);
    SetShown(scrollView.get(), true);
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
    if (concludeRewardItem) {
        SetShown(concludeRewardItem->gameObject(), pack != nullptr);
        if (pack) {
            engine::Ref<TourLeaderboard> self(this);
            concludeRewardItem->InitRewardUI(
                m->GetRewardTable() ? m->GetRewardTable()->FindRewardPack(placement) : pack,
                Picture(m->configFile.GetGiftBoxSprite(placement, false)), [self] {
                    if (self) self->OnPressConcludeGiftButton();
                });
        }
    }
}

void TourLeaderboard::OnPressConcludeGiftButton() {
    engine::Transform* shown = concludeRewardItemPanelShowPosition ? concludeRewardItemPanelShowPosition.get()
                               : concludeRewardItem                ? concludeRewardItem->transform()
                                                                   : transform();
    if (isUseCustomTooltip && TourParticipantDisplay::PressRewardActionTransform) {
        TourParticipantDisplay::PressRewardActionTransform(
            finalPlacement, tourYourFinalRewardItemPosition ? tourYourFinalRewardItemPosition.get() : shown);
    } else if (!isUseCustomTooltip && TourParticipantDisplay::PressRewardAction) {
        TourParticipantDisplay::PressRewardAction(finalPlacement, shown->position(), ArrowDirection::Up);
    }
}

void TourLeaderboard::HideConcludeUI() {
    SetShown(rewardPanel.get(), false);
    SetShown(MultiplePanel.get(), true);
    SetShown(continueButtonPanel.get(), false);
    if (closeButton) SetShown(closeButton->gameObject(), true);
}

void TourLeaderboard::SizeContent() {
    auto* content = dynamic_cast<engine::RectTransform*>(contentInScrollView.get());
    if (!content || _rows.empty()) return;
    float height = 0;
    float spacing = 0;
    if (auto* group = content->gameObject()->GetComponent<engine::VerticalLayoutGroup>()) {
        spacing = group->spacing;
        height += static_cast<float>(group->padding.top + group->padding.bottom);
    }
    int shown = 0;
    for (auto& row : _rows) {
        if (!row || !row->gameObject()->activeSelf()) continue;
        auto* rect = dynamic_cast<engine::RectTransform*>(row->transform());
        height += (rect ? rect->height() : 0) + (shown ? spacing : 0);
        ++shown;
    }
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void TourLeaderboard::TurnDataToUI() {
    TournamentDataManager* m = Manager();
    if (!m || !m->PopupData().ParticipantDataList || !contentInScrollView) return;
    const ParticipantList& list = *m->PopupData().ParticipantDataList;
    const RewardTable* table = m->GetRewardTable() ? &*m->GetRewardTable() : nullptr;
    engine::Ref<TourLeaderboard> self(this);
    _userDisplay = nullptr;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i >= _rows.size()) {
            TourParticipantDisplay* row = MakeRow(contentInScrollView.get());
            if (!row) break;
            row->gameObject()->name = "Row" + std::to_string(i + 1);  // scripts reach a row by its place
            _rows.emplace_back(row);
        }
        const ParticipantData& p = list[i];
        const int placement = static_cast<int>(i) + 1;
        const RewardPack* pack = table ? table->FindRewardPack(placement) : nullptr;
        _rows[i]->UpdateUI(placement, p.Country, p.Name, p.Score, pack, p.IsUser);
        _rows[i]->gameObject()->SetActive(true);
        if (!p.IsUser) continue;
        _userDisplay = _rows[i];
        for (auto [pinned, isBot] : {std::pair{topDisplay.get(), false}, std::pair{botDisplay.get(), true}}) {
            if (!pinned) continue;
            pinned->UpdateUI(placement, p.Country, p.Name, p.Score, pack, true);
            pinned->SetActionForAnchoredButton([self, toBottom = isBot] {
                if (self) self->ScrollToChild(toBottom);
            });
        }
    }
    for (size_t i = list.size(); i < _rows.size(); ++i) _rows[i]->gameObject()->SetActive(false);
    SizeContent();
    const ParticipantData* user = nullptr;
    for (const auto& p : list)
        if (p.IsUser) user = &p;
    engine::GameTrace::Emit("tournament_board", {{"rows", static_cast<int>(list.size())},
                                                 {"placement", m->PopupData().GetUserPlacement()},
                                                 {"status", ToString(m->PopupData().TournamentStatus)},
                                                 {"name", user ? user->Name : ""},
                                                 {"country", user ? user->Country : ""}});
}

void TourLeaderboard::CloseLeaderboardScene() {
    IsShowing = false;
    if (overlay)
        overlay->OnCloseTransition();
    else
        SetShown(panel.get(), false);
}

void TourLeaderboard::CloseLeaderboardWithCallBack(std::function<void()> callback) {
    IsShowing = false;
    SetShown(panel.get(), false);
    if (overlay) overlay->StopElementAnimation();
    if (TournamentDataManager* m = Manager()) {
        m->PopupData().IsOpeningUI = false;
        m->PopupData().OnCloseUIEvent.Raise();
    }
    if (callback) callback();
}

void TourLeaderboard::CloseLeaderboardWithButtonClose() {
    IsShowing = false;
    SetShown(panel.get(), false);
    if (overlay) overlay->StopElementAnimation();
    if (_closeAction) _closeAction();
    TournamentDataManager* m = Manager();
    if (m) {
        m->PopupData().IsOpeningUI = false;
        m->PopupData().OnCloseUIEvent.Raise();
    }
    if (m && m->GetGameEvent() && m->GetGameEvent()->CurrentButton)
        m->GetGameEvent()->CurrentButton->ShowRankText(true);
}

void TourLeaderboard::AddMethodToContinueButton(std::function<void()> action) {
    if (continueButton) continueButton->onClick.AddListener(std::move(action));
}

void TourLeaderboard::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* l = go->AddComponent<TourLeaderboard>();
    ctx.Read(fields, "isUseCustomTooltip", l->isUseCustomTooltip);
    ctx.Part<engine::Transform>(fields, "tourYourFinalRewardItemPosition", l,
                                [l](engine::Transform* o) { l->tourYourFinalRewardItemPosition = o; });
    ctx.Part<engine::GameObject>(fields, "panel", l, [l](engine::GameObject* o) { l->panel = o; });
    ctx.Part<TourOverlay>(fields, "overlay", l, [l](TourOverlay* o) { l->overlay = o; });
    ctx.Part<engine::GameObject>(fields, "scrollView", l, [l](engine::GameObject* o) { l->scrollView = o; });
    ctx.Part<engine::Transform>(fields, "contentInScrollView", l,
                                [l](engine::Transform* o) { l->contentInScrollView = o; });
    ctx.Part<engine::RectTransform>(fields, "viewportRect", l, [l](engine::RectTransform* o) { l->viewportRect = o; });
    ctx.Part<engine::Transform>(fields, "topDisplayHolder", l, [l](engine::Transform* o) { l->topDisplayHolder = o; });
    ctx.Part<engine::Transform>(fields, "botDisplayHolder", l, [l](engine::Transform* o) { l->botDisplayHolder = o; });
    ctx.Part<engine::GameObject>(fields, "disconnectedPanel", l,
                                 [l](engine::GameObject* o) { l->disconnectedPanel = o; });
    ctx.Part<engine::GameObject>(fields, "disconnectedText", l,
                                 [l](engine::GameObject* o) { l->disconnectedText = o; });
    ctx.Part<TourWinStreakPanel>(fields, "winStreakPanel", l, [l](TourWinStreakPanel* o) { l->winStreakPanel = o; });
    ctx.Part<engine::GameObject>(fields, "rewardPanel", l, [l](engine::GameObject* o) { l->rewardPanel = o; });
    ctx.Part<engine::GameObject>(fields, "MultiplePanel", l, [l](engine::GameObject* o) { l->MultiplePanel = o; });
    ctx.Part<engine::GameObject>(fields, "continueButtonPanel", l,
                                 [l](engine::GameObject* o) { l->continueButtonPanel = o; });
    ctx.Part<engine::Button>(fields, "continueButton", l, [l](engine::Button* o) { l->continueButton = o; });
    ctx.Part<engine::Button>(fields, "closeButton", l, [l](engine::Button* o) { l->closeButton = o; });
    ctx.Part<engine::Text>(fields, "reachedRankText", l, [l](engine::Text* o) { l->reachedRankText = o; });
    ctx.Part<engine::GameObject>(fields, "emptyReward", l, [l](engine::GameObject* o) { l->emptyReward = o; });
    ctx.Part<engine::Transform>(fields, "rewardItemInConcludePosition", l,
                                [l](engine::Transform* o) { l->rewardItemInConcludePosition = o; });
    ctx.Part<engine::Transform>(fields, "concludeRewardItemPanelShowPosition", l,
                                [l](engine::Transform* o) { l->concludeRewardItemPanelShowPosition = o; });
    ctx.Part<TourTutorial>(fields, "tutorial", l, [l](TourTutorial* o) { l->tutorial = o; });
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
    game::RegisterLayoutComponent<TourWinStreakComponent>("TourWinStreakComponent");
    game::RegisterLayoutComponent<GPX_WinStreakComponentCustom>("GPX_WinStreakComponentCustom");
    game::RegisterLayoutComponent<TournamentButton>("TournamentButton");
    game::RegisterLayoutComponent<TournamentMultiplierLost>("TournamentMultiplierLost");
    game::RegisterLayoutComponent<TourRotateAnimation>("TourRotateAnimation");
    game::RegisterLayoutComponent<TourTrophyInButtonAnimation>("TourTrophyInButtonAnimation");
    game::RegisterLayoutComponent<TourLeafAnimation>("TourLeafAnimation");
    game::RegisterLayoutComponent<TourNeedleAnimation>("TourNeedleAnimation");
    game::RegisterLayoutComponent<TourTrophyAnimation>("TourTrophyAnimation");
    game::RegisterLayoutComponent<TourTimeText>("TourTimeText");
    game::RegisterLayoutComponent<GPX_TournamentUnlockBtn>("GPX_TournamentUnlockBtn");
    game::RegisterLayoutComponent<GPX_TournamentFinalRewardParticle>("GPX_TournamentFinalRewardParticle");
    game::RegisterLayoutComponent<TourPanelMessage>("TourPanelMessage");
    RegisterTournamentBoardParts();
    RegisterTournamentSideElements();
    for (const char* name : {"TournamentButton", "TournamentPopup", "TournamentParticipant", "TournamentRewardItem",
                             "TournamentRewardItemForMessagePanel", "TournamentMultiplierLost", "TournamentBanner"})
        game::LayoutBuilder::RegisterTemplate(std::string("GameEvent/Default/") + name + "_Variant",
                                              std::string("Layouts/") + name);
}

}  // namespace Tournament
