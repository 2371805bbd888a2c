#pragma once
// `LevelBot`: the developer tool that plays a level by itself. It steers the hole toward the nearest uneaten weekly
// object of the level, else the nearest uneaten goal prop (any prop but bombs on a level without goals) and shakes a
// prop loose that rests over the opening without falling: when its target has not changed for 1.5 s it backs off for
// 0.4 s. A weekly object chased for 12 s without falling in is left until the hole has grown (the last goal waits
// for that while the clock allows), as a player would do. Used by the `autoplay`
// script command and by the level tests.
//
// Contract:
// - `Begin` creates the bot (kept across scene loads) and makes it the active control; the control that was active
//   before comes back at `End` when the bot is still the active one. A control that wraps others (the program's key
//   steering) adopts the bot like any other control of the scene.
// - `LevelEnded` is true once the level in play is won or lost (time up, bomb), or when no level is loaded.
// - The bot answers no movement while no level world exists or the transition screen covers the level.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/template/control_input.h"

namespace game {

class PropBehavior;

class LevelBot : public engine::Component, public engine::IControlBehaviour {
  public:
    // Creates the bot and registers it as the active control (an existing bot is reused).
    static LevelBot* Begin();
    // Removes the bot; the control active before `Begin` is restored when the bot was still active.
    static void End();
    // The running bot, or null.
    static LevelBot* instance();
    // True when no level is loaded, or the level in play is won or lost.
    static bool LevelEnded();

    engine::Vector3 MovementInput() const override;
    bool IsMovementInputNonZero() const override { return MovementInput().sqrMagnitude() > 0; }
    // Takes the input back from a control made after `Begin` (the level's joystick, built when the start path
    // reaches the level), which `End` then restores.
    void Update() override;
    void OnDestroy() override;

  private:
    // Takes over from the active control, remembered to be given back.
    void TakeOver();

    engine::IControlBehaviour* previous_ = nullptr;
    engine::Ref<engine::Component> previousOwner_;
    bool previousIsComponent_ = false;  // read when taken over: a dead one cannot be asked
    mutable PropBehavior* target_ = nullptr;
    mutable float since_ = 0;
    mutable float chasedSince_ = 0;  // when the current weekly target was first chased
    // Weekly objects left as out of reach (rolled against a bank), with where they lay and the hole's radius then:
    // a pooled object placed again elsewhere, or a hole grown since, chases it again.
    struct Left {
        const PropBehavior* prop;
        engine::Vector3 at;
        float radius;
    };
    mutable std::vector<Left> given_;
};

}  // namespace game
