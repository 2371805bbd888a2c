/*
 * Shows one bubble at a time beside a tapped target, holding either a text or a grid of reward
 * icons. Both show methods go through Open, which handles the repeated tap, switches the
 * backgrounds and calls Place; only then is the content filled in. Place stores the placement, and
 * the reward grid reads it again to choose its first corner. Update closes the bubble through a
 * short countdown that a following Open cancels. The reward entries are copies of a template and
 * stay until the next reward bubble replaces them.
 */
#include "game/features/missionpass/mission_pass_message.h"

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/missionpass/mall_pass_glue.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/features/missionpass/mission_pass_delegates.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/mission_pass_ledger.h"
#include "game/features/missionpass/mission_pass_model.h"
#include "game/features/missionpass/mission_pass_panels.h"
#include "game/features/missionpass/mission_pass_purchase.h"
#include "game/features/missionpass/mission_pass_support.h"
#include "game/features/missionpass/mission_pass_user_progress.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

using DM = MissionPassGameEventDataManager;

// ---- message bubble ----

MissionPassMessage::Placement MissionPassMessage::PlacementFor(engine::Vector3 target, engine::Vector3 self) {
    const bool left = target.x < self.x;
    // A target level with the bubble counts as top, and one straight above or below it counts as
    // right, since only a smaller x is left. Target (-200, 300) seen from (0, 0) gives TopLeft.
    if (target.y >= self.y) return left ? Placement::TopLeft : Placement::TopRight;
    return left ? Placement::BottomLeft : Placement::BottomRight;
}

void MissionPassMessage::Awake() {
    _instance = this;
    if (objectReward) objectReward->SetActive(false);
    HideMessage();
}

void MissionPassMessage::OnDestroy() {
    // Clears the instance only while it is still this bubble, so a later one that has registered
    // itself in Awake keeps its place.
    if (_instance.get() == this) _instance = nullptr;
}

void MissionPassMessage::Update() {
    if (!isShowed) return;
    // While the countdown runs, further presses do not restart it. It uses unscaled time, so the
    // bubble also closes while the game's time scale is 0. A negative value means that no close is
    // pending.
    if (_hideIn >= 0) {
        _hideIn -= engine::Time::unscaledDeltaTime;
        if (_hideIn < 0) HideMessage();
        return;
    }
    // A press anywhere starts the close; a tap on a bubble target that follows it cancels it.
    if (engine::Input::GetMouseButtonDown(0)) _hideIn = 0.25f;
}

void MissionPassMessage::HideMessage() {
    // The state is reset before the check for the arrow, so a layout without one still ends up as
    // not shown. `_prevTarget` stays as it was, which is why Open tests it together with
    // `isShowed`.
    isShowed = false;
    _hideIn = -1;
    if (!arrow) return;
    engine::Tweens::Kill(arrow.get());
    arrow->gameObject()->SetActive(false);
}

bool MissionPassMessage::Open(engine::Transform* target, bool rewards) {
    // The press that led to this tap has already started the countdown in Update; without this
    // line the bubble opened now would vanish a moment later.
    _hideIn = -1;
    if (!target || !arrow) return false;
    // Comparing instance ids avoids holding on to a target that may be destroyed meanwhile. Once
    // the bubble is closed, the same target opens it again.
    if (isShowed && target->GetInstanceID() == _prevTarget) {
        HideMessage();
        return false;
    }
    _prevTarget = target->GetInstanceID();
    if (background) background->gameObject()->SetActive(!rewards);
    if (objectBackground) objectBackground->gameObject()->SetActive(rewards);
    isShowed = true;
    // A scale tween left from the previous target would work against the new one, so it is stopped
    // before the arrow restarts from 0.
    engine::Tweens::Kill(arrow.get());
    arrow->SetLocalScale(0);
    arrow->gameObject()->SetActive(true);
    engine::DOScale(arrow.get(), 1, 0.3f).SetEase(engine::Ease::OutBack);
    Place(target);
    return true;
}

// The values follow the order of Look's fields. Both top placements put the tip below the target
// and fill the grid from the bottom, because the background is rotated; both right placements fill
// it from the right. BottomRight leaves the switch and takes the final return, so a value comes
// back on every path.
MissionPassMessage::Look MissionPassMessage::LookFor(Placement placement) {
    switch (placement) {
        case Placement::TopLeft:
            return {-1, {0, 180, 180}, {0, 180, 180}, true, false, {1, -1, 1}, {1, 1, 1}};
        case Placement::TopRight:
            return {-1, {0, 0, 180}, {0, 0, 180}, true, true, {1, -1, 1}, {-1, 1, 1}};
        case Placement::BottomLeft:
            return {1, {0, 0, 0}, {0, 0, 0}, false, false, {1, 1, 1}, {1, 1, 1}};
        case Placement::BottomRight:
            break;
    }
    return {1, {0, 180, 0}, {0, 180, 0}, false, true, {1, 1, 1}, {-1, 1, 1}};
}

