/*
 * Runs the mission pass popup from opening to dismissal: it decides what may be shown, loads
 * panels of the current theme on first use, and keeps one row per check point. OnShow checks
 * connection, level and event state and then hands over to OnEnter, which builds the rows, may
 * open the shop unasked and starts the progress animation. Claims pay a cell's rewards through the
 * event and then update the record and the views. The animation is a chain of delayed calls tied
 * together by _animationRun; a newer run or a dismissal raises that number and thereby cancels the
 * calls still pending. Data is read through the static data manager at each use, so most steps
 * begin with null checks.
 */
#include "game/features/missionpass/mission_pass_event_popup.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/features/missionpass/mission_pass_delegates.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_ledger.h"
#include "game/features/missionpass/mission_pass_panels.h"
#include "game/features/missionpass/mission_pass_purchase.h"
#include "game/features/missionpass/mission_pass_reward_view.h"
#include "game/features/missionpass/mission_pass_support.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

using DM = MissionPassGameEventDataManager;

namespace {

// Zero and negative times both read "Finished", which also covers a season without an end date,
// since Update passes 0 for it.
std::string Seconds(long long left) { return left <= 0 ? "Finished" : MissionPassUtilities::ConvertTimer(left); }

}  // namespace

// ---- panels ----

engine::GameObject* MissionPassEventPopup::LoadPanel(const std::string& name) {
    // Without a config the theme falls back to 0, giving a path such as
    // "Theme0/MissionPassPanelMain". The panel is created under the popup's own transform, and a
    // failure is logged and returned as null for the caller to handle.
    const MissionPassEventConfig* config = DM::EventConfig();
    const int theme = config ? config->GetThemeIndex() : 0;
    const std::string themed = "Theme" + std::to_string(theme) + "/" + name;
    auto path = MissionPassGameEventManager::GetVariantPrefabPath(themed);
    engine::GameObject* go = path ? engine::InstantiatePrefab(*path, transform()) : nullptr;
    if (!go) engine::Log::Error("MissionPassEventPopup: theme " + std::to_string(theme) + " has no template " + name);
    return go;
}

MissionPassPopup* MissionPassEventPopup::Main() {
    // The panel is loaded once and then reused over later openings, so the click listeners below
    // are added once and a tap runs its action a single time. A failed load is not remembered, and
    // the next call tries again.
    if (_main) return _main.get();
    engine::GameObject* go = LoadPanel("MissionPassPanelMain");
    _main = go ? go->GetComponent<MissionPassPopup>() : nullptr;
    if (!_main) return nullptr;
    engine::Ref<MissionPassEventPopup> self(this);
    if (_main->buttonClose)
        _main->buttonClose->onClick.AddListener([self] {
            if (self) self->Dismiss();
        });
    if (_main->buttonInfo)
        _main->buttonInfo->onClick.AddListener([self] {
            if (self) self->OpenInfo();
        });
    if (_main->buttonActive && _main->missionPassButtonActive) {
        // The listener holds a reference of its own to the button's component and tests it at
        // click time, so it does not depend on the popup.
        engine::Ref<MissionPassButtonActive> active(_main->missionPassButtonActive.get());
        _main->buttonActive->onClick.AddListener([active] {
            if (active) active->OnButtonActiveClicked();
        });
    }
    return _main.get();
}

MissionPassPanelShop* MissionPassEventPopup::Shop() {
    if (_shop) return _shop.get();
    engine::GameObject* go = LoadPanel("MissionPassPanelShop");
    _shop = go ? go->GetComponent<MissionPassPanelShop>() : nullptr;
    if (!_shop) return nullptr;
    engine::Ref<MissionPassEventPopup> self(this);
    engine::Ref<MissionPassPanelShop> shop(_shop.get());
    // The result callback refreshes the views whether or not the purchase was granted, and only a
    // grant goes on to the two delayed steps. Both delays start at the grant, so the sound and the
    // row update at 0.8 s come 0.3 s after the shop is told to exit at 0.5 s.
    _shop->BindBuy(false, [self, shop](bool granted) {
        if (!self || !shop) return;
        self->Refresh();
        if (!granted) return;
        // The shop closes half a second after the grant; the rows show their unlocked premium cells after.
        engine::Tweens::DelayedCall(0.5f, [shop] {
            if (shop) shop->OnExit();
        });
        engine::Tweens::DelayedCall(0.8f, [self] {
            if (!self) return;
            MissionPassAudioSystem::PlaySound("sound_active_pass", false);
            self->UpdateUICheckPoints(true);
        });
    });
    return _shop.get();
}

