#pragma once
// Sliding doors: two doors that open and shut along world x in steps, the right door mirroring the left.
//
// Contract:
// - Opening moves the left door toward -x (the right door toward +x) by a step computed once, clamp(left.x - openX,
//   0, openAmount), waiting `openDoorSpeed` seconds after each step, until the left door's x is at or below `openX`;
//   then it logs "done open doors" and calls back.
// - Closing moves the left door back toward `origin.x` by at most `closeAmount` per step (the right door the other
//   way), waiting `closeDoorSpeed` seconds after each step, and ends once the left door's x is within 1e-5 of the
//   origin's. Decided: a door that sits beyond its origin toward +x is brought back too (toward -x), so closing
//   always finishes.
// - A new open or close replaces the running routine; `Pause` stops it and `Play` continues it where it stopped.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace game {

class ObjectTunnel : public engine::Cloneable<ObjectTunnel> {
  public:
    engine::Ref<engine::GameObject> leftDoor;   // slides toward -x to open
    engine::Ref<engine::GameObject> rightDoor;  // mirrors the left door
    float openX = 0;                            // x the left door opens to
    engine::Vector3 origin;                     // left door's position when the tunnel woke
    float closeAmount = 1;                      // largest closing step, world units
    float openAmount = 1;                       // largest opening step, world units
    float openDoorSpeed = 0.02f;                // seconds between opening steps
    float closeDoorSpeed = 0.02f;               // seconds between closing steps
    engine::Routine currentCoroutine;           // the running door routine
    bool inAction = false;                      // a door routine is running (or paused mid-way)

    void Awake() override;
    // Opens the doors and calls `onDoneOpenHole` when they are open.
    void OpenHole(std::function<void()> onDoneOpenHole);
    // Shuts the doors back to their origin.
    void CloseHole();
    // Stops the running door routine where it is.
    void Pause();
    // Continues a paused door routine.
    void Play();
    // Puts both doors back at their closed places at once.
    void Reset();

  private:
    engine::Routine C_Open(std::function<void()> onDone);
    engine::Routine C_Close();
    void MoveDoors(float leftDx);
};

}  // namespace game
