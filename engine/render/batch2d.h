#pragma once
// Batched 2D drawing in pixel space (origin bottom-left): solid or rounded rectangles, textured quads and text
// glyphs, clipped by an optional scissor rectangle. Quads are drawn in the order they are added.
// A pass only records between `Begin` and `End` (no GL call); `End` draws it all into the bound target, so a pass
// can be made while the GPU still works on what it goes over. `Hold` sets a recorded pass aside for `EndHeld`, so
// that the next one can be recorded before the one held is drawn.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/shader.h"

namespace engine {

// How a quad's texture is read.
enum class QuadFill : uint8_t { Solid, Texture, AlphaTexture };

// One quad: four corners (bottom-left, top-left, top-right, bottom-right) in pixels.
struct Quad2D {
    Vector2 corners[4];
    Color color = Color::white();
    float radius = 0;    // rounded-corner radius in pixels (solid and texture fills)
    float grey = 0;      // 0 own colours .. 1 grey (the grey-scale material effect)
    float softness = 1;  // width in pixels over which the edge fades out (a soft shadow spreads it wide)
    // When set, the bottom corners take this colour and the quad shades from `color` at the top to it.
    std::optional<Color> bottomColor;
    QuadFill fill = QuadFill::Solid;
    GLuint texture = 0;
    // Texture coordinates of the four corners (v up).
    Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // An axis-aligned quad over `r`.
    static Quad2D FromRect(const Rect& r, Color c, float radius = 0);
    // Sets the corners' texture coordinates from a rectangle (a negative height flips v).
    void SetUvRect(const Rect& r);
};

class Batch2D {
  public:
    Batch2D() = default;
    ~Batch2D();
    Batch2D(const Batch2D&) = delete;
    Batch2D& operator=(const Batch2D&) = delete;

    // Builds the program and buffers; false with `error` on failure.
    bool Init(std::string& error);
    // Starts a pass over a target of this many pixels.
    void Begin(int width, int height);
    // Clips what follows to `clip` (pixels), or not at all.
    void SetClip(std::optional<Rect> clip);
    // Queues one quad (a new run when its texture differs).
    void Add(const Quad2D& quad);
    // Greys what follows by this amount on top of each quad's own (0 off), until changed.
    void SetGrey(float amount) { grey_ = amount; }
    // Ends the current run (also done on a texture or clip change).
    void Flush();
    // Draws the pass into the bound target and ends it.
    void End();
    // Ends recording the pass and keeps it for `EndHeld` (in place of any held before, which is dropped).
    void Hold();
    // Draws the pass held by `Hold` into the bound target; false when none was held.
    bool EndHeld();

  private:
    // The pixel shader's builds: 0 a plain colour, 1 a texture times the colour, 2 the texture's red as the
    // colour's alpha (text), 3 any of those with rounded corners, soft edges or grey, 4 as 3 for a plain colour
    // (no texture read).
    static constexpr int kKinds = 5;
    ShaderProgram programs_[kKinds];
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint white_ = 0;
    // Quads drawn with one texture, build of the shader and clip, in order.
    struct Run {
        size_t first;  // vertex
        size_t count;
        GLuint texture;
        int kind;
        std::optional<Rect> clip;
    };
    // A recorded pass.
    struct Pass {
        std::vector<float> vertices;
        std::vector<Run> runs;
        int width = 0, height = 0;
    };
    void Draw(Pass& pass);

    Pass pass_;  // being recorded
    Pass held_;
    bool holding_ = false;
    size_t runStart_ = 0;
    GLuint texture_ = 0;
    int kind_ = 0;
    std::optional<Rect> clip_;
    float grey_ = 0;
};

}  // namespace engine
