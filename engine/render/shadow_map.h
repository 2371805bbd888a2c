#pragma once
// The sun's depth picture: a square depth texture seen from the light over an area around the camera's focus,
// which the mesh pass compares against to darken what the sun cannot see.
#include "engine/math/matrix4x4.h"
#include "engine/render/gl.h"

namespace engine {

class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the texture `size` texels square (recreated on change), binds it for drawing and clears it; false when
    // GL refuses. The caller rebinds its own target afterwards. With `box` (texels: x0, y0, x1, y1, ends excluded)
    // only that part is cleared and drawn: the scissor test stays on around it until the caller turns it off.
    bool Begin(int size, const int* box = nullptr);
    // As Begin, but the texture starts as a copy of `source` (of the same size) instead of cleared: a frame's map
    // takes the one of what stands still and adds what moves. With `box` (texels: x0, y0, x1, y1, ends excluded)
    // only that part is copied, the rest being known to hold the source already. False when GL refuses or the
    // sizes differ.
    bool BeginFrom(const ShadowMap& source, int size, const int* box = nullptr);
    // As Begin, but the texture starts as `source` (of the same size) moved by (dx, dy) texels: texel (x, y) takes
    // the source's (x + dx, y + dy), and what the source does not hold is left for the caller to clear and draw (see
    // ClearBox). For a square moved by whole texels in the light's plane, whose depths then stay as they were.
    bool BeginShifted(const ShadowMap& source, int size, int dx, int dy);
    // Clears the part `box` (texels: x0, y0, x1, y1, ends excluded) of the bound map and leaves the scissor test on
    // around it, for what is drawn there next.
    void ClearBox(const int* box);
    GLuint texture() const { return texture_; }
    int size() const { return size_; }

    // The light's view-projection: an orthographic box `extent` metres square centred on `centre`, looking along
    // `direction` (the way the light travels). The map's rows run along `across` where it is given and not along
    // the light (the camera's right: a row of pixels then reads a row of texels, not one texel in each of many).
    static Matrix4x4 LightViewProjection(Vector3 centre, Vector3 direction, float extent, Vector3 across = {});
    // The axes of that box's rows (`right`) and columns (`up`) and the way the light travels (`forward`): a centre
    // moved by a whole number of texels along the first two moves the map by as many, and leaves its depths.
    static void LightAxes(Vector3 direction, Vector3 across, Vector3& right, Vector3& up, Vector3& forward);

  private:
    void Release();
    // Begins the map as the part `box` (source texels, clamped to the map) of `source`, moved by (-dx, -dy).
    bool BeginCopied(const ShadowMap& source, int size, const int* box, int dx, int dy);
    // Makes the texture and its framebuffer `size` texels square when they are not; false when GL refuses.
    bool Make(int size);
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
    int size_ = 0;
};

}  // namespace engine
