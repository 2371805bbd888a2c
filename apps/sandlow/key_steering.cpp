/*
 * Puts itself in place of the scene's control and answers movement from the keyboard axes first,
 * passing every other question to the control it displaced. Adopt runs at install and again in
 * each Update.
 */
#include "apps/sandlow/key_steering.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace sandlow {

KeySteering* KeySteering::Install() {
    engine::GameObject* go = engine::GameObject::Create("KeySteering");
    engine::DontDestroyOnLoad(go);
    auto* steering = go->AddComponent<KeySteering>();
    steering->Adopt();
    return steering;
}

engine::Vector3 KeySteering::MovementInput() const {
    float x = engine::Input::GetAxisRaw("Horizontal"), z = engine::Input::GetAxisRaw("Vertical");
    // A key replaces the control's movement instead of adding to it. The vector is not normalised:
    // both axes at 1 give (1, 0, 1).
    if (x != 0 || z != 0) return {x, 0, z};
    engine::IControlBehaviour* c = inner();
    return c ? c->MovementInput() : engine::Vector3{};
}

engine::Vector3 KeySteering::LookInput() const {
    engine::IControlBehaviour* c = inner();
    return c ? c->LookInput() : engine::Vector3{};
}

bool KeySteering::IsLookInputNonZero() const {
    engine::IControlBehaviour* c = inner();
    return c && c->IsLookInputNonZero();
}

void KeySteering::Update() { Adopt(); }

void KeySteering::OnDestroy() {
    engine::ControlInput::Unregister(this);
    inner_ = nullptr;
}

engine::IControlBehaviour* KeySteering::inner() const {
    // Only controls that are components can be checked for being alive; others are not kept.
    return innerOwner_ ? inner_ : nullptr;
}

void KeySteering::Adopt() {
    engine::IControlBehaviour* active = engine::ControlInput::active();
    // Without this test the component would adopt itself as its fallback, and MovementInput would
    // call itself without end.
    if (active != this) {
        auto* owner = dynamic_cast<engine::Component*>(active);
        inner_ = owner ? active : nullptr;
        innerOwner_ = owner;
        engine::ControlInput::Register(this);
    }
}

}  // namespace sandlow
