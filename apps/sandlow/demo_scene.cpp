/*
 * Fills an otherwise empty scene with a small 3D stage and the game's real menu shell, then adds
 * demo-only popups and button handlers on top. Layout component names are registered first,
 * because the shell and the mailbox are built from layouts that refer to them. The layout reader
 * fills each component's fields, and its Awake then hooks up the buttons from those fields. Button
 * handlers go through the shared PopupManager with popup ids, so a popup has to be known to it
 * under the id a button asks for.
 */
#include "apps/sandlow/demo_scene.h"

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/primitives.h"
#include "engine/scene/camera.h"
#include "engine/scene/material.h"
#include "engine/scene/renderer.h"
#include "engine/ui/effects.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/home/coin_display_controller.h"
#include "game/shop/shop_screens.h"
#include "game/startup/startup_scenes.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/screens.h"
#include "game/ui/widgets/infinite_scroll_rect.h"
#include "game/ui/widgets/widget_layouts.h"

namespace sandlow {
namespace {

using engine::Color;
using engine::GameObject;

// A drawn primitive with its own coloured material (no collider: nothing moves on the demo stage).
GameObject* Prop(const std::string& name, engine::PrimitiveType type, engine::Vector3 pos, engine::Vector3 scale,
                 Color color) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Get(type));
    // Each prop gets a material of its own, so setting its colour leaves other props that use the
    // same primitive mesh unchanged.
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(color);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

// Props are placed by their centres. With a one-unit box, the ground at y -0.1 and 0.2 high has
// its top face at y 0, so the crate at y 0.5 rests on it and the flat hole disc at y 0.01 lies
// just above the surface.
void BuildStage() {
    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->tag = "MainCamera";
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->fieldOfView = 50;
    camera->backgroundColor = Color(0.16f, 0.18f, 0.24f);
    cameraGo->transform()->SetPosition({0, 14, -12});
    // Aimed after it is placed, since the direction depends on the position: from (0, 14, -12) to
    // (0, 0, 1) is 14 down and 13 forward, a tilt of about 47 degrees.
    cameraGo->transform()->LookAt({0, 0, 1});

    using engine::PrimitiveType;
    Prop("Ground", PrimitiveType::Box, {0, -0.1f, 0}, {12, 0.2f, 18}, Color(0.93f, 0.82f, 0.6f));
    Prop("Hole", PrimitiveType::Cylinder, {0, 0.01f, -2}, {2.2f, 0.01f, 2.2f}, Color(0.05f, 0.05f, 0.08f));
    Prop("Crate", PrimitiveType::Box, {-3, 0.5f, 1}, {1, 1, 1}, Color(0.85f, 0.45f, 0.2f));
    Prop("Ball", PrimitiveType::Sphere, {2.5f, 0.5f, 0}, {1, 1, 1}, Color(0.3f, 0.6f, 0.95f));
    Prop("Barrel", PrimitiveType::Cylinder, {0.5f, 0.5f, 3}, {0.8f, 0.5f, 0.8f}, Color(0.35f, 0.75f, 0.4f));
    Prop("Cone", PrimitiveType::Cone, {-1.5f, 0.6f, 5}, {1.2f, 1.2f, 1.2f}, Color(0.95f, 0.85f, 0.25f));
}

// A demo popup: "buttonClose" closes it; an optional button ("more") opens another popup ("opens") on top.
class DemoPopup : public game::GamePopup {
  public:
    engine::Ref<engine::Button> more;
    // Stays empty when the layout names no popup or an unknown one; Awake then leaves the "more"
    // button without a handler.
    std::optional<game::PopupID> opens;
    // Where the close button sits below the popup.
    std::string closePath = "Panel/buttonClose";

