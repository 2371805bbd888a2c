/*
 * Fills a reward row from one reward line and plays its delayed fly-in. InitUI looks up prefix and
 * icon in a reward type table that the row loads on first use, then sets text, icon and badges.
 * For the fly-in, InitAnimation must run before PlayAnimation, which uses the delay and end
 * position stored there.
 */
#include "game/liveevents/reward_item.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/liveevents/game_event_claim_all_reward.h"
#include "game/ui/screens/layout_builder.h"

namespace game {

namespace {
constexpr float kFlyInSeconds = 0.5f;
}

const GameEventRewardTypeList& RewardItem::RewardTypeList() {
    if (!_tableLoaded) {
        // Set before the table is built, so a call back into this method during the build returns
        // the still empty list instead of recursing. The table is cached per row.
        _tableLoaded = true;
        _rewardTypeList = SystemRewardTypeList(*this);
    }
    return _rewardTypeList;
}

std::string RewardItem::GetRewardPrefix(const std::string& rewardName) {
    return RewardTypeList().GetRewardPrefixByName(rewardName);
}

void RewardItem::InitUI(const RewardData& line) {
    const std::string prefix = GetRewardPrefix(line.RewardName);
    if (centerWhenNoPrefix && textQuantity) {
        auto* rect = textQuantity->gameObject()->GetComponent<engine::RectTransform>();
        if (rect) {
            // Recorded once, before x is first overwritten; otherwise a reused row could record
            // the 0 of a line without prefix. With an authored x of 24, lines with, without and
            // again with a prefix give 24, 0 and 24.
            if (originOffsetTextQuantity == kNotRecorded) originOffsetTextQuantity = rect->anchoredPosition().x;
            rect->SetAnchoredPositionX(prefix.empty() ? 0 : originOffsetTextQuantity);
        }
    }
    if (imageIcon) {
        imageIcon->sprite = RewardIcon(line, RewardTypeList());
        imageIcon->transform()->SetLocalRotation(engine::Quaternion::identity());
        // An image without a picture would draw its plain box: a reward without an icon shows its amount only.
        imageIcon->SetEnabled(imageIcon->sprite != nullptr);
    }
    // For a timed reward the quantity is taken as minutes and formatted as a time. DoubleCollect
    // then picks the tag icon over the loop icon; an untimed line hides both.
    const bool timed = DynamicReward::IsTimedReward(line.RewardName);
    if (textQuantity)
        textQuantity->SetText(prefix + (timed ? GetFormatTime(line.Quantity) : std::to_string(line.Quantity)));
    if (loopIcon) loopIcon->gameObject()->SetActive(timed && !line.DoubleCollect);
    if (tagIcon) tagIcon->gameObject()->SetActive(timed && line.DoubleCollect);
}

void RewardItem::InitAnimation(engine::Vector3 startPosition, float delay) {
    _startPosition = startPosition;
    _delay = delay;
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    // Read before the row is moved to the start, or the end would equal the start. The row must
    // already be at its final place when this is called.
    const engine::Vector2 end = rect ? rect->anchoredPosition() : engine::Vector2{};
    _endPosition = {end.x, end.y, 0};
    engine::Log::Info("end position: " + std::to_string(end.x) + ", " + std::to_string(end.y));
    transform()->SetPosition(startPosition);
    Utitlities::SetAlpha(imageIcon.get(), 0);
    Utitlities::SetAlpha(textQuantity.get(), 0);
}

void RewardItem::PlayAnimation() {
    engine::Ref<RewardItem> self(this);
    engine::Tweens::DelayedCall(
        _delay,
        [self] {
            // The row may be destroyed during the delay, so the reference is checked before use.
            if (!self) return;
            Utitlities::SetAlpha(self->imageIcon.get(), 1);
            Utitlities::SetAlpha(self->textQuantity.get(), 1);
            if (auto* rect = self->gameObject()->GetComponent<engine::RectTransform>())
                engine::DOAnchorPos(rect, {self->_endPosition.x, self->_endPosition.y}, kFlyInSeconds)
                    .SetEase(engine::Ease::OutBack);
            // Nothing here sets a starting scale: the tween runs from whatever scale the row has
            // at that moment.
            engine::DOScale(self->transform(), 1.0f, kFlyInSeconds).SetEase(engine::Ease::OutBack);
        },
        true);
}

void RewardItem::SetActive(bool active) { gameObject()->SetActive(active); }

void RewardItem::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* r = go->AddComponent<RewardItem>();
    ctx.Read(fields, "centerWhenNoPrefix", r->centerWhenNoPrefix);
    ctx.Part<engine::Image>(fields, "imageIcon", r, [r](engine::Image* p) { r->imageIcon = p; });
    ctx.Part<engine::Text>(fields, "textQuantity", r, [r](engine::Text* p) { r->textQuantity = p; });
    ctx.Part<engine::Image>(fields, "loopIcon", r, [r](engine::Image* p) { r->loopIcon = p; });
    ctx.Part<engine::Image>(fields, "tagIcon", r, [r](engine::Image* p) { r->tagIcon = p; });
}

}  // namespace game
