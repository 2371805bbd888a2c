/*
 * Fills one leaderboard row and passes taps on its gift box to whichever tooltip the row is set to
 * use. UpdateUI can run again on the same row: it creates the reward badge once, then rewrites the
 * place, texts, pictures and colour. It also stores the placement and gives the badge a callback
 * to OnPressGiftButton, which reads that placement when the tap comes. UpdateUI turns the row's
 * own button off, so SetActionForAnchoredButton has to come after it.
 */
#include "game/features/tournament/tour_participant_display.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/features/tournament/tour_screens_support.h"
#include "game/features/tournament/tournament_board.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_ports.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

using namespace ScreensSupport;

// The two tooltips need different things: the custom one gets a transform to anchor to, the
// tournament's own a world position and an arrow side. There is no fallback between them, so a tap
// does nothing while the chosen handler is unset.
void TourParticipantDisplay::OnPressGiftButton() {
    engine::Transform* badge = tourRewardItem ? tourRewardItem->transform() : transform();
    if (isUseCustomTooltip && PressRewardActionTransform) {
        PressRewardActionTransform(PlacementNumber, tooltipPositionTrans ? tooltipPositionTrans.get() : badge);
    } else if (!isUseCustomTooltip && PressRewardAction) {
        PressRewardAction(PlacementNumber, badge->position(), ArrowDirection::Right);
    }
}

void TourParticipantDisplay::SetActionForAnchoredButton(std::function<void()> action) {
    if (!anchoredItemButton) return;
    // Old listeners go first, so setting the action again replaces it and one tap doesn't run
    // several.
    anchoredItemButton->onClick.RemoveAllListeners();
    anchoredItemButton->onClick.AddListener(std::move(action));
    anchoredItemButton->SetInteractable(true);
}

void TourParticipantDisplay::UpdateUI(int placement, const std::string& country, const std::string& name, int score,
                                      const RewardPack* rewardPack, bool isUser) {
    // Only the first update creates the badge; later ones find it and refill it below. Without a
    // holder the row simply has no badge.
    if (!tourRewardItem && tourRewardItemPosition) {
        engine::GameObject* go =
            engine::InstantiatePrefab("GameEvent/Default/TournamentRewardItem_Variant", tourRewardItemPosition.get());
        if (go) {
            go->name = "Badge";
            tourRewardItem = go->GetComponent<TourRewardItem>();
        }
    }
    // Each update leaves the button off until SetActionForAnchoredButton turns it on, so ordinary
    // rows don't react to it.
    if (anchoredItemButton) anchoredItemButton->SetInteractable(false);
    PlacementNumber = placement;
    const TournamentConfigFile* config = Config();
    const std::string medal = config ? config->GetMedalSprite(placement) : "";
    // Places 1 to 3 hide the number and its background; place 4, or a place of 0, shows them.
    const bool medalled = placement >= 1 && placement <= 3;
    SetShown(placementBackground.get(), !medalled);
    if (placementText) SetShown(placementText->gameObject(), !medalled);
    SetText(placementText.get(), std::to_string(placement));
    if (medalImage) {
        medalImage->sprite = Picture(medal);
        // The image is hidden when no medal picture is found, and also when a reused row moves
        // from place 3 to 4.
        SetShown(medalImage->gameObject(), medalled && medalImage->sprite != nullptr);
    }
    if (flagSprite) {
        flagSprite->sprite = game::GameEventSocialManager::GetFlagSprite(country);
        SetShown(flagSprite->gameObject(), flagSprite->sprite != nullptr);
    }
    SetText(participantName.get(), name);
    SetText(scoreText.get(), std::to_string(score));
    if (background) {
        if (config) {
            // A picture that can't be found leaves the current sprite in place. The tint below is
            // set even without a configuration, so the player's row still stands out.
            if (auto sprite = Picture(isUser ? config->spriteForUser : config->spriteForNPC))
                background->sprite = sprite;
        }
        background->color = isUser ? engine::Color(1.0f, 0.78f, 0.3f, 1) : engine::Color(0.24f, 0.38f, 0.72f, 1);
    }
    if (tourRewardItem) {
        // The badge keeps this callback after UpdateUI returns, so it holds a reference and checks
        // it before calling into the row.
        engine::Ref<TourParticipantDisplay> self(this);
        tourRewardItem->InitRewardUI(rewardPack, Picture(config ? config->GetGiftBoxSprite(placement, false) : ""),
                                     [self] {
                                         if (self) self->OnPressGiftButton();
                                     });
    }
}

void TourParticipantDisplay::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                        game::LayoutContext& ctx) {
    // The badge itself isn't read from the layout, only its holder; UpdateUI builds it there on
    // first use.
    auto* r = go->AddComponent<TourParticipantDisplay>();
    ctx.Read(fields, "isUseCustomTooltip", r->isUseCustomTooltip);
    ctx.Part<engine::GameObject>(fields, "placementBackground", r,
                                 [r](engine::GameObject* o) { r->placementBackground = o; });
    ctx.Part<engine::Text>(fields, "placementText", r, [r](engine::Text* o) { r->placementText = o; });
    ctx.Part<engine::Image>(fields, "medalImage", r, [r](engine::Image* o) { r->medalImage = o; });
    ctx.Part<engine::Image>(fields, "flagSprite", r, [r](engine::Image* o) { r->flagSprite = o; });
    ctx.Part<engine::Text>(fields, "participantName", r, [r](engine::Text* o) { r->participantName = o; });
    ctx.Part<engine::Text>(fields, "scoreText", r, [r](engine::Text* o) { r->scoreText = o; });
    ctx.Part<engine::Image>(fields, "background", r, [r](engine::Image* o) { r->background = o; });
    ctx.Part<engine::Button>(fields, "anchoredItemButton", r, [r](engine::Button* o) { r->anchoredItemButton = o; });
    ctx.Part<engine::Transform>(fields, "tourRewardItemPosition", r,
                                [r](engine::Transform* o) { r->tourRewardItemPosition = o; });
    ctx.Part<engine::Transform>(fields, "tooltipPositionTrans", r,
                                [r](engine::Transform* o) { r->tooltipPositionTrans = o; });
}

}  // namespace Tournament