MissionPassPanelInfo* MissionPassEventPopup::Info() {
    if (_info) return _info.get();
    engine::GameObject* go = LoadPanel("MissionPassPanelInfo");
    _info = go ? go->GetComponent<MissionPassPanelInfo>() : nullptr;
    return _info.get();
}

MissionPassPopupNotEnoughLevel* MissionPassEventPopup::NotEnoughLevel() {
    if (_notEnoughLevel) return _notEnoughLevel.get();
    engine::GameObject* go = LoadPanel("MissionPassPanelNotEnoughLevel");
    _notEnoughLevel = go ? go->GetComponent<MissionPassPopupNotEnoughLevel>() : nullptr;
    if (_notEnoughLevel && _notEnoughLevel->button) {
        engine::Ref<MissionPassEventPopup> self(this);
        // This button dismisses the whole popup and not just the panel, because OnShow leaves the
        // popup with no other content in that case.
        _notEnoughLevel->button->onClick.AddListener([self] {
            if (self) self->Dismiss();
        });
    }
    return _notEnoughLevel.get();
}

// ---- rows ----

void MissionPassEventPopup::BuildRows() {
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    MissionPassPopup* main = Main();
    engine::Log::Info("GenerateCheckPoint");
    // The count is 0 as soon as the main panel, its row container, the model or the check point
    // list is missing, so the code below can use them without further checks. With 10 rows kept
    // and a ladder of 8, rows 8 and 9 go inactive; with a ladder of 12, rows 10 and 11 are
    // created.
    const int count =
        main && main->rows && model && model->GetCheckPoints() ? static_cast<int>(model->GetCheckPoints()->size()) : 0;
    // Rows past the ladder's end wait inactive for a longer ladder; the others stay up and are bound again.
    for (size_t i = static_cast<size_t>(count); i < _rows.size(); ++i)
        if (_rows[i]) _rows[i]->gameObject()->SetActive(false);
    if (count == 0) return;
    engine::Ref<MissionPassEventPopup> self(this);
    for (int i = 0; i < count; ++i) {
        if (i >= static_cast<int>(_rows.size())) {
            engine::GameObject* go = LoadPanel("MissionPassCheckPoint");
            auto* row = go ? go->GetComponent<MissionPassCheckPointMono>() : nullptr;
            if (!row) return;
            // LoadPanel puts each new object under the popup itself, so the row has to be moved
            // into the scrolled container.
            go->transform()->SetParent(main->rows.get(), false);
            for (const bool vip : {false, true})
                if (MissionPassRewardView* cell = row->Cell(vip))
                    cell->onClaim = [self, i, vip] {
                        if (self) self->Claim(i, vip);
                    };
            _rows.emplace_back(row);
        }
        MissionPassCheckPointMono* row = _rows[static_cast<size_t>(i)].get();
        if (!row) continue;
        row->gameObject()->SetActive(true);
        row->gameObject()->name = "Row" + std::to_string(i);
        row->transform()->SetLocalScale(1);
        // Rows are placed by hand, downwards from the top: row 0 at y 0, row 3 at minus three row
        // heights.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(row->transform()))
            rt->SetAnchoredPosition({0, -MissionPassPopup::RowHeight * static_cast<float>(i)});
        // Binds the row to its check point. Its claimed and locked look comes later from
        // UpdateUICheckPoints, which Init calls after BuildRows.
        row->InitUI(i, (*model->GetCheckPoints())[static_cast<size_t>(i)]);
    }
    LayoutContent();
}

void MissionPassEventPopup::LayoutContent() {
    MissionPassPopup* main = Main();
    if (!main || !main->rows) return;
    // The bonus bank sits directly below the last row, and the container is made tall enough for
    // both. With 10 rows the bank goes to minus 10 row heights and the content height is 10 row
    // heights plus the bank's own height. The width is left as it was.
    const float rowsHeight = MissionPassPopup::RowHeight * static_cast<float>(_rows.size());
    float bank = 0;
    if (main->bonusBank)
        if (auto* rt = dynamic_cast<engine::RectTransform*>(main->bonusBank->transform())) {
            bank = rt->height();
            rt->SetAnchoredPosition({0, -rowsHeight});
        }
    main->rows->SetSizeDelta({main->rows->sizeDelta().x, rowsHeight + bank});
}

void MissionPassEventPopup::SetPreventTouch(bool on) {
    // Uses _main directly and not Main(), so that lifting the block during a dismissal cannot load
    // a panel.
    if (_main && _main->preventTouch) _main->preventTouch->SetActive(on);
}

