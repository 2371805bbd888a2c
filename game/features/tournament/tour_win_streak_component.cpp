/*
 * Writes a prefixed number into a text and switches that text between two colours, raising an
 * event after each switch so that listeners find the new colour already applied.
 */
#include "game/features/tournament/tour_win_streak_component.h"

#include "engine/ui/text.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

void TourWinStreakComponent::SetText(int value) {
    // The number is cached even when no text is bound, so GetText answers with the last value set.
    valueCached = value;
    if (text) text->SetText(preFix + std::to_string(value));
}

void TourWinStreakComponent::TurnToActiveState() {
    if (text) text->color = selectedColorText;
    onSetActiveText.Raise();
}

void TourWinStreakComponent::TurnToDeActiveState() {
    if (text) text->color = unSelectedColorText;
    onSetDeactiveText.Raise();
}

void TourWinStreakComponent::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                        game::LayoutContext& ctx) {
    auto* c = go->AddComponent<TourWinStreakComponent>();
    ctx.Read(fields, "preFix", c->preFix);
    ctx.Read(fields, "selectedColorText", c->selectedColorText);
    ctx.Read(fields, "unSelectedColorText", c->unSelectedColorText);
    ctx.Part<engine::Text>(fields, "text", c, [c](engine::Text* t) { c->text = t; });
}

}  // namespace Tournament
