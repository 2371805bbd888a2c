/*
 * Builds the home screen's components from layout data and wires them to each other and to the
 * game. A reader adds one component to a layout node and gives the context setters that fill its
 * fields once the tree exists; RegisterHomeScreens ties these readers to the type names the layout
 * builder looks up. ReadStateHome is the hub: it reaches the chests, lock widgets and buttons by
 * fixed paths and forwards clicks to the home view. Two further functions work on the live scene:
 * PlaceHomeCamera sets up the camera with its backdrop, and WireLivesCounter connects the top bar
 * to the lives widget. Click handlers check that their target still exists before they call it.
 */
#include "game/home/home_screens.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/scene/camera.h"
#include "engine/scene/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/data/heart.h"
#include "game/data/level_difficulty_reward_ctrl.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/home/rewards/chest_button.h"
#include "game/home/rewards/collection_pack_view.h"
#include "game/home/rewards/state_more_lives.h"
#include "game/home/rewards/state_open_chest.h"
#include "game/home/rewards/state_unlock_collection.h"
#include "game/home/rewards/state_welcome_back_gift.h"
#include "game/home/screen/crown_rush.h"
#include "game/home/screen/main_home_button_play.h"
#include "game/home/screen/spawn_home_dropping_obj.h"
#include "game/home/state_heart_bank.h"
#include "game/home/state_home.h"
#include "game/level/boosters/state_booster_popups.h"
#include "game/ui/rewards/animation_queue_controller.h"
#include "game/ui/rewards/home_effects.h"
#include "game/ui/rewards/small_reward_effects.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/view_manager.h"
#include "game/ui/widgets/screen_fitting.h"
#include "game/ui/widgets/ui_button_locker_ctrl.h"
#include "game/ui/widgets/ui_component_multi_state.h"