// ---- opening and closing ----

void MissionPassEventPopup::OnShow() {
    auto* event = dynamic_cast<MissionPassGameEvent*>(gameEvent.get());
    const MissionPassEventConfig* config = DM::EventConfig();
    // The base class is told of the opening before any check can fail, so every early Dismiss
    // below closes a popup that has already been shown.
    game::GameEventPopup::OnShow();
    engine::GameTrace::Emit("mission_pass_popup", {{"open", true}});
    if (!event || !config) {
        Dismiss();
        return;
    }
    if (!MissionPassUtilities::HasInternetConnection()) {
        // Never an empty popup holding the home queue.
        PanelNoInternetManager::Show();
        Dismiss();
        return;
    }
    if (!config->IsMatchLevelRequired(event->CurrentLevel())) {
        engine::Log::Info("You not enough level");
        // The level panel is loaded only while the event is running; outside it, or when the theme
        // lacks the panel, the popup closes.
        MissionPassPopupNotEnoughLevel* panel = config->IsInEvent() ? NotEnoughLevel() : nullptr;
        if (!panel) {
            Dismiss();
            return;
        }
        panel->OnEnter(event->ConfigData(), config->levelRequired);
        // OnEnter is skipped here, so _isShowing stays false and Update does nothing while the
        // level panel is up.
        return;
    }
    MissionPassUserProgress* progress = DM::UserProgress();
    // This is the state after the event's end: neither running nor about to start, with rewards
    // still unclaimed. CheckToShowPopUp takes over from here and the popup closes without building
    // its main panel.
    if (!config->IsInEvent() && !config->IsPreEvent() &&
        MissionPassCheckPointManager::AnyClaimableReward(progress, event->ConfigData())) {
        engine::Log::Info("Claim gift Mission Pass after end");
        event->CheckToShowPopUp(nullptr);
        Dismiss();
        return;
    }
    engine::Log::Info("Show Mission Pass");
    if (!Main()) {
        // A theme without its main panel: the popup still closes and releases the home queue.
        Dismiss();
        return;
    }
    OnEnter();
}

void MissionPassEventPopup::OnEnter() {
    MissionPassPopup* main = Main();
    auto* event = dynamic_cast<MissionPassGameEvent*>(gameEvent.get());
    if (!main || !event) return;
    engine::Log::Info("MissionPassPopup - OnEnter");
    AnalyticServiceManager::TrackOpenMainUI();
    // Cleared on each opening, because OnCloseShop and the end of this method both read it to
    // decide who starts the progress animation.
    _willOpenPopupBuy = false;
    SetEnableBannerAds(false);
    // The panel is kept between openings and OnExit switched its input off, so the state has to be
    // restored here before the player can tap anything.
    if (main->canvasGroup) {
        main->canvasGroup->alpha = 1;
        main->canvasGroup->interactable = true;
        main->canvasGroup->blocksRaycasts = true;
    }
    if (main->panel) {
        engine::Tweens::Kill(main->panel.get());
        main->panel->SetLocalScale(1);
    }
    // An opening by hand takes this path as well, so it too is recorded under the auto-show key
    // when the condition is met.
    if (TimeFromEventHelper::MeetConditionToExecuteNextEvent(event->GetKeyAutoShow(), nullptr))
        TimeFromEventHelper::OnEventExecute(event->GetKeyAutoShow());
    // OnExit sets the flag, so each opening after a close binds the rows again to the current
    // ladder. The empty check covers an opening where no row exists yet, whatever the flag says.
    if (InitCheckPoint || _rows.empty()) {
        Init();
        InitCheckPoint = false;
    }
    InitDataProgressView();
    MissionPassAudioSystem::PlaySound("open_popup", false);
    UpdateUIButtonActive();
    MissionPassGameEventManager::IncreaseOpenCount();
    MissionPassUserProgress* progress = DM::UserProgress();
    const MissionPassEventConfig* config = DM::EventConfig();
    // The shop opens unasked when the open count is at least 2, the current check point is 4 or
    // higher, the timing condition holds and the event is running. IncreaseOpenCount has to stay
    // ahead of this test, since the count is read here.
    if (MissionPassGameEventManager::GetOpenCount() >= 2 && progress && progress->currentCheckPoint > 3 &&
        TimeFromEventHelper::MeetConditionToExecuteNextEvent(AutoShowPopupBuy, nullptr) && config &&
        config->IsInEvent()) {
        // The turn is recorded before the test for an active pass, so an owner of the pass uses it
        // up as well, without seeing the shop.
        TimeFromEventHelper::OnEventExecute(AutoShowPopupBuy);
        if (!progress->isActivePass) {
            // Set before OpenShop, which reads the flag when the shop panel cannot be loaded and
            // then carries on as if the shop had been closed.
            _willOpenPopupBuy = true;
            MissionPassGameEventDelegates::RaiseAction("OnOpenPopupBuyVipPassAuto");
            OpenShop();
        }
    }
    if (progress) progress->openCount += 1;
    // With the shop in front the progress animation waits; OnCloseShop starts it, so that it does
    // not play unseen behind the shop.
    if (!_willOpenPopupBuy) CheckPointProgress();
    _isShowing = true;
    // Takes the current count as the baseline, so Update reacts only to activations made from now
    // on.
    _activations = MissionPassPurchase::ActivationCount();
    // Starting with a full interval makes the first Update write the time left at once, instead of
    // leaving the label stale for a whole interval.
    _timer = UpdateEverySeconds;
    if (OpenTutorial) {
        OpenTutorial = false;
        OpenInfo();
    }
    IsOpening = true;
    // Comes after CheckPointProgress on purpose: once that has blocked touches, Refresh leaves the
    // rows alone and they keep their old look for the animation.
    Refresh();
}