// Compares a separator's y with its neighbours' exactly, which works because entries of one row
// get their y from the same expression. Five rewards with signs make 9 entries in rows of 5 and 4:
// index 5 starts the lower row and gives {5, true}. Six make 11 in rows of 6 and 5: index 5 ends
// the upper row and gives {5, false}.
std::pair<int, bool> MissionPassMessage::SeparatorAtRowBreak(const std::vector<float>& ys) {
    for (size_t i = 1; i + 1 < ys.size(); i += 2) {
        if (ys[i] != ys[i - 1]) return {static_cast<int>(i), true};
        if (ys[i] != ys[i + 1]) return {static_cast<int>(i), false};
    }
    return {-1, false};
}

void MissionPassMessage::Place(engine::Transform* target) {
    _placement = PlacementFor(target->position(), transform()->position());
    const Look look = LookFor(_placement);
    const bool top = look.tipSign < 0;
    const bool left = _placement == Placement::TopLeft || _placement == Placement::BottomLeft;
    const float half =
        0.5f *
        (dynamic_cast<engine::RectTransform*>(target) ? dynamic_cast<engine::RectTransform*>(target)->height() : 0);
    engine::Vector3 tip = target->position();
    const float scale = transform()->lossyScale().y;
    // The offset is in the bubble's local units and is scaled to world units. A target 100 high
    // with `yOffset` 10 and scale 1 puts the tip 60 below its centre for a top placement, 60 above
    // for a bottom one.
    tip.y += look.tipSign * (half + yOffset) * scale;
    arrow->SetPosition(tip);
    const std::optional<engine::Vector2>& set = _placement == Placement::TopLeft      ? topLeftPosition
                                                : _placement == Placement::TopRight   ? topRightPosition
                                                : _placement == Placement::BottomLeft ? bottomLeftPosition
                                                                                      : bottomRightPosition;
    for (engine::RectTransform* bg : {background.get(), objectBackground.get()}) {
        if (!bg) continue;
        // Half the background plus a gap of 20 keeps it clear of the tip: a height of 200 gives
        // 120, so TopLeft places it at (160, -120). A position set in the layout replaces both
        // numbers.
        const float h = bg->height() * 0.5f + 20;
        // Towards the middle of the screen, so the bubble never leaves it.
        bg->SetAnchoredPosition(set ? *set : engine::Vector2{left ? 160.0f : -160.0f, top ? -h : h});
        bg->SetEulerAngles(look.backgroundRotation);
    }
    if (textMessage) textMessage->transform()->SetLocalEulerAngles(look.textRotation);
    // Entries made afterwards copy the template, so they come out upright.
    if (objectReward) {
        objectReward->transform()->SetLocalScale(look.entryScale);
        if (auto* amount = game::LayoutContext::FindIn<engine::Text>(objectReward.get(), "Amount"))
            amount->transform()->SetLocalScale(look.amountScale);
        if (auto* icon = game::LayoutContext::FindIn<engine::Image>(objectReward.get(), "Icon")) {
            // Only the y angle belongs to the placement; x and z keep what the layout gave the
            // icon.
            const engine::Vector3 e = icon->transform()->localEulerAngles();
            icon->transform()->SetLocalEulerAngles({e.x, top ? 180.0f : 0.0f, e.z});
        }
    }
}

void MissionPassMessage::ShowMessage(engine::Transform* target, const std::string& message) {
    if (!Open(target, false)) return;
    if (textMessage) textMessage->SetText(message);
    engine::GameTrace::Emit("mission_pass_message", {{"text", message}});
}

