/*
 * Guides the player to the goal props that are still uneaten. Activation gathers them from the
 * level into one list; each running frame then prunes that list, sorts it when due, splits it by
 * the camera's viewport and hands out arrows and symbols by index. A pooled arrow or symbol
 * belongs to no fixed prop, so its place, and an arrow's icon, are set anew on every update.
 */
#include "game/gameplay/powerups/hint_power_up.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "game/audio/audio_system.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/level_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_flow_port.h"
#include "game/gameplay/props/prop_behavior.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

// The limits are measured from the rectangle's centre, so the local point must be too. For 1080 x
// 1920 they are 440 and 860, and (700, -200) becomes (440, -200). The bounds keep their order for
// sides of at least 200.
Vector2 HintPowerUp::ClampToEdges(Vector2 local, float w, float h) {
    const float mx = w / 2 - 100, my = h / 2 - 100;
    return {engine::Mathf::Clamp(local.x, -mx, mx), engine::Mathf::Clamp(local.y, -my, my)};
}

// Subtracting 90 makes zero degrees mean straight along +z. A prop 5 units ahead in z gives
// atan2(5, 0) = 90 and so 0; one 5 units along +x gives 0 and so -90.
float HintPowerUp::ArrowAngle(Vector3 hole, Vector3 prop) {
    return std::atan2(prop.z - hole.z, prop.x - hole.x) * engine::Mathf::Rad2Deg - 90;
}

engine::Camera* HintPowerUp::ViewCamera() const { return MainCamera ? MainCamera.get() : engine::Camera::main(); }

void HintPowerUp::OnActivate() {
    if (LevelFlowPort::Get().HasLevelView()) canvasRect = LevelFlowPort::Get().BoosterIndicationRect();
    // Starting again while already running would otherwise list each prop twice.
    allGoalProps.clear();
    AudioSystem::PlaySFX("Hole_Hint", 1);
    if (game::LevelBehavior* level = LevelController::LevelBehavior) {
        for (auto& [id, props] : level->GoalPropData())
            for (auto& p : props) allGoalProps.emplace_back(p);
    }
    hintsActive = true;
}

// The arrows are hidden first because UpdateHintIndicators returns early once no goal prop is
// left, which would leave the last arrows showing. ArrowAt switches the needed ones back on.
void HintPowerUp::PowerUpEffect() {
    for (auto& a : arrowIndicators)
        if (a) a->gameObject()->SetActive(false);
    UpdateHintIndicators();
}

void HintPowerUp::OnDeactivate() {
    hintsActive = false;
    for (auto& a : arrowIndicators)
        if (a) a->gameObject()->SetActive(false);
    for (auto& s : onScreenIndicators)
        if (s) s->SetActive(false);
    allGoalProps.clear();
}

// Returns the arrow of slot i, switched on. A slot whose object is gone is refilled in place, so
// the other indices stay valid; a new slot is appended, which lands at i because the caller asks
// for 0, 1, 2 and so on. Gives null when there is no template.
UIArrowIndicator* HintPowerUp::ArrowAt(size_t i) {
    if (i < arrowIndicators.size() && arrowIndicators[i]) {
        arrowIndicators[i]->gameObject()->SetActive(true);
        return arrowIndicators[i].get();
    }
    if (!arrowPrefab) return nullptr;
    engine::GameObject* go = engine::Instantiate(arrowPrefab->gameObject(), canvasRect ? canvasRect.get() : nullptr);
    go->SetActive(true);
    auto* arrow = go->GetComponent<UIArrowIndicator>();
    if (i < arrowIndicators.size())
        arrowIndicators[i] = arrow;
    else
        arrowIndicators.emplace_back(arrow);
    return arrow;
}

engine::GameObject* HintPowerUp::SymbolAt(size_t i) {
    if (i < onScreenIndicators.size() && onScreenIndicators[i]) {
        onScreenIndicators[i]->SetActive(true);
        return onScreenIndicators[i].get();
    }
    if (!onScreenSymbolPrefab) return nullptr;
    engine::GameObject* go = engine::Instantiate(onScreenSymbolPrefab.get(), canvasRect ? canvasRect.get() : nullptr);
    // Makes the copy visible even if the template itself is kept inactive.
    go->SetActive(true);
    if (i < onScreenIndicators.size())
        onScreenIndicators[i] = go;
    else
        onScreenIndicators.emplace_back(go);
    return go;
}

