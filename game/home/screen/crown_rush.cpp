/*
 * Draws a three-step win streak and animates its crowns. The tab, the warning panel and the pop-in
 * count progress from 1 and use p - 1 as the index into their sprites or crowns. The layout
 * readers fill the components' fields from paths and sprite names. An animated crown waits for the
 * home screen, raises the screen shield and runs one tween sequence, whose completion starts the
 * CrownUI shine and lowers the shield. ResetAll takes the shown crowns back to the hidden state
 * from which a pop-in starts.
 */
#include "game/home/screen/crown_rush.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/game_event_log.h"
#include "game/data/game_data.h"
#include "game/home/state_home.h"
#include "game/ui/effects/decorative_effects.h"
#include "game/ui/screens/extension_methods.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_shield.h"
#include "game/ui/screens/screens.h"

namespace game {
namespace {

engine::SpritePtr SpriteFor(const std::vector<engine::SpritePtr>& sprites, int index) {
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[index] : nullptr;
}

}  // namespace

void CrownRushTab::UpdateUI() {
    if (lightBG) lightBG->gameObject()->SetActive(true);
    if (textTitle) textTitle->SetText("Harvest Basket");
    // Runs before p is read, so that the tab already counts this first step, as 1/3 with the first
    // crown image.
    if (GameData::GetCurrentDisplayLevel() == kUnlockLevel) GameData::SetCrownRushProgress(1);
    const int p = GameData::GetShoppingBasketProgress();
    // The cast keeps this from being a whole-number division: p = 2 fills about 0.67, where int
    // division would give 0.
    if (crownProgress) crownProgress->SetFillAmount(static_cast<float>(p) / kSteps);
    if (textProgress) textProgress->SetText(std::to_string(p) + "/" + std::to_string(kSteps));
    if (crownIcon) crownIcon->sprite = SpriteFor(crownImages, p > 0 ? p - 1 : 0);
}

// Writes the same five parts as UpdateUI, so either look can replace the other without leftovers.
void CrownRushTab::UpdateLockStatus() {
    if (crownProgress) crownProgress->SetFillAmount(0);
    if (textProgress) textProgress->SetText("");
    if (crownIcon) crownIcon->sprite = SpriteFor(crownImages, 0);
    if (textTitle) textTitle->SetText("Unlock at Level " + std::to_string(kUnlockLevel));
    if (lightBG) lightBG->gameObject()->SetActive(false);
}

void LoseCrownRushPanel::TurnOnLoseCrownRushPanel() {
    if (!meritBonusObject) {
        engine::Log::Error("Not Set warning Object in LoseCrownRushPanel");
        return;
    }
    meritBonusObject->SetActive(true);
    const int p = GameData::GetShoppingBasketProgress();
    // With no progress the panel is shown, but the icon and the amounts keep what they had. At p =
    // 2 they become the second sprite and "x2".
    if (p < 1) return;
    if (crownRushIcon) {
        crownRushIcon->sprite = SpriteFor(crownSprites, p - 1);
        crownRushIcon->gameObject()->SetActive(true);
    }
    for (auto& text : boosterAmountTxt)
        if (text) text->SetText("x" + std::to_string(p));
}

void LoseCrownRushPanel::HideLoseWarning() {
    if (meritBonusObject) meritBonusObject->SetActive(false);
}

void StateCrownRushDetails::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    ReadGamePopupFields(go->AddComponent<StateCrownRushDetails>(), fields, ctx);
}

void StateCrownRushDetails::Awake() {
    engine::Ref<StateCrownRushDetails> self(this);
    if (auto* close = FindPart<engine::Button>(this, "Panel/buttonClose"))
        close->onClick.AddListener([self] {
            if (self) self->OnCloseClicked();
        });
}

// ---- layout readers: the parts are paths below the component's object, sprites are names ----

namespace {

// The part comes through a callback that writes to `out` by reference, so callers pass a field of
// the component and not a local.
template <typename T>
void BindPath(LayoutContext& ctx, const nlohmann::json& fields, const char* name, engine::Component* owner,
              engine::Ref<T>& out) {
    ctx.Part<T>(fields, name, owner, [&out](T* part) { out = part; });
}

template <typename T>
void BindPaths(LayoutContext& ctx, const nlohmann::json& fields, const char* name, engine::Component* owner,
               std::vector<engine::Ref<T>>& out) {
    if (!fields.contains(name) || !fields[name].is_array()) return;
    for (const auto& path : fields[name]) {
        if (!path.is_string()) continue;
        const nlohmann::json one = {{"path", path}};
        ctx.Part<T>(one, "path", owner, [&out](T* part) { out.emplace_back(part); });
    }
}

// Entries keep their layout order, which has to be the progress order because p - 1 picks the
// sprite. A field that is missing or not an array gives an empty list, from which SpriteFor
// returns null.
std::vector<engine::SpritePtr> Sprites(LayoutContext& ctx, const nlohmann::json& fields, const char* name) {
    std::vector<engine::SpritePtr> out;
    if (fields.contains(name) && fields[name].is_array())
        for (const auto& sprite : fields[name])
            if (sprite.is_string()) out.push_back(ctx.Sprite(sprite.get<std::string>(), {100, 100}));
    return out;
}

}  // namespace

