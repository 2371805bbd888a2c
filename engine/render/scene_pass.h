#pragma once
// Draws the scene's meshes through every enabled camera, lowest `depth` first: each `MeshRenderer` with a
// `MeshFilter` on an active object whose layer the camera's culling mask takes, sub-mesh i with material slot i
// (the last slot for the sub-meshes beyond), coloured by the material's main colour.
//
// Contract (decided):
// - The first camera clears its viewport with its background colour; later cameras keep the colour and clear depth.
// - Without any camera nothing 3D is drawn and the frame keeps the renderer's background.
// - Light: one fixed directional light (Euler 50, -30, 0) plus ambient.
// - Sprite renderers draw after the meshes as unlit quads of their colour (`size` in the object's XY plane, flips
//   mirror it); their pictures are not drawn.
#include "engine/render/mesh_pass.h"

namespace engine {

class Transform;

class ScenePass {
  public:
    bool Init(std::string& error) { return meshes_.Init(error); }
    // Draws every camera's view into the bound target of `width` x `height`; false when there was no camera.
    bool Draw(int width, int height);
    int meshesDrawn() const { return drawn_; }

    // The placement of a transform in world space (parents' placements applied).
    static Matrix4x4 LocalToWorld(const Transform* t);

  private:
    MeshPass meshes_;
    std::shared_ptr<Mesh> quad_;
    int drawn_ = 0;
};

}  // namespace engine
