/*
 * Builds in code what the hole and its level need: the power-ups, the hole's visual, the hint
 * templates, the in-level page with its joystick, and the floating-text pool.
 * `RegisterEquippedGameplayScene` registers a loader; when it runs, `EquipScene` calls `Install`
 * for the hole and then adds the page and the pool. `Install` registers the default templates
 * before it instantiates from them. Equipping the same scene again reuses the pieces that exist.
 * The developer-key switch is one flag shared by all holes, and `Update` checks it before it reads
 * a key.
 */
#include "game/level/hole_equipment.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/primitives.h"
#include "engine/scene/camera.h"
#include "engine/scene/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/fx/floating_text_controller_custom_pool.h"
#include "game/gameplay/fx/ui_persistent.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/hole/player_component.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/physics_layers.h"
#include "game/gameplay/powerups/blind_hazard.h"
#include "game/gameplay/powerups/dizzy_hazard.h"
#include "game/gameplay/powerups/growth_power_up.h"
#include "game/gameplay/powerups/hint_power_up.h"
#include "game/gameplay/powerups/immune_power_up.h"
#include "game/gameplay/powerups/increase_fov_power_up.h"
#include "game/gameplay/powerups/magnet_power_up.h"
#include "game/gameplay/powerups/shield_power_up.h"
#include "game/gameplay/powerups/speed_boost_power_up.h"
#include "game/level/gameplay_scene.h"
#include "game/level/level_meta_port.h"
#include "game/level/state_game.h"
#include "game/ui/game_ui_fly_effect.h"

namespace game {

using engine::GameObject;

namespace {
bool g_devKeys = false;
// The flag outlives a scene, so it registers a reset that turns it off again.
engine::StaticReset g_reset([] { g_devKeys = false; });

// Makes a child object with its own particle system. The effects built through it share the burst
// of 12 and the lifetime of 0.8 s and differ only in name.
engine::UIParticleSystem* Particles(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* ps = go->AddComponent<engine::UIParticleSystem>();
    ps->burstCount = 12;
    ps->startLifetime = 0.8f;
    return ps;
}

// Builds the visual as a tree without a parent and stores the parts in the fields of
// `PlayerComponent` and `PlayerFxComponent`. A new part has to be stored there too, or code that
// goes through those components cannot reach it. The shield, the magnet trigger and the direction
// arrow start inactive.
GameObject* BuildDefaultVisual() {
    GameObject* root = GameObject::Create("HoleVisual");
    auto* pc = root->AddComponent<PlayerComponent>();
    GameObject* visualRoot = GameObject::Create("Visual", root->transform());
    pc->defaultTransformComponent = visualRoot->transform();
    pc->boxTransformComponent = GameObject::Create("Box", visualRoot->transform())->transform();

    GameObject* fxGo = GameObject::Create("Fx", root->transform());
    auto* fx = fxGo->AddComponent<PlayerFxComponent>();
    fx->freezeFx = Particles(fxGo, "FreezeFx");
    fx->levelUpFx = Particles(fxGo, "LevelUpFx");
    fx->magnetFx = Particles(fxGo, "MagnetFx");
    fx->growthFx = Particles(fxGo, "GrowthFx");
    fx->bombFx = Particles(fxGo, "BombFx");
    fx->speedBoostFx = Particles(fxGo, "SpeedBoostFx");
    fx->magnifyingFx = Particles(fxGo, "MagnifyingFx");
    fx->dizzyFX = Particles(fxGo, "DizzyFx");
    fx->blindFx = Particles(fxGo, "BlindFx");
    fx->bonusCoinFx = Particles(fxGo, "BonusCoinFx");
    pc->playerFxComponent = fx;

    // The bubble is 1/140 of a unit so that the shield's scale of 140 makes it as wide as the hole.
    GameObject* shield = GameObject::Create("Shield", root->transform());
    shield->AddComponent<engine::MeshFilter>()->SetMesh(engine::Primitives::Sphere(1.05f / 140.0f));
    auto* shieldRenderer = shield->AddComponent<engine::MeshRenderer>();
    pc->shieldMaterial = std::make_shared<engine::Material>("Shield", "Transparent");
    pc->shieldMaterial->SetColor({0.4f, 0.8f, 1.0f, 0.35f});
    // Renderer and component hold the same material, so a colour set through `pc->shieldMaterial`
    // shows on the bubble.
    shieldRenderer->SetSharedMaterial(pc->shieldMaterial);
    auto* shieldCollider = shield->AddComponent<engine::SphereCollider>();
    // The same value as the mesh gets, 0.0075, so trigger and bubble grow together: at a scale of
    // 140 the radius is 1.05. Change both or neither.
    shieldCollider->SetRadius(1.05f / 140.0f);
    shieldCollider->SetIsTrigger(true);
    pc->shieldObject = shield;
    shield->SetActive(false);

    GameObject* magnet = GameObject::Create("MagnetTrigger", root->transform());
    magnet->SetLayer(PhysicsLayers::kWake);
    auto* magnetCollider = magnet->AddComponent<engine::SphereCollider>();
    magnetCollider->SetRadius(2);
    magnetCollider->SetIsTrigger(true);
    pc->_magnetCollider = magnetCollider;
    magnet->SetActive(false);

    // The bar holder is scaled per stage; the canvas under it maps 100 canvas units to one world unit.
    GameObject* holder = GameObject::Create("ProgressHolder", root->transform());
    holder->transform()->SetLocalPosition({0, 0.05f, -1.3f});
    pc->canvasProgressRT = holder->transform();
    GameObject* canvasGo = GameObject::Create("ProgressCanvas", holder->transform());
    auto* canvasRt = canvasGo->AddComponent<engine::RectTransform>();  // before the canvas, so the Refs below hold
    canvasRt->SetSizeDelta({200, 80});
    canvasGo->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    // Tips the canvas by 90 degrees about the x axis, so that it lies flat over the ground instead
    // of standing upright.
    canvasGo->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    // At this scale the 200 x 80 canvas measures 2 x 0.8 world units, before the scale of the
    // holder is applied.
    canvasGo->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    GameObject* textGo = GameObject::Create("SizeText", canvasGo->transform());
    textGo->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 40});
    auto* text = textGo->AddComponent<engine::Text>();
    text->SetFontSize(32);
    text->alignment = engine::TextAnchor::MiddleCenter;
    pc->txtHoleSize = text;
    GameObject* barGo = GameObject::Create("EnergyBar", canvasGo->transform());
    auto* barRt = barGo->AddComponent<engine::RectTransform>();
    barRt->SetSizeDelta({160, 16});
    barRt->SetAnchoredPosition({0, -30});
    pc->energyFill = barGo->AddComponent<engine::ProceduralProgressBar>();
    GameObject* arrowGo = GameObject::Create("DirectionArrow", canvasGo->transform());
    pc->directionArrow = arrowGo->AddComponent<engine::RectTransform>();
    GameObject* arrowSprite = GameObject::Create("ArrowSprite", arrowGo->transform());
    arrowSprite->AddComponent<engine::SpriteRenderer>();
    arrowGo->SetActive(false);