namespace game {
namespace {

// Binds the part at a fixed `path` below `owner` once the tree is built.
template <typename T>
void Bind(LayoutContext& ctx, engine::Component* owner, const std::string& path, std::function<void(T*)> set) {
    // Wraps the path in a one-field object, so a path fixed in code takes the same route through
    // ctx.Part as one read from a layout.
    const nlohmann::json fields = {{"path", path}};
    ctx.Part<T>(fields, "path", owner, std::move(set));
}

// Binds a list of parts named by `fields[name]` (an array of paths).
template <typename T>
void BindList(LayoutContext& ctx, const nlohmann::json& fields, const char* name, engine::Component* owner,
              std::vector<engine::Ref<T>>& out) {
    // A missing or non-array field leaves `out` as it was and is not an error, so lists are
    // optional in a layout.
    if (!fields.contains(name) || !fields[name].is_array()) return;
    // Entries that are not strings are skipped without leaving a gap, so later parts move down an
    // index. The setter holds `out` by reference and may run after this function returns: pass a
    // vector that lives in the component, as the callers here do, and not a local one.
    for (const auto& p : fields[name])
        if (p.is_string()) Bind<T>(ctx, owner, p.get<std::string>(), [&out](T* part) { out.emplace_back(part); });
}

// The fields both chest kinds share. It takes the base class, so the caller adds the concrete
// chest first and then reads whatever that kind has on top.
void ReadChestFields(ChestButton* c, const nlohmann::json& fields, LayoutContext& ctx) {
    ctx.Part<engine::GameObject>(fields, "incompletePart", c, [c](engine::GameObject* g) { c->incompletePart = g; });
    ctx.Part<engine::GameObject>(fields, "completePart", c, [c](engine::GameObject* g) { c->completePart = g; });
    ctx.Part<engine::RectTransform>(fields, "image", c, [c](engine::RectTransform* r) { c->image = r; });
    ctx.Part<engine::Text>(fields, "progressTxt", c, [c](engine::Text* t) { c->progressTxt = t; });
    ctx.Part<engine::Image>(fields, "progressFill", c, [c](engine::Image* i) { c->progressFill = i; });
    ctx.Part<engine::RectTransform>(fields, "shinyEffect", c, [c](engine::RectTransform* r) { c->shinyEffect = r; });
    // The listener outlives this function, so it keeps a Ref and tests it; a click that comes
    // after the chest is gone does nothing.
    engine::Ref<ChestButton> self(c);
    // The button is optional and must sit on the chest's own node. Without one the chest still
    // shows progress but does not react to taps.
    if (auto* button = c->gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
            if (self) self->PressBtn();
        });
}

void ReadLevelChest(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* c = go->AddComponent<LevelChest>();
    ReadChestFields(c, fields, ctx);
    // The badge that LevelChest::UpdateChest flies onto the chest. Its laid-out position and scale
    // become the flight's start and size.
    ctx.Part<engine::RectTransform>(fields, "plusNumber", c, [c](engine::RectTransform* r) { c->plusNumber = r; });
}

void ReadStarChest(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* c = go->AddComponent<StarChest>();
    ReadChestFields(c, fields, ctx);
    // The order and length of this list matter: the first star gives the start position and scale
    // for all flights, and the length caps how many stars can fly at once.
    BindList(ctx, fields, "stars", c, c->starImage);
}

// The stars of the last win; they fly to the star chest, which the home view names as their destination.
void ReadStarAnimator(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* a = go->AddComponent<StarAnimator>();
    BindList(ctx, fields, "stars", a, a->stars);
    BindList(ctx, fields, "ends", a, a->ends);
    BindList(ctx, fields, "wayPoints", a, a->wayPoints);
}

// Needs no layout fields. Both references are taken from the node at once and not through
// ctx.Part, so its RectTransform and Button have to be there before this reader runs.
void ReadPlayButton(engine::GameObject* go, const nlohmann::json&, LayoutContext&) {
    auto* p = go->AddComponent<MainHomeButtonPlay>();
    p->rect = go->GetComponent<engine::RectTransform>();
    p->buttonReference = go->GetComponent<engine::Button>();
}

void ReadLocker(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* l = go->AddComponent<UIButtonLockerCtrl>();
    ctx.Part<engine::Button>(fields, "blockRaycastBtn", l, [l](engine::Button* b) { l->blockRaycastBtn = b; });
    ctx.Part<engine::RectTransform>(fields, "lockPartParent", l,
                                    [l](engine::RectTransform* r) { l->lockPartParent = r; });
    ctx.Part<engine::RectTransform>(fields, "lockRT", l, [l](engine::RectTransform* r) { l->lockRT = r; });
}

void ReadDropping(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* d = go->AddComponent<SpawnHomeDroppingObj>();
    BindList(ctx, fields, "startPoints", d, d->startPoints);
    BindList(ctx, fields, "targetPoints", d, d->targetPoints);
    // Both numbers are read over the component's own defaults, so a layout names them only to
    // change them.
    ctx.Read(fields, "spawnDelay", d->spawnDelay);
    ctx.Read(fields, "maximumSpawnAmount", d->maximumSpawnAmount);
}

void ReadStateHome(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    // The queue lives on the view's object, so it is there before the view wakes.
    auto* queue = go->AddComponent<AnimationQueueController>();
    // The paths below are fixed in code and relative to the home view's node. Renaming or moving
    // one of those nodes in the layout means changing its path here too.
    auto* h = go->AddComponent<StateHome>();
    ReadGameViewFields(h, fields, ctx);
    h->animationQueueController = queue;
    Bind<MainHomeButtonPlay>(ctx, h, "Panel/Buttons/Play", [h](MainHomeButtonPlay* p) { h->playButton = p; });
    Bind<engine::RectTransform>(ctx, h, "Panel/Buttons",
                                [h](engine::RectTransform* r) { h->buttonPlayAndLevelProgressGroup = r; });
    Bind<engine::Text>(ctx, h, "Panel/Buttons/LevelText", [h](engine::Text* t) {
        // Created inside the setter, so the controller gets its level text in the same step. It is
        // placed on the home view's object, not on the text's own node.
        auto* ctrl = h->gameObject()->AddComponent<LevelDifficultyRewardCtrl>();
        ctrl->LevelTMP = t;
        h->levelDifficultyRewardCtrl = ctrl;
    });
    Bind<LevelChest>(ctx, h, "Panel/LeftButtons/LevelChest", [h](LevelChest* c) { h->levelChest = c; });
    Bind<StarChest>(ctx, h, "Panel/RightButtons/StarChest", [h](StarChest* c) { h->starChest = c; });
    Bind<StarAnimator>(ctx, h, "Panel/StarAnimator", [h](StarAnimator* a) {
        h->starAnimator = a;
        // The destination is set only if the star chest is already bound when this setter runs, so
        // the StarChest binding has to stay above this one.
        if (h->starChest) a->destination = h->starChest->gameObject()->GetComponent<engine::RectTransform>();
    });
    Bind<SpawnHomeDroppingObj>(ctx, h, "Panel/Drop", [h](SpawnHomeDroppingObj* d) { h->spawnHomeDroppingObj = d; });
    Bind<engine::RectTransform>(ctx, h, "Panel/LeftButtons",
                                [h](engine::RectTransform* r) { h->leftBtnsParentRect = r; });
    Bind<engine::RectTransform>(ctx, h, "Panel/RightButtons",
                                [h](engine::RectTransform* r) { h->rightBtnsParentRect = r; });
    Bind<engine::RectTransform>(ctx, h, "Panel/PosNoWeekly", [h](engine::RectTransform* r) { h->posNoWeekly = r; });
    Bind<engine::RectTransform>(ctx, h, "Panel/PosHasWeekly", [h](engine::RectTransform* r) { h->posHasWeekly = r; });
    Bind<engine::GameObject>(ctx, h, "Panel/LeftButtons/PiggyBank", [h](engine::GameObject* g) {
        h->ButtonPiggyBank = g;
        // The tree is complete when a setter runs, so the button's own components and children can
        // be fetched directly. The child names are relative to the button's node, not to the home
        // view.
        h->PiggyBank = g->GetComponent<engine::RectTransform>();
        h->piggyQuantity = LayoutContext::FindIn<engine::Text>(g, "Quantity");
        h->piggyLock = LayoutContext::FindIn<UIButtonLockerCtrl>(g, "Lock");
        engine::Ref<StateHome> self(h);
        // A node without a Button keeps its texts and lock but gets no click handler; the other
        // side buttons below follow the same rule.
        if (auto* b = g->GetComponent<engine::Button>())
            b->onClick.AddListener([self] {
                if (self) self->OnPiggyBankClicked();
            });
    });
    Bind<engine::GameObject>(ctx, h, "Panel/RightButtons/Starter", [h](engine::GameObject* g) {
        // Timer, sale mark and box animation belong to the same node as the button, so they are
        // looked up from `g` in one go and need no separate bindings.
        h->beginnerButton = g;
        h->beginnerLabel = LayoutContext::FindIn<engine::Text>(g, "Quantity");
        h->beginnerLock = LayoutContext::FindIn<UIButtonLockerCtrl>(g, "Lock");
        h->beginnerButton_TimerText = LayoutContext::FindIn<engine::Text>(g, "Timer");
        h->beginnerButton_SaleImg = LayoutContext::FindIn<engine::GameObject>(g, "Sale");
        h->starterPackBoxAnimation = LayoutContext::FindIn<GiftBoxJumpAnimation>(g, "Icon");
        engine::Ref<StateHome> self(h);
        if (auto* b = g->GetComponent<engine::Button>())
            b->onClick.AddListener([self] {
                if (self) self->OnStarterClicked();
            });
    });
    Bind<engine::GameObject>(ctx, h, "Panel/RightButtons/Special", [h](engine::GameObject* g) {
        h->ButtonSpecialOffer = g;
        // The child is called "Box" here, while the starter button's animated child is called
        // "Icon"; the two also use different animation types.
        h->doublePackBoxAnimation = LayoutContext::FindIn<AdBoxJumpAnimation>(g, "Box");
        engine::Ref<StateHome> self(h);
        if (auto* b = g->GetComponent<engine::Button>())
            b->onClick.AddListener([self] {
                if (self) self->OnSpecialClicked();
            });
    });
    // Second binding on the Play path: the first one fetched the MainHomeButtonPlay component,
    // this one fetches the Button on the same node to attach the click.
    Bind<engine::Button>(ctx, h, "Panel/Buttons/Play", [h](engine::Button* b) {
        engine::Ref<StateHome> self(h);
        b->onClick.AddListener([self] {
            if (self) self->OnPlayClicked();
        });
    });
}

// A look of a multi-state element: its id is the node's name unless "id" is given.
void ReadComponentState(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* state = go->AddComponent<UIComponentState>();
    // The node's name goes in first, and the read after it replaces it only when the layout gives
    // an id. Swapping the two lines would overwrite a given id.
    state->_id = go->name;
    ctx.Read(fields, "id", state->_id);
}

void ReadMultiState(engine::GameObject* go, const nlohmann::json&, LayoutContext&) {
    go->AddComponent<UIComponentMultiState>();
}

// Adapter for classes that keep their own layout reader. T needs a static ReadLayout taking these
// three arguments; the template turns it into a plain function whose address can be registered.
template <typename T>
void ReadWith(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    T::ReadLayout(go, fields, ctx);
}

}  // namespace