    static void ReadLayout(GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
        auto* popup = go->AddComponent<DemoPopup>();
        game::ReadGamePopupFields(popup, fields, ctx);
        ctx.Read(fields, "close", popup->closePath);
        ctx.Part<engine::Button>(fields, "more", popup, [popup](engine::Button* b) { popup->more = b; });
        std::string id;
        // A missing "opens" is allowed and passes silently. One that is present but does not parse
        // is reported as a field error, and the popup is still built.
        if (ctx.Read(fields, "opens", id)) {
            popup->opens = game::ParsePopupID(id);
            if (!popup->opens) ctx.FieldError("opens", "a popup id");
        }
    }
    // Works from closePath, more and opens, so the layout fields have to be read before this runs.
    // A missing close button is tolerated. The handlers keep a Ref to the popup and test it at the
    // time of the click rather than relying on a raw pointer.
    void Awake() override {
        engine::Ref<DemoPopup> self(this);
        if (auto* close = game::FindPart<engine::Button>(this, closePath))
            close->onClick.AddListener([self] {
                if (self) game::PopupManager::I()->ClosePopup(self->id);
            });
        if (more && opens)
            more->onClick.AddListener([self] {
                if (self && self->opens) game::PopupManager::I()->LoadPopup(*self->opens);
            });
    }
};

// One mail row: a gift amount in its badge and who sent it.
class DemoMailRow : public engine::Cloneable<DemoMailRow>, public Plexa::InfinityScrollview::IInfiniteScrollItem {
  public:
    DemoMailRow() = default;
    // Rows are cloned from one template. The part references are copied along with the row they
    // came from, and Awake rebinds them to the new row, so that a clone writes to its own texts
    // and not to the template's. A new part field needs both steps.
    DemoMailRow(const DemoMailRow& o) : Cloneable(o) {
        label.CopyFrom(o.label, &o);
        badge.CopyFrom(o.badge, &o);
    }
    engine::PartRef<engine::Text> label;
    engine::PartRef<engine::Text> badge;

    static void ReadLayout(GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
        auto* row = go->AddComponent<DemoMailRow>();
        ctx.Part<engine::Text>(fields, "label", row, [row](engine::Text* t) { row->label = t; });
        ctx.Part<engine::Text>(fields, "badge", row, [row](engine::Text* t) { row->badge = t; });
    }
    void Awake() override {
        label.Rebind(this);
        badge.Rebind(this);
    }
    void Hide() override {}
    // Called again with other data when the list reuses a row, so it must set everything that
    // differs between rows. The data must point to an int, as DemoMail::OnEnter stores it; null
    // counts as index 0.
    void UpdateItemData(const Plexa::InfinityScrollview::ItemData& data) override {
        const int n = data ? *static_cast<int*>(data.get()) : 0;
        if (label) label->SetText("Gift from Player " + std::to_string(n + 1));
        // The amounts cycle through 10 to 90 in steps of ten: index 0 gives 10, index 8 gives 90,
        // and index 9 gives 10 again.
        if (badge) badge->SetText(std::to_string(10 * (n % 9 + 1)));
    }
};

// The demo's mailbox: ten thousand rows in the recycled list, filled on the first open.
class DemoMail : public game::GamePopup {
  public:
    static constexpr int kRows = 10000;
    engine::Ref<Plexa::InfinityScrollview::InfiniteScrollRect> list;
    // The template the list makes its rows from; without it OnEnter leaves the mailbox empty.
    engine::Ref<engine::RectTransform> row;

