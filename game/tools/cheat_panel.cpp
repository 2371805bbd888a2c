#include "game/tools/cheat_panel.h"

#include "engine/io/prefs.h"
#include "engine/template/ads_facade.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/config/cheat_keys.h"

namespace game {
namespace {
void Paint(engine::Button* button, bool on) {
    if (!button) return;
    if (auto* image = button->gameObject()->GetComponent<engine::Image>())
        image->color = on ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1};
}
}  // namespace

bool CheatPanel::IsCheatTestSSL() { return CheatKeys::IsOn("CheatTestSSL"); }

void CheatPanel::Awake() {
    if (!CheatKeys::IsDeveloperRun()) engine::Destroy(gameObject());
}

void CheatPanel::OnEnable() {
    if (!CheatKeys::IsDeveloperRun()) return;
    Recolour();
    UpdateLabel();
}

int CheatPanel::Toggle(const std::string& key) {
    const int value = engine::Prefs::GetInt(key, 0) == 1 ? 0 : 1;
    engine::Prefs::SetInt(key, value);
    return value;
}

void CheatPanel::Recolour() {
    Paint(buttonLocalTime.get(), CheatKeys::IsOn("CheatLocalTime"));
    Paint(buttonDonateMultiTime.get(), CheatKeys::IsOn("CheatDonateMultiTime"));
    Paint(buttonNoAds.get(), CheatKeys::IsOn("CheatNoAds"));
    Paint(buttonTestSSL.get(), CheatKeys::IsOn("CheatTestSSL"));
}

void CheatPanel::UpdateLabel() {
    if (textCheatDay) textCheatDay->SetText(CheatKeys::ClockLabel());
}

void CheatPanel::OnClickCheatButton(int index) {
    for (size_t i = 0; i < cheatPanels.size(); ++i)
        if (engine::GameObject* panel = cheatPanels[i].get())
            panel->SetActive(static_cast<int>(i) == index ? !panel->activeSelf() : false);
}

void CheatPanel::OnClick_LocalTimeCheat() { Paint(buttonLocalTime.get(), Toggle("CheatLocalTime") == 1); }

void CheatPanel::OnClick_NoAds() {
    const int value = Toggle("CheatNoAds");
    Paint(buttonNoAds.get(), value == 1);
    engine::AdsFacade::SetForcedAdsEnabled(value != 1);
}

void CheatPanel::OnClick_TestSSL() { Paint(buttonTestSSL.get(), Toggle("CheatTestSSL") == 1); }

void CheatPanel::OnClick_DonateMultiTime() { Paint(buttonDonateMultiTime.get(), Toggle("CheatDonateMultiTime") == 1); }

void CheatPanel::CheatKeysStepDay(int delta) { CheatKeys::StepDay(delta); }
void CheatPanel::CheatKeysStepHour(int delta) { CheatKeys::StepHour(delta); }
void CheatPanel::CheatKeysStepMinute(int delta) { CheatKeys::StepMinute(delta); }

void CheatPanel::Step(void (*step)(int), int delta) {
    step(delta);
    UpdateLabel();
}

void CheatPanel::ResetLocalTimeCheat() {
    CheatKeys::ResetClock();
    UpdateLabel();
}

}  // namespace game