void RegisterHomeScreens() {
    // The strings are the type names used in layouts, so they must match the layout data exactly,
    // whatever the C++ class is called.
    LayoutBuilder::RegisterComponent("StateHome", &ReadStateHome);
    LayoutBuilder::RegisterComponent("LevelChest", &ReadLevelChest);
    LayoutBuilder::RegisterComponent("StarChest", &ReadStarChest);
    LayoutBuilder::RegisterComponent("StarAnimator", &ReadStarAnimator);
    LayoutBuilder::RegisterComponent("MainHomeButtonPlay", &ReadPlayButton);
    LayoutBuilder::RegisterComponent("UIButtonLockerCtrl", &ReadLocker);
    LayoutBuilder::RegisterComponent("SpawnHomeDroppingObj", &ReadDropping);
    LayoutBuilder::RegisterComponent("StateMoreLives", &ReadWith<StateMoreLives>);
    LayoutBuilder::RegisterComponent("StateBuyBooster", &ReadWith<StateBuyBooster>);
    LayoutBuilder::RegisterComponent("StateUnlockBooster", &ReadWith<StateUnlockBooster>);
    LayoutBuilder::RegisterComponent("StateOpenChest", &ReadWith<StateOpenChest>);
    LayoutBuilder::RegisterComponent("StateChestDetails", &ReadWith<StateChestDetails>);
    LayoutBuilder::RegisterComponent("StateWelcomeBackGift", &ReadWith<StateWelcomeBackGift>);
    LayoutBuilder::RegisterComponent("StateUnlockCollection", &ReadWith<StateUnlockCollection>);
    LayoutBuilder::RegisterComponent("StateHeartBank", &ReadWith<StateHeartBank>);
    LayoutBuilder::RegisterComponent("StateCrownRushDetails", &ReadWith<StateCrownRushDetails>);
    LayoutBuilder::RegisterComponent("CrownRushTab", &ReadWith<CrownRushTab>);
    LayoutBuilder::RegisterComponent("LoseCrownRushPanel", &ReadWith<LoseCrownRushPanel>);
    LayoutBuilder::RegisterComponent("CrownRushAnimator", &ReadWith<CrownRushAnimator>);
    LayoutBuilder::RegisterComponent("CrownUI", &ReadWith<CrownUI>);
    LayoutBuilder::RegisterComponent("UICollectionPackView", &ReadWith<UICollectionPackView>);
    LayoutBuilder::RegisterComponent("UICollectionItem", &ReadWith<UICollectionItem>);
    // These two types may already be registered elsewhere, and an existing registration is kept.
    // They are treated as a pair: only the first name is tested, so whoever registers it has to
    // register UIComponentState as well.
    if (!LayoutBuilder::HasComponent("UIComponentMultiState")) {
        LayoutBuilder::RegisterComponent("UIComponentMultiState", &ReadMultiState);
        LayoutBuilder::RegisterComponent("UIComponentState", &ReadComponentState);
    }
    // Maps a popup name to its layout under the same name: "PopupLives" is asked for as
    // "Popups/PopupLives" and built from "Layouts/PopupLives".
    for (const char* name :
         {"PopupLives", "PopupBuyBooster", "PopupUnlockBooster", "PopupOpenChest", "PopupChestDetails",
          "PopupWelcomeBackGift", "PopupUnlockCollection", "PopupCrownRushDetails"})
        LayoutBuilder::RegisterTemplate(std::string("Popups/") + name, std::string("Layouts/") + name);
}

