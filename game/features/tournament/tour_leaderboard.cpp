/*
 * Fills and runs the tournament's board, both during the race and at its end. The two show methods
 * turn the shared participant list into pooled rows, switch the panels for their state and open
 * the overlay. While the board shows, `Update` compares the player's row with the viewport and
 * pins a copy of it at the top or bottom edge when the row is out of view; pressing the copy
 * scrolls the list back to it. `IsShowing` gates the per-frame work, the scroll and the offline
 * notice, so it is set before anything else on opening and cleared first on closing.
 */
#include "game/features/tournament/tour_leaderboard.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/features/tournament/tour_screens_support.h"
#include "game/features/tournament/tournament_board.h"
#include "game/features/tournament/tournament_button.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/features/tournament/tournament_game_event.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_ports.h"
#include "game/liveevents/time_server_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

using namespace ScreensSupport;

// Returns null when the prefab can't be made or carries no participant display, so callers have to
// test the result.
TourParticipantDisplay* TourLeaderboard::MakeRow(engine::Transform* parent) {
    engine::GameObject* go = engine::InstantiatePrefab("GameEvent/Default/TournamentParticipant_Variant", parent);
    return go ? go->GetComponent<TourParticipantDisplay>() : nullptr;
}

void TourLeaderboard::Awake() {
    engine::Ref<TourLeaderboard> self(this);
    if (scrollView) {
        // The list scrolls up and down only, its rows inside the viewport.
        _scrollRect = scrollView->GetComponent<engine::ScrollRect>();
        // A scroll view built without a scroll component gets one here, since scrolling to the
        // player and resetting to the top both go through it.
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
    // Made once and reused: `UpdateToFinishUI` fills it or hides it on each conclusion.
    if (rewardItemInConcludePosition)
        if (engine::GameObject* go = engine::InstantiatePrefab("GameEvent/Default/TournamentRewardItem_Variant",
                                                               rewardItemInConcludePosition.get())) {
            go->name = "Badge";
            concludeRewardItem = go->GetComponent<TourRewardItem>();
        }
    // Both slots start hidden; `ShowTopAndBotDisplay` reveals one when the player's row is out of
    // view.
    if (topDisplayHolder) SetShown(topDisplayHolder->gameObject(), false);
    if (botDisplayHolder) SetShown(botDisplayHolder->gameObject(), false);
}

void TourLeaderboard::OnEnable() {
    engine::Ref<TourLeaderboard> self(this);
    // The listener is registered under this game object, which is the key `OnDisable` uses to
    // remove it. The two must stay paired, or repeated enabling would pile up registrations.
    TimeServer::TimeServerManager::AddListenerOnConnectivityChanged(gameObject(), [self] {
        if (self) self->CheckInternet();
    });
}

void TourLeaderboard::OnDisable() {
    // With no time server manager there is no registration to remove.
    if (TimeServer::TimeServerManager::I())
        TimeServer::TimeServerManager::RemoveListenerOnConnectivityChanged(gameObject());
}

void TourLeaderboard::Update() {
    if (!IsShowing) return;
    // Runs every frame because a drag, a scroll or a refreshed list can each move the player's
    // row.
    ShowTopAndBotDisplay();
    const auto visible = VisibleRows();
    // The trace is sent only when the range changes, not on every frame.
    if (visible != _lastVisible) {
        _lastVisible = visible;
        engine::GameTrace::Emit("tournament_board_view", {{"first", visible.first}, {"last", visible.second}});
    }
}

// Gives the bottom and top heights of the viewport and of the player's row, all from world corners
// so they can be compared. Returns false, with the outputs not to be used, when there is no
// viewport or the list holds no row for the player.
bool TourLeaderboard::Edges(float& viewBot, float& viewTop, float& userBot, float& userTop) const {
    auto* user = _userDisplay ? dynamic_cast<engine::RectTransform*>(_userDisplay->transform()) : nullptr;
    if (!viewportRect || !user) return false;
    engine::Vector3 corners[4];
    viewportRect->GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 1 the upper left, so their y values are the bottom and
    // top edges.
    viewBot = corners[0].y;
    viewTop = corners[1].y;
    user->GetWorldCorners(corners);
    userBot = corners[0].y;
    // Part of the list's top margin counts as the row's own, so the first row reads as in view at the top.
    float topMargin = 0;
    if (contentInScrollView)
        if (auto* group = contentInScrollView->gameObject()->GetComponent<engine::VerticalLayoutGroup>())
            topMargin = static_cast<float>(group->padding.top);
    // With a top padding of 20 the row's top counts as 16 higher. The top copy therefore appears
    // slightly before the row itself touches the edge, and an upward scroll goes on until that
    // margin is clear too.
    userTop = corners[1].y + 0.8f * topMargin;
    return true;
}

void TourLeaderboard::ShowTopAndBotDisplay() {
    float viewBot = 0, viewTop = 0, userBot = 0, userTop = 0;
    // Without a player's row the slots stay as they were.
    if (!Edges(viewBot, viewTop, userBot, userTop)) return;
    const bool below = userBot < viewBot;
    // Below wins over above, so at most one copy shows even if the row is taller than the
    // viewport.
    const bool above = !below && userTop > viewTop;
    if (botDisplayHolder) SetShown(botDisplayHolder->gameObject(), below);
    if (topDisplayHolder) SetShown(topDisplayHolder->gameObject(), above);
}

// Gives the first and last visible places, counted from 1, with {0, 0} when no row is in view. A
// row counts when its middle lies inside the viewport: if rows 3 to 8 have their middles inside,
// the answer is {3, 8} even though half of row 9 may almost show.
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
        // Places start at 1, so 0 can stand for "none found yet".
        if (!first) first = static_cast<int>(i) + 1;
        last = static_cast<int>(i) + 1;
    }
    return {first, last};
}

