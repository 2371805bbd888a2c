#pragma once
// `ShoppingBasketCompleteLevel`: the crown-rush basket banner of the win and fail popups (from display level 21):
// a bar of three steps with "{0}/3", and basket pictures that follow the step. On entry it shows the step before
// the level; its animation slides the banner in, moves the bar to the step after the level and bursts (a light and
// a win burst on a win, a fail burst on a loss).
//
// Layout (component "ShoppingBasketCompleteLevel"; paths below its own node):
//   {"bannerRect": "Banner", "fillProgressImg": "Banner/Bar/Fill", "progressTMP": "Banner/Bar/Text",
//    "shoppingBasketImgs": ["Banner/Basket"], "shoppingBasketSpriteList": ["Basket_1", "Basket_2", "Basket_3"],
//    "explodeWinFx": "Banner/WinBurst", "explodeFailFx": "Banner/FailBurst", "auraBackLight": "Banner/Light",
//    "animTime": 1, "startMovePoint": [x, y], "endMovePoint": [x, y]}
// The three effect nodes get their particle systems here; an image on an effect node flashes with its burst.
//
// Contract:
// - Below display level 21 (read after a win raised it) nothing changes.
// - The basket picture of a step s is entry clamp(s - 1, 0, 2); step 0 shows the first picture.
// - Timings scale with `animTime` (game time): slide 0.3, fill 0.3 after it, the basket's reaction at 0.4 from the
//   start (two scale punches of 0.2 s, each after 0.1 s). A win shows the light, bursts and switches the pictures
//   at once; a loss hides the light, bursts and switches them when the second punch ends.
// - Every part is optional: a missing one was logged by the layout, and the banner keeps its state without it.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class UIParticleSystem;
struct Sprite;
}  // namespace engine

namespace game {

class LayoutContext;

class ShoppingBasketCompleteLevel : public engine::Component {
  public:
    static constexpr int kFirstLevel = 21;
    static constexpr int kSteps = 3;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);

    // When the win or fail popup is entered: the step before the level on the bar, the text and the pictures.
    void SetupData(bool isWin);
    // The win popup once its entry has finished; the fail popup right after `SetupData`.
    void OnPlayAnimation(bool isWin);
    // When the popup is left: the sequence killed, the bar at the target, the banner back at its start.
    void OnResetShoppingBasketAnim();
    // The picture index of step `step`.
    static int PictureOf(int step);
    // Whether the banner plays at the current display level (from level 21).
    static bool Shows();

    // ---- scene-set parts and values (read only) ----
    engine::Ref<engine::RectTransform> bannerRect;
    engine::Ref<engine::Image> fillProgressImg;
    std::vector<std::shared_ptr<engine::Sprite>> shoppingBasketSpriteList;
    std::vector<engine::Ref<engine::Image>> shoppingBasketImgs;
    engine::Ref<engine::UIParticleSystem> explodeWinFx, explodeFailFx, auraBackLight;
    engine::Ref<engine::Text> progressTMP;
    float animTime = 1.0f;
    engine::Vector2 startMovePoint, endMovePoint;

    // ---- the look, as the parts show it ----
    float fill() const { return fill_; }
    const std::string& progressText() const { return text_; }
    int basketPicture() const { return picture_; }
    bool bannerIn() const { return bannerIn_; }
    bool lightShown() const { return light_; }
    int winBursts() const { return winBursts_; }
    int failBursts() const { return failBursts_; }
    int punches() const { return punches_; }

  private:
    void ShowStep(int step);
    void ShowPicture(int step);
    void ShowFill(float fraction);
    void ShowLight(bool shown);
    void Burst(engine::UIParticleSystem* fx);
    void React(bool isWin);

    engine::Sequence _seq;
    int _prevFillAmount = 0, _targetFillAmount = 0;
    float fill_ = 0;
    std::string text_ = "0/3";
    int picture_ = 0;
    bool bannerIn_ = false, light_ = false;
    int winBursts_ = 0, failBursts_ = 0, punches_ = 0;
};

}  // namespace game
