#pragma once
// What the UI needs of a camera: a screen-space-camera canvas sits in front of it, and point conversions go through it.
// The scene's Camera implements it (or wraps itself in a small adapter); tests use a simple orthographic stand-in.
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class ScreenCamera {
  public:
    virtual ~ScreenCamera() = default;
    // World point to screen pixels (origin bottom-left); z is the distance in front of the camera.
    virtual Vector3 WorldToScreenPoint(Vector3 world) const = 0;
    // Screen pixels plus a distance in front of the camera to a world point.
    virtual Vector3 ScreenToWorldPoint(Vector3 screen) const = 0;
    // The camera's world rotation (a camera canvas faces it).
    virtual Quaternion ViewRotation() const = 0;
};

}  // namespace engine