    static void ReadLayout(GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
        auto* popup = go->AddComponent<DemoMail>();
        game::ReadGamePopupFields(popup, fields, ctx);
        ctx.Part<Plexa::InfinityScrollview::InfiniteScrollRect>(
            fields, "list", popup, [popup](Plexa::InfinityScrollview::InfiniteScrollRect* l) { popup->list = l; });
        ctx.Part<engine::RectTransform>(fields, "row", popup, [popup](engine::RectTransform* r) { popup->row = r; });
    }
    void Awake() override {
        engine::Ref<DemoMail> self(this);
        if (auto* close = game::FindPart<engine::Button>(this, "Panel/buttonClose"))
            close->onClick.AddListener([self] {
                if (self) game::PopupManager::I()->ClosePopup(self->id);
            });
    }
    void OnEnter(bool anim, bool isSlide) override {
        GamePopup::OnEnter(anim, isSlide);
        // A list that already holds items is left alone, so reopening the mailbox does not add
        // another ten thousand. The base OnEnter has run by now, so the popup still opens when the
        // list or row is missing.
        if (!list || !row || list->ListItemElementCount() > 0) return;
        list->Init({row.get()});
        // Each item is only a shared int holding its index; the visible text is made in
        // DemoMailRow::UpdateItemData.
        for (int i = 0; i < kRows; ++i) list->AddItemData(std::make_shared<int>(i), 0, 0);
    }
};

// Must run before any layout is built, since the layouts look up their components by these
// registered names. The last line ties a popup's template path to the layout it is built from on
// demand.
void RegisterDemoScreens() {
    game::RegisterScreenFramework();
    game::RegisterWidgetLayouts();
    game::ShopStartup::RegisterScreens();
    game::RegisterLayoutComponent<DemoMailRow>("DemoMailRow");
    game::RegisterLayoutComponent<DemoMail>("DemoMail");
    game::RegisterLayoutComponent<DemoPopup>("DemoPopup");
    game::LayoutBuilder::RegisterTemplate("Popups/PanelNotEnoughLevel", "Layouts/PanelNotEnoughLevel");
}

}  // namespace

// The order matters: names are registered first, then the shell is built, and only then can its
// popups and home buttons be found and changed. Parts that are not found are skipped, so a changed
// layout loses a button's handler without stopping the scene.
void BuildDemoScene() {
    RegisterDemoScreens();
    BuildStage();
    game::MainShell shell = game::BuildMainShell();
    shell.viewManager->gameSceneBuildIndex = -1;  // the demo has no level world behind it
    shell.popups->openLoadingOnStart = false;     // nor a start-up to wait for
    // Built up front and added under PopupID::Mail, the id that the Mail button's handler loads.
    if (GameObject* mailObject = game::LayoutBuilder::Build("Layouts/DemoMail"))
        shell.popups->AddPopup(game::PopupID::Mail, mailObject->GetComponent<game::GamePopup>());
    // The demo's own buttons on the home view (the game's home does not carry them): Mail opens the mailbox of ten
    // thousand rows, Gift grants coins and boosters and plays them in.
    for (const char* path : {"Views/HomeView/Panel/Mail", "Views/HomeView/Panel/Gift"})
        if (auto* demoButton = game::LayoutContext::FindIn<GameObject>(shell.views, path)) demoButton->SetActive(true);
    if (auto* mail = game::LayoutContext::FindIn<engine::Button>(shell.views, "Views/HomeView/Panel/Mail"))
        mail->onClick.AddListener([] { game::PopupManager::I()->LoadPopup(game::PopupID::Mail); });
    if (auto* gift = game::LayoutContext::FindIn<engine::Button>(shell.views, "Views/HomeView/Panel/Gift"))
        gift->onClick.AddListener([] {
            auto* controller = ResourcesAnimationController::Instance();
            // Nothing is granted without a controller or while an earlier animation runs, so quick
            // repeated taps pay out once per animation.
            if (!controller || ResourcesAnimationController::IsPlaying()) return;
            AnimateResource reward;
            reward.Coin = 300;
            reward.Growth = 2;
            reward.Magnet = 1;
            reward.Shield = 5;
            // The same reward goes to the saved amounts and to the animation, so what is played in
            // matches what was granted.
            game::GameData::IncreaseResources(reward);
            controller->SetResource(reward);
            controller->StartAnimation();
        });
}

// Only hands over the builder; the objects are made when the "Demo" scene is loaded. Boot can
// therefore register it on every start, whether or not the demo was asked for.
void RegisterDemoScene() { engine::SceneManager::Register(kDemoSceneIndex, "Demo", &BuildDemoScene); }

}  // namespace sandlow