void MissionPassEventPopup::Init() {
    engine::Log::Info("MissionPassPopup - Init");
    BuildRows();
    // A rebuilt ladder opens at its top; the progress animation scrolls from there (rows in the upper half of
    // the view need none).
    if (_main && _main->scroll) {
        // A scroll tween left from the previous opening would pull the view away from the top
        // again.
        engine::Tweens::Kill(_main->scroll.get());
        _main->scroll->SetVerticalNormalizedPosition(1);
    }
    InitDataProgressView();
    UpdateUICheckPoints(false);
}

// OnDismiss calls this even when OnShow ended early and OnEnter never ran, so each step has to
// work with no main panel and with nothing set up.
void MissionPassEventPopup::OnExit() {
    IsOpening = false;
    engine::Log::Info("MissionPassPopup - OnExit");
    InitCheckPoint = true;
    if (_main && _main->canvasGroup) {
        _main->canvasGroup->interactable = false;
        _main->canvasGroup->blocksRaycasts = false;
    }
    SetEnableBannerAds(true);
    if (auto* event = dynamic_cast<MissionPassGameEvent*>(gameEvent.get())) {
        const MissionPassEventConfig* config = DM::EventConfig();
        // Once the event is over and nothing is left to claim, the pass's button is hidden. This
        // comes before UpdateUIButtonMissionPass, which runs in either case.
        if (event->Initialized() && config && !config->IsInEvent() && !event->AnyClaimableGift(3))
            event->SetActiveButtonMissionPass(false);
        MissionPassAudioSystem::StopSound("open_popup");
        event->UpdateUIButtonMissionPass();
    }
    _isShowing = false;
    if (MissionPassUserProgress* progress = DM::UserProgress()) progress->SaveData();
}

void MissionPassEventPopup::OnDismiss() {
    // Taps are never left blocked by an animation cut short.
    SetPreventTouch(false);
    // Delayed calls of the progress animation compare the run they were started with to this
    // number, so raising it turns those still waiting into no-ops.
    ++_animationRun;
    OnExit();
    IsOpening = false;
    _isShowing = false;
    engine::GameTrace::Emit("mission_pass_popup", {{"open", false}});
    game::GameEventPopup::OnDismiss();
    // Told last, when the progress is saved and the base class has finished its own dismissal.
    if (OnClosed) OnClosed();
}

void MissionPassEventPopup::OnDestroy() {}

void MissionPassEventPopup::Dismiss() {
    // Closing goes through the event, which hides the popup; OnDismiss holds the clean-up and is
    // not called from here.
    if (gameEvent) game::GameEventExtensions::HidePopup(gameEvent.get(), this);
}

void MissionPassEventPopup::SetEnableBannerAds(bool enable) {
    if (gameEvent) game::GameEventExtensions::SetEnableBannerAds(gameEvent.get(), enable);
}

// ---- progress ----

