#pragma once
// A short burst that announces a list of rewards at a point of the screen: the icons appear in a grid there, pop,
// rise and fade, one after another 0.33 s apart, then disappear; the callback runs once after the last item.
// One burst at a time: a new burst removes the previous one's items at once (its callback is not run).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/part_ref.h"
#include "engine/ui/text.h"
#include "game/core/singletons/singleton.h"

namespace game {

// One reward line of a burst.
struct FloatingRewardData {
    engine::SpritePtr sprite;  // none keeps the template's
    int countGift = 0;         // amount, or minutes of a timed item
    bool isMinuteItem = false;
    bool isUseTagx2 = false;
    std::string nameGift;  // looks up the reference size
};

// One reward item of the burst (the item template's component).
class FloatingRewardPrefab : public engine::Cloneable<FloatingRewardPrefab> {
  public:
    FloatingRewardPrefab() = default;
    FloatingRewardPrefab(const FloatingRewardPrefab& o);
    engine::PartRef<engine::Image> Image;
    engine::PartRef<engine::Image> ImageTagx2;
    engine::PartRef<engine::Text> AmountText;
    engine::PartRef<engine::UIParticleSystem> particle;
    engine::PartRef<engine::Image> infinityIcon;

    void Init(const FloatingRewardData& data, bool isUseInfinityIcon, float textSize);
    // "+60m" for exactly an hour, else "+" with days "d", hours "h" and minutes "m", zero parts left out.
    static std::string GetFormatTime(int minutes);
    void Awake() override;
};

class FloatingRewardEffectController : public Singleton<FloatingRewardEffectController> {
  public:
    using FloatingRewardData = game::FloatingRewardData;

    engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
    engine::Ref<engine::GameObject> itemTemplate;
    std::vector<engine::Ref<engine::Image>> itemList;  // reference sizes by reward name (the image object's name)

    void PlayAnimation(const std::vector<FloatingRewardData>& listData, engine::Transform* positionTrans,
                       bool isOverlayUI, bool isUseInfinityIcon, std::function<void()> callback, float offset,
                       int AnimStyle, float scale);
    // Items of the running burst.
    int itemCount() const;

    void Awake() override;

  private:
    std::map<std::string, engine::Ref<engine::Image>> dicImg;
    engine::Sequence _sequence;
    int burst_ = 0;
};

}  // namespace game
