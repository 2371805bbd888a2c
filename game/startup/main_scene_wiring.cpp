#include "game/startup/main_scene_wiring.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/home/coin_display_controller.h"
#include "game/home/state_home.h"
#include "game/startup/startup_scenes.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/rewards/audio_and_vibrate_subscriber.h"
#include "game/ui/rewards/floating_reward_effect.h"
#include "game/ui/rewards/home_effects.h"
#include "game/ui/rewards/small_reward_effects.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/view_manager.h"
#include "game/ui/widgets/tool_tip_control.h"

namespace game {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// The part at `path` below a layout's root, or null with one line naming the layout and the path.
template <typename T>
T* Need(GameObject* root, const char* layout, const std::string& path) {
    T* part = LayoutContext::FindIn<T>(root, path);
    if (!part) engine::Log::Warning(std::string("Main scene: ") + layout + ": no part '" + path + "'");
    return part;
}

RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::Text* Label(RectTransform* rt, int size) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->bold = true;
    text->raycastTarget = false;
    text->alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

// The reward icon template: icon, count, and for timed items a ribbon with the timer.
GameObject* BuildRewardIcon(engine::Transform* parent) {
    RectTransform* iconRect = Rect("RewardIcon", parent, {0, 0}, {150, 150});
    GameObject* go = iconRect->gameObject();
    auto* display = go->AddComponent<IconRewardDisplayController>();
    display->icon = go->AddComponent<engine::Image>();
    display->icon->raycastTarget = false;
    display->icon->preserveAspect = true;
    display->amount = Label(Rect("Amount", iconRect, {40, -40}, {140, 70}), 48);
    RectTransform* ribbon = Rect("Ribbon", iconRect, {0, -60}, {150, 50});
    auto* band = ribbon->gameObject()->AddComponent<engine::Image>();
    band->color = engine::Color(0.86f, 0.2f, 0.3f);
    band->raycastTarget = false;
    display->ribbon = ribbon;
    display->timer = Label(Rect("Timer", ribbon, {0, 0}, {150, 50}), 36);
    go->SetActive(false);
    return go;
}

// One booster layout: `count` slot images in rows of three (the last row centred), 240 units apart.
RectTransform* BuildSlots(engine::Transform* parent, int count) {
    RectTransform* layout = Rect("Slots" + std::to_string(count), parent, {0, 0}, {10, 10});
    const int rows = (count + 2) / 3;
    for (int i = 0; i < count; ++i) {
        const int row = i / 3;
        const int inRow = row + 1 < rows ? 3 : count - 3 * row;
        const float x = 240.0f * (static_cast<float>(i % 3) - static_cast<float>(inRow - 1) / 2.0f);
        const float y = 110.0f * static_cast<float>(rows - 1) - 220.0f * static_cast<float>(row);
        auto* marker = Rect("Slot" + std::to_string(i), layout, {x, y}, {10, 10});
        marker->gameObject()->AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0);
    }
    return layout;
}

}  // namespace

CoinDisplayController* WireCoinWidget(GameObject* coin) {
    if (!coin) return nullptr;
    auto* counter = coin->AddComponent<CoinDisplayController>();
    counter->coinQuantity = LayoutContext::FindIn<engine::Text>(coin, "Amount");
    counter->coinPart = LayoutContext::FindIn<RectTransform>(coin, "Icon");
    if (counter->coinPart) {
        // The gain effect's fountain: ten coins that land on the icon.
        auto* fountain = counter->coinPart->gameObject()->AddComponent<engine::UIParticleSystem>();
        fountain->burstCount = 10;
        fountain->duration = 0.5f;
        fountain->startLifetime = 0.6f;
        counter->coinFountain = fountain;
        fountain->SetEnabled(false);
    }
    // The "+N" that rises from the counter while it counts up.
    if (auto* bar = coin->GetComponent<RectTransform>()) {
        RectTransform* rise = Rect("PlusAmount", bar, {20, -90}, {260, 70});
        auto* text = Label(rise, 48);
        text->color = engine::Color(1, 0.85f, 0.2f);
        auto* fly = rise->gameObject()->AddComponent<TextFadeInThenFlyUp>();
        fly->text = text;
        rise->gameObject()->SetActive(false);
        counter->textCoinAnimation = fly;
    }
    counter->UpdateCoinQuantity();
    // A tap on the counter opens the shop (the bars switch the button off where the shop must not open).
    if (auto* button = coin->GetComponent<engine::Button>()) {
        engine::Ref<CoinDisplayController> self(counter);
        button->onClick.AddListener([self] {
            if (self) self->DirectToShop();
        });
    }
    return counter;
}

