#include "game/features/missionpass/mission_pass_event_popup.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/features/missionpass/mission_pass_delegates.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_purchase.h"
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
    if (buttonShop)
        buttonShop->onClick.AddListener([self] {
            if (!self) return;
            MissionPassGameEventDelegates::RaiseAction("OnOpenPopupBuyVipPassManual");
            self->OpenShop();
        });
    if (buttonShopClose)
        buttonShopClose->onClick.AddListener([self] {
            if (self) self->CloseShop();
        });
    if (buttonBuy)
        buttonBuy->onClick.AddListener([self] {
            if (!self) return;
            // The button only asks the store; the pass turns premium when the store's grant is recorded.
            self->buttonBuy->SetInteractable(false);
            MissionPassPurchase::Buy([self](TamselLibs::PurchaseOutcome outcome) {
                if (!self) return;
                if (self->buttonBuy) self->buttonBuy->SetInteractable(true);
                if (outcome == TamselLibs::PurchaseOutcome::Granted ||
                    outcome == TamselLibs::PurchaseOutcome::AlreadyGranted)
                    self->CloseShop();
                self->Refresh();
            });
        });
}

void MissionPassEventPopup::OpenShop() {
    const MissionPassUserProgress* progress = DM::UserProgress();
    if (!shopPanel || !progress || progress->isActivePass) return;
    AnalyticServiceManager::TrackOpenActivationUI();
    MissionPassAudioSystem::PlaySound("open_shop", false);
    if (price) TamselLibs::IAPManager::SetPrice(price.get(), MissionPassPurchase::kProductKey, "", nullptr);
    shopPanel->SetActive(true);
    engine::GameTrace::Emit("mission_pass_shop", {{"open", true}});
}

void MissionPassEventPopup::CloseShop() {
    if (!shopPanel || !shopPanel->activeSelf()) return;
    shopPanel->SetActive(false);
    engine::GameTrace::Emit("mission_pass_shop", {{"open", false}});
}

void MissionPassEventPopup::BuildRows() {
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    if (!rows || !model || !model->GetCheckPoints()) return;
    const int count = static_cast<int>(model->GetCheckPoints()->size());
    engine::Ref<MissionPassEventPopup> self(this);
    for (int i = static_cast<int>(_rows.size()); i < count; ++i) {
        engine::GameObject* row = game::LayoutBuilder::Build("Layouts/MP_CheckPointRow", rows.get());
        if (!row) {
            engine::Log::Error("MissionPassEventPopup: no row template Layouts/MP_CheckPointRow");
            return;
        }
        row->name = "Row" + std::to_string(i);
        if (auto* rt = dynamic_cast<engine::RectTransform*>(row->transform()))
            rt->SetAnchoredPosition({0, -46.0f * static_cast<float>(i)});
        for (const bool vip : {false, true})
            if (auto* b = game::LayoutContext::FindIn<engine::Button>(row, vip ? "buttonVip" : "buttonFree"))
                b->onClick.AddListener([self, i, vip] {
                    if (self) self->Claim(i, vip);
                });
        _rows.push_back(row);
    }
    for (int i = 0; i < static_cast<int>(_rows.size()); ++i)
        if (_rows[static_cast<size_t>(i)]) _rows[static_cast<size_t>(i)]->SetActive(i < count);
}

namespace {

std::string CellText(const MissionPassReward* cell) {
    if (!cell) return "";
    std::string out;
    for (const auto& r : cell->GetRewards()) {
        if (!out.empty()) out += " ";
        out += r.ToString();
    }
    return out;
}

}  // namespace

