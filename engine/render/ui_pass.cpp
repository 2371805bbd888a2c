#include "engine/render/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/effects.h"
#include "engine/ui/font_material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_camera.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr int kRadialSegments = 48;

// Screen position of a world point of the canvas's space.
Vector2 Project(const Canvas* canvas, Vector3 world) {
    if (canvas && canvas->renderMode() != RenderMode::ScreenSpaceOverlay) {
        if (const ScreenCamera* cam = canvas->eventCamera()) {
            Vector3 s = cam->WorldToScreenPoint(world);
            return {s.x, s.y};
        }
    }
    return {world.x, world.y};
}

// The point at (u, v) in 0..1 of the quad with these corners (bottom-left, top-left, top-right, bottom-right).
Vector2 Bilinear(const Vector2 c[4], float u, float v) {
    Vector2 bottom = c[0] + (c[3] - c[0]) * u;
    Vector2 top = c[1] + (c[2] - c[1]) * u;
    return bottom + (top - bottom) * v;
}

Quad2D QuadOver(const Vector2 c[4], float u0, float v0, float u1, float v1, Color color) {
    Quad2D q;
    q.corners[0] = Bilinear(c, u0, v0);
    q.corners[1] = Bilinear(c, u0, v1);
    q.corners[2] = Bilinear(c, u1, v1);
    q.corners[3] = Bilinear(c, u1, v0);
    q.SetUvRect(Rect::MinMax(u0, v0, u1, v1));
    q.color = color;
    return q;
}

// A frame's look (Image::FrameLook) over the corners `c`: the soft shadow, the darker lip, the light rim, the shaded
// face (pressed in over the lip while held) and the header band, in that order.
void DrawFrame(Batch2D& batch, const Vector2 c[4], const Image& img, Color color, float defaultRadius) {
    const Image::FrameLook& f = img.frame;
    const float w = Vector2::Distance(c[0], c[3]), h = Vector2::Distance(c[0], c[1]);
    if (w <= 0 || h <= 0) return;
    RectTransform* rt = img.rectTransform();
    const float unit = rt && rt->rect().width > 0 ? w / rt->rect().width : 1.0f;
    const float radius = f.radius >= 0 ? std::min(f.radius * unit, std::min(w, h) * 0.5f) : defaultRadius;
    auto along = [&](float units) { return units * unit / w; };
    auto up = [&](float units) { return units * unit / h; };
    auto scaled = [](Color col, float k) { return Color(col.r * k, col.g * k, col.b * k, col.a); };
    // Layers under a see-through frame would show through it: such a frame keeps only its face and band. Its own
    // alpha decides, not a fade of the screen around it.
    const bool solid = img.color.a >= 0.95f;
    if (f.shadow > 0 && solid) {
        const float s = f.shadow;
        Quad2D q = QuadOver(c, -along(s * 0.25f), -up(s * 0.6f), 1 + along(s * 0.25f), 1 - up(s * 0.1f),
                            Color(0.02f, 0.03f, 0.1f, 0.38f * color.a));
        q.radius = radius + s * unit * 0.5f;
        q.softness = s * unit;
        batch.Add(q);
    }
    float v0 = 0, v1 = 1;
    if (f.lip > 0 && solid) {
        // Pressed, the whole face sinks by most of the lip: the top comes down, the lip left below is thinner.
        const float lip = std::min(up(f.lip), 0.45f);
        v0 = img.pressed ? lip * 0.3f : lip;
        v1 = img.pressed ? 1 - lip * 0.7f : 1;
        Quad2D q = QuadOver(c, 0, 0, 1, v1, scaled(color, 0.62f));
        q.radius = radius;
        batch.Add(q);
    }
    float u0 = 0, u1 = 1;
    if (f.outline > 0 && solid) {
        Quad2D q = QuadOver(c, 0, v0, 1, v1, Color::Lerp(color, Color(1, 1, 1, color.a), 0.45f));
        q.radius = radius;
        batch.Add(q);
        u0 = along(f.outline), u1 = 1 - u0;
        v0 += up(f.outline), v1 -= up(f.outline);
    }
    Quad2D face = QuadOver(c, u0, v0, u1, v1, Color::Lerp(color, Color(1, 1, 1, color.a), f.shade * 0.3f));
    if (f.shade > 0) face.bottomColor = scaled(color, 1 - f.shade * 0.28f);
    face.radius = std::max(radius - f.outline * unit, 0.0f);
    batch.Add(face);
    if (f.header > 0) {
        Color band = f.headerColor;
        band.a *= color.a;
        Quad2D q = QuadOver(c, u0, std::max(v1 - up(f.header), v0), u1, v1, band);
        q.radius = face.radius;
        batch.Add(q);
    }
}

