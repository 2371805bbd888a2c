/*
 * Draws the level's clock, the goal cards and the loading banner by copying game state into layout
 * parts. `BuildLevelHud` builds the two layouts and attaches a view to each; a view looks up its
 * parts by path in `Awake`, and its `LateUpdate` then writes the current state into them. The
 * views remember little more than what they last showed, to notice changes and to run small
 * animations. Drawing passes one thing back: an icon found for a card is handed to
 * `CardController` for reuse.
 */
#include "game/level/level_hud.h"

#include <cctype>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/bone_rig.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/gameplay/ground/item_sample_move_tile.h"
#include "game/gameplay/level/level_controller.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/transition_loading_controller.h"
#include "game/ui/screens/layout_builder.h"

namespace game {
namespace {

engine::Color Hex(const char* text) {
    engine::Color c{1, 1, 1, 1};
    engine::Color::TryParseHtml(text, c);
    return c;
}

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{0.95f, 0.25f, 0.2f, 1};
const engine::Color kFreeze = Hex("#A495B9");
// The last two of the eight digits are alpha: E6 is 230 of 255, about 90 % opaque.
const engine::Color kBox = Hex("#1E2A3AE6");
const engine::Color kFreezeBox = Hex("#6C7FA8E6");
const engine::Color kFront = Hex("#FFFFFF");

engine::Color BackColor(LevelDifficulty d) {
    switch (d) {
        case LevelDifficulty::Hard:
            return Hex("#E0563F");
        case LevelDifficulty::Super:
            return Hex("#8E44D8");
        default:
            return Hex("#3B7DD8");
    }
}

template <typename T>
T* Part(engine::Component* owner, const std::string& path) {
    return FindPart<T>(owner, path);
}

// The icon of a goal, or null when the icon atlas has none for it (the atlas then answers its fallback sprite).
engine::SpritePtr GoalIcon(const std::string& id) {
    engine::SpritePtr icon = SpriteManager::GetFindObjectIcon(id);
    std::string want = id + "_SDF";
    // A sprite counts as found only if its name is the id plus `_SDF`, letter case aside: for the
    // id `Food_Apple` the name `food_apple_SDF` passes. Comparing the lengths first keeps the loop
    // inside both strings.
    if (!icon || icon->name.size() != want.size()) return nullptr;
    // The casts to `unsigned char` are needed because `std::tolower` is undefined for negative
    // values other than EOF.
    for (size_t i = 0; i < want.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(icon->name[i])) !=
            std::tolower(static_cast<unsigned char>(want[i])))
            return nullptr;
    return icon;
}

}  // namespace

// Returns the part after the last underscore: `Food_Red_Apple` gives `Apple`. An id without an
// underscore comes back whole, and one that ends in an underscore gives an empty string.
std::string GoalShortName(const std::string& goalId) {
    size_t cut = goalId.find_last_of('_');
    return cut == std::string::npos ? goalId : goalId.substr(cut + 1);
}

// The parts are looked up once, so the layout must already stand under this object when the view
// is added. The paths have to match the names in the layout; the drawing code tests the parts for
// null and leaves out those it lacks.
void LevelHudView::Awake() {
    clock_ = Part<engine::GameObject>(this, "Top/Clock");
    clockBox_ = Part<engine::Image>(this, "Top/Clock");
    timeText_ = Part<engine::Text>(this, "Top/Clock/TimeText");
    hand_ = Part<engine::RectTransform>(this, "Top/Clock/Icon/Hand");
    bar_ = Part<engine::RectTransform>(this, "Top/Clock/Bar");
    fill_ = Part<engine::RectTransform>(this, "Top/Clock/Bar/Fill");
    for (int i = 0; i < 3; ++i) stars_[i] = Part<engine::RectTransform>(this, "Top/Clock/Bar/Star" + std::to_string(i));
    row_ = Part<engine::GameObject>(this, "Top/GoalCards");
    for (int i = 0; i < 6; ++i) {
        std::string base = "Top/GoalCards/Slot" + std::to_string(i);
        Slot& s = slots_[static_cast<size_t>(i)];
        s.root = Part<engine::GameObject>(this, base);
        s.card = Part<engine::RectTransform>(this, base + "/Card");
        s.face = Part<engine::Image>(this, base + "/Card");
        s.icon = Part<engine::Image>(this, base + "/Card/Icon");
        s.label = Part<engine::Text>(this, base + "/Card/Label");
        s.quantity = Part<engine::Text>(this, base + "/Card/Quantity");
        s.cover = Part<engine::GameObject>(this, base + "/Card/Cover");
        s.tick = Part<engine::GameObject>(this, base + "/Card/Tick");
    }
}