void TourLeaderboard::ScrollToChild(bool isBot) {
    // Ends a scroll still under way, as two routines would pull the list to different positions.
    StopRoutine(_scrollRoutine);
    _scrollRoutine = StartRoutine(C_ScrollToUser(isBot));
}

// Moves the list until the player's row is in view, testing the edges again on every frame instead
// of computing a final position. It also ends when the board closes or the row is gone.
engine::Routine TourLeaderboard::C_ScrollToUser(bool isBot) {
    if (!_scrollRect) co_return;
    const float p0 = _scrollRect->verticalNormalizedPosition();
    // Position 1 is the top of the list and 0 the bottom. Aiming slightly past the bottom keeps
    // the list moving at a useful speed near its end, where the last row has to come fully into
    // view.
    const float target = isBot ? -0.1f : 1.0f;
    float t = 0;
    while (IsShowing) {
        float viewBot = 0, viewTop = 0, userBot = 0, userTop = 0;
        if (!Edges(viewBot, viewTop, userBot, userTop)) break;
        if (isBot ? userBot >= viewBot : userTop <= viewTop) break;
        // Unscaled time keeps the scroll running while the game's time is paused.
        t += engine::Time::unscaledDeltaTime;
        // Covers the whole way in one second unless the row appears earlier. From 0.6 towards
        // -0.1, half a second gives 0.6 - 0.7 * 0.5 = 0.25.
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
    // The same board may have shown its final state before, so the panels are put back to the
    // racing set.
    HideConcludeUI();
    // Done after the rows are filled and the content is sized, so that the top is that of the new
    // list.
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1);
    engine::Ref<TourLeaderboard> self(this);
    // The tutorial waits for the overlay to finish opening; without an overlay it starts at once.
    if (overlay)
        overlay->OnOpen(0, [self] {
            if (self) self->OpenTutorial();
        });
    else
        OpenTutorial();
    // Comes last because `HideDisconnectUI` has just cleared the offline notice, which has to
    // return if there is still no connection.
    CheckInternet();
}

