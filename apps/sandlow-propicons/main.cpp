// sandlow-propicons: renders every prop model (GameAssets/PropModels, the models the levels draw) to a small
// thumbnail seen from a three-quarter angle on a transparent background, and writes the "propicon" atlas the goal
// cards and the flying goal tiles look their icons up in: one PNG a prop under Sprites/ ("<model>_SDF.png") and the
// list in Atlas/propicon.json. The atlas holds plain RGBA icons; the loader only needs the names. Its fallback sprite
// has no picture on purpose: the cards tell it apart by name and show the goal's name instead.
//
// Usage: sandlow-propicons [--assets DIR] [--size PIXELS]   (scripts/make_prop_icons.sh runs it)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/io/resources.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/image_file.h"
#include "engine/render/render_window.h"
#include "engine/scene/camera.h"
#include "engine/scene/render_settings.h"
#include "engine/scene/renderer.h"
#include "engine/tools/camera_capture.h"
#include "game/gameplay/props/prop_model_library.h"

namespace {

constexpr int kSupersample = 4;  // drawn this many times larger, then averaged down for smooth edges
constexpr char kFallback[] = "Prop_Fallback_SDF";

// The picture of the same view over black and over white gives each pixel's coverage: where the two differ the
// background shows through. Colours come out straight (not premultiplied), averaged over `factor` x `factor` blocks.
engine::Bitmap Compose(const engine::CapturedFrame& black, const engine::CapturedFrame& white, int factor) {
    engine::Bitmap out;
    out.width = black.width / factor;
    out.height = black.height / factor;
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            double colour[3] = {0, 0, 0}, alpha = 0;
            for (int sy = 0; sy < factor; ++sy)
                for (int sx = 0; sx < factor; ++sx) {
                    size_t i = (static_cast<size_t>(y * factor + sy) * black.width + (x * factor + sx)) * 3;
                    double a = 0;
                    for (int k = 0; k < 3; ++k) a += 1.0 - (white.rgb[i + k] - black.rgb[i + k]) / 255.0;
                    a = std::clamp(a / 3.0, 0.0, 1.0);
                    alpha += a;
                    for (int k = 0; k < 3; ++k) colour[k] += black.rgb[i + k] / 255.0;  // over black: colour * alpha
                }
            size_t o = (static_cast<size_t>(y) * out.width + x) * 4;
            for (int k = 0; k < 3; ++k)
                out.rgba[o + k] =
                    alpha > 1e-6 ? static_cast<uint8_t>(std::lround(std::clamp(colour[k] / alpha, 0.0, 1.0) * 255.0))
                                 : 0;
            out.rgba[o + 3] = static_cast<uint8_t>(std::lround(alpha / (factor * factor) * 255.0));
        }
    return out;
}

// World bounds of everything the object draws.
bool DrawnBounds(engine::GameObject* go, engine::Bounds& out) {
    bool any = false;
    for (engine::MeshRenderer* r : go->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!any)
            out = r->bounds();
        else
            out.Encapsulate(r->bounds());
        any = true;
    }
    return any;
}

// Points the camera at the bounds from above and to the front-right, framing them with a small margin.
void Frame(engine::Camera* camera, const engine::Bounds& bounds) {
    const engine::Vector3 centre = bounds.center;
    const float radius = std::max(bounds.extents.magnitude(), 0.05f);
    const engine::Vector3 from = engine::Vector3{1.0f, 1.15f, -1.0f}.normalized();
    camera->transform()->SetPosition(centre + from * (radius * 4.0f));
    camera->transform()->LookAt(centre);
    camera->orthographic = true;
    camera->orthographicSize = radius * 1.05f;
    camera->nearClipPlane = 0.01f;
    camera->farClipPlane = radius * 10.0f;
}