// Whether the quad with these corners (bottom-left, top-left, top-right, bottom-right) is square to the screen and
// covers all of a target of `width` x `height`.
bool CoversTarget(const Vector2 c[4], int width, int height) {
    constexpr float kSlack = 0.5f;
    const bool square = std::abs(c[0].x - c[1].x) < kSlack && std::abs(c[2].x - c[3].x) < kSlack &&
                        std::abs(c[0].y - c[3].y) < kSlack && std::abs(c[1].y - c[2].y) < kSlack;
    if (!square) return false;
    const float x0 = std::min(c[0].x, c[3].x), x1 = std::max(c[0].x, c[3].x);
    const float y0 = std::min(c[0].y, c[1].y), y1 = std::max(c[0].y, c[1].y);
    return x0 <= kSlack && y0 <= kSlack && x1 >= static_cast<float>(width) - kSlack &&
           y1 >= static_cast<float>(height) - kSlack;
}

// Whether an image draws whole: not a fill short of its end.
bool DrawsWhole(const Image& img) { return img.type != Image::Type::Filled || img.fillAmount() >= 1.0f; }

// Where a ray from (cx, cy) at `angle` (radians, 0 = +u, counter-clockwise) leaves the unit square.
Vector2 ExitPoint(float cx, float cy, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - cx) / dx);
    if (dx < -1e-6f) t = std::min(t, -cx / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - cy) / dy);
    if (dy < -1e-6f) t = std::min(t, -cy / dy);
    return {std::clamp(cx + dx * t, 0.0f, 1.0f), std::clamp(cy + dy * t, 0.0f, 1.0f)};
}

// A radial fill as a fan of triangles (degenerate quads) in the quad's 0..1 space.
void RadialFill(Batch2D& batch, const Vector2 c[4], const Image& img, Color color, GLuint texture) {
    float cx = 0.5f, cy = 0.5f, start = 0, sweep = 2 * Mathf::PI;
    const int origin = img.fillOrigin;
    if (img.fillMethod == Image::FillMethod::Radial360) {
        const float starts[] = {-Mathf::PI / 2, Mathf::PI, Mathf::PI / 2, 0};  // bottom, left, top, right
        start = starts[std::clamp(origin, 0, 3)];
    } else if (img.fillMethod == Image::FillMethod::Radial180) {
        sweep = Mathf::PI;
        const float cxs[] = {0.5f, 0.0f, 0.5f, 1.0f}, cys[] = {0.0f, 0.5f, 1.0f, 0.5f};
        const float starts[] = {0, Mathf::PI / 2, Mathf::PI, -Mathf::PI / 2};
        int o = std::clamp(origin, 0, 3);
        cx = cxs[o];
        cy = cys[o];
        start = starts[o];
    } else {
        sweep = Mathf::PI / 2;
        const float cxs[] = {0, 0, 1, 1}, cys[] = {0, 1, 1, 0};
        const float starts[] = {0, -Mathf::PI / 2, Mathf::PI, Mathf::PI / 2};
        int o = std::clamp(origin, 0, 3);
        cx = cxs[o];
        cy = cys[o];
        start = starts[o];
    }
    // Clockwise fills run against the angle; the sweep starts from the far side so the origin edge stays put.
    float dir = img.fillClockwise ? -1.0f : 1.0f;
    if (img.fillMethod != Image::FillMethod::Radial360 && img.fillClockwise) start += sweep, dir = -1.0f;
    float total = sweep * img.fillAmount();
    int segments = std::max(1, static_cast<int>(std::ceil(kRadialSegments * total / (2 * Mathf::PI))));
    Vector2 center{cx, cy};
    for (int i = 0; i < segments; ++i) {
        float a0 = start + dir * total * i / segments;
        float a1 = start + dir * total * (i + 1) / segments;
        Vector2 p0 = ExitPoint(cx, cy, a0), p1 = ExitPoint(cx, cy, a1);
        Quad2D q;
        const Vector2 local[4] = {center, p0, p1, p1};
        for (int k = 0; k < 4; ++k) {
            q.corners[k] = Bilinear(c, local[k].x, local[k].y);
            q.uv[k] = local[k];
        }
        q.color = color;
        if (texture) {
            q.fill = QuadFill::Texture;
            q.texture = texture;
        }
        batch.Add(q);
    }
}

}  // namespace

