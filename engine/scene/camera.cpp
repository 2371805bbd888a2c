/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen.
 * OnEnable and OnDisable maintain the list that main() and allCameras() read. World and screen
 * conversions are chained through viewport points, and each direction uses the same rect, pixel
 * size and field of view, so the pairs undo each other. The point conversions work from the
 * transform directly and not from the matrices, so a change to the projection has to be made in
 * both places.
 */
#include "engine/scene/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/ui/screen.h"

namespace engine {
namespace {

// A static inside a function is built on first use, so the list exists whichever source file's
// statics are initialised first.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> c;
    return c;
}

StaticReset reset_{[] { Cameras().clear(); }};

}  // namespace

// Fields are copied by name, so a new setting must be added here or copies get its default. The
// copy joins the camera list only through its own OnEnable.
Camera::Camera(const Camera& o)
    : Cloneable(o),
      fieldOfView(o.fieldOfView),
      nearClipPlane(o.nearClipPlane),
      farClipPlane(o.farClipPlane),
      orthographic(o.orthographic),
      orthographicSize(o.orthographicSize),
      rect(o.rect),
      depth(o.depth),
      backgroundColor(o.backgroundColor),
      cullingMask(o.cullingMask) {}

Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

// The search keeps a camera from being listed twice. One that was disabled goes back in at the
// end, which can change which camera main() finds first.
void Camera::OnEnable() {
    auto& c = Cameras();
    if (std::find(c.begin(), c.end(), this) == c.end()) c.push_back(this);
}

void Camera::OnDisable() {
    auto& c = Cameras();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

// The fraction is cut off, and the minimum of 1 keeps aspect() and ScreenToViewportPoint from
// dividing by zero when the screen or rect is empty.
int Camera::pixelWidth() const {
    return std::max(1, static_cast<int>(static_cast<float>(Screen::width()) * rect.width));
}

int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(static_cast<float>(Screen::height()) * rect.height));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Vector3 Camera::forward() const { return transform()->forward(); }
Vector3 Camera::right() const { return transform()->right(); }
Vector3 Camera::up() const { return transform()->up(); }
Quaternion Camera::ViewRotation() const { return transform()->rotation(); }

// The scale is fixed at one, so scaling the camera's object does not change the view.
Matrix4x4 Camera::cameraToWorldMatrix() const {
    // View space looks down -Z: flip z after the camera's own placement.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()) *
           Matrix4x4::Scale({1, 1, -1});
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// Half the view height at depth z is z * tan(fov / 2): with 60 degrees and z = 10 it is about
// 5.77, so a point 5.77 above the axis gets y = 1. Behind the camera z is negative, which mirrors
// x and y, so callers must check the returned z.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = transform()->rotation().Inverse() * (world - transform()->position());  // +z in front
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return {0.5f + 0.5f * local.x / w, 0.5f + 0.5f * local.y / h, local.z};
    }
    float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Only the divisor is replaced near zero; the returned z stays the true one.
    float z = std::fabs(local.z) > 1e-12f ? local.z : 1e-12f;
    return {0.5f + 0.5f * local.x / (z * t * aspect()), 0.5f + 0.5f * local.y / (z * t), local.z};
}

// In perspective the x and y offsets grow with v.z, so a z of 0 gives the camera's own position
// for every x and y.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    Vector3 local;
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        local = {nx * w, ny * h, v.z};
    } else {
        float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        local = {nx * v.z * t * aspect(), ny * v.z * t, v.z};
    }
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    float ox = rect.x * static_cast<float>(Screen::width()), oy = rect.y * static_cast<float>(Screen::height());
    return {ox + v.x * static_cast<float>(pixelWidth()), oy + v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    float ox = rect.x * static_cast<float>(Screen::width()), oy = rect.y * static_cast<float>(Screen::height());
    return {(s.x - ox) / static_cast<float>(pixelWidth()), (s.y - oy) / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// Orthographic rays all run along forward(); perspective rays spread from the camera's position,
// so the near plane must not be at 0, where both points coincide and leave no direction.
Ray Camera::ViewportPointToRay(Vector3 v) const {
    Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, forward());
    return Ray(nearPoint, nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