void MissionPassEventPopup::Claim(int index, bool vip) {
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    MissionPassUserProgress* progress = DM::UserProgress();
    MissionPassCheckPoint* cp = model ? model->GetCheckPointByIndex(index) : nullptr;
    Data::CheckPoint* record = progress ? progress->GetCheckPoint(index) : nullptr;
    if (!cp || !record) return;
    const MissionPassReward* cell = vip ? cp->GetRewardVip() : cp->GetRewardFree();
    auto& state = vip ? record->rewardDataVip : record->rewardDataFree;
    if (!cell || !MallPassButton::IsClaimable(state, vip)) return;
    if (!MissionPassUtilities::HasInternetConnection()) {
        PanelNoInternetManager::Show();
        return;
    }
    state->isClaimed = true;
    AnalyticServiceManager::TrackClaimReward(vip ? "vip" : "free", index);
    std::vector<DynamicReward::RewardData> lines;
    nlohmann::json traced = nlohmann::json::array();
    for (const auto& r : cell->GetRewards()) {
        if (!r.HasType || r.RewardType.RewardName.find("MPVip") != std::string::npos) continue;
        lines.emplace_back(r.RewardType.RewardName, r.Quantity, false, "");
        traced.push_back({{"name", r.RewardType.RewardName}, {"quantity", r.Quantity}});
    }
    engine::GameTrace::Emit("mission_pass_claim",
                            {{"index", index}, {"cell", vip ? "vip" : "free"}, {"rewards", traced}});
    if (!lines.empty()) {
        engine::Vector3 from = buttonClose ? buttonClose->transform()->position() : engine::Vector3{};
        game::GameEventExtensions::PlayAnimationClaim(gameEvent.get(), lines, from, true, 1, false, true);
    }
    progress->SaveData();
    Refresh();
    MissionPassGameEventDelegates::RaiseAction("ClaimReward");
    if (auto* event = dynamic_cast<MissionPassGameEvent*>(gameEvent.get())) event->UpdateUIButtonMissionPass();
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
    _activations = MissionPassPurchase::ActivationCount();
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
    if (!model || !progress) return;
    const int index = progress->currentCheckPoint;
    if (MissionPassCheckPoint* cp = model->GetCheckPointByIndex(index); cp && stage)
        stage->SetText("Stage " + std::to_string(index) + ": " + std::to_string(cp->GetMission()->GetProgress()) + "/" +
                       std::to_string(cp->GetMission()->GetTarget()));
    if (buttonShop) buttonShop->gameObject()->SetActive(!progress->isActivePass);
    BuildRows();
    for (size_t i = 0; i < _rows.size(); ++i) {
        engine::GameObject* row = _rows[i].get();
        MissionPassCheckPoint* cp = model->GetCheckPointByIndex(static_cast<int>(i));
        const Data::CheckPoint* record = progress->GetCheckPoint(static_cast<int>(i));
        if (!row || !cp) continue;
        if (auto* label = game::LayoutContext::FindIn<engine::Text>(row, "Label"))
            label->SetText(std::to_string(i) + "  " + std::to_string(cp->GetMission()->GetProgress()) + "/" +
                           std::to_string(cp->GetMission()->GetTarget()));
        for (const bool vip : {false, true}) {
            auto* b = game::LayoutContext::FindIn<engine::Button>(row, vip ? "buttonVip" : "buttonFree");
            const MissionPassReward* cell = vip ? cp->GetRewardVip() : cp->GetRewardFree();
            if (!b) continue;
            b->gameObject()->SetActive(cell != nullptr);
            if (!cell) continue;
            std::optional<Data::RewardData> state;
            if (record) state = vip ? record->rewardDataVip : record->rewardDataFree;
            const bool claimable = MallPassButton::IsClaimable(state, vip);
            const bool claimed = state && state->isClaimed;
            b->SetInteractable(claimable);
            if (auto* t = game::LayoutContext::FindIn<engine::Text>(b->gameObject(), "Label"))
                t->SetText(claimed ? "Claimed" : claimable ? "Claim " + CellText(cell) : CellText(cell));
        }
    }
}

void MissionPassEventPopup::Update() {
    if (!_isShowing) return;
    if (_activations != MissionPassPurchase::ActivationCount()) {
        _activations = MissionPassPurchase::ActivationCount();
        Refresh();
    }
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
    ctx.Part<engine::Transform>(fields, "rows", p, [p](engine::Transform* t) { p->rows = t; });
    ctx.Part<engine::Button>(fields, "buttonShop", p, [p](engine::Button* b) { p->buttonShop = b; });
    ctx.Part<engine::GameObject>(fields, "shopPanel", p, [p](engine::GameObject* g) { p->shopPanel = g; });
    ctx.Part<engine::Text>(fields, "price", p, [p](engine::Text* t) { p->price = t; });
    ctx.Part<engine::Button>(fields, "buttonBuy", p, [p](engine::Button* b) { p->buttonBuy = b; });
    ctx.Part<engine::Button>(fields, "buttonShopClose", p, [p](engine::Button* b) { p->buttonShopClose = b; });
}

}  // namespace MissionPass