void CrownRushTab::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* tab = go->AddComponent<CrownRushTab>();
    BindPath(ctx, fields, "crownIcon", tab, tab->crownIcon);
    BindPath(ctx, fields, "crownProgress", tab, tab->crownProgress);
    BindPath(ctx, fields, "lightBG", tab, tab->lightBG);
    BindPath(ctx, fields, "textProgress", tab, tab->textProgress);
    BindPath(ctx, fields, "textTitle", tab, tab->textTitle);
    tab->crownImages = Sprites(ctx, fields, "crownImages");
}

void LoseCrownRushPanel::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* panel = go->AddComponent<LoseCrownRushPanel>();
    BindPath(ctx, fields, "meritBonusObject", panel, panel->meritBonusObject);
    BindPaths(ctx, fields, "boosterAmountTxt", panel, panel->boosterAmountTxt);
    BindPath(ctx, fields, "crownRushIcon", panel, panel->crownRushIcon);
    panel->crownSprites = Sprites(ctx, fields, "crownSprites");
}

void CrownUI::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* ui = go->AddComponent<CrownUI>();
    ctx.Read(fields, "duration", ui->duration);
    BindPath(ctx, fields, "shiny", ui, ui->shiny);
    BindPaths(ctx, fields, "blink", ui, ui->blink);
}

void CrownRushAnimator::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* animator = go->AddComponent<CrownRushAnimator>();
    BindPaths(ctx, fields, "points", animator, animator->points);
    // Each crown brings its image and its shine.
    if (!fields.contains("crowns") || !fields["crowns"].is_array()) return;
    for (const auto& path : fields["crowns"]) {
        if (!path.is_string()) continue;
        const nlohmann::json one = {{"path", path}};
        ctx.Part<engine::RectTransform>(one, "path", animator, [animator](engine::RectTransform* crown) {
            // All four lists grow together, so one index means the same crown in each. A crown
            // without an Image or a CrownUI still takes a slot, as an empty reference that later
            // code tests for.
            animator->crowns.emplace_back(crown);
            animator->crownImages.emplace_back(crown->gameObject()->GetComponent<engine::Image>());
            animator->crownUIs.emplace_back(crown->gameObject()->GetComponent<CrownUI>());
            animator->originalPos.push_back(crown->anchoredPosition());
        });
    }
}

void StateCrownRushDetails::OnCloseClicked() {
    // The flag is stored before the event is sent, so later closes find it set and just close the
    // popup.
    if (!GameData::DidTrackCrownRushComplete()) {
        GameData::SetTrackCrownRushComplete();
        GameEventLog::TrackTutorialBasketHarvest("complete");
    }
    if (auto* popups = PopupManager::I()) popups->ClosePopup(id);
}

}  // namespace game

// ---- the crown pop-in ----

