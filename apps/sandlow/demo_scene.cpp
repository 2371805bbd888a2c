#include "apps/sandlow/demo_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/scene/camera.h"
#include "engine/scene/material.h"
#include "engine/scene/primitives.h"
#include "engine/scene/renderer.h"
#include "engine/tools/screen_probe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace sandlow {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

void Stretch(RectTransform* rt) {
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, float size,
                    Color color) {
    GameObject* go = GameObject::Create(name, parent);
    Stretch(go->AddComponent<RectTransform>());
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->color = color;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pos,
                           Vector2 size, Color color, const std::string& text) {
    RectTransform* rt = Rect(name, parent, anchor, pos, size);
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->sprite = engine::Sprite::Create("ButtonRounded", size.x, size.y);
    img->color = color;
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = engine::Ref<engine::Graphic>(img);
    Label("Label", rt, text, size.y * 0.45f, Color::white());
    return button;
}

// A drawn primitive with its own coloured material (no collider: nothing moves on the demo stage).
GameObject* Prop(const std::string& name, engine::PrimitiveType type, engine::Vector3 pos, engine::Vector3 scale,
                 Color color) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Get(type));
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(color);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

void BuildStage() {
    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->tag = "MainCamera";
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->fieldOfView = 50;
    camera->backgroundColor = Color(0.16f, 0.18f, 0.24f);
    cameraGo->transform()->SetPosition({0, 14, -12});
    cameraGo->transform()->LookAt({0, 0, 1});

    using engine::PrimitiveType;
    Prop("Ground", PrimitiveType::Box, {0, -0.1f, 0}, {12, 0.2f, 18}, Color(0.93f, 0.82f, 0.6f));
    Prop("Hole", PrimitiveType::Cylinder, {0, 0.01f, -2}, {2.2f, 0.01f, 2.2f}, Color(0.05f, 0.05f, 0.08f));
    Prop("Crate", PrimitiveType::Box, {-3, 0.5f, 1}, {1, 1, 1}, Color(0.85f, 0.45f, 0.2f));
    Prop("Ball", PrimitiveType::Sphere, {2.5f, 0.5f, 0}, {1, 1, 1}, Color(0.3f, 0.6f, 0.95f));
    Prop("Barrel", PrimitiveType::Cylinder, {0.5f, 0.5f, 3}, {0.8f, 0.5f, 0.8f}, Color(0.35f, 0.75f, 0.4f));
    Prop("Cone", PrimitiveType::Cone, {-1.5f, 0.6f, 5}, {1.2f, 1.2f, 1.2f}, Color(0.95f, 0.85f, 0.25f));
}

}  // namespace

void BuildDemoScene() {
    BuildStage();
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<engine::Canvas>();
    auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    canvasGo->AddComponent<engine::GraphicRaycaster>();
    engine::Transform* canvas = canvasGo->transform();

    Label("Title", Rect("TitleBox", canvas, {0.5f, 1}, {0, -220}, {1000, 200}), "Sandlow", 120, Color::white());
    Label("Hint", Rect("HintBox", canvas, {0.5f, 1}, {0, -360}, {1000, 80}), "Steer the hole, swallow the props", 44,
          Color(1, 1, 1, 0.8f));
    engine::Button* play =
        MakeButton("PlayButton", canvas, {0.5f, 0}, {0, 260}, {520, 170}, Color(1.0f, 0.55f, 0.1f), "Play");

    // The popup: a dim layer over everything, a panel and a close button.
    GameObject* popup = GameObject::Create("PopupDemo", canvas);
    Stretch(popup->AddComponent<RectTransform>());
    auto* dim = popup->AddComponent<engine::Image>();
    dim->color = Color(0, 0, 0, 0.6f);
    RectTransform* panel = Rect("Panel", popup->transform(), {0.5f, 0.5f}, {0, 0}, {860, 760});
    auto* panelImage = panel->gameObject()->AddComponent<engine::Image>();
    panelImage->sprite = engine::Sprite::Create("PanelRounded", 860, 760);
    panelImage->color = Color(0.2f, 0.45f, 0.85f);
    Label("Message", Rect("MessageBox", panel, {0.5f, 1}, {0, -220}, {780, 300}), "Levels arrive soon", 64,
          Color::white());
    engine::Button* close =
        MakeButton("CloseButton", panel, {0.5f, 0}, {0, 140}, {400, 140}, Color(0.2f, 0.75f, 0.35f), "Close");
    popup->SetActive(false);

    engine::Ref<GameObject> popupRef(popup);
    play->onClick.AddListener([popupRef] {
        if (!popupRef) return;
        popupRef->SetActive(true);
    });
    close->onClick.AddListener([popupRef] {
        if (!popupRef) return;
        popupRef->SetActive(false);
    });
    engine::ScreenProbe::SetPopupReader(
        [popupRef] { return popupRef && popupRef->activeInHierarchy() ? std::string("PopupDemo") : std::string(); });
    engine::ScreenProbe::SetViewReader([] { return std::string("Demo"); });
}

void RegisterDemoScene() { engine::SceneManager::Register(0, "Demo", &BuildDemoScene); }

}  // namespace sandlow