void MissionPassEventPopup::CheckPointProgress() {
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    MissionPassUserProgress* progress = DM::UserProgress();
    if (!model || !progress || !model->GetCheckPoints()) return;
    engine::Log::Info("missionPassCheckPointMonos count : " + std::to_string(_rows.size()));
    SetPreventTouch(true);
    for (auto& row : _rows)
        if (row) row->HideLineYellow(false, false);
    // The starting place is read before CheckAndSaveCheckPointsList runs below, so the animation
    // begins where the player last saw it even if that call changes the progress.
    const int start = progress->currentCheckPoint;
    int current = start;
    const int target = model->GetTargetIndex(current);
    const bool all = DM::IsCompleteAllCheckPoint();
    // The flag is saved as soon as the finish is tracked, so completing the ladder is reported
    // once and not again at each opening.
    if (all && !progress->isCompleteAllCheckPoint) {
        AnalyticServiceManager::TrackEventFinishMissionPass();
        progress->isCompleteAllCheckPoint = true;
        progress->SaveData();
    }
    const int count = RowCount();
    // Looks up a row and gives null outside the ladder, which lets the code ask for start - 1 at
    // check point 0, or for a row past the last one, without a check of its own.
    auto row = [this, count](int i) -> MissionPassCheckPointMono* {
        return i >= 0 && i < count ? _rows[static_cast<size_t>(i)].get() : nullptr;
    };
    if (all && start == current) {
        if (auto* r = row(start - 1)) r->HideLineYellow(true, false);
        if (auto* r = row(start)) r->HideLineYellow(false, false);
    } else {
        if (auto* r = row(start - 1)) r->ShowLineYellow(true, false, true);
        if (auto* r = row(start)) r->ShowLineYellow(false, false, false);
    }
    SetAsLastSiblingBonusBank();
    CenterOnRow(start, 0, 0);
    model->CheckAndSaveCheckPointsList();
    UpdateUIBonusBank(all);
    // The rows that filled keep their old look until their turn in the animation.
    for (int i = start; i <= current; ++i)
        if (auto* r = row(i)) r->SetComplete(i < start);
    // Has to be raised before PlayAnimationIncrease, which copies the current value for its own
    // delayed calls. Raising it also cancels an animation still running from an earlier call.
    const int run = ++_animationRun;
    engine::Ref<MissionPassEventPopup> self(this);
    PlayAnimationIncrease(start, current, false, [self, run, start, current, target, all, count] {
        // A stale run returns without lifting the touch block: it now belongs to the newer run, or
        // OnDismiss has already lifted it.
        if (!self || self->_animationRun != run) return;
        MissionPassCheckPointManager* m = DM::CheckPointManager();
        MissionPassUserProgress* p = DM::UserProgress();
        if (!m || !p) {
            self->SetPreventTouch(false);
            return;
        }
        if (start != current) {
            for (const auto& [i, left] : {std::pair{start - 1, false}, std::pair{start, true}})
                if (i >= 0 && i < count && self->_rows[static_cast<size_t>(i)])
                    self->_rows[static_cast<size_t>(i)]->HideLineYellow(left, true);
        }
        engine::Log::Info("target index " + std::to_string(target));
        // One animation step per check point passed. Going from 2 to 4 makes the span two steps:
        // row 2 fills at 0.5 s, row 3 one step later and row 4 two steps later, which is also when
        // the closing callback below is due.
        const float span = static_cast<float>(current - start) * MissionPassPopup::CheckpointAnimationDuration;
        // On a finished ladder with nothing new to show, the view goes straight to the bonus bank,
        // with no scrolling time.
        if (all && start == current)
            self->CenterOnItem(self->GetTransformBonusBank(), 0, 0);
        else
            self->CenterOnRow(target, span, 0.5f);
        std::vector<int> filled;
        for (int i = start; i <= current && i < count; ++i) {
            MissionPassCheckPoint* cp = m->GetCheckPointByIndex(i);
            // A row is filled when its check point is complete or lies before the current one, so
            // the unfinished check point at the end of the range keeps its look.
            if (!cp || !(cp->IsComplete() || i < p->currentCheckPoint)) continue;
            filled.push_back(i);
            self->_rows[static_cast<size_t>(i)]->PlayAnimationFill(
                static_cast<float>(i - start) * MissionPassPopup::CheckpointAnimationDuration + 0.5f);
        }
        engine::Tweens::DelayedCall(span + 0.5f, [self, run, filled, start, current, count, all] {
            if (!self || self->_animationRun != run) return;
            // Touches return 0.2 s after the rows begin their final update, so a tap cannot reach
            // a cell at the moment it changes.
            engine::Tweens::DelayedCall(0.2f, [self, run] {
                if (self && self->_animationRun == run) self->SetPreventTouch(false);
            });
            engine::Log::Info("Call back updateUI ");
            self->UpdateUICheckPoints(true);
            auto at = [&self, count](int i) -> MissionPassCheckPointMono* {
                return i >= 0 && i < count ? self->_rows[static_cast<size_t>(i)].get() : nullptr;
            };
            if (current != start) {
                if (auto* r = at(current - 1)) r->ShowLineYellow(true, true, true);
                if (auto* r = at(current)) r->ShowLineYellow(false, true, false);
            } else if (all) {
                if (auto* r = at(start - 1)) r->HideLineYellow(true, false);
                if (auto* r = at(start)) r->HideLineYellow(false, false);
            }
            engine::GameTrace::Emit("mission_pass_progress_shown", {{"from", start}, {"to", current}});
        });
    });
}