    pc->normalPropressUI = {"bar_normal", "arrow_normal", {0, 0, 0, 0.5f}, {0, 0, 0, 1}};
    pc->boosterPropressUI = {"bar_booster", "arrow_booster", {0.3f, 0.1f, 0, 0.5f}, {1, 0.8f, 0.2f, 1}};
    return root;
}

GameObject* BuildArrow() {
    GameObject* go = GameObject::Create("HintArrow");
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({90, 90});
    auto* arrow = go->AddComponent<UIArrowIndicator>();
    GameObject* pivot = GameObject::Create("Pivot", go->transform());
    arrow->arrowPivot = pivot->AddComponent<engine::RectTransform>();
    pivot->AddComponent<engine::Image>()->color = {1, 0.85f, 0.2f, 1};
    // A sibling of the pivot, not its child, so that turning the pivot leaves the icon upright.
    GameObject* icon = GameObject::Create("Icon", go->transform());
    icon->AddComponent<engine::RectTransform>()->SetSizeDelta({56, 56});
    arrow->icon = icon->AddComponent<engine::Image>();
    return go;
}

GameObject* BuildSymbol() {
    GameObject* go = GameObject::Create("HintSymbol");
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({48, 48});
    go->AddComponent<engine::Image>()->color = {1, 0.85f, 0.2f, 1};
    return go;
}

// Returns the object's component of type T, adding one if there is none, and disables it in both
// cases. A component that was already on the object therefore keeps its settings and is only
// switched off.
template <typename T>
T* AddDisabled(GameObject* go) {
    T* c = go->GetComponent<T>();
    if (!c) c = go->AddComponent<T>();
    c->SetEnabled(false);
    return c;
}
}  // namespace

// Each path is checked by itself, so a template registered earlier under one of them is kept and
// only the gaps are filled.
void HoleEquipment::RegisterDefaultTemplates() {
    if (!engine::Prefabs::Has(kVisualTemplate)) engine::Prefabs::Register(kVisualTemplate, &BuildDefaultVisual);
    if (!engine::Prefabs::Has("Gameplay/HintArrow")) engine::Prefabs::Register("Gameplay/HintArrow", &BuildArrow);
    if (!engine::Prefabs::Has("Gameplay/HintSymbol")) engine::Prefabs::Register("Gameplay/HintSymbol", &BuildSymbol);
}

