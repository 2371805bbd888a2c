/*
 * Keeps the loading value in a shared variable and copies it to the widgets only when `UpdateInfo`
 * runs, so a new percent stays unseen until that call.
 */
#include "game/startup/loading_info_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {
namespace {

engine::StaticReset g_reset([] {
    LoadingInfoController::_randNum = 0;
    LoadingInfoController::_isFirstStart = false;
});

}  // namespace

void LoadingInfoController::Awake() {
    // Drawn before the refresh below, which reads it; an empty list gives 0, which `UpdateInfo`
    // then rejects.
    _randNum = tipsList.empty() ? 0 : engine::Random::Range(0, static_cast<int>(tipsList.size()));
    if (updateOnAwake) UpdateInfo();
    _isFirstStart = true;
}

std::string LoadingInfoController::PercentText(float percent) {
    // A small margin so that 0.29 (28.9999 in float) still reads 29; 0.999 stays 99.
    return std::to_string(static_cast<int>(std::floor(percent * 100.0f + 1e-4f))) + "%";
}

void LoadingInfoController::UpdateInfo() {
    float p = GetLoadingPercent();
    // Another controller with a longer list may have drawn the index: 4 against three tips here
    // leaves the text as it was.
    if (launchingTipTMP && _randNum >= 0 && _randNum < static_cast<int>(tipsList.size()))
        launchingTipTMP->SetText(tipsList[_randNum]);
    if (slider) {
        // Read back first so that the anchor's y survives.
        engine::Vector2 max = slider->anchorMax();
        max.x = p;
        slider->SetAnchorMax(max);
    }
    if (percentText) percentText->SetText(PercentText(p));
}

void LoadingInfoController::SetLoadingPercent(float percent) {
    // A cleared pointer reads as 0 in the getter; storing reattaches the shared variable.
    if (!loadingPercent) loadingPercent = StartupVariables::LoadingPercent();
    loadingPercent->Value = std::clamp(percent, 0.0f, 1.0f);
}

float LoadingInfoController::GetLoadingPercent() const { return loadingPercent ? loadingPercent->Value : 0.0f; }

}  // namespace game
