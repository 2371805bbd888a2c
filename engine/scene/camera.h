#pragma once
// A camera: where the world is seen from and how it maps to the screen.
//
// Contract:
// - `Camera::main()` is the first enabled camera, on an active object tagged "MainCamera", in the order cameras
//   were enabled; null when there is none.
// - Screen points are pixels with the origin at the bottom left; viewport points are 0..1 over the camera's `rect`
//   of the screen (`Screen::width/height`). The z of a viewport or screen point is the distance in front of the
//   camera along its forward axis (negative behind it).
// - `worldToCameraMatrix()` maps world space to a view space that looks down -Z (OpenGL style), and
//   `projectionMatrix()` maps that to OpenGL clip space, so clip = projection * worldToCamera * world.
// - `ScreenPointToRay` starts on the near plane and points away from the camera through the screen point.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/ui/screen_camera.h"

namespace engine {

class Camera : public Cloneable<Camera>, public ScreenCamera {
  public:
    Camera() = default;
    Camera(const Camera& o);

    // The main camera (see above), or null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    Rect rect{0, 0, 1, 1};          // normalised part of the screen
    float depth = 0;                // drawing order: lower first
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int cullingMask = -1;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;
    // projection * worldToCamera.
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const override;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const override;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Quaternion ViewRotation() const override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
