// The "template" sample: the template's game-over page on a page controller, and two upgrade buttons with a wallet.
#include <cstdio>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/template/audio_controller.h"
#include "engine/template/currencies.h"
#include "engine/template/skin_store.h"
#include "engine/template/upgrades_controller.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/tools/samples/sample_registry.h"
#include "game/tools/samples/sample_widgets.h"
#include "game/tools/samples/template_pages.h"

namespace game::samples {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// A three-stage ladder priced in soft currency.
class SampleUpgrade : public engine::BaseUpgrade {
  public:
    // The stage's index is the vector's size before the push, so "Speed" with four prices gets the
    // sprites "Speed_0" to "Speed_3". The names are built from `title` because `name` has already
    // been moved from.
    SampleUpgrade(engine::UpgradeType type, std::string name, std::vector<int> prices) {
        upgradeType = type;
        title = std::move(name);
        for (int price : prices) {
            engine::UpgradeStageBase stage;
            stage.price = price;
            stage.previewSprite = title + "_" + std::to_string(stages_.size());
            stages_.push_back(stage);
        }
    }
    int StageCount() const override { return static_cast<int>(stages_.size()); }
    // Any index outside the ladder gives null, so asking for the stage after the last one is
    // allowed and the caller must test the result. The pointer refers into `stages_`, which only
    // the constructor fills, so it stays valid as long as the upgrade itself.
    const engine::UpgradeStageBase* StageAt(int i) const override {
        return i >= 0 && i < StageCount() ? &stages_[static_cast<size_t>(i)] : nullptr;
    }
    // Levels count from 0. With four stages the last level is 3, and there 3 + 1 >= 4 returns
    // early, leaving the level alone and raising no event. An empty ladder returns the same way.
    // No currency is taken here, so the caller has to charge the price itself.
    void UpgradeStage() override {
        if (UpgradeLevel + 1 >= StageCount()) return;
        ++UpgradeLevel;
        OnUpgraded.Raise(false);
    }

  private:
    std::vector<engine::UpgradeStageBase> stages_;
};

// Shows the joystick's input every frame.
class JoystickReadout : public engine::Component {
  public:
    engine::Ref<Volmara::JoystickOld> joystick;
    engine::Ref<engine::Text> text;
    // Reads the joystick's public `input` directly instead of listening for an event, so the text
    // follows each change, including the return to zero. Both references are tested because either
    // object may be gone while this component still updates.
    void Update() override {
        if (!joystick || !text) return;
        char line[64];
        std::snprintf(line, sizeof(line), "Joystick: %.2f, %.2f", static_cast<double>(joystick->input.x),
                      static_cast<double>(joystick->input.y));
        text->SetText(line);
    }
};

// The store page's row: every item shown again when a skin or the wallet changes.
class SkinRow : public engine::Component {
  public:
    // `items` and `skins` are parallel: entry i of one describes entry i of the other, so both
    // must be filled in the same order.
    std::vector<engine::Ref<Volmara::SkinStore::UISkinItem>> items;
    std::vector<engine::SkinData> skins;
    // Runs the full `Init` on each item again, so picture, price and outline are all derived from
    // current state and no partial update has to be kept in step. The loop stops at the shorter of
    // the two vectors.
    void Refresh() {
        for (size_t i = 0; i < items.size() && i < skins.size(); ++i)
            if (items[i]) items[i]->Init(skins[i], engine::SkinStore::Selected() == skins[i].id);
    }
    void Start() override {
        // The first skin is chosen only when nothing is selected yet, so an earlier choice
        // survives. This happens before the subscriptions below, so it doesn't trigger this row's
        // own handler; the `Refresh` at the end draws the result.
        if (engine::SkinStore::Selected().empty() && !skins.empty()) engine::SkinStore::Select(skins[0]);
        engine::Ref<SkinRow> self(this);
        skinToken_ = engine::SkinStore::OnChanged().Subscribe([self] {
            if (self) self->Refresh();
        });
        // The currency and the difference are ignored because `Refresh` works everything out
        // again. An item's price display can depend on the balance, so wallet changes matter here
        // as well as skin changes.
        walletToken_ = engine::Currencies::OnChanged().Subscribe([self](int, int) {
            if (self) self->Refresh();
        });
        Refresh();
    }
    // Both events are reached through static calls and don't belong to this row, so the handlers
    // must be taken off by the tokens kept from `Start`.
    void OnDestroy() override {
        engine::SkinStore::OnChanged().Unsubscribe(skinToken_);
        engine::Currencies::OnChanged().Unsubscribe(walletToken_);
    }