void PlaceHomeCamera(ViewManager* views) {
    // Below the level world, so the dropped props never meet a level's objects.
    constexpr engine::Vector3 kHomeStage{0, -500, -10};
    engine::GameObject* go = engine::GameObject::Create("HomeCamera");
    go->transform()->SetPosition(kHomeStage);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->depth = -1;                                  // under the level camera, should both show
    camera->backgroundColor = {0.16f, 0.18f, 0.24f, 1};  // shows only where the painted world does not
    // The theme's world behind the home view: a picture filling the camera's view, far behind the props that rain
    // down after a win (they fly SpawnHomeDroppingObj::kDropDepth in front), and hidden with the camera in a level.
    constexpr float kBackdropDepth = 80;
    // Parenting the picture to the camera keeps it in front of the lens wherever the camera is
    // placed. With the camera at z -10 and not rotated, a local depth of 80 puts it at world z 70.
    engine::GameObject* backdrop = engine::GameObject::Create("HomeBackdrop", go->transform());
    backdrop->transform()->SetLocalPosition({0, 0, kBackdropDepth});
    auto* picture = backdrop->AddComponent<engine::SpriteRenderer>();
    picture->sprite = "Home_Backdrop";
    // Height of the camera's view at the backdrop's depth: twice the depth times the tangent of
    // half the vertical angle, converted from degrees. A field of view of 60 would give 2 * 80 *
    // 0.577, about 92.4 units.
    const float tall = 2 * kBackdropDepth * std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    // The height is tested first because it is the divisor; with no usable screen size the shape
    // falls back to an upright 9:16.
    const float aspect = engine::Screen::height() > 0 ? static_cast<float>(engine::Screen::width()) /
                                                            static_cast<float>(engine::Screen::height())
                                                      : 9.0f / 16.0f;
    // Two percent larger than the view in both directions, so rounding leaves no strip of
    // background colour at the edges. For the 92.4 units above and a 9:16 screen that is about
    // 53.0 by 94.2.
    picture->size = {tall * aspect * 1.02f, tall * 1.02f};
    // A window turned much wider or taller than a phone grows the world with it.
    auto* fit = backdrop->AddComponent<BackgroundAutoScaleWithResolution>();
    // The size above already fits the screen, so scaling starts from 1. The start position repeats
    // the local position set earlier; change the two together.
    fit->scaleBegin = 1;
    fit->beginLocalPosition = {0, 0, kBackdropDepth};
    // Without a view manager the camera and its backdrop are still created, but nobody is told
    // about them.
    if (views) views->homeCamera = camera;
}

