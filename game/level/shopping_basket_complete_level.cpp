/*
 * Plays the basket banner: it slides in, fills its bar from the previous progress to the current
 * one, and reacts with a burst and a new picture. ReadLayout wires the parts. SetupData has to run
 * before OnPlayAnimation, because it loads both progress values and sets the fill that the
 * animation starts from; OnResetShoppingBasketAnim stops it all and puts the banner back at its
 * start point. The Show methods record the state in fields as well as on the parts, so a missing
 * part does not lose it. Below kFirstLevel, setup, play and reset do nothing.
 */
#include "game/level/shopping_basket_complete_level.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/text/format.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/data/game_data.h"
#include "game/ui/screens/layout_builder.h"

namespace game {
namespace {
// Shares of `animTime`: the slide, the fill after it, and the basket's reaction from the start.
constexpr float kSlideShare = 0.3f, kFillShare = 0.3f, kReactShare = 0.4f;
// The basket's punch: scale added on each axis, length, vibrato, elasticity, and the wait before each.
constexpr float kPunch = 0.3f, kPunchTime = 0.2f, kPunchDelay = 0.1f, kPunchElasticity = 1;
constexpr int kPunchVibrato = 10;
// A burst's flash: its image grows from `kFlashFrom` to `kFlashTo` while it fades out.
constexpr float kFlashFrom = 0.5f, kFlashTo = 1.4f, kFlashTime = 0.6f;
// The light breathes between scale 1 and this while shown.
constexpr float kLightPulse = 1.12f, kLightPulseTime = 0.8f;

// Step 2 gives "2/3". The 3 is written out, so it has to be changed along with kSteps.
std::string StepText(int step) { return engine::Format("{0}/3", step); }

engine::Image* ImageOf(engine::UIParticleSystem* fx) {
    return fx ? fx->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// The particle system of an effect node, made here when the node has none.
engine::UIParticleSystem* EffectOn(engine::GameObject* go, bool looping) {
    auto* fx = go->GetComponent<engine::UIParticleSystem>();
    if (!fx) fx = go->AddComponent<engine::UIParticleSystem>();
    // These settings overwrite those of a component already on the node. A looping effect starts
    // with 6 particles and adds 8 a second; a single burst throws 16 at once and emits no more.
    fx->looping = looping;
    fx->burstCount = looping ? 6 : 16;
    fx->emissionRate = looping ? 8 : 0;
    fx->startLifetime = looping ? 0.8f : 0.5f;
    return fx;
}
}  // namespace

void ShoppingBasketCompleteLevel::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* banner = go->AddComponent<ShoppingBasketCompleteLevel>();
    ctx.Read(fields, "animTime", banner->animTime);
    ctx.Read(fields, "startMovePoint", banner->startMovePoint);
    ctx.Read(fields, "endMovePoint", banner->endMovePoint);
    ctx.Part<engine::RectTransform>(fields, "bannerRect", banner, [banner](engine::RectTransform* r) {
        banner->bannerRect = r;
        // Uses startMovePoint, so that field has to be read before this part is resolved.
        r->SetAnchoredPosition(banner->startMovePoint);
    });
    ctx.Part<engine::Image>(fields, "fillProgressImg", banner,
                            [banner](engine::Image* i) { banner->fillProgressImg = i; });
    ctx.Part<engine::Text>(fields, "progressTMP", banner, [banner](engine::Text* t) { banner->progressTMP = t; });
    for (const char* name : {"explodeWinFx", "explodeFailFx", "auraBackLight"}) {
        const bool light = std::string(name) == "auraBackLight";
        // Capturing `name` by value copies only a pointer, which stays valid because it points at
        // a string literal. The light is hidden until ShowLight, while the burst nodes stay active
        // and only their flash is made transparent.
        ctx.Part<engine::GameObject>(fields, name, banner, [banner, name, light](engine::GameObject* node) {
            engine::UIParticleSystem* fx = EffectOn(node, light);
            if (light) {
                banner->auraBackLight = fx;
                node->SetActive(false);
            } else {
                (std::string(name) == "explodeWinFx" ? banner->explodeWinFx : banner->explodeFailFx) = fx;
                if (engine::Image* flash = ImageOf(fx)) flash->SetAlpha(0);
            }
        });
    }
    // A missing list is accepted and leaves no images; a value of another type is reported as a
    // field error.
    const nlohmann::json* images = fields.contains("shoppingBasketImgs") ? &fields["shoppingBasketImgs"] : nullptr;
    if (images && images->is_array()) {
        // Each path is wrapped in an object of its own because Part looks its value up by field
        // name.
        for (const nlohmann::json& path : *images)
            ctx.Part<engine::Image>(nlohmann::json{{"shoppingBasketImgs", path}}, "shoppingBasketImgs", banner,
                                    [banner](engine::Image* i) { banner->shoppingBasketImgs.emplace_back(i); });
    } else if (images) {
        ctx.FieldError("shoppingBasketImgs", "a list of paths");
    }
    const nlohmann::json* sprites =
        fields.contains("shoppingBasketSpriteList") ? &fields["shoppingBasketSpriteList"] : nullptr;
    // There must be exactly one sprite per step, as PictureOf indexes the list directly; any other
    // count loads none. An entry that is not a string still takes its slot, so the later ones keep
    // their index.
    if (sprites && sprites->is_array() && sprites->size() == kSteps) {
        for (const nlohmann::json& name : *sprites)
            banner->shoppingBasketSpriteList.push_back(
                ctx.Sprite(name.is_string() ? name.get<std::string>() : std::string(), {128, 128}));
    } else if (sprites) {
        ctx.FieldError("shoppingBasketSpriteList", "a list of three sprite names");
    }
}

// Steps 0 and 1 share the first picture, step 2 gives index 1 and step 3 gives index 2; values
// outside the range are clamped.
int ShoppingBasketCompleteLevel::PictureOf(int step) { return std::clamp(step - 1, 0, kSteps - 1); }

bool ShoppingBasketCompleteLevel::Shows() { return GameData::GetCurrentDisplayLevel() >= kFirstLevel; }

void ShoppingBasketCompleteLevel::ShowStep(int step) {
    text_ = StepText(step);
    if (progressTMP) progressTMP->SetText(text_);
}

void ShoppingBasketCompleteLevel::ShowPicture(int step) {
    picture_ = PictureOf(step);
    // With too few sprites the wanted index is still recorded, but the images keep what they show.
    if (static_cast<int>(shoppingBasketSpriteList.size()) <= picture_) return;
    for (auto& image : shoppingBasketImgs)
        if (image) image->sprite = shoppingBasketSpriteList[picture_];
}

void ShoppingBasketCompleteLevel::ShowFill(float fraction) {
    fill_ = std::clamp(fraction, 0.0f, 1.0f);
    if (fillProgressImg) fillProgressImg->SetFillAmount(fill_);
}

void ShoppingBasketCompleteLevel::ShowLight(bool shown) {
    light_ = shown;
    engine::UIParticleSystem* light = auraBackLight.get();
    if (!light) return;
    engine::Transform* t = light->transform();
    // The old pulse is stopped and the scale put back to 1 first, or a repeated call would stack
    // tweens and breathe from a half-grown size.
    engine::Tweens::Kill(t);
    t->SetLocalScale({1, 1, 1});
    if (!shown) {
        light->Stop(true);
        light->gameObject()->SetActive(false);
        return;
    }
    light->gameObject()->SetActive(true);
    light->Restart();
    engine::DOScale(t, kLightPulse, kLightPulseTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void ShoppingBasketCompleteLevel::Burst(engine::UIParticleSystem* fx) {
    if (!fx) return;
    fx->Restart();
    engine::Image* flash = ImageOf(fx);
    if (!flash) return;
    // The fade runs on the image and the growth on its transform, so both targets have to be
    // cleared before the flash restarts.
    engine::Tweens::Kill(flash);
    engine::Tweens::Kill(flash->rectTransform());
    flash->SetAlpha(1);
    flash->rectTransform()->SetLocalScale({kFlashFrom, kFlashFrom, 1});
    engine::DOScale(flash->rectTransform(), kFlashTo, kFlashTime).SetEase(engine::Ease::OutQuad);
    engine::DOFade(flash, 0, kFlashTime).SetEase(engine::Ease::InQuad);
}

void ShoppingBasketCompleteLevel::SetupData(bool isWin) {
    (void)isWin;
    if (!Shows()) return;
    // With a previous progress of 1 and a current one of 2, the banner opens on "1/3" and a third
    // of the bar, and 2 is only stored as the target. Clamping keeps stored values outside 0 to
    // kSteps from overrunning the bar or the text.
    _prevFillAmount = std::clamp(GameData::GetShoppingBasketPrevProgress(), 0, kSteps);
    ShowStep(_prevFillAmount);
    ShowPicture(_prevFillAmount);
    _targetFillAmount = std::clamp(GameData::GetShoppingBasketProgress(), 0, kSteps);
    ShowFill(static_cast<float>(_prevFillAmount) / kSteps);
}

// A win changes the picture at once, under the burst; a loss keeps the old one until the punch is
// over. The counters rise even when the image or effect is missing.
void ShoppingBasketCompleteLevel::React(bool isWin) {
    punches_ += 2;
    engine::Ref<ShoppingBasketCompleteLevel> self(this);
    auto switchPictures = [self] {
        if (self) self->ShowPicture(self->_targetFillAmount);
    };
    engine::Image* first = shoppingBasketImgs.empty() ? nullptr : shoppingBasketImgs.front().get();
    // Ends up holding the last punch made, whose completion triggers the picture change after a
    // loss.
    engine::Tween secondPunch;
    if (first) {
        engine::RectTransform* t = first->rectTransform();
        for (int i = 0; i < 2; ++i)
            secondPunch = engine::DOPunchScale(t, {kPunch, kPunch, kPunch}, kPunchTime, kPunchVibrato, kPunchElasticity)
                              .SetDelay(kPunchDelay);
    }
    if (isWin) {
        ShowLight(true);
        ++winBursts_;
        Burst(explodeWinFx.get());
        switchPictures();
        return;
    }
    ShowLight(false);
    ++failBursts_;
    Burst(explodeFailFx.get());
    if (first)
        secondPunch.OnComplete(switchPictures);
    else
        engine::Tweens::DelayedCall(kPunchDelay + kPunchTime, switchPictures).SetTarget(this);
}

void ShoppingBasketCompleteLevel::OnPlayAnimation(bool isWin) {
    if (!Shows()) return;
    // A replay stops the running sequence first, so two of them do not drive the same bar and
    // banner.
    _seq.Kill();
    engine::Ref<ShoppingBasketCompleteLevel> self(this);
    // With animTime 2 the slide ends at 0.6 s, the fill runs from there to 1.2 s, and the reaction
    // comes at 0.8 s, in the middle of the fill.
    const float slide = animTime * kSlideShare, fillTime = animTime * kFillShare;
    _seq = engine::Sequence::Create();
    if (bannerRect)
        _seq.Append(engine::DOAnchorPos(bannerRect.get(), endMovePoint, slide).SetEase(engine::Ease::OutBack));
    else
        _seq.AppendInterval(slide);
    _seq.AppendCallback([self] {
        if (self) self->bannerIn_ = true;
    });
    // The start value is taken from fill_ while the sequence is being built, not when the fill
    // begins. The step text follows in the next callback, once the bar has arrived.
    _seq.Append(engine::Tweens::Float(fill_, static_cast<float>(_targetFillAmount) / kSteps, fillTime, [self](float v) {
                    if (self) self->ShowFill(v);
                }).SetTarget(this));
    _seq.AppendCallback([self] {
        if (self) self->ShowStep(self->_targetFillAmount);
    });
    // Inserted at an absolute time from the start, so it does not lengthen the chain of appended
    // steps.
    _seq.InsertCallback(animTime * kReactShare, [self, isWin] {
        if (self) self->React(isWin);
    });
    _seq.SetTarget(this);
}

void ShoppingBasketCompleteLevel::OnResetShoppingBasketAnim() {
    if (!Shows()) return;
    _seq.Kill();
    // Also cancels the delayed picture change that React may have started outside the sequence,
    // which is why that call is given this object as its target.
    engine::Tweens::Kill(this);
    if (!shoppingBasketImgs.empty() && shoppingBasketImgs.front()) {
        engine::RectTransform* t = shoppingBasketImgs.front()->rectTransform();
        // The punch has the image's transform as its target, so it needs its own kill; the scale
        // is then restored because a punch cut short leaves it off 1.
        engine::Tweens::Kill(t);
        t->SetLocalScale({1, 1, 1});
    }
    // Jumps to the target, so a cut-short animation still leaves the bar at the current progress.
    // The step text and the picture are not touched here.
    ShowFill(static_cast<float>(_targetFillAmount) / kSteps);
    if (bannerRect) bannerRect->SetAnchoredPosition(startMovePoint);
    bannerIn_ = false;
    ShowLight(false);
}

}  // namespace game