void LevelHudView::LateUpdate() {
    DrawClock();
    DrawCards();
}

void LevelHudView::DrawClock() {
    if (!GameRefManager::IsInstanceValid() || !clock_) return;
    GameRefManager* flow = GameRefManager::I();
    const ClockController& clock = flow->clockController;
    // The first level plays without a clock.
    bool shown = flow->CurrentLevel != 0 && clock.MAXTime() > 0;
    if (clock_->activeSelf() != shown) clock_->SetActive(shown);
    if (!shown) return;
    if (timeText_) {
        timeText_->SetText(clock.timeText());
        engine::Color c = kWhite;
        // Freezing wins over the warning. The warning sways between white and red with a sine of
        // about pi radians per second, one full cycle in 2 s, on unscaled time, so it goes on when
        // game time is slowed or stopped.
        if (clock.freezeLook())
            c = kFreeze;
        else if (clock.warningPulse())
            c = engine::Color::Lerp(kWhite, kRed, 0.5f + 0.5f * std::sin(engine::Time::unscaledTime * 3.14159f));
        timeText_->color = c;
        // In the final `kTickSeconds` the text swells during the last fifth of each second and
        // then snaps back: inside that range 2.2 s left gives scale 1, 2.1 gives 1.05, 2.0 gives
        // 1.1 and 1.9 gives 1 again.
        float punch = clock.RemainTime() > 0 && clock.RemainTime() <= ClockController::kTickSeconds
                          ? 1.0f + 0.1f * std::max(0.0f, 1.0f - 5.0f * std::fmod(clock.RemainTime(), 1.0f))
                          : 1.0f;
        timeText_->transform()->SetLocalScale({punch, punch, 1});
    }
    if (clockBox_) clockBox_->color = clock.freezeLook() ? kFreezeBox : kBox;
    if (hand_) {
        // A full turn takes 2 s of scaled time. The angle is kept in a field, so the hand rests
        // where it stopped and goes on from there.
        if (clock.handRotating()) handAngle_ -= 180.0f * engine::Time::deltaTime;
        hand_->SetLocalEulerAngles({0, 0, handAngle_});
    }
    if (bar_ && fill_) {
        float width = bar_->rect().width;
        // A bar 300 wide at a slider value of 0.5 gets a fill of 150; the clamp keeps the fill
        // inside the bar for values outside 0 to 1.
        fill_->SetSizeDelta({width * std::clamp(clock.sliderValue(), 0.0f, 1.0f), 0});
        for (size_t i = 0; i < 3; ++i) {
            if (!stars_[i]) continue;
            stars_[i]->gameObject()->SetActive(clock.starMarkersShown());
            stars_[i]->SetAnchoredPosition({width * clock.starMarkerFractions()[i], 0});
            if (auto* img = stars_[i]->gameObject()->GetComponent<engine::Image>())
                img->color = clock.starMarkerStates()[i] == ClockController::kEnable ? Hex("#FFD54A") : Hex("#55606E");
        }
    }
}

