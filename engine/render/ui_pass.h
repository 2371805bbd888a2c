#pragma once
// Draws the UI draw list: every visible graphic of every enabled canvas, in drawing order.
//
// Contract (decided):
// - Images: a sprite with a picture in assets/ draws textured; a sprite without one draws as a rounded rectangle
//   in the image's colour (a stand-in for the picture); no sprite draws a plain rectangle. Filled images draw the
//   filled part only (horizontal, vertical and radial fills). Raw images draw their texture with the UV rectangle,
//   or a plain rectangle without one.
// - Texts draw their laid-out glyphs (bold from the bold face, italic slanted) in their font material's look (face
//   colour, outline, underlay; engine/ui/font_material.h): the underlays of a text first, then its outlines, then its
//   faces, so no outline covers a neighbouring glyph. Inline sprites draw as a rounded square of one em, or their
//   picture when it exists. A text's quads are kept while its layout, place on screen, colour, alpha and material
//   stay the same, so an unchanged outlined text costs a copy of its quads a frame.
// - Masks clip as scissor rectangles; alpha includes the canvas groups'; a graphic's `materialEffectAmount` greys
//   it (the grey-scale material).
// - Effect stand-ins: a procedural progress bar draws border, background and fill; live UI particles draw as dots
//   over the system's rectangle, above the UI; other graphics without their own look draw as a soft rectangle.
// - Screen-space-camera canvases are projected through their camera; the others are in screen pixels.
// - `veil` is the opacity of the most opaque plain rectangle (an image without a sprite, unclipped, square to the
//   screen) over the whole target in the last pass, 0 without one: how little of the 3D scene under the UI shows.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/batch2d.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/scene_objects.h"
#include "engine/render/texture_cache.h"

namespace engine {

struct UIDrawItem;
class Text;
class UIParticleSystem;

class UiPass {
  public:
    // Draws the particle systems `objects` gathers (shared with the other passes).
    explicit UiPass(SceneObjects& objects) : objects_(objects) {}
    // Draws the current draw list into a target of `width` x `height` pixels.
    void Draw(Batch2D& batch, const GlyphAtlas& regular, const GlyphAtlas& bold, int width, int height);
    // Graphics drawn by the last pass.
    int itemsDrawn() const { return items_; }
    // Texts whose quads were made again in the last pass (the others reused theirs).
    int textsBuilt() const { return textsBuilt_; }
    // The opacity of the last pass's strongest plain rectangle over the whole target (see the contract).
    float veil() const { return veil_; }
    TextureCache& textures() { return textures_; }

  private:
    void DrawItem(Batch2D& batch, const UIDrawItem& item, const Vector2 corners[4], const GlyphAtlas& regular,
                  const GlyphAtlas& bold);
    void DrawParticles(Batch2D& batch);
    // A text's quads as last drawn, and what they were made from.
    struct TextRun {
        uint64_t stamp = 0;
        Vector2 corners[4];
        Color color;
        float alpha = 0;
        bool bold = false;
        std::string material;
        uint64_t frame = 0;
        std::vector<Quad2D> quads;
    };
    void DrawText(Batch2D& batch, const UIDrawItem& item, Text& text, const Vector2 c[4], const GlyphAtlas& regular,
                  const GlyphAtlas& bold);
    void BuildRun(TextRun& run, Text& text, const Vector2 c[4], float alpha, const GlyphAtlas& regular,
                  const GlyphAtlas& bold);
    TextureCache textures_;
    SceneObjects& objects_;
    std::unordered_map<const Text*, TextRun> runs_;
    uint64_t frame_ = 0;
    int items_ = 0;
    int textsBuilt_ = 0;
    float veil_ = 0;
};

}  // namespace engine
