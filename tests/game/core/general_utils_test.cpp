/*
 * Covers the general helpers: text formatting, colours, curves, durations, enum stepping,
 * hierarchical identifiers and rectangle placement. Small enums and a hand-built identifier tree
 * at the top supply the reflection data that the helpers look up through template specialisations.
 * Most tests compare results with worked values, and those that expect a failure also look for its
 * log line or exception.
 */
#include <gtest/gtest.h>

#include <thread>

#include "game/core/util/gpx_utils.h"
#include "game/core/util/zemrin_utils.h"
#include "test_engine.h"

namespace game {
enum class Triple { A = 0, B = 1, C = 2 };
// Has a negative member so that the stepping order of Next can be told apart from the declaration
// order.
enum class Signed : int { Minus = -1, Zero = 0, One = 1 };
template <>
struct EnumValues<Triple> {
    static constexpr std::array values{Triple::A, Triple::B, Triple::C};
};
template <>
struct EnumValues<Signed> {
    static constexpr std::array values{Signed::Minus, Signed::Zero, Signed::One};
};

// A small tree of identifier constants: Ids { Root, Root.Child; Sub { Leaf } } over a base with one more constant.
struct Ids {};
template <>
struct IdFields<Ids> {
    // The tables refer to each other by address, so they are static and outlive the call. The base
    // and nested tables are built before the one that points at them.
    static const IdTypeTable& Table() {
        using ID = ZemrinUtils::ID;
        static const IdTypeTable base{"Game.BaseIds", {{"Shared", ID(7)}}, {}, {}};
        // "Again" repeats the value of "Root", which lets the tests see whether a type's own
        // constants are searched before nested ones.
        static const IdTypeTable leaf{"Game.Ids+Sub", {{"Leaf", ID(1)[2][3]}, {"Again", ID(1)}}, {}, {}};
        static const IdTypeTable ids{"Game.Ids", {{"Root", ID(1)}, {"Child", ID(1)[2]}}, {&base}, {&leaf}};
        return ids;
    }
};

namespace {
using GPX_Utils::Utils;

TEST(ZemrinUtils, ToStringNamesTheFirstConstantHoldingTheId) {
    using ID = ZemrinUtils::ID;
    const struct {
        ID id;
        std::optional<std::string> name;
    } cases[] = {
        {ID(1), "Game.Ids.Root"},  // own fields win over nested ones of the same value
        {ID(1)[2], "Game.Ids.Child"},
        {ID(7), "Game.Ids.Shared"},          // inherited, named after the searched type
        {ID(1)[2][3], "Game.Ids.Sub.Leaf"},  // nested types: "+" becomes "."
        {ID(99), std::nullopt},
        {ID::none, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ZemrinUtils::ToString<Ids>(c.id), c.name) << c.id.mID;
    // Starting the search at the nested table finds "Again" for the value that the outer table
    // names "Root".
    EXPECT_EQ(ZemrinUtils::ToString(ID(1), *IdFields<Ids>::Table().nested[0]), "Game.Ids.Sub.Again");
}

class GeneralUtilsTest : public engine::TestEngine {};

TEST_F(GeneralUtilsTest, FormatStringFormatsAndFallsBackOnMalformedFormats) {
    EXPECT_EQ(Utils::FormatString("{0}-{1}", 3, "x"), "3-x");
    // The format asks for a second argument that is not given, so the format text itself comes
    // back and the failure is logged once.
    EXPECT_EQ(Utils::FormatString("{0}-{1}", 3), "{0}-{1}");
    EXPECT_EQ(log->Count("Utils.FormatString mFormatStringBudier try failure!!! string :{0}-{1}\n"), 1);
    std::string a, b;
    // Two threads format at the same time, so state shared between threads could mix the results.
    // Each writes its own string, and a is read only after the join.
    std::thread t([&] { a = Utils::FormatString("{0:D3}", 7); });
    b = Utils::FormatString("{0}", 1.5);
    t.join();
    EXPECT_EQ(a, "007");
    EXPECT_EQ(b, "1.5");
}

TEST(GpxUtils, ColoursSmoothingBezierAndMinutes) {
    engine::Color c = Utils::HexToColor("#FF8000", 255);
    EXPECT_FLOAT_EQ(c.r, 1);
    // Hex 80 is 128, and 128 / 255 is about 0.50196.
    EXPECT_NEAR(c.g, 0.50196f, 1e-5f);
    EXPECT_FLOAT_EQ(c.b, 0);
    EXPECT_FLOAT_EQ(c.a, 1);
    // The leading # is optional, and alpha comes from the second argument on the 0 to 255 scale.
    EXPECT_EQ(Utils::HexToColor("FF8000", 0), c.WithAlpha(0));
    {
        // This test has no engine fixture and so no log of its own; the capture is local to the
        // block.
        engine::LogCapture log;
        EXPECT_EQ(Utils::HexToColor("#GG0000", 255), engine::Color(0, 0, 0, 1));
        // The three-digit short form is refused like any malformed colour: black, with the
        // requested alpha.
        EXPECT_EQ(Utils::HexToColor("FF0", 255), engine::Color(0, 0, 0, 1));
        EXPECT_EQ(log.Count("Utils.HexToColor: not a colour: "), 2);
    }
    // A zero in either of the last two arguments leaves the starting value unchanged.
    EXPECT_FLOAT_EQ(Utils::SmootherValue(10, 0, 0, 0.5f), 10);
    EXPECT_FLOAT_EQ(Utils::SmootherValue(10, 0, 3, 0), 10);
    // The remaining distance shrinks by e to the power of minus speed times time: 10 * e^-1 is
    // about 3.679.
    EXPECT_NEAR(Utils::SmootherValue(10, 0, 1, 1), 10 * std::exp(-1.0f), 1e-5f);

    engine::Vector3 p0{0, 0, 0}, p1{2, 4, 0}, p2{4, 0, 8};
    EXPECT_EQ(Utils::CalculateQuadraticBezierPoint(0, p0, p1, p2), p0);
    EXPECT_EQ(Utils::CalculateQuadraticBezierPoint(1, p0, p1, p2), p2);
    // At one half the weights are 1/4, 1/2 and 1/4, which gives the point (2, 2, 2).
    EXPECT_EQ(Utils::CalculateQuadraticBezierPoint(0.5f, p0, p1, p2), (p0 + p1 * 2 + p2) / 4);

    // A day is 1440 minutes, so 1500 is one day and 60 minutes. Zero parts are left out, as in
    // 1441, and zero or negative input gives an empty text.
    const std::pair<int, const char*> times[] = {{90, "1h30m"}, {1500, "1d1h"}, {1441, "1d1m"}, {60, "1h"},
                                                 {1440, "1d"},  {0, ""},        {-5, ""}};
    for (auto [minutes, text] : times) EXPECT_EQ(Utils::GetFormatTime(minutes), text) << minutes;
    // A number without a matching enumerator is passed through as it is.
    EXPECT_EQ(Utils::GetEnumTypeByID<Triple>(7), static_cast<Triple>(7));
}

TEST_F(GeneralUtilsTest, DestroyChildrenDetachesAndDestroys) {
    auto* parent = engine::GameObject::Create("Parent");
    engine::Ref<engine::GameObject> a = engine::GameObject::Create("A", parent->transform());
    engine::GameObject::Create("B", parent->transform());
    Utils::DestroyChildren(parent->transform());
    // Children are detached at once, so the count is already zero before the step after which the
    // object itself is checked.
    EXPECT_EQ(parent->transform()->childCount(), 0);
    Step();
    EXPECT_FALSE(a);
}

TEST(ZemrinUtils, IdentifierPaths) {
    using ID = ZemrinUtils::ID;
    ID one = ID::FromInt(1);
    ID child = one[2];
    // Each level takes the next higher byte: 1 + 2 * 256 = 258.
    EXPECT_EQ(child.mID, 258u);
    EXPECT_EQ(child.super(), one);
    EXPECT_TRUE(child.isa(one));
    // The relation is strict, so an identifier is not its own descendant. None is an ancestor of
    // others but a descendant of nothing.
    EXPECT_FALSE(child.isa(child));
    EXPECT_FALSE(ID::none.isa(one));
    EXPECT_FALSE(ID::none.isa(ID::none));
    EXPECT_TRUE(one.isa(ID::none));
    EXPECT_TRUE(one[2][3].isa(one));
    EXPECT_THROW(ID::FromInt(0), std::invalid_argument);
    EXPECT_EQ(std::hash<ID>{}(child), 258u);
}

TEST(ZemrinUtils, RangesRandomsNextAndCustomValue) {
    // The bounds may come in either order, and both ends are included.
    EXPECT_TRUE(ZemrinUtils::IsBetween(5, 10, 1));
    EXPECT_TRUE(ZemrinUtils::IsBetween(5, 1, 10));
    EXPECT_TRUE(ZemrinUtils::IsBetween(10, 1, 10));
    EXPECT_FALSE(ZemrinUtils::IsBetween(0, 1, 10));
    EXPECT_TRUE(ZemrinUtils::IsBetween(5.0f, 10.0f, 1.0f));
    EXPECT_FALSE(ZemrinUtils::IsBetween(0.5f, 1.0f, 10.0f));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ZemrinUtils::RandomInt(3, 3), 3);
    EXPECT_EQ(ZemrinUtils::Next(Triple::A), Triple::B);
    EXPECT_EQ(ZemrinUtils::Next(Triple::C), Triple::A);
    // A value that is not listed steps to the first one.
    EXPECT_EQ(ZemrinUtils::Next(static_cast<Triple>(9)), Triple::A);
    // The order is by unsigned value, 0, 1, -1, so One is followed by Minus and Minus wraps round
    // to Zero.
    EXPECT_EQ(ZemrinUtils::Next(Signed::One), Signed::Minus);  // negative numbers come last
    EXPECT_EQ(ZemrinUtils::Next(Signed::Minus), Signed::Zero);
    EXPECT_EQ(ZemrinUtils::CustomValue({1, 2, 3}, ZemrinUtils::Coordinate::Y, 9), engine::Vector3(1, 9, 3));
    // An unknown coordinate changes nothing.
    EXPECT_EQ(ZemrinUtils::CustomValue({1, 2, 3}, static_cast<ZemrinUtils::Coordinate>(5), 9),
              engine::Vector3(1, 2, 3));
    std::map<std::string, int> map;
    ZemrinUtils::AddOrUpdate(map, std::string("k"), 1);
    ZemrinUtils::AddOrUpdate(map, std::string("k"), 2);
    EXPECT_EQ(map.at("k"), 2);
}

}  // namespace
}  // namespace game

