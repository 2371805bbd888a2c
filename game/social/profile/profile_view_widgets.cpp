/*
 * Implements the small widgets of the social screens and registers their layout types. The pop-up
 * panel is driven by Show and then by its own Update, which hides it at the next press; the
 * statistic text is filled from outside through UpdateValue; the avatar slot reacts to being
 * enabled and disabled. The registration function must run before a layout that names these types
 * is built.
 */
#include "game/social/profile/profile_view_widgets.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/social/profile/profile_items.h"
#include "game/social/profile/seasonal_count_down.h"
#include "game/ui/screens/layout_builder.h"

namespace Plexa {

void PlxViewProfile::Show(const std::string& id, engine::Vector3 position) {
    ID = id;
    if (!Panel) return;
    engine::Vector3 at = Panel->position();
    // The panel keeps its own z, so its depth does not depend on the caller's point.
    Panel->SetPosition({position.x, position.y, at.z});
    Panel->gameObject()->SetActive(true);
    // A second Show during the pop would otherwise leave two tweens writing the same scale.
    scale_.Kill();
    Panel->SetLocalScale(0.8f);
    scale_ = engine::DOScale(Panel.get(), 1.0f, durationAnim).SetUpdate(true);
    // The press that opened it is not the one that closes it.
    shownThisFrame_ = true;
}

void PlxViewProfile::Hide() {
    if (Panel) Panel->gameObject()->SetActive(false);
}

bool PlxViewProfile::IsShown() const { return Panel && Panel->gameObject()->activeSelf(); }

void PlxViewProfile::Update() {
    // Swallows one Update after each Show, without looking at the input.
    if (shownThisFrame_) {
        shownThisFrame_ = false;
        return;
    }
    if (IsShown() && engine::Input::GetMouseButtonDown(0)) Hide();
}

void AvatarFacebookLogin::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    ReadButtonFields(go->AddComponent<AvatarFacebookLogin>(), fields, ctx);
}

void PlxProfileStat::UpdateValue(const engine::Value::Map* stats) {
    std::string shown;
    if (stats)
        if (auto it = stats->find(statName); it != stats->end() && !it->second.IsNull()) {
            int64_t n = 0;
            double d = 0;
            // Tried from exact to loose: text as it is, then whole numbers, then other numbers cut
            // towards zero, so 12.9 shows as "12". A value of another kind leaves the string empty
            // and ends at the default below.
            if (it->second.TryGet(shown)) {
            } else if (it->second.TryGetInt64(n)) {
                shown = std::to_string(n);
            } else if (it->second.TryGetNumber(d)) {
                shown = std::to_string(static_cast<int64_t>(d));
            }
        }
    if (text) text->SetText(shown.empty() ? defaultValue : shown);
}

void ProfileAvatarSlot::OnEnable() {
    // Slot and spacer are shown in turn, so the bar reserves the room just once.
    if (spacer) spacer->SetActive(false);
}

void ProfileAvatarSlot::OnDisable() {
    if (spacer) spacer->SetActive(true);
}

void RegisterProfileViewWidgets() {
    // The item and count-down types come along, so one call covers them as well.
    RegisterProfileItems();
    RegisterSeasonalCountDown();
    game::LayoutBuilder::RegisterComponent(
        "PlxViewProfile", [](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            auto* view = go->AddComponent<PlxViewProfile>();
            ctx.Read(f, "durationAnim", view->durationAnim);
            ctx.Part<engine::RectTransform>(f, "panel", view, [view](engine::RectTransform* r) { view->Panel = r; });
        });
    game::LayoutBuilder::RegisterComponent(
        "PlxProfileStat", [](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            auto* stat = go->AddComponent<PlxProfileStat>();
            ctx.Read(f, "statName", stat->statName);
            ctx.Read(f, "defaultValue", stat->defaultValue);
            // The text has to sit on the same object; without one UpdateValue shows nothing.
            stat->text = go->GetComponent<engine::Text>();
        });
    game::LayoutBuilder::RegisterComponent("AvatarFacebookLogin", &AvatarFacebookLogin::ReadLayout);
}

}  // namespace Plexa