namespace game {

void CrownUI::StartAnimation() {
    // A sweep still running is stopped first; two at once would both add to currentTime and double
    // the speed.
    StopRoutine(routine_);
    routine_ = StartRoutine(C_Shine());
}

engine::Routine CrownUI::C_Shine() {
    for (auto& flash : blink)
        if (flash) flash->DoAnim();
    while (true) {
        co_await engine::Wait::NextFrame();
        currentTime += engine::Time::deltaTime;
        // The time is checked before the shine moves, so the sweep does not go past 1. With a
        // duration of 2, 0.5 s puts the shine at 0.25.
        if (currentTime > duration) co_return;
        if (shiny) shiny->location = duration > 0 ? currentTime / duration : 1;
    }
}

void CrownUI::StopAnimation() {
    StopRoutine(routine_);
    routine_ = {};
}

void CrownUI::ResetShiningLocation() {
    if (shiny) shiny->location = 0;
}

void CrownRushAnimator::Awake() { originalPos.assign(crowns.size(), {}); }

void CrownRushAnimator::OnEnable() {
    // Only the first enabling records positions. Later the crowns may already stand on the path,
    // and ResetAll would then take them back to the wrong place.
    if (positionsStored_) return;
    positionsStored_ = true;
    originalPos.resize(crowns.size());
    for (size_t i = 0; i < crowns.size(); ++i)
        if (crowns[i]) originalPos[i] = crowns[i]->anchoredPosition();
}

void CrownRushAnimator::PlayAnimationCrown(int crownLevel, bool instant) {
    const int i = crownLevel - 1;
    if (i < 0 || i >= static_cast<int>(crowns.size()) || !crowns[i]) {
        engine::Log::Error("CrownRushAnimator: no crown for level " + std::to_string(crownLevel));
        return;
    }
    // C_PlayCrown reads points 0 to 2 directly, so this check has to come before it starts.
    if (points.size() < 3 || !points[0] || !points[1] || !points[2]) {
        engine::Log::Error("CrownRushAnimator: the crown path needs three points");
        return;
    }
    engine::RectTransform* crown = crowns[i].get();
    engine::Image* image = i < static_cast<int>(crownImages.size()) ? crownImages[i].get() : nullptr;
    if (instant) {
        // Both lists hold at least one entry by now, so the minus 1 cannot wrap. Three crowns and
        // three points give 2, the point where the animated path ends too.
        const size_t last = std::min(crowns.size(), points.size()) - 1;
        if (image) ExtensionMethods::SetAlpha(image, 1);
        if (points[last]) crown->SetAnchoredPosition(points[last]->anchoredPosition());
        crown->SetLocalEulerAngles({0, 0, kRestAngle});
        crown->gameObject()->SetActive(true);
        return;
    }
    StartRoutine(C_PlayCrown(i, crownLevel));
}

engine::Routine CrownRushAnimator::C_PlayCrown(int i, int crownLevel) {
    // Waits as long as the home screen has its flag set; with no home screen there is nothing to
    // wait for and the crown goes on at once.
    co_await engine::Wait::While([] {
        StateHome* home = StateHome::instance();
        return home && home->NeedAnimate;
    });
    engine::RectTransform* crown = crowns[i].get();
    if (!crown) co_return;
    engine::Image* image = i < static_cast<int>(crownImages.size()) ? crownImages[i].get() : nullptr;
    CrownUI* shine = i < static_cast<int>(crownUIs.size()) ? crownUIs[i].get() : nullptr;
    ScreenShield* shield = ScreenShield::I();
    if (shield) shield->EnableShield(gameObject());
    lastestCrownLevel = crownLevel;
    if (shine) shine->ResetShiningLocation();
    // Made faint before it is activated, so the crown is not seen at full strength ahead of its
    // fade-in.
    if (image) ExtensionMethods::SetAlpha(image, kHiddenAlpha);
    crown->gameObject()->SetActive(true);
    engine::Ref<CrownRushAnimator> self(this);
    engine::Ref<CrownUI> shineRef(shine);
    engine::Sequence seq = engine::Sequence::Create();
    // Append follows the last appended step, while Insert counts from the start of the sequence,
    // so a changed duration means moving the inserts too. The crown reaches point 0 at 0.35 s and
    // point 1 at 0.55; it tilts from 0.36 to 0.53, then moves to point 2 and its resting angle
    // from 0.54 to 0.64. With the delay that is 0.74 s in all.
    seq.Append(engine::DOAnchorPos(crown, points[0]->anchoredPosition(), 0.35f));
    if (image) seq.Join(engine::DOFade(image, 1, 0.35f));
    seq.Append(engine::DOAnchorPos(crown, points[1]->anchoredPosition(), 0.2f).SetEase(engine::Ease::OutQuad))
        .Insert(0.36f, engine::DOLocalRotate(crown, {0, 0, kTiltAngle}, 0.17f))
        .Insert(0.54f, engine::DOAnchorPos(crown, points[2]->anchoredPosition(), 0.1f))
        .Insert(0.54f, engine::DOLocalRotate(crown, {0, 0, kRestAngle}, 0.1f))
        .SetDelay(0.1f)
        .OnComplete([self, shineRef] {
            // The shine waits until the crown has settled. References are captured and tested
            // here, since either object may be gone by the time the sequence ends.
            if (shineRef) shineRef->StartAnimation();
            if (self)
                if (ScreenShield* s = ScreenShield::I()) s->DisableShield(self->gameObject());
        });
}

void CrownRushAnimator::ResetAll() {
    for (size_t i = 0; i < crowns.size(); ++i) {
        engine::RectTransform* crown = crowns[i].get();
        if (!crown || !crown->gameObject()->activeSelf()) continue;
        // Tweens on the crown end before its position and angle are written back; one still
        // running would move it again.
        engine::Tweens::Kill(crown);
        if (i < crownImages.size() && crownImages[i]) ExtensionMethods::SetAlpha(crownImages[i].get(), kHiddenAlpha);
        crown->gameObject()->SetActive(false);
        if (i < originalPos.size()) crown->SetAnchoredPosition(originalPos[i]);
        crown->SetLocalEulerAngles({0, 0, 0});
        if (i < crownUIs.size() && crownUIs[i]) crownUIs[i]->StopAnimation();
    }
}

}  // namespace game
