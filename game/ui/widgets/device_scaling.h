#pragma once
// Components that fit a layout to the device or to its content: tablet scale and move, a row spacing by the
// number of showing buttons, an image box keeping its sprite's aspect at height 128, a three-sprite lock icon.
//
// Contract:
// - A tablet has a longer/shorter side ratio below 2 and a diagonal above 6.5 inches (pixels / dpi).
// - `HorizontalLayoutAutoSpacing` counts its active buttons (an active button whose layout element ignores layout
//   does not count): 1 -> spacing 0 (padding 0, 0); 2 -> -200 (10, 0); 3 -> -100 (-20, 15); 4 -> -70 (-20, 15);
//   other counts leave the row unchanged. Padding changes only with `isModifyPadding`.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace game {

struct DeviceDisplay {
    static float scaleFactor() { return 1; }
};

class ScaleWithIpad : public engine::Cloneable<ScaleWithIpad> {
  public:
    float scaleIfIpadTablet = 0.9f;
    float scaleIfPhone = 1;
    static bool DetectIpadTablet();
    void Awake() override;
};

class MoveWithIpad : public engine::Cloneable<MoveWithIpad> {
  public:
    bool isMoveUp = true;
    float moveDistance = 0;
    void Awake() override;
};

class HorizontalLayoutAutoSpacing : public engine::Cloneable<HorizontalLayoutAutoSpacing> {
  public:
    bool isModifyPadding = false;
    std::vector<engine::Ref<engine::GameObject>> _childElements;

    void Awake() override;
    void OnEnable() override { Apply(); }
    void Update() override;
    // The number of showing buttons.
    int CountShowing() const;

  private:
    void Apply();
    engine::Ref<engine::HorizontalLayoutGroup> _layoutGroupCached;
    engine::Ref<engine::Canvas> _parentCanvas;
};

class AutoSetImageSize : public engine::Cloneable<AutoSetImageSize> {
  public:
    engine::Vector2 currentSpriteSize{256, 256};
    float widthheightRatio = 1;
    void Start() override;
    void Update() override;

  private:
    void UpdateSize();
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Image> image;
};

class LockItemController : public engine::Cloneable<LockItemController> {
  public:
    engine::Ref<engine::Image> icon;
    engine::SpritePtr bombImg, extraTimeImg, batteryImg;
    // The sprite a template shows from the start (-1: none).
    int startSprite = -1;
    void Start() override {
        if (startSprite >= 0) SetSprite(startSprite);
    }
    void SetSprite(int spriteIndex);
};

}  // namespace game