void WireCoinCounter(ViewManager* views, GameObject* top) {
    CoinDisplayController* counter = WireCoinWidget(Need<GameObject>(top, "TopBar", "Bar/Coin"));
    if (!counter) return;
    ResourcesAnimationController::SetCoinDisplayController(counter);
    views->coinPart = counter;
}

void WireBars(const MainShell& shell) {
    ViewManager* views = shell.viewManager;
    if (!views) return;
    if (shell.top) {
        views->horizontalLayoutGroupTopHome = Need<engine::HorizontalLayoutGroup>(shell.top, "TopBar", "Bar");
        views->avatarPartIcon = Need<GameObject>(shell.top, "TopBar", "Bar/Avatar");
    }
    // The bars' mail part is the home view's mail button (it opens the mailbox and carries the unread badge), so
    // home shows one mail button.
    if (views->homeView) views->mailPart = Need<GameObject>(views->homeView->gameObject(), "HomeView", "Panel/Mail");
    // The in-level taskbar: the coin balance over the level's popups that spend coins.
    if (GameObject* bar = LayoutBuilder::Build("Layouts/TaskbarInGame")) {
        auto* taskbar = bar->AddComponent<Taskbar>();
        GameObject* coin = Need<GameObject>(bar, "TaskbarInGame", "Bar/Coin");
        taskbar->coinPart = WireCoinWidget(coin);
        taskbar->coinButton = coin ? coin->GetComponent<engine::Button>() : nullptr;
        taskbar->addCoinIcon = Need<GameObject>(bar, "TaskbarInGame", "Bar/Coin/Plus");
        views->taskbarInGame = taskbar;
    }
    // The bars slide in on the home view when its queue asks for it.
    if (auto* home = dynamic_cast<StateHome*>(views->homeView.get())) {
        auto* fly = home->gameObject()->AddComponent<UIFlyingAnimController>();
        auto slide = [fly](RectTransform* bar, eDirection from, float delay) {
            if (!bar) return;
            UIFlyingAnimComponent entry;
            entry.rect = bar;
            entry.flyFromDirection = from;
            entry.delayTime = delay;
            fly->uiFlyingList.push_back(entry);
        };
        if (shell.top) slide(Need<RectTransform>(shell.top, "TopBar", "Bar"), eDirection::Top, 0);
        if (shell.bottom) slide(Need<RectTransform>(shell.bottom, "BottomBar", "Bar"), eDirection::Bottom, 0.1f);
        home->uiFlyingAnimController = fly;
        if (shell.bottom) {
            home->NotificationDotLeaderboard = Need<GameObject>(shell.bottom, "BottomBar", "Bar/Leaderboard/Dot");
            home->NotificationDotTeamChat = Need<GameObject>(shell.bottom, "BottomBar", "Bar/Team/Dot");
        }
    }
}

void WireSettingsButton(const MainShell& shell) {
    auto* settings = shell.top ? Need<engine::Button>(shell.top, "TopBar", "Bar/Settings") : nullptr;
    if (!settings) return;
    settings->onClick.AddListener([] {
        if (StateHome* home = StateHome::instance()) home->OnSettingClicked();
    });
}

void PlaceToolTip() {
    GameObject* root = GameObject::Create("ToolTip");
    root->SetActive(false);  // woken (and hidden) once its parts are set
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 65;  // above the shop and offer popups and the social pop-ups it explains
    root->AddComponent<engine::CanvasScaler>();
    auto* stage = root->AddComponent<RectTransform>();
    RectTransform* arrow = Rect("Arrow", stage, {0, 0}, {36, 36});
    auto* point = arrow->gameObject()->AddComponent<engine::Image>();
    point->color = engine::Color(1, 0.97f, 0.88f);
    point->raycastTarget = false;
    RectTransform* bubble = Rect("Bubble", arrow, {0, 0}, {560, 170});
    auto* back = bubble->gameObject()->AddComponent<engine::Image>();
    back->color = engine::Color(1, 0.97f, 0.88f);
    back->raycastTarget = false;
    auto* message = Label(Rect("Message", bubble, {0, 0}, {520, 150}), 36);
    message->color = engine::Color(0.16f, 0.18f, 0.3f);
    message->enableWordWrapping = true;
    auto* tip = root->AddComponent<ToolTipControl>();
    tip->_rectTransformArrow = arrow;
    tip->_rectTransformBackground = bubble;
    tip->_textMessage = message;
    // Below the target, the bubble towards the middle of the screen.
    tip->_bottomLeftPosition = {240, -100};
    tip->_bottomRightPosition = {-240, -100};
    tip->_topLeftPosition = {240, 100};
    tip->_topRightPosition = {-240, 100};
    root->SetActive(true);
}