  private:
    engine::EventToken skinToken_ = 0, walletToken_ = 0;
};

}  // namespace

// Works in a fixed order: the services first, then the whole widget tree under an inactive root,
// then activation, and last the `Initialise` calls, which need the finished tree. New widgets
// belong before the activation, and their setup calls after it.
void BuildTemplateSample(SampleContext&) {
    GameObject* services = GameObject::Create("TemplateServices");
    services->AddComponent<engine::AudioController>();
    auto* upgrades = services->AddComponent<engine::UpgradesController>();
    // One price per stage, in stage order. Four entries allow three purchases from level 0, and
    // the three entries of the second upgrade allow two.
    upgrades->upgrades.push_back(
        std::make_shared<SampleUpgrade>(engine::UpgradeType::Upgrade, "Speed", std::vector<int>{0, 50, 120, 300}));
    upgrades->upgrades.push_back(
        std::make_shared<SampleUpgrade>(engine::UpgradeType::Timer, "Timer", std::vector<int>{0, 80, 200}));
    // Called once both upgrades are in the list, and before the upgrade buttons at the end are
    // initialised.
    upgrades->Initialise();

    GameObject* root = GameObject::Create("TemplateSample");
    // Stays inactive while components are added and their fields set, so that none of them starts
    // half wired. `SkinRow::Start`, for one, needs the vectors filled further down.
    root->SetActive(false);
    root->AddComponent<engine::Canvas>()->sortingOrder = 10;
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* stage = root->AddComponent<RectTransform>();
    auto* back = SampleRect("Background", stage, {0, 0}, {1080, 1920})->gameObject()->AddComponent<engine::Image>();
    back->color = Color(0.14f, 0.18f, 0.26f, 1);
    // A picture this large would otherwise be a target for touches; it is only decoration.
    back->raycastTarget = false;
    SampleLabel(stage, "Title", "Template sample pages", {0, 860}, {1000, 100}, 56);

    // The wallet.
    engine::Text* wallet = SampleLabel(stage, "Wallet", "", {0, 770}, {800, 80}, 44);
    // The arguments are ignored and the balance is read again, which is why the direct call with
    // (0, 0) below can fill in the starting text. The label is held as a `Ref` and tested, because
    // the handler belongs to a static event and not to the label.
    auto showWallet = [wallet = engine::Ref<engine::Text>(wallet)](int, int) {
        if (wallet) wallet->SetText("Coins: " + std::to_string(engine::Currencies::Amount(0)));
    };
    showWallet(0, 0);
    engine::Currencies::OnChanged().Subscribe(showWallet);
    SampleButton(stage, "AddCoins", "+100 coins", {0, 665}, {500, 100}, Color(0.2f, 0.65f, 0.35f, 1),
                 [] { engine::Currencies::Add(0, 100); });

    // Three skins of the store: the default one, one for coins, one for two rewarded videos.
    auto* row = root->AddComponent<SkinRow>();
    const engine::SkinData skins[] = {
        {"SkinClassic", false, engine::SkinPurchaseType::InGameCurrency, 0, 0},
        {"SkinGold", false, engine::SkinPurchaseType::InGameCurrency, 40, 0},
        {"SkinVideo", false, engine::SkinPurchaseType::RewardedVideo, 2, 0},
    };
    for (size_t i = 0; i < 3; ++i) {
        // Gives x = -300, 0 and 300. With outlines 250 wide, that leaves 50 between neighbours.
        const float x = -300 + 300 * static_cast<float>(i);
        // Created before the button so that it lies behind it. At 250x150 against the button's
        // 230x130, a border 10 wide shows on each side.
        RectTransform* outline = SampleRect(std::string(skins[i].id) + "Outline", stage, {x, 500}, {250, 150});
        auto* outlineImage = outline->gameObject()->AddComponent<engine::Image>();
        outlineImage->color = Color(1, 0.85f, 0.2f, 1);
        outlineImage->raycastTarget = false;
        engine::Text* name = nullptr;
        // `substr(4)` drops the "Skin" prefix, so "SkinGold" is labelled "Gold"; an id shorter
        // than four characters would throw. The click handler is left empty here because the item
        // it has to call doesn't exist yet.
        engine::Button* b =
            SampleButton(stage, skins[i].id, skins[i].id.substr(4), {x, 500}, {230, 130}, Color(1, 1, 1, 1), {}, &name);
        name->color = Color(0.1f, 0.12f, 0.2f, 1);
        // Moves the name into the upper half, leaving room for the cost strip at y = -35.
        name->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 25});
        name->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({220, 60});
        auto* item = b->gameObject()->AddComponent<Volmara::SkinStore::UISkinItem>();
        item->button = b;
        item->productImage = b->gameObject()->GetComponent<engine::Image>();
        item->selectionOutlineImage = outlineImage;
        RectTransform* costRect = SampleRect("Cost", b->transform(), {0, -35}, {200, 50});
        item->costBackground = costRect->gameObject()->AddComponent<engine::Image>();
        item->costBackground->raycastTarget = false;
        item->costText = SampleLabel(costRect, "CostText", "", {0, 0}, {190, 46}, 34);
        engine::Ref<Volmara::SkinStore::UISkinItem> ref(item);
        b->onClick.AddListener([ref] {
            if (ref) ref->OnButtonClicked();
        });
        // Pushed together, one of each per pass, to keep the two vectors matched by index.
        row->items.emplace_back(item);
        row->skins.push_back(skins[i]);
    }

    // Two upgrade buttons.
    std::vector<Volmara::UpgradeButtonBehaviour*> buttons;
    // The buttons are 170 high and centred at 320 and 140, so the upper one ends at 235 and the
    // lower one begins at 225, a gap of 10.
    for (auto [type, name, y] : {std::tuple{engine::UpgradeType::Upgrade, "UpgradeSpeed", 320.0f},
                                 std::tuple{engine::UpgradeType::Timer, "UpgradeTimer", 140.0f}}) {
        engine::Text* title = nullptr;
        engine::Button* b = SampleButton(stage, name, "{0} LV {1}", {0, y}, {700, 170}, Color(1, 1, 1, 1), {}, &title);
        title->color = Color(0.1f, 0.12f, 0.2f, 1);
        title->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({-120, 20});
        title->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({420, 70});
        auto* upgrade = b->gameObject()->AddComponent<Volmara::UpgradeButtonBehaviour>();
        upgrade->upgradeType = type;
        upgrade->titleText = title;
        upgrade->backgroundImage = b->gameObject()->GetComponent<engine::Image>();
        upgrade->button = b;
        engine::Text* price = SampleLabel(b->transform(), "Price", "", {200, 0}, {220, 80}, 44);
        price->color = Color(0.75f, 0.5f, 0.05f, 1);
        upgrade->priceText = price;
        // Takes exactly the same rectangle as the price, so the two would overlap if both were
        // visible at once.
        engine::Text* max = SampleLabel(b->transform(), "Max", "MAX", {200, 0}, {220, 80}, 44);
        max->color = Color(0.1f, 0.12f, 0.2f, 1);
        upgrade->maxObject = max->gameObject();
        engine::Text* ready = SampleLabel(b->transform(), "Ready", "ready to buy", {-120, -45}, {420, 50}, 28);
        ready->color = Color(0.15f, 0.55f, 0.25f, 1);
        upgrade->activationStateObject = ready->gameObject();
        engine::Ref<Volmara::UpgradeButtonBehaviour> ref(upgrade);
        b->onClick.AddListener([ref] {
            if (ref) ref->OnButtonClicked();
        });
        // Collected for the last line of this function, since `Initialise` has to wait until the
        // root is active.
        buttons.push_back(upgrade);
    }

    // The joystick over the lower part of the screen: the background jumps to the touch.
    RectTransform* zone = SampleRect("JoystickZone", stage, {0, 0}, {0, 0});
    // Anchors from (0, 0) to (1, 0.4) with a zero size delta stretch the zone over the full width
    // and the lowest 40% of the parent. At a height of 1920 that is 768, so its top edge lies at y
    // = -192 from the centre.
    zone->SetAnchors({0, 0}, {1, 0.4f});
    zone->SetSizeDelta({0, 0});
    zone->SetAnchoredPosition({0, 0});
    // Nearly invisible, but still a raycast target: this image is what receives the touches for
    // the `JoystickOld` on the same object. The stick's own two images are switched off as targets
    // so they don't take the drag from it.
    zone->gameObject()->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0.04f);
    RectTransform* stickBack = SampleRect("Background", zone, {0, 0}, {300, 300});
    // Anchored to the zone's bottom-left corner, so the stick's anchored position is measured from
    // there.
    stickBack->SetAnchors({0, 0}, {0, 0});
    auto* stickBackImage = stickBack->gameObject()->AddComponent<engine::Image>();
    stickBackImage->raycastTarget = false;
    RectTransform* handle = SampleRect("Handle", stickBack, {0, 0}, {130, 130});
    auto* handleImage = handle->gameObject()->AddComponent<engine::Image>();
    handleImage->raycastTarget = false;
    auto* joystick = zone->gameObject()->AddComponent<Volmara::JoystickOld>();
    joystick->backgroundImage = stickBackImage;
    joystick->handleImage = handleImage;
    joystick->backgroundActiveColor = Color(1, 1, 1, 0.5f);
    joystick->backgroundDisableColor = Color(1, 1, 1, 0.25f);
    joystick->handleActiveColor = Color(1, 1, 1, 1);
    joystick->handleDisableColor = Color(1, 1, 1, 0.6f);
    joystick->baseRectTransform = zone;
    joystick->backgroundRectTransform = stickBack;
    joystick->handleRectTransform = handle;
    joystick->deadZone = 0.1f;
    auto* readout = root->AddComponent<JoystickReadout>();
    readout->joystick = joystick;
    readout->text = SampleLabel(stage, "JoystickInput", "Joystick: 0.00, 0.00", {0, -260}, {700, 60}, 36);

    // The game-over page on its page controller (above the sample's buttons).
    engine::Button* showPage = SampleButton(stage, "ShowGameOver", "Show game over page", {0, -120}, {700, 120},
                                            Color(0.78f, 0.25f, 0.22f, 1), {});
    // Created after the other widgets, so the page covers them when shown.
    GameObject* pagesObject = SampleRect("Pages", stage, {0, 0}, {1080, 1920})->gameObject();
    auto* pages = pagesObject->AddComponent<engine::UIPageController>();
    RectTransform* pageRect = SampleRect("UIGameOver", pagesObject->transform(), {0, 0}, {1080, 1920});
    auto* page = pageRect->gameObject()->AddComponent<Volmara::UIGameOver>();
    page->controller = pages;
    auto* fade = pageRect->gameObject()->AddComponent<engine::CanvasGroup>();
    page->backgroundFade = fade;
    // Left as a raycast target, so the page's full-size picture also keeps touches from reaching
    // the buttons beneath it.
    pageRect->gameObject()->AddComponent<engine::Image>()->color = Color(0.05f, 0.05f, 0.1f, 0.9f);
    engine::Text* failed = SampleLabel(pageRect, "LevelFailed", "Level failed", {0, 420}, {900, 160}, 90);
    failed->color = Color(1, 0.4f, 0.35f, 1);
    page->levelFailed = Volmara::UIScaleAnimation(failed->gameObject()->GetComponent<RectTransform>());
    engine::Ref<Volmara::UIGameOver> pageRef(page);
    engine::Button* cont = SampleButton(pageRect, "ContinueButton", "Continue", {0, 0}, {560, 160},
                                        Color(0.2f, 0.65f, 0.35f, 1), [pageRef] {
                                            if (pageRef) pageRef->ContinueButton();
                                        });
    page->continueButton = Volmara::UIScaleAnimation(cont->gameObject()->GetComponent<RectTransform>());
    engine::Text* noThanksLabel = nullptr;
    // The button is fully transparent and has no caption. The visible words are the separate label
    // below, placed on the same rectangle, so moving one means moving the other.
    page->noThanksButton = SampleButton(
        pageRect, "NoThanksButton", "", {0, -220}, {400, 90}, Color(0, 0, 0, 0),
        [pageRef] {
            if (pageRef) pageRef->NoThanksButton();
        },
        &noThanksLabel);
    page->noThanksText = SampleLabel(pageRect, "NoThanksText", "No thanks", {0, -220}, {400, 90}, 40);
    // Replaces the class default of 1.5.
    page->noThanksDelay = 1.0f;
    engine::Ref<engine::UIPageController> pagesRef(pages);
    showPage->onClick.AddListener([pagesRef, pageRef] {
        if (pagesRef && pageRef) pagesRef->ShowPage(pageRef.get());
    });
    SampleButton(pageRect, "BackButton", "Back", {0, -700}, {300, 100}, Color(0.35f, 0.38f, 0.45f, 1),
                 [pagesRef, pageRef] {
                     if (pagesRef && pageRef) pagesRef->HidePage(pageRef.get());
                 });
    // Everything is wired by now. The calls after this line run on an active tree.
    root->SetActive(true);
    joystick->Initialise(root->GetComponent<engine::Canvas>());
    joystick->SetupBasePosition();
    // Read after `SetupBasePosition`, so the stored default is the place the stick has now and not
    // the (0, 0) it was created with.
    joystick->defaultAnchoredPosition = stickBack->anchoredPosition();
    pages->Initialise();
    // The canvas is passed as the menu component, as the sample has no real main menu.
    for (auto* b : buttons) b->Initialise(root->GetComponent<engine::Canvas>());
}

}  // namespace game::samples