void UiPass::Draw(Batch2D& batch, const GlyphAtlas& regular, const GlyphAtlas& bold, int width, int height) {
    items_ = 0;
    textsBuilt_ = 0;
    veil_ = 0;
    // Runs of texts not drawn lately are dropped now and then (a text's address may be reused by a new one; its
    // layout's stamp then differs).
    if (++frame_ % 64 == 0) std::erase_if(runs_, [this](const auto& e) { return e.second.frame + 64 < frame_; });
    for (const UIDrawItem& item : ui::CollectDrawList()) {
        if (!item.graphic || item.color.a <= 0.001f) continue;
        Vector2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = Project(item.canvas, item.corners[i]);
        if (item.clipped) {
            Vector2 a = Project(item.canvas, Vector3(item.clipRect.xMin(), item.clipRect.yMin(), item.corners[0].z));
            Vector2 b = Project(item.canvas, Vector3(item.clipRect.xMax(), item.clipRect.yMax(), item.corners[0].z));
            Rect clip = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
            if (clip.width <= 0 || clip.height <= 0) continue;
            batch.SetClip(clip);
        } else {
            batch.SetClip(std::nullopt);
            if (item.color.a > veil_) {
                auto* img = dynamic_cast<Image*>(item.graphic);
                const bool plain = img && !img->activeSprite() && DrawsWhole(*img);
                if (plain && CoversTarget(corners, width, height)) veil_ = std::min(item.color.a, 1.0f);
            }
        }
        DrawItem(batch, item, corners, regular, bold);
        ++items_;
    }
    batch.SetClip(std::nullopt);
    batch.SetGrey(0);
    DrawParticles(batch);
}

void UiPass::DrawText(Batch2D& batch, const UIDrawItem& item, Text& text, const Vector2 c[4], const GlyphAtlas& regular,
                      const GlyphAtlas& bold) {
    RectTransform* rt = text.rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    TextRun& run = runs_[&text];
    const uint64_t stamp = text.layoutStamp();
    bool same = run.stamp == stamp && run.alpha == item.alpha && run.bold == text.bold && run.color == text.color &&
                run.material == text.material;
    for (int i = 0; same && i < 4; ++i) same = run.corners[i] == c[i];
    if (!same) {
        BuildRun(run, text, c, item.alpha, regular, bold);
        ++textsBuilt_;
    }
    run.frame = frame_;
    for (const Quad2D& q : run.quads) batch.Add(q);
}