#include "engine/ui/rect_transform.h"

namespace game {
namespace {

TEST_F(GeneralUtilsTest, RectanglePlacement) {
    auto* root = engine::GameObject::Create("Root")->AddComponent<engine::RectTransform>();
    root->SetSizeDelta({400, 400});
    auto* target = engine::GameObject::Create("Target", root)->AddComponent<engine::RectTransform>();
    target->SetSizeDelta({100, 50});
    target->SetAnchoredPosition({30, 40});
    target->SetPivot({0, 1});
    auto* rect = engine::GameObject::Create("Rect", root)->AddComponent<engine::RectTransform>();
    // Stretched anchors would tie the size to the parent, so the snap has to collapse them to a
    // point before the target's size can hold.
    rect->SetAnchors({0, 0}, {1, 1});
    Utils::SnapToTarget(target, rect, false);
    EXPECT_EQ(rect->pivot(), engine::Vector2(0, 1));
    EXPECT_EQ(rect->anchorMin(), rect->anchorMax());
    EXPECT_FLOAT_EQ(rect->rect().width, 100);
    EXPECT_FLOAT_EQ(rect->rect().height, 50);

    // A plain object has no rectangle, which must end in an error line.
    Utils::SnapToTarget(target, engine::GameObject::Create("Plain")->transform(), true);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Utils.SnapToTarget: the placement is not a RectTransform"));

    // Moving the pivot alone would shift the rectangle, so the position has to be compensated. The
    // world corner is kept here for comparison.
    const engine::Rect before = target->worldRect();
    Utils::SetPivot(target, {1, 0});
    EXPECT_EQ(target->pivot(), engine::Vector2(1, 0));
    EXPECT_NEAR(target->worldRect().x, before.x, 1e-3f);
    EXPECT_NEAR(target->worldRect().y, before.y, 1e-3f);
    Utils::SetPivot(nullptr, {0, 0});

    auto* framed = engine::GameObject::Create("Framed", root)->AddComponent<engine::RectTransform>();
    framed->SetAnchors({0, 0}, {1, 1});
    Utils::SetRect(framed, 10, 20, 30, 40);
    // The arguments run left, top, right, bottom. Right and top are negated because offsetMax is
    // measured from the upper right anchor.
    EXPECT_EQ(framed->offsetMin(), engine::Vector2(10, 40));
    EXPECT_EQ(framed->offsetMax(), engine::Vector2(-30, -20));
    // The parent is 400 wide, less 10 on the left and 30 on the right.
    EXPECT_FLOAT_EQ(framed->rect().width, 360);
}

}  // namespace
}  // namespace game