// Converts the prop's position from world to screen to rectangle space before clamping. Without a
// camera or rectangle the arrow keeps its place, but its pivot is still turned toward the prop.
void HintPowerUp::PlaceArrow(UIArrowIndicator* arrow, const PropBehavior* prop, Vector3 hole) {
    engine::Camera* cam = ViewCamera();
    const Vector3 propPos = prop->transform()->position();
    if (cam && canvasRect) {
        const Vector3 screen = cam->WorldToScreenPoint(propPos);
        engine::Canvas* canvas = canvasRect->gameObject()->GetComponentInParent<engine::Canvas>();
        const engine::ScreenCamera* uiCam = canvas ? canvas->eventCamera() : nullptr;
        Vector2 local;
        engine::ui::ScreenPointToLocalPointInRectangle(canvasRect.get(), {screen.x, screen.y}, uiCam, local);
        local = ClampToEdges(local, canvasRect->width(), canvasRect->height());
        if (auto* rt = arrow->ParentRT()) {
            rt->SetAnchoredPosition(local);
            // The parent stays unrotated so that the pivot alone carries the direction.
            rt->SetLocalRotation(engine::Quaternion::identity());
        }
    }
    if (arrow->arrowPivot)
        arrow->arrowPivot->SetLocalRotation(engine::Quaternion::Euler(0, 0, ArrowAngle(hole, propPos)));
}

void HintPowerUp::UpdateHintIndicators() {
    // Has to come first: the sort and the viewport test below use every entry without checking it.
    allGoalProps.erase(std::remove_if(allGoalProps.begin(), allGoalProps.end(),
                                      [](const engine::Ref<PropBehavior>& p) { return !p || p->IsEaten(); }),
                       allGoalProps.end());
    if (allGoalProps.empty()) return;

    const Vector3 hole = PlayerBehavior::Position();
    if (engine::Time::time >= nextSortTime) {
        // Squared distances give the same order without a square root (3 and 4 compare as 9 and
        // 16). The stable sort keeps equally distant props in their former order, so their
        // indicators do not swap.
        std::stable_sort(allGoalProps.begin(), allGoalProps.end(), [hole](const auto& a, const auto& b) {
            return (a->transform()->position() - hole).sqrMagnitude() <
                   (b->transform()->position() - hole).sqrMagnitude();
        });
        nextSortTime = engine::Time::time + sortInterval;
    }

    engine::Camera* cam = ViewCamera();
    std::vector<PropBehavior*> visible, offScreen;
    for (auto& p : allGoalProps) {
        // Without a camera the stand-by value -1 fails the test below, so every prop counts as
        // off-screen. The z test rejects points behind the camera, whose x and y can still fall
        // between 0 and 1.
        const Vector3 vp = cam ? cam->WorldToViewportPoint(p->transform()->position()) : Vector3{-1, -1, -1};
        if (vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1 && vp.z > 0)
            visible.push_back(p.get());
        else
            offScreen.push_back(p.get());
    }

    // The limit is raised to 0 before the cast, since a negative int would turn into a huge
    // size_t. With 14 props off-screen and a limit of 10 this gives 10; a limit of -1 gives 0.
    const size_t arrows = std::min(offScreen.size(), static_cast<size_t>(std::max(0, maxArrows)));
    for (size_t i = 0; i < arrows; ++i) {
        UIArrowIndicator* arrow = ArrowAt(i);
        if (!arrow) break;
        PlaceArrow(arrow, offScreen[i], hole);
        arrow->SetPropIcon(offScreen[i]);
    }
    for (size_t i = arrows; i < arrowIndicators.size(); ++i)
        if (arrowIndicators[i]) arrowIndicators[i]->gameObject()->SetActive(false);

    const size_t symbols = std::min(visible.size(), static_cast<size_t>(std::max(0, maxOnScreenSymbols)));
    for (size_t i = 0; i < symbols; ++i) {
        engine::GameObject* symbol = SymbolAt(i);
        if (!symbol) break;
        if (cam) {
            const Vector3 screen = cam->WorldToScreenPoint(visible[i]->transform()->position() + Vector3{0, 2, 0});
            // Screen pixels serve directly as the symbol's position, whereas arrows go through the
            // rectangle's space.
            symbol->transform()->SetPosition({screen.x, screen.y, 0});
        }
    }
    // PowerUpEffect hides just the arrows, so surplus symbols must be hidden here: going from 5
    // visible props to 3 switches off slots 3 and 4.
    for (size_t i = symbols; i < onScreenIndicators.size(); ++i)
        if (onScreenIndicators[i]) onScreenIndicators[i]->SetActive(false);
}

}  // namespace game