void MissionPassEventPopup::PlayAnimationIncrease(int startIndex, int endIndex, bool skipAnimation,
                                                  std::function<void()> action) {
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    const int last = model && model->GetCheckPoints() ? static_cast<int>(model->GetCheckPoints()->size()) - 1 : -1;
    // On a finished ladder the index may lie past the end. With 30 check points and both indices
    // at 30, the end becomes 29, which is below the start, so the branch below shows the last bar
    // at once and runs the action directly.
    endIndex = std::min(endIndex, last);
    // Captures this without a guard, so the delayed calls below may use it only after they have
    // tested self.
    auto show = [this](int i) {
        MissionPassCheckPointManager* m = DM::CheckPointManager();
        MissionPassCheckPoint* cp = m ? m->GetCheckPointByIndex(i) : nullptr;
        if (_main && _main->missionPassProgressView && cp && cp->GetMission())
            _main->missionPassProgressView->UpdateTempUI(*cp->GetMission(), i);
    };
    if (skipAnimation || endIndex < startIndex || !_main) {
        if (endIndex >= 0) show(endIndex);
        // The action runs on this path too, even with no model, because the caller relies on it to
        // lift the touch block.
        if (action) action();
        return;
    }
    // 0.5 s pause, then one fill step per check point; a complete one empties the bar for the next.
    engine::Ref<MissionPassEventPopup> self(this);
    // Read and not raised here: the caller has already set the number for this run, and raising it
    // again would cancel the caller's own action.
    const int run = _animationRun;
    float at = 0.5f;
    // With D as the fill duration, going from 2 to 4 shows check point 2 at 0.5 + D, 3 at 0.95 +
    // 2D and 4 at 1.4 + 3D, and the action follows at 1.7 + 3D. With a single check point the
    // extra pauses are left out and the action is due at 0.5 + D.
    for (int i = startIndex; i <= endIndex; ++i) {
        at += MissionPassPopup::CheckpointAnimationDuration;
        const bool several = endIndex > startIndex;
        engine::Tweens::DelayedCall(at, [self, run, show, i, several] {
            if (!self || self->_animationRun != run) return;
            show(i);
            MissionPassGameEventDelegates::RaiseAction("FillProgressStart");
            MissionPassCheckPointManager* m = DM::CheckPointManager();
            if (MissionPassCheckPoint* cp = m ? m->GetCheckPointByIndex(i) : nullptr; cp && cp->IsComplete()) {
                if (several && self->_main && self->_main->missionPassProgressView) {
                    self->_main->missionPassProgressView->PlayParticle();
                    self->_main->missionPassProgressView->PulseNumber();
                }
                MissionPassGameEventDelegates::RaiseAction("FillProgressFull");
            }
        });
        if (several) at += 0.3f;
        // A filled check point empties the bar for the next one before its turn.
        engine::Tweens::DelayedCall(at, [self, run, i] {
            if (!self || self->_animationRun != run || !self->_main || !self->_main->missionPassProgressView) return;
            MissionPassCheckPointManager* m = DM::CheckPointManager();
            MissionPassCheckPoint* cp = m ? m->GetCheckPointByIndex(i) : nullptr;
            MissionPassCheckPoint* next = m ? m->GetCheckPointByIndex(i + 1) : nullptr;
            // The bar moves on only when this check point is complete and another one with a
            // mission follows; otherwise it keeps showing the amount reached.
            if (cp && cp->IsComplete() && next && next->GetMission())
                self->_main->missionPassProgressView->SetProgress(i + 1, 0, next->GetMission()->GetTarget());
        });
        if (several && i < endIndex) at += 0.15f;
    }
    engine::Tweens::DelayedCall(at, [self, run, action] {
        if (self && self->_animationRun == run && action) action();
    });
}