void WireLivesCounter(ViewManager* views, engine::GameObject* top) {
    engine::GameObject* part = LayoutContext::FindIn<engine::GameObject>(top, "Bar/Heart");
    // Without the counter node nothing can be wired, so the function logs a warning and leaves the
    // view manager and the lives widget untouched.
    if (!part) {
        engine::Log::Warning("WireLivesCounter: the top bar has no lives counter (Bar/Heart)");
        return;
    }
    if (views) views->heartPart = part;
    // The widget part is skipped when there is no lives object yet, which is why the scene
    // services have to be placed first. The click below is wired either way.
    if (Heart* heart = Heart::instance()) {
        heart->timer = LayoutContext::FindIn<engine::Text>(part, "Timer");
        heart->currentHeart = LayoutContext::FindIn<engine::Text>(part, "Icon/Count");
        heart->heartIcon = LayoutContext::FindIn<engine::Image>(part, "Icon");
        heart->addIcon = LayoutContext::FindIn<engine::GameObject>(part, "Plus");
        // The canvas comes from the whole top bar, unlike the texts and icons, which are looked up
        // below the heart part.
        heart->canvas = top->GetComponent<engine::Canvas>();
        heart->normal = SpriteManager::GetUICommon("Icon_Heart");
        heart->unlimited = SpriteManager::GetUICommon("QOz_Icon_Heart");
        // Stays last in this block, after the texts, icons and sprites it may need have been
        // assigned.
        heart->DisplayHeartFromStart();
    }
    if (auto* button = part->GetComponent<engine::Button>())
        button->onClick.AddListener([] {
            // The home view is looked up at click time and not captured, so the bar can be wired
            // before a home view exists; a click without one is ignored.
            if (StateHome* home = StateHome::instance()) home->OnLivesClicked();
        });
}

}  // namespace game