void PlaceRewardFlyIn(const MainShell& shell) {
    GameObject* root = GameObject::Create("RewardFlyIn");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 9;  // above the views and bars, below every popup
    root->AddComponent<engine::CanvasScaler>();
    auto* stage = root->AddComponent<RectTransform>();
    GameObject* host = Rect("Controller", stage, {0, 0}, {10, 10})->gameObject();
    host->SetActive(false);  // woken once its fields are set
    auto* fly = host->AddComponent<ResourcesAnimationController>();
    host->AddComponent<AudioAndVibrateSubscriber>();  // the fly-in's sounds and haptics
    fly->instantiateParent = stage;
    fly->iconRewardPrefab = BuildRewardIcon(stage);
    // Heart: from above the middle of the screen along a curve into the lives counter.
    RectTransform* heartEnd = shell.top ? Need<RectTransform>(shell.top, "TopBar", "Bar/Heart/Icon") : nullptr;
    RectTransform* heartStart = Rect("HeartStart", stage, {0, 150}, {10, 10});
    RectTransform* heartNearStart = Rect("HeartCurve0", stage, {-320, 520}, {10, 10});
    fly->heartWayPoints = {heartStart, heartEnd ? heartEnd : heartStart, heartNearStart,
                           heartEnd ? heartEnd : heartStart};
    fly->heartRect = heartEnd;
    // Boosters: one layout per count (1 to 6 and more), above the play button.
    RectTransform* slots = Rect("BoosterSlots", stage, {0, -80}, {10, 10});
    fly->anchorRect = slots;
    for (int n = 1; n <= 6; ++n) fly->anchorList.emplace_back(BuildSlots(slots, n));
    for (int i = 0; i < 15; ++i)
        fly->appearLocations.emplace_back(Rect("Appear" + std::to_string(i), stage, {0, 0}, {10, 10}));
    fly->boosterAnimationDestination =
        shell.views ? Need<RectTransform>(shell.views, "MainViews", "Views/HomeView/Panel/Buttons/Play") : nullptr;
    fly->growth = SpriteManager::GetUICommon(std::string("Booster_Growth"));
    fly->freeze = SpriteManager::GetUICommon(std::string("Booster_Freeze"));
    fly->undo = SpriteManager::GetUICommon(std::string("Booster_Compass"));
    fly->magnet = SpriteManager::GetUICommon(std::string("Booster_Magnet"));
    fly->shield = SpriteManager::GetUICommon(std::string("Booster_Shield"));
    fly->lightning = SpriteManager::GetUICommon(std::string("Booster_Lightning"));
    fly->extraTime = SpriteManager::GetUICommon(std::string("Booster_ExtraTime"));
    fly->heart = SpriteManager::GetUICommon(std::string("Icon_Heart"));
    fly->heartMinute = SpriteManager::GetUICommon(std::string("QOz_Icon_Heart"));
    host->SetActive(true);
}

void PlaceFloatingRewards() {
    GameObject* root = GameObject::Create("FloatingRewards");
    root->SetActive(false);  // woken once its parts are set
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 65;  // above the social screens and popups whose gifts it announces
    root->AddComponent<engine::CanvasScaler>();
    auto* stage = root->AddComponent<RectTransform>();
    RectTransform* gridRect = Rect("Grid", stage, {0, 0}, {480, 160});
    auto* grid = gridRect->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {150, 150};
    grid->spacing = {10, 10};
    RectTransform* item = Rect("Item", stage, {0, 0}, {150, 150});
    auto* prefab = item->gameObject()->AddComponent<FloatingRewardPrefab>();
    auto* icon = Rect("Icon", item, {0, 10}, {110, 110})->gameObject()->AddComponent<engine::Image>();
    icon->raycastTarget = false;
    prefab->Image = icon;
    auto* amount = Label(Rect("Amount", item, {0, -55}, {150, 56}), 40);
    amount->alignment = engine::TextAnchor::MiddleCenter;
    prefab->AmountText = amount;
    item->gameObject()->SetActive(false);
    auto* fly = root->AddComponent<FloatingRewardEffectController>();
    fly->gridLayoutGroup = grid;
    fly->itemTemplate = item->gameObject();
    root->SetActive(true);
}

}  // namespace game
