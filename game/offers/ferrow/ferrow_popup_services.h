#pragma once
// The services around the chain offer's popup: the module's own popup and notice handlers (used until the host
// installs its own), the sound events the host wires to its audio, and the chest-info panel that lists what a chest
// slot holds.
//
// Contract:
// - `ChestInfoPopupManager::OnShowInfoPanel` shows one slot's rewards (at most 12 cells, columns by the reward count:
//   one reward in one column, two in three, more in `rewardPerRow`) just above the slot; the same slot again, a tap
//   outside (`ChestInfoOutClickDetect`), `ResetPopup` or the panel going inactive closes it.
// - `SoundManager`'s Play operations raise their event when one is set, nothing otherwise.
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite.h"
#include "game/offers/ferrow/ferrow_config.h"
#include "game/offers/ferrow/ferrow_manager.h"
#include "game/offers/plugin_singleton.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace FerrowPlugin {

class SoundManager : public Singleton<SoundManager> {
  public:
    std::function<void()> comeOutSound, claimedBtnSound, unlockKey, slideSound, backgroundMusic;
    void PlaySlotComeOutSound() { Raise(comeOutSound); }
    void PlaySlotUnlockKeySound() { Raise(unlockKey); }
    void PlaySlideSound() { Raise(slideSound); }
    void PlayClaimedBtnSound() { Raise(claimedBtnSound); }
    void PlayMusicSound() { Raise(backgroundMusic); }
    // Each Play operation on the scene's sound manager, when there is one.
    static void Play(void (SoundManager::*sound)());

  private:
    static void Raise(const std::function<void()>& f) {
        if (f) f();
    }
};

// The module's popup handler: the backdrop fades in, then the background with the slider; the music follows. Hiding
// holds the opaque background 0.3 s, closes, then fades the backdrop out.
class FerrowPopupHandler : public IFerrowPopupHandler {
  public:
    FerrowPopupHandler(UIRectCvgComponent black, UIRectCvgComponent background)
        : _blackBackgroundImg(std::move(black)), _backgroundComponent(std::move(background)) {}
    void UpdateCurrentSlider(PackSlider* slider) override { _currentSlider = slider; }
    void Show(std::function<void()> openFerrowPopupCallback, std::function<void()> handleShowFerrowCallback) override;
    void Hide(std::function<void()> closeFerrowPopupCallBack, std::function<void(bool)> blockTouchCallback,
              std::function<void()> resetNotiCallback) override;

  protected:
    UIRectCvgComponent _blackBackgroundImg, _backgroundComponent;
    engine::Ref<PackSlider> _currentSlider;
};

// The module's locked-slot notice: pops in at the slot's height in the screen's middle, rises 100 and fades.
class FerrowNotificationTextHandler : public IFerrowNotificationTextHandler {
  public:
    explicit FerrowNotificationTextHandler(UIRectCvgComponent notice) : _notiWhenClickLockedBtn(std::move(notice)) {}
    ~FerrowNotificationTextHandler() override {
        if (_sequence.IsActive()) _sequence.Kill();
    }
    void Show(engine::Transform* packTransform) override;
    void Reset() override;

  protected:
    UIRectCvgComponent _notiWhenClickLockedBtn;
    engine::Sequence _sequence;
    bool _isShowingNotiLockedBtn = false;
};

// One reward's picture and amount: a cell of the chest-info panel and the items of a slot's reward panels (the game
// places its own version). Minutes read as time; the infinity mark shows for unlimited time.
class ItemInChest : public engine::Cloneable<ItemInChest> {
  public:
    engine::Ref<engine::GameObject> infiniteIcon;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> itemAmountTMP;
    virtual void SetData(engine::SpritePtr sprite, bool isMinuteItem, int amount, bool isShowInfinite);
    // {"image", "itemAmountTMP", "infiniteIcon"}
    static void ReadFields(ItemInChest* c, const nlohmann::json& fields, game::LayoutContext& ctx);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
        ReadFields(go->AddComponent<ItemInChest>(), fields, ctx);
    }
};

