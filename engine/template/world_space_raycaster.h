#pragma once
// The template's world-space raycaster: offers a screen press to clickable scene objects before the on-screen
// controls see it.
//
// Contract:
// - A press casts a ray from the main camera through the screen point against the physics world (every layer,
//   triggers included); when the nearest hit's object (or a parent) carries an enabled `WorldSpaceClickable`, that
//   one takes the press: its `onPress` fires and `OfferPress` answers true. Without a camera or a hit it answers
//   false and nothing fires.
// - The release of a taken press goes to the same clickable (`onRelease`), whatever lies under the pointer then.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/vector.h"

namespace engine {

// A scene object that can be pressed on screen.
class WorldSpaceClickable : public Cloneable<WorldSpaceClickable> {
  public:
    Event<> onPress;
    Event<> onRelease;
};

class WorldSpaceRaycaster {
  public:
    // Offers a press at a screen point; true when a clickable took it.
    static bool OfferPress(Vector2 screenPosition);
    // Ends the press taken last, if any.
    static void Release();
    // The clickable that holds the current press, or null.
    static WorldSpaceClickable* pressed();
};

}  // namespace engine