// Differs from the active state in that the win streak panel is not refreshed and no tutorial is
// offered.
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
    // A missing tutorial part returns before the flag is set, so the one automatic showing is not
    // used up.
    if (!m || m->IsHasAutoShowTutorial() || !tutorial) return;
    // Set before the tutorial starts, so opening the board again while it runs doesn't start it a
    // second time.
    m->SetHasAutoShowTutorial(true);
    tutorial->introTutorialSoundName = m->configFile.introTutorialSoundName;
    tutorial->fullTutorialSoundName = m->configFile.fullTutorialSoundName;
    // Looks up the manager, event and audio at each sound instead of holding on to them, so a
    // sound asked for after one of them is gone is simply skipped.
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
    // The connectivity listener stays active while the board is closed, and such a change must not
    // bring up the notice.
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

// Swaps the racing panels for the final ones. The close button goes away, leaving the continue
// button as the way out, and `HideConcludeUI` reverses the swap.
void TourLeaderboard::UpdateToFinishUI() {
    TournamentDataManager* m = Manager();
    SetShown(rewardPanel.get(), true);
    SetShown(MultiplePanel.get(), false);
    SetShown(continueButtonPanel.get(), true);
    if (closeButton) SetShown(closeButton->gameObject(), false);
    const int placement = m ? m->PopupData().GetUserPlacement() : -1;
    // Kept for `OnPressConcludeGiftButton`, which needs the place when the gift is pressed later.
    finalPlacement = placement;
    SetText(reachedRankText.get(), "#" + std::to_string(placement));
    const RewardPack* pack = m ? m->PopupData().GetUserReward() : nullptr;
    // A place without a reward shows the empty notice, and the badge is hidden below to match.
    SetShown(emptyReward.get(), pack == nullptr);
    if (concludeRewardItem) {
        SetShown(concludeRewardItem->gameObject(), pack != nullptr);
        if (pack) {
            engine::Ref<TourLeaderboard> self(this);
            // `m` can't be null here, since the pack came from it. The table's own pack for this
            // place is preferred, and the player's pack serves when there is no table.
            concludeRewardItem->InitRewardUI(
                m->GetRewardTable() ? m->GetRewardTable()->FindRewardPack(placement) : pack,
                Picture(m->configFile.GetGiftBoxSprite(placement, false)), [self] {
                    if (self) self->OnPressConcludeGiftButton();
                });
        }
    }
}

void TourLeaderboard::OnPressConcludeGiftButton() {
    // The tooltip's anchor is the dedicated spot, else the badge, else the board itself, so there
    // is always a transform to point at.
    engine::Transform* shown = concludeRewardItemPanelShowPosition ? concludeRewardItemPanelShowPosition.get()
                               : concludeRewardItem                ? concludeRewardItem->transform()
                                                                   : transform();
    // The layout flag chooses the hook: the custom one receives a transform to attach to, the
    // other a world position and an arrow direction. If the chosen hook is not set, the press does
    // nothing.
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

// Sets the list's height from its active rows so the scroll range matches them. Three rows of 100
// with spacing 10 and padding 20 above and below give 40 + 300 + 20 = 360. It has to run after the
// rows have been switched on or off.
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
        // Spacing goes between rows, so the first one adds none.
        height += (rect ? rect->height() : 0) + (shown ? spacing : 0);
        ++shown;
    }
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