// The `HoleEquipment` component doubles as the mark of an equipped hole: a second call finds it
// and returns before anything is added or spawned. A null hole gives null. The templates are
// registered first, because the hint objects and the visual are made from them, and the visual is
// spawned last, when the hole's power-up fields are filled.
HoleEquipment* HoleEquipment::Install(PlayerBehavior* hole) {
    if (!hole) return nullptr;
    GameObject* go = hole->gameObject();
    if (auto* existing = go->GetComponent<HoleEquipment>()) return existing;
    RegisterDefaultTemplates();
    auto* eq = go->AddComponent<HoleEquipment>();

    hole->magnetPowerUp = AddDisabled<MagnetPowerUp>(go);
    // Kept in a local of its own type, because the arrow and symbol templates are set on it
    // further down.
    auto* hint = AddDisabled<HintPowerUp>(go);
    hole->hintPowerUp = hint;
    hole->growthPowerUp = AddDisabled<GrowthPowerUp>(go);
    hole->speedBoostPU = AddDisabled<SpeedBoostPowerUp>(go);
    hole->magnifyingGlassPU = AddDisabled<IncreaseFOVPowerUp>(go);
    hole->immunePU = AddDisabled<ImmunePowerUp>(go);
    hole->blindHazard = AddDisabled<BlindHazard>(go);
    hole->dizzyHazard = AddDisabled<DizzyHazard>(go);
    hole->shieldPowerUp = AddDisabled<ShieldPowerUp>(go);
    // The effects from special props run for the time authored on them.
    for (PowerUpBase* p : {hole->speedBoostPU.get(), hole->magnifyingGlassPU.get(), hole->immunePU.get(),
                           hole->blindHazard.get(), hole->dizzyHazard.get()})
        p->duration = 8;

    GameObject* templ = engine::InstantiatePrefab("Gameplay/HintArrow");
    // Stays inactive, as this object is only the template the hint refers to and must not appear
    // by itself; the symbol below is treated the same way.
    templ->SetActive(false);
    hint->arrowPrefab = templ->GetComponent<UIArrowIndicator>();
    GameObject* symbol = engine::InstantiatePrefab("Gameplay/HintSymbol");
    symbol->SetActive(false);
    hint->onScreenSymbolPrefab = symbol;

    // `SpawnVisual` takes no argument, so the template path has to be in place before the call.
    hole->currentPlayerComponent = kVisualTemplate;
    eq->hole_ = hole;
    hole->SpawnVisual();
    return eq;
}

// Asks the hole on each call instead of storing the visual, so a swap is followed without any
// update here. Null until `Install` has set `hole_`.
PlayerComponent* HoleEquipment::visual() const { return hole_ ? hole_->CurrentPlayerComponent() : nullptr; }

void HoleEquipment::SetDeveloperKeys(bool on) { g_devKeys = on; }

bool HoleEquipment::developerKeys() { return g_devKeys; }

// Passes two gates before it looks at a key: the developer switch and a level in play. The keys
// are tested one by one without `else`, so two keys pressed in the same frame activate both
// power-ups.
void HoleEquipment::Update() {
    if (!g_devKeys || !LevelController::IsGamePlayActive) return;
    auto* hole = gameObject()->GetComponent<PlayerBehavior>();
    if (!hole) return;
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Alpha1)) hole->ActivateGrowthPowerUp();
    if (Input::GetKeyDown(KeyCode::Alpha2)) hole->ActivateMagnetPowerUp();
    if (Input::GetKeyDown(KeyCode::Alpha3)) hole->ActivateHintPowerUp();
    if (Input::GetKeyDown(KeyCode::Alpha4)) hole->ActivateShield();
    if (Input::GetKeyDown(KeyCode::Alpha5)) hole->ActivateSpeedBoostPowerUp();
    if (Input::GetKeyDown(KeyCode::Alpha6)) hole->ActivateMagnifyingGlassPU();
    if (Input::GetKeyDown(KeyCode::Alpha7)) hole->ActivateHazardBlind();
    if (Input::GetKeyDown(KeyCode::Alpha8)) hole->ActivateHazardDizzy();
    if (Input::GetKeyDown(KeyCode::Alpha9)) hole->ActivateImmunePU();
}

}  // namespace game

