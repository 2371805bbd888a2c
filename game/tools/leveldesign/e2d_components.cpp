/*
 * Covers the screen with a dimmed overlay while something loads, and checks that a level survives
 * being written to JSON and read back. For the overlay, the routine handle `dots_` is the state
 * that counts: `Enter` fills it, `StopLoading` stops and empties it, and `Exit` reaches
 * `StopLoading` through a short routine. `E2DTest` runs its check once in `Start` and leaves the
 * result in a static.
 */
#include "game/tools/leveldesign/e2d_components.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/tools/leveldesign/level_json_utility.h"

namespace game::leveldesign {

namespace {
constexpr float kDotStep = 0.2f;
// `Level` is static and outlives the component that filled it, so it is emptied through the static
// reset.
engine::StaticReset g_reset{[] { E2DTest::Level.reset(); }};
}  // namespace

void E2DLoading::Enter() {
    if (canvas) canvas->SetEnabled(true);
    if (!dots_.IsRunning()) dots_ = StartRoutine(Dots());
}

// Never ends by itself; `StopLoading` has to stop it. The count runs 0, 1, 2, 3 and wraps by (3 +
// 1) % 4 = 0, one round taking about 0.8 s.
engine::Routine E2DLoading::Dots() {
    for (int dots = 0;; dots = (dots + 1) % 4) {
        if (loadingText) loadingText->SetText("Loading" + std::string(static_cast<size_t>(dots), '.'));
        co_await engine::Wait::Seconds(kDotStep);
    }
}

void E2DLoading::StopLoading(const std::string& mess) {
    // The message is written only when the dots were running; without a prior `Enter` the label
    // keeps its text, while the canvas is hidden in either case.
    if (dots_.IsRunning()) {
        StopRoutine(dots_);
        dots_ = {};
        if (loadingText) loadingText->SetText(mess);
    }
    if (canvas) canvas->SetEnabled(false);
}

// Takes the message by value so that the routine owns a copy; a reference could outlive the
// caller's string.
engine::Routine E2DLoading::C_Exit(std::string mess) {
    StopLoading(mess);
    co_return;
}

void E2DLoading::Exit(const std::string& mess) { StartRoutine(C_Exit(mess)); }

E2DLoading* E2DLoading::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("E2DLoading", parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 200;
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::GraphicRaycaster>();
    root->AddComponent<engine::RectTransform>();
    engine::GameObject* dim = engine::GameObject::Create("Dim", root->transform());
    auto* dimRect = dim->AddComponent<engine::RectTransform>();
    dimRect->SetAnchors({0, 0}, {1, 1});
    dimRect->SetSizeDelta({0, 0});
    dim->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.6f);
    engine::GameObject* label = engine::GameObject::Create("LoadingText", root->transform());
    auto* rect = label->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(64);
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = engine::Color(1, 1, 1, 1);
    auto* overlay = root->AddComponent<E2DLoading>();
    overlay->canvas = canvas;
    overlay->loadingText = text;
    // Starts hidden but with the object active, so that a later `Enter` can start the routine on
    // it.
    canvas->SetEnabled(false);
    return overlay;
}

void E2DTest::Start() {
    const std::string json = LevelJsonUtility::SaveLevelToJson(levelSample);
    engine::Log::Error(json);
    std::string error;
    Level = LevelJsonUtility::LoadLevelFromJson(json, &error);
    // `Level` is already overwritten here, so a failed read leaves it empty rather than holding an
    // earlier level.
    if (!Level) {
        engine::Log::Error("E2DTest: the form does not read back: " + error);
        return;
    }
    std::ostringstream timer;  // the shortest form: 60, 45.5
    timer << Level->timer;
    engine::Log::Info(Level->themeName + "/" + timer.str() + "/" + std::to_string(Level->goalsUniqueIDs.size()) + "/" +
                      std::to_string(Level->props.size()));
}

}  // namespace game::leveldesign