void UiPass::BuildRun(TextRun& run, Text& text, const Vector2 c[4], float alpha, const GlyphAtlas& regular,
                      const GlyphAtlas& bold) {
    run.stamp = text.layoutStamp();
    for (int i = 0; i < 4; ++i) run.corners[i] = c[i];
    run.color = text.color;
    run.alpha = alpha;
    run.bold = text.bold;
    run.material = text.material;
    run.quads.clear();
    const Rect r = text.rectTransform()->rect();
    const float screenScale = Vector2::Distance(c[0], c[3]) / r.width;
    const TextLayout& layout = text.layout();
    // Faces, outlines and underlays are gathered apart and put back to front.
    std::vector<Quad2D> outlines, underlays;
    // Neighbouring glyphs mostly share their material: the last one found serves again.
    const std::string* lastName = nullptr;
    const FontMaterial* look = nullptr;
    for (const TextGlyph& glyph : layout.glyphs) {
        Vector2 p = Bilinear(c, (glyph.x - r.x) / r.width, (glyph.baseline - r.y) / r.height);
        Color color = glyph.color;
        color.a *= alpha;
        float size = glyph.size * screenScale;
        if (glyph.codepoint == 0) {
            GLuint tex = textures_.Find(glyph.spriteName);
            Quad2D q = Quad2D::FromRect(Rect(p.x, p.y - size * 0.2f, size, size), tex ? Color(1, 1, 1, color.a) : color,
                                        tex ? 0 : size * 0.25f);
            if (tex) {
                q.fill = QuadFill::Texture;
                q.texture = tex;
            }
            run.quads.push_back(q);
            continue;
        }
        const std::string& name = glyph.material.empty() ? text.material : glyph.material;
        if (!lastName || *lastName != name) {
            lastName = &name;
            look = FontMaterials::Find(name);
        }
        const GlyphAtlas& face = glyph.bold || text.bold ? bold : regular;
        Quad2D q;
        if (!face.GlyphQuad(glyph.codepoint, p.x, p.y, size, color, glyph.italic, q)) continue;
        if (!look) {
            run.quads.push_back(q);
            continue;
        }
        // The copies stand round the glyph at its outline's width: eight directions, sixteen once the gaps between
        // them would show (wider than about three pixels).
        const auto ring = [&q](std::vector<Quad2D>& into, Vector2 centre, float width, Color tint) {
            const int n = width > 3.0f ? 16 : 8;
            for (int k = 0; k < n; ++k) {
                const float a = 2.0f * Mathf::PI * static_cast<float>(k) / static_cast<float>(n);
                const Vector2 d = centre + Vector2(std::cos(a), std::sin(a)) * width;
                Quad2D copy = q;
                for (Vector2& corner : copy.corners) corner = corner + d;
                copy.color = tint;
                into.push_back(copy);
            }
        };
        if (look->underlay) {
            Color tint = look->underlayColor;
            tint.a *= color.a;
            const Vector2 offset = look->underlayOffset * size;
            const float spread = look->underlayDilate * size + look->outlineWidth * size;
            if (spread >= 0.5f) {
                ring(underlays, offset, spread, tint);
            } else {
                Quad2D copy = q;
                for (Vector2& corner : copy.corners) corner = corner + offset;
                copy.color = tint;
                underlays.push_back(copy);
            }
        }
        if (look->outlineWidth > 0) {
            Color tint = look->outlineColor;
            tint.a *= color.a;
            ring(outlines, Vector2(0, 0), std::max(look->outlineWidth * size, 0.75f), tint);
        }
        q.color = Color(color.r * look->face.r, color.g * look->face.g, color.b * look->face.b, color.a * look->face.a);
        run.quads.push_back(q);
    }
    if (!outlines.empty() || !underlays.empty()) {
        underlays.insert(underlays.end(), outlines.begin(), outlines.end());
        underlays.insert(underlays.end(), run.quads.begin(), run.quads.end());
        run.quads = std::move(underlays);
    }
}

void UiPass::DrawParticles(Batch2D& batch) {
    // Live particles show as dots spread over the system's rectangle (golden-angle spiral), over the UI.
    objects_.Refresh();
    for (UIParticleSystem* ps : objects_.particles()) {
        int n = ps->particleCount();
        auto* rt = dynamic_cast<RectTransform*>(ps->transform());
        Canvas* canvas = ps->gameObject()->GetComponentInParent<Canvas>();
        if (n == 0 || !rt || (canvas && !canvas->enabled())) continue;
        Vector3 wc[4];
        rt->GetWorldCorners(wc);
        Vector2 c[4];
        for (int i = 0; i < 4; ++i) c[i] = Project(canvas, wc[i]);
        float alpha = CanvasGroup::EffectiveAlpha(ps->gameObject());
        float dot = std::clamp(Vector2::Distance(c[0], c[3]) / 20.0f, 4.0f, 12.0f);
        for (int i = 0; i < n; ++i) {
            float r = 0.5f * std::sqrt((i + 0.5f) / static_cast<float>(n));
            float a = static_cast<float>(i) * 2.39996323f;
            Vector2 p = Bilinear(c, 0.5f + r * std::cos(a), 0.5f + r * std::sin(a));
            batch.Add(
                Quad2D::FromRect(Rect(p.x - dot / 2, p.y - dot / 2, dot, dot), Color(1, 0.9f, 0.4f, alpha), dot / 2));
        }
    }
}