void LevelHudView::DrawCards() {
    CardController* cards = GameRefManager::IsInstanceValid() ? GameRefManager::I()->cardController : nullptr;
    if (!cards || !row_) return;
    if (auto* group = row_->GetComponent<engine::RectTransform>()) group->SetLocalScale({1, 1, 1});
    // Cards are first sorted into their slots, leaving out those that are removed, on the stack or
    // outside slots 0 to 5. If two cards claim one slot, the later in the list is drawn. The plain
    // pointers are used only within this call.
    std::array<const GoalCard*, 6> bySlot{};
    for (const auto& card : cards->AllCards())
        if (!card->removed && !card->OnStack() && card->slot >= 0 && card->slot < 6)
            bySlot[static_cast<size_t>(card->slot)] = card.get();
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.root) continue;
        const GoalCard* card = bySlot[i];
        bool shown = card && cards->alpha() > 0;
        if (s.root->activeSelf() != shown) s.root->SetActive(shown);
        if (!shown) continue;
        // Icon and label are renewed only when another card id arrives in the slot, which saves
        // the icon lookup on the other frames.
        if (s.shownId != card->UniqueID()) {
            s.shownId = card->UniqueID();
            engine::SpritePtr icon = cards->GetIcon(s.shownId);
            if (!icon) {
                icon = GoalIcon(s.shownId);
                // Stored in the controller, so that the next lookup of this id can be answered
                // there without the atlas.
                if (icon) cards->SetIcon(s.shownId, icon);
            }
            if (s.icon) {
                s.icon->sprite = icon;
                s.icon->gameObject()->SetActive(icon != nullptr);
            }
            if (s.label) s.label->SetText(icon ? std::string() : GoalShortName(s.shownId));
            // Takes over the count of the new card, so that punches it had earlier do not play as
            // a fresh one.
            s.punches = card->punches();
        }
        bool front = card->face() == GoalCard::Face::Front;
        if (s.face) s.face->color = front ? kFront : BackColor(card->look());
        if (s.icon) s.icon->SetEnabled(front);
        if (s.label) s.label->color = front ? Hex("#23324A") : engine::Color{0, 0, 0, 0};
        if (s.quantity) {
            s.quantity->SetText(card->quantityText());
            s.quantity->color = front && card->quantityShown() ? Hex("#23324A") : engine::Color{0, 0, 0, 0};
        }
        if (s.cover) s.cover->SetActive(front && card->hiddenCover());
        if (s.tick) s.tick->SetActive(card->tickShown());
        // The card only counts its punches; a changed count starts the animation here, and nothing
        // has to be cleared on the card. Several punches within one frame play as one.
        if (card->punches() != s.punches) {
            s.punches = card->punches();
            s.punchTime = engine::Time::time;
        }
        float since = engine::Time::time - s.punchTime;
        // A shake of half a second: 44 radians per second is about 7 swings a second, so some 3.5
        // are seen, while the strength falls evenly from 0.2 to 0. Halfway, at 0.25 s, it is 0.1.
        float punch = since < 0.5f ? 1.0f + 0.2f * std::sin(since * 44.0f) * (1.0f - since / 0.5f) : 1.0f;
        if (s.card) s.card->SetLocalScale({punch * card->scale, punch * card->scale, 1});
    }
}

void TransitionLoadingView::Awake() {
    canvas_ = gameObject()->GetComponent<engine::Canvas>();
    backdrop_ = Part<engine::Image>(this, "Backdrop");
    banner_ = Part<engine::RectTransform>(this, "Banner");
    time_ = Part<engine::Text>(this, "Banner/TimeBox/Time");
    mascot_ = Part<engine::BoneRig>(this, "Banner/Mascot");
    for (int i = 0; i < 6; ++i) {
        std::string base = "Banner/Goals/Goal" + std::to_string(i);
        Item& it = items_[static_cast<size_t>(i)];
        it.root = Part<engine::GameObject>(this, base);
        it.icon = Part<engine::Image>(this, base + "/Icon");
        it.label = Part<engine::Text>(this, base + "/Label");
        it.count = Part<engine::Text>(this, base + "/Count");
    }
}