// The chain's sprite sources: the slot backgrounds of each layout by background index, and the reward pictures.
class EndlessResourceManager : public Singleton<EndlessResourceManager> {
  public:
    enum class AtlasName { BgThreeForm, BgSixForm, ItemInSlot };
    std::string slotBgSixFormAtlas = "uicommon", slotBgThreeFormAtlas = "uicommon", itemInSlotAtlas = "uicommon";
    std::vector<std::string> _slotBgForSixSlotName = {"Ferrow_SlotSix0", "Ferrow_SlotSix1", "Ferrow_SlotSix2",
                                                      "Ferrow_SlotSix3", "Ferrow_SlotSix4", "Ferrow_SlotSix5"};
    std::vector<std::string> _slotBgForThreeSlotName = {"Ferrow_SlotThree0", "Ferrow_SlotThree1", "Ferrow_SlotThree2",
                                                        "Ferrow_SlotThree3", "Ferrow_SlotThree4", "Ferrow_SlotThree5"};
    // None for an index outside its list or an atlas without slot backgrounds.
    engine::SpritePtr GetSpriteFromAtlas(AtlasName atlas, int spriteId) const;
    engine::SpritePtr GetItemSpriteFromAtlas(const std::string& rewardName) const;
};

// The picture of a reward in a slot: the sprite table's name, a special object's phase picture ("OTime3") when the
// validation list names its phase (logged and the plain one when that picture is missing).
engine::SpritePtr ItemSpriteFor(const RewardItemInSlot& reward);

class ChestInfoPopupManager : public Singleton<ChestInfoPopupManager> {
  public:
    static constexpr int kMaxCells = 12;
    engine::Ref<engine::Image> ownImg;
    engine::Ref<engine::GameObject> checkOutSideClickPnl;
    engine::Ref<engine::RectTransform> popupInfoPnl;
    std::vector<engine::Ref<ItemInChest>> chestInfoItemList;
    float popupOffsetY = 30;
    int rewardPerRow = 4;
    float cellSize = 150, cellSpacing = 8;

    void OnShowInfoPanel(const std::vector<RewardItemInSlot>& rewardList, engine::RectTransform* posRect);
    void ResetPopup();
    void OnCloseInfoPanel() { ResetPopup(); }
    void SetSpriteForInfoPnl(engine::SpritePtr sprite);
    bool IsShowing() const { return _prevInstanceId != 0; }
    // The grid's columns for `rewards` rewards (the cells with the gaps between them decide, as the layout asks).
    int ColumnsFor(int rewards) const;

    void Awake() override;
    void OnDisable() override { ResetPopup(); }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void BuildCells();
    int _prevInstanceId = 0;
};

// The full-screen catcher behind the chest-info panel: a tap closes the panel.
class ChestInfoOutClickDetect : public engine::Cloneable<ChestInfoOutClickDetect> {
  public:
    void Awake() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// The popup background's looping lights and title: started when the background becomes active, reset when it goes.
class BgBackLightRotate : public engine::Cloneable<BgBackLightRotate> {
  public:
    engine::Ref<engine::Transform> rect;
    bool rotateToRight = true;
    float rotateDurationTimePerRound = 10;
    void InitAnim();
    void ResetAnim();
};

class BgBlinkLightFadeFx : public engine::Cloneable<BgBlinkLightFadeFx> {
  public:
    std::vector<engine::Ref<engine::CanvasGroup>> lightCanvasGroup;
    void Init();
    void ResetAnim();
};

class BgTitleFx : public engine::Cloneable<BgTitleFx> {
  public:
    engine::Ref<engine::Transform> titleRect, ribbonRect;
    float upDownDurationTime = 1.5f;
    void InitEffect();
    void ResetAnim();

  private:
    engine::Vector3 _titlePos, _ribbonPos;
    bool _recorded = false;
};

class BackgroundFxController : public engine::Cloneable<BackgroundFxController> {
  public:
    std::vector<engine::Ref<BgBackLightRotate>> backLightList;
    std::vector<engine::Ref<BgBlinkLightFadeFx>> blinkLightFxList;
    std::vector<engine::Ref<BgTitleFx>> titleFxList;
    void OnEnable() override;
    void OnDisable() override;
    // {"backLights": [{"rect", "rotateToRight", "seconds"}], "blinkLights": [paths], "title", "ribbon"}
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace FerrowPlugin
