#include "game/home/screen/crown_rush.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/app/screens/popup_manager.h"
#include "game/app/screens/screens.h"
#include "game/data/game_data.h"

namespace game {
namespace {

engine::SpritePtr SpriteFor(const std::vector<engine::SpritePtr>& sprites, int index) {
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[index] : nullptr;
}

}  // namespace

void CrownRushTab::UpdateUI() {
    if (lightBG) lightBG->gameObject()->SetActive(true);
    if (textTitle) textTitle->SetText("Harvest Basket");
    if (GameData::GetCurrentDisplayLevel() == kUnlockLevel) GameData::SetCrownRushProgress(1);
    const int p = GameData::GetShoppingBasketProgress();
    if (crownProgress) crownProgress->SetFillAmount(static_cast<float>(p) / kSteps);
    if (textProgress) textProgress->SetText(std::to_string(p) + "/" + std::to_string(kSteps));
    if (crownIcon) crownIcon->sprite = SpriteFor(crownImages, p > 0 ? p - 1 : 0);
}

void CrownRushTab::UpdateLockStatus() {
    if (crownProgress) crownProgress->SetFillAmount(0);
    if (textProgress) textProgress->SetText("");
    if (crownIcon) crownIcon->sprite = SpriteFor(crownImages, 0);
    if (textTitle) textTitle->SetText("Unlock at Level " + std::to_string(kUnlockLevel));
    if (lightBG) lightBG->gameObject()->SetActive(false);
}

void LoseCrownRushPanel::TurnOnLoseCrownRushPanel() {
    if (!meritBonusObject) {
        engine::Log::Error("Not Set warning Object in LoseCrownRushPanel");
        return;
    }
    meritBonusObject->SetActive(true);
    const int p = GameData::GetShoppingBasketProgress();
    if (p < 1) return;
    if (crownRushIcon) {
        crownRushIcon->sprite = SpriteFor(crownSprites, p - 1);
        crownRushIcon->gameObject()->SetActive(true);
    }
    for (auto& text : boosterAmountTxt)
        if (text) text->SetText("x" + std::to_string(p));
}

void LoseCrownRushPanel::HideLoseWarning() {
    if (meritBonusObject) meritBonusObject->SetActive(false);
}

void StateCrownRushDetails::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StateCrownRushDetails>(), fields, ctx);
}

void StateCrownRushDetails::OnCloseClicked() {
    if (!GameData::DidTrackCrownRushComplete()) {
        GameData::SetTrackCrownRushComplete();
        GameEventLog::TrackTutorialBasketHarvest("complete");
    }
    if (auto* popups = PopupManager::I()) popups->ClosePopup(id);
}

}  // namespace game
