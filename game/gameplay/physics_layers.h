#pragma once
// The physics layers of the level's world, and the query mask of a layer. The engine's default layer names
// ("Ground", "Wake", "Wall", "Prop", "Eat") name the same numbers.
//
// - Ground: the walkable slab with the hole's opening. Wake: triggers that wake sleeping props (the hole's and the
//   magnet's). Wall: the level's edges that push the hole back. Prop: every prop and its children. Eat: the trigger
//   far below the ground that eats what falls in.
namespace game {

struct PhysicsLayers {
    static constexpr int kGround = 6;
    static constexpr int kWake = 7;
    static constexpr int kWall = 8;
    static constexpr int kProp = 9;
    static constexpr int kEat = 11;
};

// The one-bit query mask of a layer (0-31).
constexpr int MaskOf(int layer) { return 1 << layer; }

}  // namespace game
