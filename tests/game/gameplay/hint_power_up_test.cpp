/*
 * Checks the power-up that points the player to goal props: an arrow at the screen edge for props
 * out of view, a symbol for visible ones. The geometry helpers are tested alone, with plain
 * numbers. The other tests build a camera, a canvas and inactive templates, start the hint through
 * Begin, fill allGoalProps by hand and step frames. After each step they count the active
 * indicators and read which prop each arrow last served.
 */
#include "game/gameplay/powerups/hint_power_up.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/scene/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/props/prop_behavior.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

TEST(HintGeometry, ArrowsClampHundredUnitsInsideTheEdgesAndTurnTowardTheProp) {
    // The limit is half the size minus 100 on each axis: 1000 / 2 - 100 = 400, so 600 becomes 400
    // and -700 becomes -400. Each axis is clamped on its own, which bends the direction from the
    // centre.
    EXPECT_EQ(HintPowerUp::ClampToEdges({600, -700}, 1000, 1000), (Vector2{400, -400}));
    EXPECT_EQ(HintPowerUp::ClampToEdges({-50, 20}, 1000, 600), (Vector2{-50, 20}));
    // A 400 x 600 area has limits of 100 and 200, so only y is cut.
    EXPECT_EQ(HintPowerUp::ClampToEdges({0, 900}, 400, 600), (Vector2{0, 200}));
    // The angle is measured on the ground from +z, with +x at -90 and -x at 90. Height is ignored:
    // in the next case the target is 3 higher and still gives 0.
    EXPECT_NEAR(HintPowerUp::ArrowAngle({0, 0, 0}, {5, 0, 0}), -90, 1e-4f);
    EXPECT_NEAR(HintPowerUp::ArrowAngle({1, 0, 1}, {1, 3, 9}), 0, 1e-4f);
    EXPECT_NEAR(HintPowerUp::ArrowAngle({0, 0, 0}, {-2, 0, 0}), 90, 1e-4f);
}

class HintPowerUpTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        engine::Screen::SetResolution(1000, 1000);
        GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Play);
        LevelController::IsGamePlayActive = true;
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        // From 10 up and 10 back, a 45 degree pitch aims the view at the origin, where the hole
        // stands. Props near it are visible and props 100 units to the side are not.
        camGo->transform()->SetPosition({0, 10, -10});
        camGo->transform()->SetRotation(engine::Quaternion::Euler(45, 0, 0));
        camGo->AddComponent<engine::Camera>();

        GameObject* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<engine::Canvas>();
        GameObject* rectGo = GameObject::Create("BoosterIndication", canvasGo->transform());
        indication = rectGo->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with a zero size delta stretch the rect over the whole
        // canvas.
        indication->SetAnchors({0, 0}, {1, 1});
        indication->SetSizeDelta({0, 0});

        GameObject* arrowTemplate = GameObject::Create("Arrow");
        // Templates stay inactive, so that only the indicators made from them can be seen.
        arrowTemplate->SetActive(false);
        arrowTemplate->AddComponent<engine::RectTransform>();
        auto* arrow = arrowTemplate->AddComponent<UIArrowIndicator>();
        GameObject* pivot = GameObject::Create("Pivot", arrowTemplate->transform());
        arrow->arrowPivot = pivot->AddComponent<engine::RectTransform>();
        GameObject* symbolTemplate = GameObject::Create("Symbol");
        symbolTemplate->SetActive(false);
        symbolTemplate->AddComponent<engine::RectTransform>();

        GameObject* holeGo = GameObject::Create("Hole");
        holeGo->AddComponent<PlayerBehavior>();
        hint = holeGo->AddComponent<HintPowerUp>();
        hint->arrowPrefab = arrow;
        hint->onScreenSymbolPrefab = symbolTemplate;
        Step();
    }
    PropBehavior* Goal(const std::string& id, Vector3 at) {
        GameObject* go = GameObject::Create(id);
        go->transform()->SetPosition(at);
        auto* p = go->AddComponent<PropBehavior>();
        p->prop.uniqueID = id;
        return p;
    }
    void Begin() {
        hint->SetEnabled(true);
        hint->Activate(15);
        // Set after Activate, so that the clamping area is the fixture's rect whatever activation
        // leaves in the field.
        hint->canvasRect = indication;
    }
    int ActiveArrows() const {
        int n = 0;
        // A missing or destroyed entry adds 0, a live one adds 1 when its object is active.
        for (auto& a : hint->arrowIndicators) n += a && a->gameObject()->activeSelf();
        return n;
    }
    int ActiveSymbols() const {
        int n = 0;
        for (auto& s : hint->onScreenIndicators) n += s && s->activeSelf();
        return n;
    }
    engine::RectTransform* indication = nullptr;
    HintPowerUp* hint = nullptr;
};