void MissionPassEventPopup::InitDataProgressView() {
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    const MissionPassUserProgress* progress = DM::UserProgress();
    MissionPassCheckPoint* cp = model ? model->GetCurrentCheckPoint() : nullptr;
    if (!cp || !progress || !_main || !_main->missionPassProgressView || !cp->GetMission()) return;
    _main->missionPassProgressView->InitData(*cp->GetMission());
}

void MissionPassEventPopup::CenterOnItem(engine::Transform* target, float duration, float delay) {
    if (_main) _main->CenterOnItem(dynamic_cast<engine::RectTransform*>(target), duration, delay);
}

void MissionPassEventPopup::CenterOnRow(int index, float duration, float delay) {
    // An index without a row does nothing, so the list stays where it is.
    if (index >= 0 && index < RowCount() && _rows[static_cast<size_t>(index)])
        CenterOnItem(_rows[static_cast<size_t>(index)]->transform(), duration, delay);
}

// ---- views ----

void MissionPassEventPopup::UpdateUICheckPoints(bool hasAnimation) {
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    MissionPassUserProgress* progress = DM::UserProgress();
    if (!model || !progress) return;
    for (int i = 0; i < RowCount(); ++i)
        if (MissionPassCheckPoint* cp = model->GetCheckPointByIndex(i); cp && _rows[static_cast<size_t>(i)])
            _rows[static_cast<size_t>(i)]->UpdateUI(*cp, *progress, hasAnimation);
}

void MissionPassEventPopup::UpdateUIButtonActive() {
    if (_main && _main->missionPassButtonActive) _main->missionPassButtonActive->UpdateUI();
}

void MissionPassEventPopup::UpdateUIBonusBank(bool all) {
    if (_main && _main->bonusBank) _main->bonusBank->UpdateUI(all);
}

// The bank is kept last by its position below the rows, not by its order among the siblings, so
// laying out the content again is all that is needed.
void MissionPassEventPopup::SetAsLastSiblingBonusBank() { LayoutContent(); }

engine::Transform* MissionPassEventPopup::GetTransformBonusBank() {
    return _main && _main->bonusBank ? _main->bonusBank->transform() : nullptr;
}

bool MissionPassEventPopup::ClaimBonusBankReady() {
    return _main && _main->bonusBank && _main->bonusBank->ClaimBonusBankReady();
}

void MissionPassEventPopup::Refresh() {
    // Takes the panel as it is and does not load it, so a refresh before the first opening does
    // nothing.
    MissionPassPopup* main = _main.get();
    if (!main) return;
    if (main->title)
        if (auto* event = dynamic_cast<MissionPassGameEvent*>(gameEvent.get()))
            main->title->SetText(event->ConfigData().RewardPassName);
    UpdateUIButtonActive();
    UpdateUIBonusBank(DM::IsCompleteAllCheckPoint());
    // Rows wait for their turn while the progress animation plays.
    if (!main->preventTouch || !main->preventTouch->activeSelf()) UpdateUICheckPoints(false);
}

// ---- shop and info ----

void MissionPassEventPopup::OpenShop() {
    const MissionPassUserProgress* progress = DM::UserProgress();
    if (!progress || progress->isActivePass) return;
    MissionPassPanelShop* shop = Shop();
    if (!shop) {
        // Nothing to wait for.
        if (_willOpenPopupBuy) OnCloseShop();
        return;
    }
    shop->OnEnter();
    shop->Fill();
    engine::GameTrace::Emit("mission_pass_shop", {{"open", true}});
}

void MissionPassEventPopup::OnCloseShop() {
    engine::GameTrace::Emit("mission_pass_shop", {{"open", false}});
    // Closing a shop the player opened by hand ends here, because the progress animation has
    // already been started in that case.
    if (!_willOpenPopupBuy) return;
    _willOpenPopupBuy = false;
    CheckPointProgress();
}

void MissionPassEventPopup::OpenInfo() {
    if (MissionPassPanelInfo* info = Info()) info->OnEnter();
}

void MissionPassEventPopup::ShowPopupNotEnoughLevel() {
    engine::Log::Info("ShowPopupNotEnoughLevel");
    const MissionPassEventConfig* config = DM::EventConfig();
    const MissionPassConfigData* data = MissionPassGameEventManager::GetConfigData();
    if (MissionPassPopupNotEnoughLevel* panel = NotEnoughLevel(); panel && config && data)
        panel->OnEnter(*data, config->levelRequired);
}

// ---- claims ----