// Writes the participant list into the rows, reusing those from earlier calls and adding only the
// shortfall. Place is simply the position in the list plus 1, so the list must arrive already
// ranked. Without a manager, a list or a content parent the board keeps what it showed.
void TourLeaderboard::TurnDataToUI() {
    TournamentDataManager* m = Manager();
    if (!m || !m->PopupData().ParticipantDataList || !contentInScrollView) return;
    const ParticipantList& list = *m->PopupData().ParticipantDataList;
    const RewardTable* table = m->GetRewardTable() ? &*m->GetRewardTable() : nullptr;
    engine::Ref<TourLeaderboard> self(this);
    // Cleared first, so a list without the player doesn't leave `Edges` measuring a row that now
    // belongs to someone else.
    _userDisplay = nullptr;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i >= _rows.size()) {
            TourParticipantDisplay* row = MakeRow(contentInScrollView.get());
            // If a row can't be made the list ends here, shorter but with its places still right.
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
        // Both pinned copies carry the player's data, and each scrolls towards its own side: the
        // top copy upwards, the bottom copy downwards.
        for (auto [pinned, isBot] : {std::pair{topDisplay.get(), false}, std::pair{botDisplay.get(), true}}) {
            if (!pinned) continue;
            pinned->UpdateUI(placement, p.Country, p.Name, p.Score, pack, true);
            pinned->SetActionForAnchoredButton([self, toBottom = isBot] {
                if (self) self->ScrollToChild(toBottom);
            });
        }
    }
    // Surplus rows are hidden, not destroyed. Going from 50 participants to 30 leaves rows 31 to
    // 50 inactive, ready for a longer list.
    for (size_t i = list.size(); i < _rows.size(); ++i) _rows[i]->gameObject()->SetActive(false);
    SizeContent();
    // Searched separately for the trace, because the row loop may have ended before it reached the
    // player.
    const ParticipantData* user = nullptr;
    for (const auto& p : list)
        if (p.IsUser) user = &p;
    engine::GameTrace::Emit("tournament_board", {{"rows", static_cast<int>(list.size())},
                                                 {"placement", m->PopupData().GetUserPlacement()},
                                                 {"status", ToString(m->PopupData().TournamentStatus)},
                                                 {"name", user ? user->Name : ""},
                                                 {"country", user ? user->Country : ""}});
}

// The quiet close: it neither clears `IsOpeningUI` nor raises the close event, unlike the two
// methods below. With an overlay, hiding is left to its closing transition.
void TourLeaderboard::CloseLeaderboardScene() {
    IsShowing = false;
    if (overlay)
        overlay->OnCloseTransition();
    else
        SetShown(panel.get(), false);
}

// Hides the panel at once, without the transition, so the overlay's looping decorations have to be
// stopped by hand.
void TourLeaderboard::CloseLeaderboardWithCallBack(std::function<void()> callback) {
    IsShowing = false;
    SetShown(panel.get(), false);
    if (overlay) overlay->StopElementAnimation();
    if (TournamentDataManager* m = Manager()) {
        // Cleared before the event, so its listeners already see the popup as closed; `callback`
        // runs after them.
        m->PopupData().IsOpeningUI = false;
        m->PopupData().OnCloseUIEvent.Raise();
    }
    if (callback) callback();
}

void TourLeaderboard::CloseLeaderboardWithButtonClose() {
    IsShowing = false;
    SetShown(panel.get(), false);
    if (overlay) overlay->StopElementAnimation();
    // Runs ahead of the flag and the close event. The manager is fetched only afterwards, so
    // whatever the action changed is taken into account.
    if (_closeAction) _closeAction();
    TournamentDataManager* m = Manager();
    if (m) {
        m->PopupData().IsOpeningUI = false;
        m->PopupData().OnCloseUIEvent.Raise();
    }
    // Only this way of closing asks the tournament's button to show its rank text, and only when
    // an event with a current button exists.
    if (m && m->GetGameEvent() && m->GetGameEvent()->CurrentButton)
        m->GetGameEvent()->CurrentButton->ShowRankText(true);
}

// Adds to the listeners already there, so calling it twice makes one press run both actions.
void TourLeaderboard::AddMethodToContinueButton(std::function<void()> action) {
    if (continueButton) continueButton->onClick.AddListener(std::move(action));
}

// `Awake` uses the scroll, slot, badge and close button parts just once. They must be set before
// it runs, or the board goes without its scroll set-up, pinned rows, badge or close handler.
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

}  // namespace Tournament
