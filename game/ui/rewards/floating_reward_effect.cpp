/*
 * Builds one grid item per reward line and animates the items with staggered tween sequences.
 * PlayAnimation moves the grid to the requested point, removes the items of the burst before, and
 * has each new item fill itself in through Init. The last item's sequence also clears the grid and
 * runs the caller's callback. A burst number, raised on each accepted call, lets that closing step
 * notice that a newer burst has taken over the grid.
 */
#include "game/ui/rewards/floating_reward_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/audio_system.h"

namespace game {

using engine::Vector3;

namespace {
// Resting size of an item; the pop overshoots around it, going through 1.44, 1.08 and 1.32 before
// it settles at 1.2.
constexpr float kRewardScale = 1.2f;
constexpr float kStagger = 0.33f;
}  // namespace

// ---- FloatingRewardPrefab ----

FloatingRewardPrefab::FloatingRewardPrefab(const FloatingRewardPrefab& o) : Cloneable(o) {
    // Each part is copied together with the component it belongs to, and Awake then rebinds it to
    // the new owner, so a part added to the class needs a line in both places.
    Image.CopyFrom(o.Image, &o);
    ImageTagx2.CopyFrom(o.ImageTagx2, &o);
    AmountText.CopyFrom(o.AmountText, &o);
    particle.CopyFrom(o.particle, &o);
    infinityIcon.CopyFrom(o.infinityIcon, &o);
}

void FloatingRewardPrefab::Awake() {
    Image.Rebind(this);
    ImageTagx2.Rebind(this);
    AmountText.Rebind(this);
    particle.Rebind(this);
    infinityIcon.Rebind(this);
}

std::string FloatingRewardPrefab::GetFormatTime(int minutes) {
    // The division below would turn 60 into "+1h", so exactly an hour is handled first.
    if (minutes == 60) return "+60m";
    // Hours wrap at 24 because full days are counted apart: 1500 minutes give 1 day, 25 % 24 = 1
    // hour and 0 minutes, so "+1d1h". Zero minutes leave a bare "+".
    const int days = minutes / 1440, hours = minutes / 60 % 24, mins = minutes % 60;
    std::string out = "+";
    if (days) out += std::to_string(days) + "d";
    if (hours) out += std::to_string(hours) + "h";
    if (mins) out += std::to_string(mins) + "m";
    return out;
}

void FloatingRewardPrefab::Init(const FloatingRewardData& data, bool isUseInfinityIcon, float textSize) {
    if (infinityIcon) infinityIcon->gameObject()->SetActive(false);
    if (Image && data.sprite) Image->sprite = data.sprite;
    if (ImageTagx2) ImageTagx2->gameObject()->SetActive(false);
    if (AmountText)
        AmountText->SetText(data.isMinuteItem ? GetFormatTime(data.countGift) : "+" + std::to_string(data.countGift));
    if (ImageTagx2 && data.isUseTagx2) ImageTagx2->gameObject()->SetActive(true);
    // The double tag takes precedence: a timed item that carries it does not show the infinity
    // icon, even when the caller asks for it.
    if (infinityIcon && data.isMinuteItem && isUseInfinityIcon && !data.isUseTagx2)
        infinityIcon->gameObject()->SetActive(true);
    // A size of 0 keeps the template's own maximum font size; PlayAnimation passes 0.
    if (AmountText && textSize != 0) AmountText->fontSizeMax = textSize;
}

// ---- FloatingRewardEffectController ----

void FloatingRewardEffectController::Awake() {
    Singleton::Awake();
    // Rebuilt from itemList and keyed by object name; if two images share a name, the later one
    // wins.
    dicImg.clear();
    for (auto& img : itemList)
        if (img) dicImg[img->gameObject()->name] = img;
}

int FloatingRewardEffectController::itemCount() const {
    return gridLayoutGroup ? gridLayoutGroup->transform()->childCount() : 0;
}

void FloatingRewardEffectController::PlayAnimation(const std::vector<FloatingRewardData>& listData,
                                                   engine::Transform* positionTrans, bool isOverlayUI,
                                                   bool isUseInfinityIcon, std::function<void()> callback, float offset,
                                                   int AnimStyle, float scale) {
    if (listData.empty()) {
        engine::Log::Error("Invalid reward parameters");
        return;
    }
    if (!gridLayoutGroup || !itemTemplate) {
        engine::Log::Error("FloatingRewardEffectController: no grid or item template; the burst is skipped");
        if (callback) callback();
        return;
    }
    engine::Transform* grid = gridLayoutGroup->transform();
    // Without a position the grid stays where it is. An overlay position is taken as screen
    // coordinates and shifted by offset, while any other is projected to the screen through the
    // camera of its parent canvas.
    if (positionTrans) {
        Vector3 p = positionTrans->position();
        if (isOverlayUI) {
            p.y += offset;
        } else {
            auto* canvas = positionTrans->gameObject()->GetComponentInParent<engine::Canvas>();
            const engine::Vector2 s = engine::ui::WorldToScreenPoint(canvas ? canvas->worldCamera() : nullptr, p);
            p = {s.x, s.y, p.z};
        }
        grid->SetPosition(p);
    }
    _sequence.Kill();
    ++burst_;
    // Removed immediately and not at the end of the frame, so that the grid holds just the new
    // items when they are laid out and counted. Going backwards keeps the remaining indexes valid.
    for (int i = grid->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(grid->GetChild(i)->gameObject());
    std::vector<engine::Ref<FloatingRewardPrefab>> items;
    for (const auto& line : listData) {
        engine::GameObject* go = engine::Instantiate(itemTemplate.get(), grid, false);
        go->SetActive(true);
        go->transform()->SetLocalPosition({0, 0, 0});
        go->transform()->SetLocalScale(0);
        auto* item = go->GetComponent<FloatingRewardPrefab>();
        if (item) {
            item->Init(line, isUseInfinityIcon, 0);
            if (item->Image) item->Image->preserveAspect = true;
            // A reference image with the reward's name sets the icon's size; without one the
            // template's size stays.
            if (auto it = dicImg.find(line.nameGift); it != dicImg.end() && it->second && item->Image)
                if (auto* ref = it->second->gameObject()->GetComponent<engine::RectTransform>())
                    if (auto* own = item->Image->gameObject()->GetComponent<engine::RectTransform>())
                        own->SetSizeDelta(ref->sizeDelta());
        }
        go->transform()->SetLocalScale(scale);
        items.emplace_back(item);
    }
    // Any other style leaves the items standing at the given scale, with no tween and no closing
    // callback. Styles 0 and 1 start again from scale 0 and end at kRewardScale.
    if (AnimStyle != 0 && AnimStyle != 1) return;
    const int n = static_cast<int>(items.size());
    const int burst = burst_;
    engine::Ref<FloatingRewardEffectController> self(this);
    for (int i = 0; i < n; ++i) {
        FloatingRewardPrefab* item = items[static_cast<size_t>(i)].get();
        if (!item) continue;
        engine::Transform* t = item->transform();
        t->SetLocalScale(0);
        auto seq = engine::Sequence::Create();
        // Item 2, for example, starts 0.66 s after item 0.
        seq.SetDelay(kStagger * static_cast<float>(i));
        if (AnimStyle == 1) {
            auto p = t->localPosition();
            t->SetLocalPosition({p.x, p.y - 50, p.z});
        }
        // After its delay an item pops for 0.3 s, wobbles for 3 * 0.07 s and then rises for 1 s,
        // 1.51 s in all. With three items the last one ends at 0.66 + 1.51 = 2.17 s.
        seq.Append(engine::DOScale(t, 1.2f * kRewardScale, 0.3f));
        engine::Ref<FloatingRewardPrefab> ref(item);
        seq.InsertCallback(0.1f, [ref, AnimStyle] {
            AudioSystem::playEffectGlobal("Booster_Appear", 0.7f);
            if (AnimStyle == 0 && ref && ref->particle) ref->particle->Play();
        });
        seq.Append(engine::DOScale(t, 0.9f * kRewardScale, 0.07f));
        seq.Append(engine::DOScale(t, 1.1f * kRewardScale, 0.07f));
        seq.Append(engine::DOScale(t, kRewardScale, 0.07f));
        // The target height is worked out now, while the sequence is built. Style 1 has already
        // been lowered by 50, so from a local y of 0 it travels from -50 up to 220.
        if (AnimStyle == 0)
            seq.Append(engine::DOLocalMoveY(t, t->localPosition().y + 150, 1));
        else
            seq.Append(engine::DOLocalMoveY(t, t->localPosition().y + 270, 1).SetEase(engine::Ease::InSine));
        // Icon, tag, amount and infinity icon fade together from 0.75 s to 1.25 s, so the item is
        // invisible before its rise ends.
        for (engine::Graphic* g :
             {static_cast<engine::Graphic*>(item->Image.get()), static_cast<engine::Graphic*>(item->ImageTagx2.get()),
              static_cast<engine::Graphic*>(item->AmountText.get()),
              static_cast<engine::Graphic*>(item->infinityIcon.get())})
            if (g) seq.Insert(0.75f, engine::DOFade(g, 0, 0.5f));
        if (i == n - 1)
            seq.AppendCallback([self, callback, burst] {
                // The controller may be gone by now, or a later burst may own the grid; in both
                // cases neither the items nor the callback are touched.
                if (!self || self->burst_ != burst) return;
                if (self->gridLayoutGroup) {
                    engine::Transform* g = self->gridLayoutGroup->transform();
                    for (int k = g->childCount() - 1; k >= 0; --k) engine::Destroy(g->GetChild(k)->gameObject());
                }
                if (callback) callback();
            });
        seq.SetTarget(t);
        if (i == n - 1) _sequence = seq;
    }
}

}  // namespace game