std::string AtlasJson(const std::vector<std::string>& names, int size) {
    auto entry = [size](const std::string& name) {
        return "{\"name\": \"" + name + "\", \"width\": " + std::to_string(size) +
               ", \"height\": " + std::to_string(size) + "}";
    };
    std::string text =
        "{\n  \"type\": \"LocalSDFSpriteAtlas\",\n  \"fallbackSprite\": " + entry(kFallback) + ",\n  \"sprites\": [\n";
    for (size_t i = 0; i < names.size(); ++i) text += "    " + entry(names[i]) + (i + 1 < names.size() ? ",\n" : "\n");
    return text + "  ]\n}\n";
}

int Usage() {
    std::cerr << "usage: sandlow-propicons [--assets DIR] [--size PIXELS]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets;
    int size = 64;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (a == "--size" && i + 1 < argc) {
            size = std::atoi(argv[++i]);
            if (size < 8 || size > 512) return Usage();
        } else {
            return Usage();
        }
    }
    if (!assets.empty()) engine::Resources::SetRoot(assets);
    assets = engine::Resources::Root();
    if (assets.empty()) {
        std::cerr << "sandlow-propicons: no assets folder found (give --assets)\n";
        return 1;
    }

    std::string error;
    engine::WindowSettings settings;
    settings.offscreen = true;
    settings.width = settings.height = size;
    auto window = engine::RenderWindow::Open(settings, error);
    if (!window) {
        std::cerr << "sandlow-propicons: no OpenGL: " << error << "\n";
        return 1;
    }
    engine::FrameRenderer renderer;
    if (!renderer.Init(error)) {
        std::cerr << "sandlow-propicons: " << error << "\n";
        return 1;
    }
    // An icon is the model alone: no shadow on a ground that is not there.
    engine::RenderSettings::shadows = false;

    auto models = engine::Resources::Load<game::PropModels>("GameAssets/PropModels");
    if (!models || models->models.empty()) {
        std::cerr << "sandlow-propicons: no models in " << assets << "/GameAssets/PropModels.json\n";
        return 1;
    }
    game::PropModelLibrary::RegisterAll();
    engine::GameObject* eye = engine::GameObject::Create("IconCamera");
    auto* camera = eye->AddComponent<engine::Camera>();

    std::vector<std::string> names;
    const int drawn = size * kSupersample;
    for (const game::PropModelDefinition& model : models->models) {
        engine::GameObject* prop = engine::InstantiatePrefab(game::PropModelLibrary::PathOf(model.name));
        engine::Bounds bounds;
        if (!prop || !DrawnBounds(prop, bounds)) {
            std::cerr << "sandlow-propicons: " << model.name << " draws nothing, left out\n";
            if (prop) prop->SetActive(false);
            continue;
        }
        Frame(camera, bounds);
        engine::CapturedFrame overBlack, overWhite;
        camera->backgroundColor = engine::Color::black();
        bool ok = engine::CameraCapture::Capture(*camera, drawn, drawn, overBlack);
        camera->backgroundColor = engine::Color::white();
        ok = ok && engine::CameraCapture::Capture(*camera, drawn, drawn, overWhite);
        prop->SetActive(false);
        if (!ok) {
            std::cerr << "sandlow-propicons: cannot draw " << model.name << "\n";
            return 1;
        }
        const std::string name = model.name + "_SDF";
        const std::string path = assets + "/Sprites/" + name + ".png";
        if (!engine::WritePng(path, Compose(overBlack, overWhite, kSupersample), error)) {
            std::cerr << "sandlow-propicons: " << error << "\n";
            return 1;
        }
        names.push_back(name);
    }
    std::ofstream atlas(assets + "/Atlas/propicon.json", std::ios::trunc);
    atlas << AtlasJson(names, size);
    if (!atlas.flush()) {
        std::cerr << "sandlow-propicons: cannot write " << assets << "/Atlas/propicon.json\n";
        return 1;
    }
    std::cout << "sandlow-propicons: " << names.size() << " icons of " << size << "x" << size << " in " << assets
              << "\n";
    return 0;
}
