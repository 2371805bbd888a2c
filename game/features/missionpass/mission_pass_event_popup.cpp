#include "game/features/missionpass/mission_pass_event_popup.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_support.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

using DM = MissionPassGameEventDataManager;

void MissionPassEventPopup::Awake() {
    engine::Ref<MissionPassEventPopup> self(this);
    if (buttonClose)
        buttonClose->onClick.AddListener([self] {
            if (self) self->Close();
        });
}

void MissionPassEventPopup::Close() {
    if (gameEvent) game::GameEventExtensions::HidePopup(gameEvent.get(), this);
}

void MissionPassEventPopup::OnShow() {
    auto* event = dynamic_cast<MissionPassGameEvent*>(gameEvent.get());
    const MissionPassEventConfig* config = DM::EventConfig();
    game::GameEventPopup::OnShow();
    engine::GameTrace::Emit("mission_pass_popup", {{"open", true}});
    if (!event || !config) {
        Close();
        return;
    }
    if (!MissionPassUtilities::HasInternetConnection()) {
        // Never an empty popup holding the home queue.
        PanelNoInternetManager::Show();
        Close();
        return;
    }
    if (!config->IsMatchLevelRequired(event->CurrentLevel())) {
        engine::Log::Info("You not enough level");
        if (stage) stage->SetText("Reach level " + std::to_string(config->levelRequired) + " to open");
        return;
    }
    MissionPassUserProgress* progress = DM::UserProgress();
    if (!config->IsInEvent() && !config->IsPreEvent() &&
        MissionPassCheckPointManager::AnyClaimableReward(progress, event->ConfigData())) {
        engine::Log::Info("Claim gift Mission Pass after end");
        event->CheckToShowPopUp(nullptr);
        Close();
        return;
    }
    engine::Log::Info("Show Mission Pass");
    MissionPassPopupMainManager::SetEnableBannerAds(false);
    AnalyticServiceManager::TrackOpenMainUI();
    if (TimeFromEventHelper::MeetConditionToExecuteNextEvent(event->GetKeyAutoShow(), nullptr))
        TimeFromEventHelper::OnEventExecute(event->GetKeyAutoShow());
    InitCheckPoint = false;
    if (MissionPassCheckPointManager* model = DM::CheckPointManager()) model->GetCurrentCheckPoint();
    MissionPassAudioSystem::PlaySound("open_popup", false);
    MissionPassGameEventManager::IncreaseOpenCount();
    if (progress) progress->openCount += 1;
    CheckPointProgress();
    _isShowing = true;
    _timer = 0.5f;
    IsOpening = true;
    Refresh();
}

void MissionPassEventPopup::CheckPointProgress() {
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    MissionPassUserProgress* progress = DM::UserProgress();
    if (!model || !progress || !model->GetCheckPoints()) return;
    int current = progress->currentCheckPoint;
    model->GetTargetIndex(current);
    if (DM::IsCompleteAllCheckPoint() && !progress->isCompleteAllCheckPoint) {
        AnalyticServiceManager::TrackEventFinishMissionPass();
        progress->isCompleteAllCheckPoint = true;
        progress->SaveData();
    }
    model->CheckAndSaveCheckPointsList();
}

void MissionPassEventPopup::Refresh() {
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    MissionPassUserProgress* progress = DM::UserProgress();
    if (title)
        if (auto* event = dynamic_cast<MissionPassGameEvent*>(gameEvent.get()))
            title->SetText(event->ConfigData().RewardPassName);
    if (!model || !progress || !stage) return;
    const int index = progress->currentCheckPoint;
    if (MissionPassCheckPoint* cp = model->GetCheckPointByIndex(index))
        stage->SetText("Stage " + std::to_string(index) + ": " + std::to_string(cp->GetMission()->GetProgress()) + "/" +
                       std::to_string(cp->GetMission()->GetTarget()));
}

void MissionPassEventPopup::Update() {
    if (!_isShowing) return;
    _timer += engine::Time::deltaTime;
    if (_timer < 0.5f) return;
    _timer = 0;
    const MissionPassEventConfig* config = DM::EventConfig();
    if (!textTimeLeft || !config) return;
    auto end = config->GetSeasonEndDate(config->GetSeason());
    const long long left = end ? (end->Ticks() - engine::Clock::Now().Ticks()) / 10000000 : 0;
    textTimeLeft->SetText(left <= 0 ? "Finished" : MissionPassUtilities::ConvertTimer(left));
}

void MissionPassEventPopup::OnDismiss() {
    IsOpening = false;
    InitCheckPoint = true;
    _isShowing = false;
    MissionPassPopupMainManager::SetEnableBannerAds(true);
    if (auto* event = dynamic_cast<MissionPassGameEvent*>(gameEvent.get())) {
        const MissionPassEventConfig* config = DM::EventConfig();
        if (event->Initialized() && config && !config->IsInEvent() && !event->AnyClaimableGift(3))
            event->SetActiveButtonMissionPass(false);
        event->UpdateUIButtonMissionPass();
    }
    if (MissionPassUserProgress* progress = DM::UserProgress()) progress->SaveData();
    engine::GameTrace::Emit("mission_pass_popup", {{"open", false}});
    game::GameEventPopup::OnDismiss();
    if (OnClosed) OnClosed();
}

void MissionPassEventPopup::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<MissionPassEventPopup>();
    ctx.Part<engine::Text>(fields, "title", p, [p](engine::Text* t) { p->title = t; });
    ctx.Part<engine::Text>(fields, "stage", p, [p](engine::Text* t) { p->stage = t; });
    ctx.Part<engine::Text>(fields, "timeLeft", p, [p](engine::Text* t) { p->textTimeLeft = t; });
    ctx.Part<engine::Button>(fields, "buttonClose", p, [p](engine::Button* b) { p->buttonClose = b; });
}

}  // namespace MissionPass