namespace game {

namespace {
// Anchors on the parent's opposite corners and a size delta of zero make the rect exactly as large
// as its parent, also after the parent changes size. It adds the `RectTransform` itself, so it is
// meant for an object that has just been created.
engine::RectTransform* FullScreen(GameObject* go) {
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    return rt;
}

// The weekly collect box at the top right: the weekly challenge's badge counting this level's weekly objects,
// hidden until a season's object and a maximum are set.
engine::RectTransform* BuildWeeklyCollectBox(engine::Transform* parent) {
    GameObject* box = GameObject::Create("ShoppingJourneyBox", parent);
    box->SetActive(false);
    auto* boxRt = box->AddComponent<engine::RectTransform>();
    boxRt->SetAnchors({1, 1}, {1, 1});
    // Anchor and pivot are both the top-right corner, so the offset below is measured between
    // corners: the box's right edge lies 40 units inside the parent's right edge and its top 410
    // units under the parent's top.
    boxRt->SetPivot({1, 1});
    // Below the goal cards of the top bar, which it would otherwise cover.
    boxRt->SetAnchoredPosition({-40, -410});
    boxRt->SetSizeDelta({150, 150});
    LevelMetaPort::Get().BuildWeeklyCounter(box);
    return boxRt;
}

// Builds the page on a canvas of its own and returns the page component. `view` may be null; the
// page then comes without the rotten-fruit effect, the weekly box and the fly effect. What the
// view already has is kept, so its fields are filled only where they are empty.
UIPersistent* BuildInLevelPage(StateGame* view) {
    GameObject* canvasGo = GameObject::Create("InLevelCanvas");
    FullScreen(canvasGo);
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 5;
    canvasGo->AddComponent<engine::CanvasScaler>();  // 1080 x 1920 reference, matched on width
    canvasGo->AddComponent<engine::GraphicRaycaster>();

    GameObject* pageGo = GameObject::Create("UIPersistent", canvasGo->transform());
    FullScreen(pageGo);
    auto* page = pageGo->AddComponent<UIPersistent>();

    // The hint's arrows and symbols live under this area; it takes no touches.
    GameObject* indication = GameObject::Create("BoosterIndication", pageGo->transform());
    engine::RectTransform* indicationRt = FullScreen(indication);
    if (view && !view->BoosterIndicationRT) view->BoosterIndicationRT = indicationRt;

    // The joystick takes touches on the lower half of the screen; its background follows the press.
    GameObject* stickGo = GameObject::Create("Joystick", pageGo->transform());
    // Inactive while it is put together, so that the adapter starts with its references, colours
    // and mode in place; `SetActive(true)` below ends this. Anything the joystick needs at its
    // start belongs between the two calls.
    stickGo->SetActive(false);
    auto* stickRt = stickGo->AddComponent<engine::RectTransform>();
    // Covers the full width and the lowest 55 % of the height: 1056 of 1920 units on a screen of
    // the reference size.
    stickRt->SetAnchors({0, 0}, {1, 0.55f});
    stickRt->SetSizeDelta({0, 0});
    auto* area = stickGo->AddComponent<engine::Image>();
    // Alpha 0: this image is there to receive touches, not to be seen.
    area->color = {1, 1, 1, 0};
    GameObject* bg = GameObject::Create("Background", stickGo->transform());
    auto* bgRt = bg->AddComponent<engine::RectTransform>();
    // Anchored to a single corner, so the background keeps its fixed size of 260 and its position
    // is an offset from the lower-left corner of the touch area.
    bgRt->SetAnchors({0, 0}, {0, 0});
    bgRt->SetSizeDelta({260, 260});
    auto* bgImage = bg->AddComponent<engine::Image>();
    // Background and handle ignore touches, so that a press on them is taken by the area image of
    // the joystick.
    bgImage->raycastTarget = false;
    GameObject* handle = GameObject::Create("Handle", bg->transform());
    handle->AddComponent<engine::RectTransform>()->SetSizeDelta({110, 110});
    auto* handleImage = handle->AddComponent<engine::Image>();
    handleImage->raycastTarget = false;
    auto* stick = stickGo->AddComponent<JoystickAdapter>();
    stick->background = bgRt;
    stick->handle = handle->GetComponent<engine::RectTransform>();
    stick->backgroundImage = bgImage;
    stick->handleImage = handleImage;
    // Hidden at rest; a dark translucent base with a white handle under the finger.
    stick->backgroundDisableColor = {0.08f, 0.08f, 0.12f, 0};
    stick->handleDisableColor = {1, 1, 1, 0};
    stick->backgroundActiveColor = {0.08f, 0.08f, 0.12f, 0.45f};
    stick->SetMode(engine::VariableJoystick::JoystickType::Floating);
    stickGo->SetActive(true);
    page->joystick = stick;

    GameObject* blind = GameObject::Create("BlindOverlay", pageGo->transform());
    FullScreen(blind);
    page->blindOverlay = blind->AddComponent<engine::Image>();
    page->blindOverlay->color = {0.05f, 0.02f, 0.08f, 1};
    // The overlay spans the whole page, so it has to let touches through; otherwise it could take
    // the presses meant for the joystick.
    page->blindOverlay->raycastTarget = false;

    GameObject* banner = GameObject::Create("BannerHolder", pageGo->transform());
    auto* bannerRt = banner->AddComponent<engine::RectTransform>();
    bannerRt->SetAnchors({0, 0}, {1, 0});
    bannerRt->SetPivot({0.5f, 0});
    // With the anchors along the bottom edge and the pivot at the bottom, this gives a strip of
    // full width that rises 150 units from the edge.
    bannerRt->SetSizeDelta({0, 150});
    banner->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    page->BannerHolder = bannerRt;
    banner->SetActive(false);

    if (view && !view->ParticleRottenFruit) {
        GameObject* rotten = GameObject::Create("ParticleRottenFruit", pageGo->transform());
        rotten->AddComponent<engine::RectTransform>();
        rotten->AddComponent<engine::UIParticleSystem>();
        rotten->SetActive(false);
        view->ParticleRottenFruit = rotten;
    }

    if (view && !view->shoppingJourneyBox) view->shoppingJourneyBox = BuildWeeklyCollectBox(pageGo->transform());
    // The view's fly effect carries eaten objects' icons to their boxes on this page.
    if (view && !view->gameObject()->GetComponent<GameUIFlyEffect>())
        view->gameObject()->AddComponent<GameUIFlyEffect>()->canvas = canvas;

    // Comes after the joystick, overlay and banner fields are set, so that the page is initialised
    // with all of them present.
    page->Initialise();
    page->PlayShowAnimation();
    stick->SetupBasePosition();
    return page;
}

// Does nothing when a controller already exists, so equipping again makes no second pool. The text
// template stays inactive, because it is there to be referred to by the pool and not to be shown.
void BuildFloatingTextPool(engine::Transform* parent) {
    if (FloatingTextControllerCustomPool::floatingTextController()) return;
    GameObject* templ = GameObject::Create("FloatingText", parent);
    templ->SetActive(false);
    templ->AddComponent<FloatingTextBehaviourNoCanvas>();
    GameObject* go = GameObject::Create("FloatingTextControllerCustomPool", parent);
    // Inactive until the template and the canvas are set, so that the pool starts with both fields
    // filled.
    go->SetActive(false);
    auto* pool = go->AddComponent<FloatingTextControllerCustomPool>();
    pool->floatingTextPrefab = templ->GetComponent<FloatingTextBehaviourNoCanvas>();
    pool->floatingTextCanvas = go->transform();
    go->SetActive(true);
}
}  // namespace

// Without a scene or a hole it returns null and leaves even the key switch untouched. `Install`
// has to come first: the page is remembered on the equipment it returns, and the visual whose
// canvas gets the camera is spawned by it. `page_` keeps a second call from building another page,
// while the camera is assigned anew each time.
HoleEquipment* HoleEquipment::EquipScene(GameplayScene* scene, bool developerKeys) {
    if (!scene || !scene->hole()) return nullptr;
    SetDeveloperKeys(developerKeys);
    HoleEquipment* eq = Install(scene->hole());
    if (!eq) return nullptr;
    if (!eq->page_) eq->page_ = BuildInLevelPage(StateGame::instance());
    // The hole's stage text and bar are drawn through the game camera.
    if (PlayerComponent* visual = eq->visual()) {
        // The hole's own camera goes before the main camera. With neither, the canvas is left as
        // it is.
        engine::Camera* cam = scene->hole()->camera ? scene->hole()->camera.get() : engine::Camera::main();
        if (auto* canvas = visual->gameObject()->GetComponentInChildren<engine::Canvas>(true); canvas && cam)
            canvas->SetWorldCamera(cam);
    }
    BuildFloatingTextPool(scene->transform());
    return eq;
}

// Only registers the loader; the level is built when the scene is loaded. The lambda captures both
// values by copy, because it runs after this function has returned and its parameters are gone.
void HoleEquipment::RegisterEquippedGameplayScene(int levelIndex, bool developerKeys) {
    engine::SceneManager::Register(1, "Gameplay", [levelIndex, developerKeys] {
        EquipScene(BuildGameplayScene(levelIndex, false), developerKeys);
    });
}

}  // namespace game