void TransitionLoadingView::LateUpdate() {
    TransitionLoadingController* screen = TransitionLoadingController::instance();
    bool on = screen && screen->canvasOn();
    if (canvas_ && canvas_->enabled() != on) canvas_->SetEnabled(on);
    if (!on) {
        // Back to the start height while the screen is off, so that the next showing slides in
        // from there again.
        bannerY_ = 1400;
        wasOn_ = false;
        return;
    }
    if (mascot_) {
        if (!wasOn_) mascot_->Play("animation", true);
        const bool paused = screen->systemPaused();
        mascot_->timeScale = paused ? 0.0f : 1.0f;
        if (mascot_->gameObject()->activeSelf() == paused) mascot_->gameObject()->SetActive(!paused);
    }
    // Set after the mascot block, which needs the value of the previous frame to start the
    // animation once per showing.
    wasOn_ = true;
    if (backdrop_) {
        engine::Color c = backdrop_->color;
        // Closes a share of the remaining gap each frame, about a sixth at 60 frames per second.
        // The limit of 1 keeps a frame longer than 0.1 s from overshooting, and unscaled time lets
        // the fade run while game time stands still.
        c.a += (screen->backdropAlpha() - c.a) * std::min(1.0f, engine::Time::unscaledDeltaTime * 10.0f);
        backdrop_->color = c;
    }
    // The banner passes downwards through the screen: it waits above at 1400, rests at 0 in the
    // middle phase and leaves to -1400 in any other phase.
    float targetY = screen->bannerPhase() == TransitionLoadingController::BannerPhase::Start    ? 1400.0f
                    : screen->bannerPhase() == TransitionLoadingController::BannerPhase::Middle ? 0.0f
                                                                                                : -1400.0f;
    bannerY_ += (targetY - bannerY_) * std::min(1.0f, engine::Time::unscaledDeltaTime * 12.0f);
    if (banner_) banner_->SetAnchoredPosition({0, bannerY_});
    if (time_) time_->SetText(screen->timeText());
    const auto& goals = screen->goalItems();
    // Counted before the loop, because each goal's x depends on the total. With the first three
    // goals shown and a cell size of 100 the step is 164, so they land at -164, 0 and 164.
    int shownCount = 0;
    for (const auto& g : goals)
        if (g.shown) ++shownCount;
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        bool shown = i < goals.size() && goals[i].shown;
        if (it.root && it.root->activeSelf() != shown) it.root->SetActive(shown);
        if (!shown) continue;
        // The next level may reuse a slot that stayed shown: its goal decides the picture, not the slot.
        if (it.goalId != goals[i].goalId) {
            it.goalId = goals[i].goalId;
            engine::SpritePtr icon = GoalIcon(it.goalId);
            if (it.icon) {
                it.icon->sprite = icon;
                it.icon->gameObject()->SetActive(icon != nullptr);
            }
            if (it.label) it.label->SetText(icon ? std::string() : GoalShortName(it.goalId));
        }
        // The goals sit centred on the banner, one cell apart.
        if (auto* rt = it.root->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition(
                {(static_cast<float>(i) - (shownCount - 1) * 0.5f) * (screen->iconCellSize() + 64), -40});
        if (it.count) it.count->SetText(goals[i].countText);
        if (it.root) {
            // In the start phase the goals are scaled to nothing; they take their full size as
            // soon as the phase changes.
            float s = screen->bannerPhase() == TransitionLoadingController::BannerPhase::Start ? 0.0f : 1.0f;
            it.root->transform()->SetLocalScale({s, s, 1});
        }
    }
}

// The two layouts are handled separately, so one that fails to build does not hold back the other.
// Card slots and the move tile are connected only if `GameRefManager` exists at this moment, so it
// has to be created before this call.
void BuildLevelHud(engine::Transform* parent) {
    engine::GameObject* hud = LayoutBuilder::Build("Layouts/LevelHud", parent);
    if (hud) {
        hud->AddComponent<LevelHudView>();
        if (GameRefManager::IsInstanceValid()) {
            GameRefManager* flow = GameRefManager::I();
            if (CardController* cards = flow->cardController) {
                // Cleared first, because entries of an earlier HUD would shift the new ones: entry
                // i has to be the icon of slot i.
                cards->placeholderCards.clear();
                for (int i = 0; i < 6; ++i)
                    cards->placeholderCards.push_back(LayoutContext::FindIn<engine::RectTransform>(
                        hud, "Top/GoalCards/Slot" + std::to_string(i) + "/Card/Icon"));
            }
            if (engine::GameObject* tile = LayoutContext::FindIn<engine::GameObject>(hud, "ItemSampleMoveTile")) {
                auto* t = tile->AddComponent<ItemSampleMoveTile>();
                t->imgIcon = tile->GetComponent<engine::Image>();
                flow->ItemSampleMoveTile = tile;
            }
        }
    }
    if (engine::GameObject* overlay = LayoutBuilder::Build("Layouts/TransitionLoading", parent))
        overlay->AddComponent<TransitionLoadingView>();
}

}  // namespace game