void UiPass::DrawItem(Batch2D& batch, const UIDrawItem& item, const Vector2 c[4], const GlyphAtlas& regular,
                      const GlyphAtlas& bold) {
    Graphic* g = item.graphic;
    batch.SetGrey(Mathf::Clamp01(g->materialEffectAmount));
    if (auto* text = dynamic_cast<Text*>(g)) {
        DrawText(batch, item, *text, c, regular, bold);
        return;
    }
    if (auto* raw = dynamic_cast<RawImage*>(g)) {
        GLuint tex = textures_.Find(raw->texture);
        Quad2D q = QuadOver(c, 0, 0, 1, 1, item.color);
        if (tex) {
            q.fill = QuadFill::Texture;
            q.texture = tex;
            q.SetUvRect(raw->uvRect);
        }
        batch.Add(q);
        return;
    }
    if (auto* img = dynamic_cast<Image*>(g)) {
        const SpritePtr& sprite = img->activeSprite();
        GLuint tex = sprite ? textures_.Find(sprite->name) : 0;
        // A stand-in for a picture that is not in assets/: rounded by a fifth of the shorter side, at most 24 px;
        // the toolkit's round built-in "Knob" is a disc.
        float shorter = std::min(Vector2::Distance(c[0], c[3]), Vector2::Distance(c[0], c[1]));
        float radius =
            sprite && !tex ? (sprite->name == "Knob" ? shorter * 0.5f : std::min(shorter * 0.2f, 24.0f)) : 0.0f;
        const bool full = DrawsWhole(*img);
        if (sprite && !tex && full && sprite->name != "Knob") {
            DrawFrame(batch, c, *img, item.color, radius);
            return;
        }
        auto finish = [&](Quad2D q) {
            if (tex) {
                q.fill = QuadFill::Texture;
                q.texture = tex;
            }
            q.radius = radius;
            batch.Add(q);
        };
        if (!full) {
            float t = img->fillAmount();
            if (t <= 0) return;
            switch (img->fillMethod) {
                case Image::FillMethod::Horizontal:
                    finish(img->fillOrigin == 1 ? QuadOver(c, 1 - t, 0, 1, 1, item.color)
                                                : QuadOver(c, 0, 0, t, 1, item.color));
                    return;
                case Image::FillMethod::Vertical:
                    finish(img->fillOrigin == 1 ? QuadOver(c, 0, 1 - t, 1, 1, item.color)
                                                : QuadOver(c, 0, 0, 1, t, item.color));
                    return;
                default:
                    RadialFill(batch, c, *img, item.color, tex);
                    return;
            }
        }
        // The whole picture: drawn over its visible part alone (the layers of a character are mostly clear).
        const Rect shown = tex ? textures_.VisibleUv(tex) : Rect(0, 0, 1, 1);
        const auto whole = [&](const Vector2 over[4]) {
            finish(QuadOver(over, shown.xMin(), shown.yMin(), shown.xMax(), shown.yMax(), item.color));
        };
        if (tex && img->preserveAspect && img->rectTransform()) {
            Rect r = img->rectTransform()->rect(), d = img->GetDrawingRect();
            if (r.width > 0 && r.height > 0) {
                Quad2D q = QuadOver(c, (d.xMin() - r.x) / r.width, (d.yMin() - r.y) / r.height,
                                    (d.xMax() - r.x) / r.width, (d.yMax() - r.y) / r.height, item.color);
                whole(q.corners);
                return;
            }
        }
        whole(c);
        return;
    }
    if (auto* bar = dynamic_cast<ProceduralProgressBar*>(g)) {
        // Border, then the background inset by two pixels, then the filled part of the background.
        float shorter = std::min(Vector2::Distance(c[0], c[3]), Vector2::Distance(c[0], c[1]));
        float len = std::max(Vector2::Distance(c[0], c[3]), 1.0f), tall = std::max(Vector2::Distance(c[0], c[1]), 1.0f);
        float iu = std::min(2.0f / len, 0.25f), iv = std::min(2.0f / tall, 0.25f);
        auto faded = [&](Color col) { return col.WithAlpha(col.a * item.alpha); };
        Quad2D border = QuadOver(c, 0, 0, 1, 1, faded(bar->borderColor));
        border.radius = shorter / 2;
        batch.Add(border);
        Quad2D back = QuadOver(c, iu, iv, 1 - iu, 1 - iv, faded(bar->backgroundColor));
        back.radius = shorter / 2 - 2;
        batch.Add(back);
        if (bar->value() > 0) {
            Quad2D fill = QuadOver(c, iu, iv, iu + (1 - 2 * iu) * bar->value(), 1 - iv, faded(bar->fillColor));
            fill.radius = shorter / 2 - 2;
            batch.Add(fill);
        }
        return;
    }
    // Other graphics (effect stand-ins without their own drawing) show as a soft rectangle of their colour.
    Quad2D q = QuadOver(c, 0, 0, 1, 1, item.color);
    q.radius = std::min(Vector2::Distance(c[0], c[3]), Vector2::Distance(c[0], c[1])) * 0.5f;
    batch.Add(q);
}

}  // namespace engine