void MissionPassEventPopup::Claim(int index, bool vip) {
    // Pays one cell. The record decides whether it can be claimed, the connection is checked
    // before anything changes, and the grant comes before the claimed mark, so stopping in between
    // leaves the payment in the ledger rather than a mark without a payment.
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    MissionPassUserProgress* progress = DM::UserProgress();
    MissionPassCheckPoint* cp = model ? model->GetCheckPointByIndex(index) : nullptr;
    Data::CheckPoint* record = progress ? progress->GetCheckPoint(index) : nullptr;
    if (!cp || !record) return;
    const MissionPassReward* cell = vip ? cp->GetRewardVip() : cp->GetRewardFree();
    auto& state = vip ? record->rewardDataVip : record->rewardDataFree;
    if (!cell) return;
    // The cell's view explains what it cannot pay.
    if (!MallPassButton::IsClaimable(state, vip)) return;
    if (MissionPassMessage* message = MissionPassMessage::Instance()) message->HideMessage();
    if (!MissionPassUtilities::HasInternetConnection()) {
        PanelNoInternetManager::Show();
        return;
    }
    std::vector<DynamicReward::RewardData> lines;
    game::GameEventRewardList grant;
    nlohmann::json traced = nlohmann::json::array();
    for (const auto& r : cell->GetRewards()) {
        // Lines without a known type and those whose name contains "MPVip" are left out of the
        // grant, the flight and the trace alike. A cell made up only of such lines still goes
        // through GrantRewards with an empty list and is marked as claimed.
        if (!r.HasType || r.RewardType.RewardName.find("MPVip") != std::string::npos) continue;
        lines.emplace_back(r.RewardType.RewardName, r.Quantity, false, "");
        grant.emplace_back(r.RewardType.RewardName, r.Quantity);
        traced.push_back({{"name", r.RewardType.RewardName}, {"quantity", r.Quantity}});
    }
    // The cell's rewards and its key are one commit; the cell's "Claimed" in the per-event record follows (and is
    // caught up from the ledger at the next start when a kill comes first).
    const bool granted =
        game::GameEventExtensions::GrantRewards(gameEvent.get(), grant, PassLedger::CellKey(*progress, index, vip));
    state->isClaimed = true;
    AnalyticServiceManager::TrackClaimReward(vip ? "vip" : "free", index);
    engine::GameTrace::Emit("mission_pass_claim",
                            {{"index", index}, {"cell", vip ? "vip" : "free"}, {"rewards", traced}});
    if (!lines.empty() && granted) {
        // The rewards fly from the cell that paid them.
        engine::Vector3 from = transform()->position();
        if (index < RowCount() && _rows[static_cast<size_t>(index)])
            if (engine::Button* b = vip ? _rows[static_cast<size_t>(index)]->buttonVip.get()
                                        : _rows[static_cast<size_t>(index)]->buttonFree.get())
                from = b->transform()->position();
        FloatingRewardAndClaimAllRewardManager::PlayAnimationClaim(lines, from, false, 1, false);
    }
    progress->SaveData();
    UpdateUICheckPoints(true);
    MissionPassGameEventDelegates::RaiseAction("ClaimReward");
    // Comes after the claimed mark is set and saved, so the button outside the popup is updated
    // from the new state.
    if (auto* event = dynamic_cast<MissionPassGameEvent*>(gameEvent.get())) event->UpdateUIButtonMissionPass();
}

// ---- each frame ----

void MissionPassEventPopup::Update() {
    if (!_isShowing) return;
    // Checked on every frame, ahead of the timer, so a pass activated while the popup is open
    // shows on the next frame and does not wait for the clock interval.
    if (_activations != MissionPassPurchase::ActivationCount()) {
        _activations = MissionPassPurchase::ActivationCount();
        Refresh();
    }
    _timer += engine::Time::deltaTime;
    if (_timer < UpdateEverySeconds) return;
    _timer = 0;
    const MissionPassEventConfig* config = DM::EventConfig();
    if (!_main || !_main->textTimeLeft || !config) return;
    auto end = config->GetSeasonEndDate(config->GetSeason());
    // Ticks are divided by ten million to get whole seconds, rounding down: 25,000,000 ticks left
    // give 2 seconds, and anything under 10,000,000 gives 0 and reads "Finished".
    _main->textTimeLeft->SetText(Seconds(end ? (end->Ticks() - engine::Clock::Now().Ticks()) / 10000000 : 0));
}

// Reads no fields from the layout, because the panels and rows are loaded from the theme's
// templates when they are first needed.
void MissionPassEventPopup::ReadLayout(engine::GameObject* go, const nlohmann::json&, game::LayoutContext&) {
    go->AddComponent<MissionPassEventPopup>();
}

}  // namespace MissionPass
