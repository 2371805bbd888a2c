#pragma once
// The chain offer's two themes: space for the six-slot layout (`SixSlot*`), pirate for the three-slot layout
// (`ThreeSlot*`). Each slot's controller listens to its slot's events, plays the claim effect and then asks the
// current slider to slide; the pirate slots carry two swaying decorations chosen by the slot's picture; the popup
// titles and the home buttons loop their parts while shown.
//
// Contract:
// - Space claim: the button shrinks after 0.2 s, the tick pops in 0.2 s later; the slide is asked for
//   0.4 s + 0.4 s a shown reward after the success (six-slot move style), or the second slot unlocks at 0.6 s and
//   the slide follows at 0.8 s + 0.3 s a reward (three-slot move style, `isSixSlotMoveStyle` false).
// - Pirate claim: the button fades (0.3 s), the tick pops (0.1 + 0.2 + 0.2 s), then the six-slot move style: the
//   slide is asked for 0.8 s after the success.
// - A controller whose object is inactive at the success plays nothing and asks for no slide.
#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/vector.h"
#include "game/offers/ferrow/ferrow_popup_services.h"
#include "game/ui/effects/decorative_effects.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine
namespace FerrowPlugin {
class EndlessPackSlot;
}

namespace OfferPlugins {

class SixSlotSpaceFXController : public engine::Cloneable<SixSlotSpaceFXController> {
  public:
    bool isSixSlotMoveStyle = true;
    engine::Ref<engine::CanvasGroup> ctaBtnCanvasGroup;
    engine::Ref<engine::RectTransform> checkIconRect, lockIcon;
    engine::Ref<engine::GameObject> particleEffect;
    int rewardCount = 0;

    void OnBoughtSuccessFx();
    void OnUpdateRewardCount(int rewardQuantity) { rewardCount = rewardQuantity; }
    void OnSixPackClick(bool isUnlocked);
    void ResetAnim();
    void InitAnim() {}
    void DoAnimationScaleOut(float delay);
    void DoAnimationFadeOut(float timeToHide);

    void Awake() override;
    void OnEnable() override { ResetAnim(); }
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Ref<FerrowPlugin::EndlessPackSlot> _slot;
};

// Endless sway of one pirate decoration: a move along x or a swing about its foot.
class ShakeMoveXDecorThreeSlotFx : public engine::Cloneable<ShakeMoveXDecorThreeSlotFx> {
  public:
    engine::Vector3 _originLocalPos;
    engine::Ref<engine::RectTransform> rect;
    float distance = 16, duration = 2.4f;
    void InitAnim(engine::Vector3 originPos, bool isRotate, bool isLeft);
    void ResetAnim();
};

struct CustomImageSlot {
    engine::Ref<engine::Image> Img;
    engine::Ref<engine::RectTransform> RectTran;
    void MoveObj(engine::Vector3 localPosition, const std::function<void()>& callback) const;
};

class ThreeSlotPirateFXController : public engine::Cloneable<ThreeSlotPirateFXController> {
  public:
    engine::Ref<FerrowPlugin::EndlessPackSlot> endlessPackSlot;
    engine::Ref<engine::CanvasGroup> ctaBtnCanvasGroup;
    engine::Ref<engine::RectTransform> checkIconRect;
    std::array<engine::Ref<ShakeMoveXDecorThreeSlotFx>, 2> shakeMoveXFx;  // left, right
    CustomImageSlot leftCustomImg, rightCustomImg;
    // The decorations' atlas and the prefix of their names there ("{prefix}{bgId}a", "{prefix}{bgId}b").
    std::string customSlotUiAtlas = "uicommon", customSlotUiPrefix = "Ferrow_Pirate";
    std::array<engine::Ref<engine::RectTransform>, 9> customSlotUIPosition;

    void OnBoughtSuccessFx();
    void ResetAnim();
    void InitAnim() {}
    void SetCustomSpriteToSlot(int bgId);
    void SetDecorIconForSlot(int bgId);
    engine::SpritePtr LoadSpriteFromAtlas(const std::string& name) const;

    void Awake() override;
    void OnEnable() override { ResetAnim(); }
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// The popup's titles: the space one stands still; the pirate one grows in with its sounds, then its fore-top bobs.
class SixSlotBgFx : public engine::Cloneable<SixSlotBgFx> {
  public:
    engine::Ref<engine::RectTransform> titleComponentsRect;
    engine::Ref<game::JumpLoopYFx> foreTopCompJumpFx;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class ThreeSlotBgFx : public engine::Cloneable<ThreeSlotBgFx> {
  public:
    engine::Ref<engine::RectTransform> titleComponentsRect;
    engine::Ref<game::JumpLoopYFx> foreTopCompJumpFx;
    void OnEnable() override;
    void OnDisable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// The home buttons: space (back light, planet, astronaut, title) and pirate (rudder, back light, bob).
class SixSlotHomeBtnTriggerFx : public engine::Cloneable<SixSlotHomeBtnTriggerFx> {
  public:
    engine::Ref<FerrowPlugin::BgBackLightRotate> backLightRotateFx;
    engine::Ref<game::RotateLoopByAngleFx> planetRotateFx;
    engine::Ref<game::JumpLoopYFx> astronautLoopYFx, titleJumpFx;
    void OnEnable() override;
    void OnDisable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class ThreeSlotHomeBtnTriggerFx : public engine::Cloneable<ThreeSlotHomeBtnTriggerFx> {
  public:
    engine::Ref<FerrowPlugin::BgBackLightRotate> rudderRotateFx, backLightRotateFx;
    engine::Ref<game::JumpLoopYFx> jumpLoopYFx;
    void OnEnable() override;
    void OnDisable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

void RegisterFerrowSkinLayouts();

}  // namespace OfferPlugins