void MissionPassMessage::ShowMessageObject(engine::Transform* target, const std::vector<RewardData>& rewards) {
    // Has to come before the copies are made, since Place turns the template they are taken from.
    // When it returns false the old entries are left alone in the closed bubble.
    if (!Open(target, true)) return;
    for (auto& e : _entries)
        if (e) engine::Destroy(e.get());
    _entries.clear();
    if (!objectReward || !objectBackground) return;
    const int rows = ConstraintCount(rewards.size());
    const bool plus = usePlusSign && plusSignObject;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const RewardData& r = rewards[i];
        const bool timed = r.RewardType.AbbreviationName.find("Time") != std::string::npos;
        engine::GameObject* entry = engine::Instantiate(objectReward.get(), objectBackground.get());
        if (!entry) continue;
        SetRewardIcon(entry, "Icon", MissionPassCellRules::IconOf(r.RewardType.RewardName));
        if (auto* clock = game::LayoutContext::FindIn<engine::GameObject>(entry, "Clock")) clock->SetActive(timed);
        if (auto* t = game::LayoutContext::FindIn<engine::Text>(entry, "Amount"))
            t->SetText(timed ? game::MissionPassRewardView::GetFormatTimeReward(r.Quantity)
                             : std::to_string(r.Quantity));
        entry->SetActive(true);
        _entries.emplace_back(entry);
        if (plus && i + 1 < rewards.size()) {
            engine::GameObject* sign = engine::Instantiate(plusSignObject.get(), objectBackground.get());
            if (!sign) continue;
            sign->SetActive(true);
            _entries.emplace_back(sign);
        }
    }
    // A grid of a fixed row count, filled row by row from the placement's first corner.
    const Look look = LookFor(_placement);
    // Signs count as entries, so the grid is sized from what was really created. The division
    // rounds up: 5 rewards without signs in 2 rows give 3 per row, laid out as 3 and 2. The lower
    // bound of 1 keeps an empty list from dividing by zero in the lines below.
    const int count = static_cast<int>(_entries.size());
    const int perRow = std::max(1, (count + rows - 1) / rows);
    constexpr float cell = 110;
    objectBackground->SetSizeDelta(
        {std::max(560.0f, cell * static_cast<float>(perRow) + 40), objectBackground->sizeDelta().y});
    std::vector<float> ys;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, column = i % perRow;
        const int inRow = std::min(perRow, count - row * perRow);
        // Centres the row on its own number of entries: a row of 3 lies at -110, 0 and 110, a
        // shorter one of 2 at -55 and 55. With two rows y is 55 and -55 before any flip.
        float x = cell * (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f);
        float y = cell * (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row));
        if (look.gridFromRight) x = -x;
        if (look.gridFromBottom) y = -y;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(_entries[static_cast<size_t>(i)]->transform()))
            rt->SetAnchoredPosition({x, y});
        ys.push_back(y);
    }
    if (plus && rows == 2) {
        // The "+" at the row break would hang at a row's end or start.
        const auto [at, imageOnly] = SeparatorAtRowBreak(ys);
        // The positions are already set, so switching a sign off does not make this code lay out
        // the others again. A sign without a graphic is switched off whole even when only its
        // image was asked for.
        if (at >= 0) {
            engine::GameObject* sign = _entries[static_cast<size_t>(at)].get();
            if (auto* image = imageOnly ? sign->GetComponent<engine::Graphic>() : nullptr)
                image->SetEnabled(false);
            else
                sign->SetActive(false);
        }
    }
    engine::GameTrace::Emit("mission_pass_message", {{"rewards", static_cast<int>(rewards.size())}});
}

void MissionPassMessage::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* m = go->AddComponent<MissionPassMessage>();
    ctx.Read(fields, "yOffset", m->yOffset);
    ctx.Part<engine::RectTransform>(fields, "arrow", m, [m](engine::RectTransform* t) { m->arrow = t; });
    ctx.Part<engine::RectTransform>(fields, "background", m, [m](engine::RectTransform* t) { m->background = t; });
    ctx.Part<engine::Text>(fields, "text", m, [m](engine::Text* t) { m->textMessage = t; });
    ctx.Part<engine::RectTransform>(fields, "objectBackground", m,
                                    [m](engine::RectTransform* t) { m->objectBackground = t; });
    ctx.Part<engine::GameObject>(fields, "objectReward", m, [m](engine::GameObject* g) { m->objectReward = g; });
    // The sign serves as a template: it is hidden here and its copies are activated one by one.
    // The reward template is hidden in Awake instead.
    ctx.Part<engine::GameObject>(fields, "plusSign", m, [m](engine::GameObject* g) {
        m->plusSignObject = g;
        g->SetActive(false);
    });
    ctx.Read(fields, "usePlusSign", m->usePlusSign);
    const std::pair<const char*, std::optional<engine::Vector2>*> positions[] = {
        {"topLeftPosition", &m->topLeftPosition},
        {"topRightPosition", &m->topRightPosition},
        {"bottomLeftPosition", &m->bottomLeftPosition},
        {"bottomRightPosition", &m->bottomRightPosition}};
    // Only a list of exactly two numbers is taken. Anything else leaves the optional unset, and
    // Place then computes the position from the background's height.
    for (const auto& [key, slot] : positions)
        if (auto it = fields.find(key);
            it != fields.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
            *slot = engine::Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

}  // namespace MissionPass