TEST_F(HintPowerUpTest, TwelveOffScreenGoalsGetTenArrowsForTheNearestAndVisibleOnesGetSymbols) {
    Begin();
    EXPECT_TRUE(hint->hintsActive);
    std::vector<PropBehavior*> far;
    for (int i = 0; i < 12; ++i) {
        const float d = 100.0f + 10.0f * i;  // i = 0 nearest
        // Odd indices go to the right and even ones to the left, from far0 at -100 to far11 at
        // 210, so arrows are needed on both sides.
        far.push_back(Goal("far" + std::to_string(i), {i % 2 ? d : -d, 0, 0}));
    }
    PropBehavior* seen = Goal("seen", {0, 0, 2});
    // Added farthest first. Taking the first ten of the unsorted list would show far11 and drop
    // far0, which the checks below rule out.
    for (int i = 11; i >= 0; --i) hint->allGoalProps.emplace_back(far[i]);
    hint->allGoalProps.emplace_back(seen);
    Step();
    EXPECT_EQ(ActiveArrows(), 10);
    std::set<std::string> shown;
    for (auto& a : hint->arrowIndicators)
        if (a->gameObject()->activeSelf()) shown.insert(a->lastPropIDx);
    EXPECT_EQ(shown.count("far10"), 0u);
    EXPECT_EQ(shown.count("far11"), 0u);
    EXPECT_EQ(shown.count("seen"), 0u);  // a visible prop never gets an arrow
    EXPECT_EQ(shown.count("far0"), 1u);
    EXPECT_EQ(ActiveSymbols(), 1);
    for (auto& a : hint->arrowIndicators) {
        const Vector2 p = a->ParentRT()->anchoredPosition();
        // The 1000 x 1000 screen gives a limit of 400 on both axes, plus a little room for float
        // error.
        EXPECT_LE(std::abs(p.x), 400.0f + 1e-3f);
        EXPECT_LE(std::abs(p.y), 400.0f + 1e-3f);
    }

    // Every goal eaten: arrows go, the symbol keeps its place until the hint ends.
    for (PropBehavior* p : far) p->isEaten = true;
    seen->isEaten = true;
    Step();
    EXPECT_EQ(ActiveArrows(), 0);
    EXPECT_EQ(ActiveSymbols(), 1);
    EXPECT_TRUE(hint->allGoalProps.empty());
    // The duration passed to Activate in Begin is 15 s, and frames have already run, so this
    // passes the end.
    AdvanceSeconds(15);
    EXPECT_FALSE(hint->isActive);
    EXPECT_FALSE(hint->hintsActive);
    EXPECT_EQ(ActiveSymbols(), 0);
}

TEST_F(HintPowerUpTest, TheOrderIsRefreshedOnlyEverySortInterval) {
    Begin();
    PropBehavior* a = Goal("a", {-100, 0, 0});
    PropBehavior* b = Goal("b", {-200, 0, 0});
    // b is listed first although it is farther away, so seeing "a" proves that the first frame
    // sorts.
    hint->allGoalProps = {engine::Ref<PropBehavior>(b), engine::Ref<PropBehavior>(a)};
    // With a single arrow, the prop it serves is the nearest one according to the last sort.
    hint->maxArrows = 1;
    Step();
    EXPECT_EQ(hint->arrowIndicators[0]->lastPropIDx, "a");
    b->transform()->SetPosition({-50, 0, 0});  // now nearer, but the last sort holds for 0.2 s
    Step();
    EXPECT_EQ(hint->arrowIndicators[0]->lastPropIDx, "a");
    // Passes the 0.2 s interval, so the list is sorted again and b, now 50 away against 100, takes
    // the arrow.
    AdvanceSeconds(0.2f);
    EXPECT_EQ(hint->arrowIndicators[0]->lastPropIDx, "b");
}

}  // namespace
}  // namespace game
