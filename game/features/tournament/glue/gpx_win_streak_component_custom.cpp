/*
 * Swaps the font material of a number by rewriting the rich-text tag around its text. The cell's
 * two events lead to the same step, which reads the label's current text, strips an earlier wrap
 * and adds the new one, so the number itself is kept.
 */
#include "game/features/tournament/glue/gpx_win_streak_component_custom.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/features/tournament/tournament_screens.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

namespace {

constexpr const char* kOpen = "<material=";
constexpr const char* kClose = "</material>";

}  // namespace

void GPX_WinStreakComponentCustom::Awake() {
    if (auto* cell = gameObject()->GetComponent<TourWinStreakComponent>()) {
        cell->onSetActiveText.Subscribe(this, &GPX_WinStreakComponentCustom::OnUpdateTextMatActive);
        cell->onSetDeactiveText.Subscribe(this, &GPX_WinStreakComponentCustom::OnUpdateTextMatDeactive);
    }
}

void GPX_WinStreakComponentCustom::OnDestroy() {
    // Both subscriptions are dropped here, so the cell's events do not call into a destroyed
    // component.
    if (auto* cell = gameObject()->GetComponent<TourWinStreakComponent>()) {
        cell->onSetActiveText.UnsubscribeAll(this);
        cell->onSetDeactiveText.UnsubscribeAll(this);
    }
}

void GPX_WinStreakComponentCustom::OnUpdateTextMatActive() { Apply(ActiveTextMat); }

void GPX_WinStreakComponentCustom::OnUpdateTextMatDeactive() { Apply(DeactiveTextMat); }

void GPX_WinStreakComponentCustom::Apply(const std::string& material) {
    // The name is remembered even when there is no label to write to.
    _material = material;
    if (amountTMP) amountTMP->SetText(WithMaterial(amountTMP->text(), material));
}

std::string GPX_WinStreakComponentCustom::WithMaterial(const std::string& text, const std::string& material) {
    std::string plain = text;
    const std::string open = kOpen, close = kClose;
    // A wrap is removed only when the tag opens the text and the closing tag ends it; other text
    // is kept whole. For "<material=A>x5</material>" the first ">" is at 11 and the closing tag at
    // 14, so two characters from 12 remain: "x5". With material B the result is
    // "<material=B>x5</material>".
    if (plain.rfind(open, 0) == 0) {
        const size_t end = plain.find('>');
        const size_t tail = plain.rfind(close);
        if (end != std::string::npos && tail != std::string::npos && tail > end && tail + close.size() == plain.size())
            plain = plain.substr(end + 1, tail - end - 1);
    }
    return material.empty() ? plain : open + material + ">" + plain + close;
}

void GPX_WinStreakComponentCustom::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                              game::LayoutContext& ctx) {
    auto* c = go->AddComponent<GPX_WinStreakComponentCustom>();
    ctx.Read(fields, "ActiveTextMat", c->ActiveTextMat);
    ctx.Read(fields, "DeactiveTextMat", c->DeactiveTextMat);
    ctx.Part<engine::Text>(fields, "amountTMP", c, [c](engine::Text* t) { c->amountTMP = t; });
}

}  // namespace Tournament
