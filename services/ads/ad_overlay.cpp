#include "services/ads/ad_overlay.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "services/ads/ads.h"
#include "services/core/overlay_canvas.h"
#include "services/core/service_port.h"

namespace services {

namespace {

// Labels ignore raycasts so that a tap on the text reaches the panel or button behind it.
engine::Text* Label(engine::Transform* parent, const std::string& name, float fontSize) {
    auto* rt = OverlayRect(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = engine::Color::white();
    text->raycastTarget = false;
    return text;
}

}  // namespace

AdOverlay* AdOverlay::Install() {
    // Reuses an overlay that is already there, so repeated calls do not stack several.
    if (auto* existing = engine::FindObjectOfType<AdOverlay>()) return existing;
    auto* go = engine::GameObject::Create("AdOverlay");
    engine::DontDestroyOnLoad(go);
    auto* overlay = go->AddComponent<AdOverlay>();
    overlay->Build();
    return overlay;
}

void AdOverlay::Build() {
    canvas_ = OverlayCanvas("AdCanvas", gameObject()->transform(), 30000);
    engine::GameObject* root = canvas_->gameObject();

    auto* panel = OverlayRect("Panel", root->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->gameObject()->AddComponent<engine::Image>()->color = engine::Color(0.05f, 0.05f, 0.08f, 0.95f);
    // A tap on the ad itself is its click-through.
    panel->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(
        [] { ServicePort<IAdMediation>::Get().ClickShowingAd(); });
    title_ = Label(panel, "Title", 64);
    auto* corner = OverlayRect("Corner", panel, {1, 1}, {1, 1}, {160, 160}, {-100, -100});
    countdown_ = Label(corner, "Countdown", 40);
    auto* button = OverlayRect("CloseButton", corner, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    button->gameObject()->AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0.25f);
    close_ = button->gameObject()->AddComponent<engine::Button>();
    Label(button, "X", 72)->SetText("X");
    close_->onClick.AddListener([] { ServicePort<IAdMediation>::Get().CloseShowingAd(true); });
    // Only the canvas child is switched off; this component's own object stays active, so `Update`
    // keeps running and can show the canvas again.
    root->SetActive(false);
}

bool AdOverlay::shown() const { return canvas_ && canvas_->gameObject()->activeSelf(); }

void AdOverlay::Update() {
    if (!canvas_) return;
    const ShowingAd* ad = ServicePort<IAdMediation>::Get().Showing();
    if (canvas_->gameObject()->activeSelf() != (ad != nullptr)) canvas_->gameObject()->SetActive(ad != nullptr);
    if (!ad) return;
    // What an ad network's test ad shows: a labelled test creative. Placement ids are the game's own business.
    std::string kind = ad->format == AdFormat::RewardedVideo ? "Rewarded video" : "Interstitial";
    title_->SetText("Test Ad\n" + kind);
    // Real time, so a paused or slowed game does not hold up the countdown. With `closableAfter` 5
    // and 3.2 s gone, 1.8 s are left and the text reads "Close in 2". Rounding up means it never
    // reads 0: at zero the text empties and the close button appears.
    double left = ad->closableAfter - (engine::Time::realtimeSinceStartupAsDouble - ad->openedAt);
    bool closable = left <= 0;
    countdown_->SetText(closable ? "" : "Close in " + std::to_string(static_cast<int>(std::ceil(left))));
    if (close_->gameObject()->activeSelf() != closable) close_->gameObject()->SetActive(closable);
}

}  // namespace services
