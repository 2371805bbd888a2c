/*
 * Drives what surrounds the offer's slots: picture lookup, the popup's opening and closing, the
 * locked-slot notice, the chest-info panel and the background loops. Opening and closing are
 * chains in which the next step runs from the completion of a fade, or at once when there is no
 * canvas group to fade. The chest-info panel lays out a fixed pool of cells and fills them with
 * pictures from the same lookup. The background effects loop without end, so each start has a
 * matching reset that kills the tweens and restores a resting state.
 */
#include "game/offers/ferrow/ferrow_popup_services.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/services/local_resource_manager.h"
#include "game/offers/ferrow/ferrow_clock.h"
#include "game/ui/screens/layout_builder.h"

namespace FerrowPlugin {

namespace {
// Seconds for every fade of the popup handler, and so also for the hold before closing.
constexpr float kFade = 0.3f;
}  // namespace

// ---------------------------------------------------------------- sprites

engine::SpritePtr EndlessResourceManager::GetSpriteFromAtlas(AtlasName atlas, int spriteId) const {
    const std::vector<std::string>* names = nullptr;
    const std::string* atlasName = nullptr;
    if (atlas == AtlasName::BgThreeForm) {
        names = &_slotBgForThreeSlotName;
        atlasName = &slotBgThreeFormAtlas;
    } else if (atlas == AtlasName::BgSixForm) {
        names = &_slotBgForSixSlotName;
        atlasName = &slotBgSixFormAtlas;
    }
    // ItemInSlot matches neither branch above and leaves names null, so that test must come first.
    // With the default six names, ids 0 to 5 give a sprite name, while -1 or 6 gives none.
    if (!names || spriteId < 0 || spriteId >= static_cast<int>(names->size())) return nullptr;
    return game::LocalResourceManager::GetSprite(*atlasName, (*names)[static_cast<size_t>(spriteId)]);
}

engine::SpritePtr EndlessResourceManager::GetItemSpriteFromAtlas(const std::string& rewardName) const {
    // ItemSpriteFor passes an empty name when the table doesn't know the reward.
    if (rewardName.empty()) return nullptr;
    return game::LocalResourceManager::GetSprite(itemInSlotAtlas, rewardName);
}

// Settles the picture in steps: the table's plain name first, then for a special object the name
// listed under reward name plus phase. A reward "OTime" in phase 3 is looked up as "OTime3".
engine::SpritePtr ItemSpriteFor(const RewardItemInSlot& r) {
    const DynamicRewardSO& table = DynamicRewardSO::Default();
    const std::string plain = table.GetSpriteNameByRewardName(r.rewardName).value_or("");
    std::string name = plain;
    if (r.isSpecialObj)
        if (FerrowManager* m = engine::FindObjectOfType<FerrowManager>()) {
            int phase = -1;
            // The loop doesn't stop at a match, so with several entries for one object the last
            // one decides the phase.
            for (const EventValidation& v : m->GetEventValidationList())
                if (v.objectName == r.rewardName) phase = v.eventPhaseId;
            // Phase -1 means no entry was found; phase 0 keeps the plain picture as well.
            if (phase > 0) {
                if (auto s = table.GetSpriteNameByRewardName(r.rewardName + std::to_string(phase)))
                    name = *s;
                else
                    engine::Log::Error("Ferrow: no picture for " + r.rewardName + " of phase " + std::to_string(phase));
            }
        }
    EndlessResourceManager* res = EndlessResourceManager::I();
    engine::SpritePtr sprite = res->GetItemSpriteFromAtlas(name);
    // Covers a phase name that the table lists but the atlas has no sprite for. When both names
    // are equal, a second lookup would only repeat the first.
    if (!sprite && name != plain) sprite = res->GetItemSpriteFromAtlas(plain);
    return sprite;
}

void SoundManager::Play(void (SoundManager::*sound)()) {
    if (SoundManager* s = engine::FindObjectOfType<SoundManager>()) (s->*sound)();
}

// ---------------------------------------------------------------- popup and notice

void FerrowPopupHandler::Show(std::function<void()> open, std::function<void()> handleShow) {
    // Runs before anything becomes visible, while handleShow below runs once the background is
    // active but before its fade.
    if (open) open();
    // The lambdas take copies of the parts, because they run after this function has returned and
    // so must not rely on its locals or on the handler.
    UIRectCvgComponent black = _blackBackgroundImg, background = _backgroundComponent;
    if (black.gameObject) black.gameObject->SetActive(true);
    auto showBackground = [background, handleShow] {
        if (background.gameObject) background.gameObject->SetActive(true);
        if (handleShow) handleShow();
        auto music = [] { SoundManager::Play(&SoundManager::PlayMusicSound); };
        if (!background.canvasGroup) return music();
        engine::DOFade(background.canvasGroup.get(), 1, kFade).OnComplete(music);
    };
    // With both canvas groups present the music starts 0.3 + 0.3 = 0.6 s after the call. A missing
    // group drops its own fade, and the chain still runs to the end.
    if (!black.canvasGroup) return showBackground();
    engine::DOFade(black.canvasGroup.get(), 1, kFade).OnComplete(showBackground);
}

// Touches stay blocked from the call until the backdrop is gone, about 0.6 s with both fades.
// Every path through the lambdas must therefore reach the final blockTouch(false), or input stays
// locked.
void FerrowPopupHandler::Hide(std::function<void()> close, std::function<void(bool)> blockTouch,
                              std::function<void()> resetNoti) {
    if (blockTouch) blockTouch(true);
    UIRectCvgComponent black = _blackBackgroundImg, background = _backgroundComponent;
    // Taken now, so an UpdateCurrentSlider during the hold doesn't change which slider gets
    // closed.
    engine::Ref<PackSlider> slider = _currentSlider;
    auto closed = [close, resetNoti, blockTouch, black, background, slider] {
        if (close) close();
        if (resetNoti) resetNoti();
        if (slider) {
            // The slider's effects are closed while its object is still active.
            slider->FxCloseSlider();
            slider->gameObject()->SetActive(false);
        }
        if (background.gameObject) background.gameObject->SetActive(false);
        auto hidden = [black, blockTouch] {
            if (black.gameObject) black.gameObject->SetActive(false);
            if (blockTouch) blockTouch(false);
        };
        if (!black.canvasGroup) return hidden();
        engine::DOFade(black.canvasGroup.get(), 0, kFade).OnComplete(hidden);
    };
    // Already opaque, the fade is a 0.3 s hold: the close comes after it either way.
    if (!background.canvasGroup) return closed();
    engine::DOFade(background.canvasGroup.get(), 1, kFade).OnComplete(closed);
}

void FerrowNotificationTextHandler::Show(engine::Transform* packTransform) {
    // Needs all parts of the notice and a slot to stand at; otherwise nothing is shown and the
    // state stays as it was.
    if (!_notiWhenClickLockedBtn.Complete() || !packTransform) return;
    // Must come before the placing below, since Reset moves the notice back to its local origin.
    if (_isShowingNotiLockedBtn) Reset();
    _isShowingNotiLockedBtn = true;
    engine::RectTransform* rect = _notiWhenClickLockedBtn.rect.get();
    engine::Vector3 at = packTransform->position();
    // Keeps the slot's height and replaces only x: on a screen 1080 wide the notice stands at 540.
    at.x = static_cast<float>(engine::Screen::width()) * 0.5f;
    rect->SetPosition(at);
    if (_sequence.IsActive()) {
        _sequence.Kill();
        Reset();
        _isShowingNotiLockedBtn = true;
    }
    // Read after the placing, so the rise of 100 counts from the slot's height and not from where
    // the notice stood before.
    const float y = rect->anchoredPosition().y;
    // The steps run one after another: 0.02 + 0.2 + 0.1 + 0.5 + 0.2 = 1.02 s. The scale overshoots
    // to 1.1 and settles at 1.0 before the rise begins.
    _sequence = engine::Sequence::Create();
    _sequence.Append(engine::DOFade(_notiWhenClickLockedBtn.canvasGroup.get(), 1, 0.02f))
        .Append(engine::DOScale(rect, 1.1f, 0.2f))
        .Append(engine::DOScale(rect, 1.0f, 0.1f))
        .Append(engine::DOAnchorPosY(rect, y + 100, 0.5f))
        .Append(engine::DOFade(_notiWhenClickLockedBtn.canvasGroup.get(), 0, 0.2f))
        .AppendCallback([this] {
            // Uses the handler through this, which is why the destructor kills a sequence that is
            // still active. Zero scale makes the next notice grow from nothing.
            _isShowingNotiLockedBtn = false;
            if (_notiWhenClickLockedBtn.rect) {
                _notiWhenClickLockedBtn.rect->SetLocalScale(engine::Vector3::zero());
                _notiWhenClickLockedBtn.rect->SetLocalPosition(engine::Vector3::zero());
            }
        });
}

// Leaves the notice in the same state as the end of the sequence. Zero scale hides it whatever
// alpha the fade had reached, and the flag is cleared even when there is no notice object.
void FerrowNotificationTextHandler::Reset() {
    _isShowingNotiLockedBtn = false;
    if (!_notiWhenClickLockedBtn.gameObject) return;
    if (_sequence.IsActive()) _sequence.Kill();
    if (_notiWhenClickLockedBtn.rect) {
        _notiWhenClickLockedBtn.rect->SetLocalScale(engine::Vector3::zero());
        _notiWhenClickLockedBtn.rect->SetLocalPosition(engine::Vector3::zero());
    }
}

// ---------------------------------------------------------------- chest-info panel

void ItemInChest::SetData(engine::SpritePtr sprite, bool isMinuteItem, int amount, bool isShowInfinite) {
    if (image) {
        image->sprite = std::move(sprite);
        // Tests the stored sprite, because the parameter has been moved from. A reward without a
        // picture hides the image object.
        image->gameObject()->SetActive(image->sprite != nullptr);
    }
    if (infiniteIcon) infiniteIcon->SetActive(isShowInfinite);
    FerrowManager* m = engine::FindObjectOfType<FerrowManager>();
    // An amount of 3 reads "x3" when there is no manager to give another prefix. Minute items go
    // through the time format and take no prefix.
    const std::string prefix = m ? m->RewardPrefix : std::string("x");
    if (itemAmountTMP)
        itemAmountTMP->SetText(isMinuteItem ? DateTimeManager::GetFormatTime(amount) : prefix + std::to_string(amount));
}

void ItemInChest::ReadFields(ItemInChest* c, const nlohmann::json& fields, game::LayoutContext& ctx) {
    ctx.Part<engine::Image>(fields, "image", c, [c](engine::Image* p) { c->image = p; });
    ctx.Part<engine::Text>(fields, "itemAmountTMP", c, [c](engine::Text* p) { c->itemAmountTMP = p; });
    ctx.Part<engine::GameObject>(fields, "infiniteIcon", c, [c](engine::GameObject* p) { c->infiniteIcon = p; });
}

// The cells are made first, then the panel is put in its closed state.
void ChestInfoPopupManager::Awake() {
    BuildCells();
    ResetPopup();
}

// Makes the pool of kMaxCells cells once; a filled list marks it as done. OnShowInfoPanel calls it
// again, which builds the cells then if the panel was not set at Awake. Later code only moves,
// fills and toggles them.
void ChestInfoPopupManager::BuildCells() {
    if (!popupInfoPnl || !chestInfoItemList.empty()) return;
    using engine::GameObject;
    for (int i = 0; i < kMaxCells; ++i) {
        GameObject* cell = GameObject::Create("Item" + std::to_string(i), popupInfoPnl.get());
        cell->AddComponent<engine::RectTransform>()->SetSizeDelta({cellSize, cellSize});
        auto* item = cell->AddComponent<ItemInChest>();
        GameObject* icon = GameObject::Create("Icon", cell->transform());
        auto* iconRect = icon->AddComponent<engine::RectTransform>();
        // The parts scale with cellSize. At 150 the icon is 93 wide and sits 18 above the centre,
        // and the amount is 48 high and 51 below it.
        iconRect->SetSizeDelta({cellSize * 0.62f, cellSize * 0.62f});
        iconRect->SetAnchoredPosition({0, cellSize * 0.12f});
        item->image = icon->AddComponent<engine::Image>();
        item->image->preserveAspect = true;
        // The cell's graphics are no raycast targets, so they don't take taps.
        item->image->raycastTarget = false;
        GameObject* infinite = GameObject::Create("Infinite", cell->transform());
        auto* infRect = infinite->AddComponent<engine::RectTransform>();
        infRect->SetSizeDelta({cellSize * 0.3f, cellSize * 0.3f});
        infRect->SetAnchoredPosition({cellSize * 0.3f, cellSize * 0.3f});
        auto* infImg = infinite->AddComponent<engine::Image>();
        infImg->sprite = game::LocalResourceManager::GetSprite("uicommon", "Icon_Infinity");
        infImg->raycastTarget = false;
        item->infiniteIcon = infinite;
        GameObject* amount = GameObject::Create("Amount", cell->transform());
        auto* amountRect = amount->AddComponent<engine::RectTransform>();
        amountRect->SetSizeDelta({cellSize, cellSize * 0.32f});
        amountRect->SetAnchoredPosition({0, -cellSize * 0.34f});
        item->itemAmountTMP = amount->AddComponent<engine::Text>();
        item->itemAmountTMP->SetFontSize(34);
        item->itemAmountTMP->color = engine::Color(0.16f, 0.17f, 0.24f);
        item->itemAmountTMP->raycastTarget = false;
        chestInfoItemList.emplace_back(item);
    }
}

int ChestInfoPopupManager::ColumnsFor(int rewards) const {
    // At least 1, since it divides below.
    const int perRow = std::max(1, rewardPerRow);
    const int n = 2 * rewards - 1;  // the rewards and the gaps between them
    const int r = n % perRow;
    // With four per row, one reward gives n = 1 and one column; two give n = 3 and three columns;
    // three give n = 5, remainder 1, and the full four. As n is odd, remainder 2 needs an odd row
    // length.
    if (r == 1 || r == 2) return n < perRow ? std::max(1, rewards) : perRow;
    if (r == 3) return n < perRow ? 3 : perRow;
    // With four per row, only an empty list gets here (n = -1). Other lengths can as well: six per
    // row and three rewards leave remainder 5.
    if (r != 0)
        engine::Log::Warning("Choose default infoGrid. Due to invalid itemAmount: " + std::to_string(n) +
                             "ItemAmount need to be <=12 for UI best fit");
    return perRow;
}

void ChestInfoPopupManager::OnShowInfoPanel(const std::vector<RewardItemInSlot>& rewardList,
                                            engine::RectTransform* posRect) {
    if (!posRect || !popupInfoPnl) return;
    if (_prevInstanceId == posRect->GetInstanceID()) {
        ResetPopup();  // the same slot again closes the panel
        return;
    }
    BuildCells();
    popupInfoPnl->gameObject()->SetActive(true);
    if (checkOutSideClickPnl) checkOutSideClickPnl->SetActive(true);
    // Remembers which slot is open for the toggle above. Zero is kept for "closed", which
    // IsShowing relies on.
    _prevInstanceId = posRect->GetInstanceID();
    // Rewards beyond the twelfth are not shown.
    const int shown = std::min(static_cast<int>(rewardList.size()), kMaxCells);
    // Cuts the grid to the rewards there are: for two, ColumnsFor answers 3 and the panel uses 2.
    // The lower bound of 1 keeps the divisions by columns valid for an empty list.
    const int columns = std::min(ColumnsFor(shown), std::max(1, shown));
    // Rounds up: five rewards in four columns give (5 + 3) / 4 = 2 rows.
    const int rows = (shown + columns - 1) / std::max(1, columns);
    const float step = cellSize + cellSpacing;
    // With the default sizes a step is 158, so five rewards make a panel of 4 * 158 + 24 = 656 by
    // 2 * 158 + 24 = 340.
    const float width = static_cast<float>(columns) * step + cellSpacing * 3;
    const float height = static_cast<float>(rows) * step + cellSpacing * 3;
    popupInfoPnl->SetSizeDelta({width, height});
    for (int i = 0; i < static_cast<int>(chestInfoItemList.size()); ++i) {
        ItemInChest* cell = chestInfoItemList[static_cast<size_t>(i)].get();
        if (!cell) continue;
        // Cells left over from a longer list are switched off here.
        cell->gameObject()->SetActive(i < shown);
        if (i >= shown) continue;
        const RewardItemInSlot& r = rewardList[static_cast<size_t>(i)];
        const int row = i / columns, column = i % columns;
        // A short last row is centred by its own count. Of five rewards, the first four stand at x
        // -237, -79, 79 and 237, and the fifth alone at 0; the rows stand at y 79 and -79.
        const int inRow = std::min(columns, shown - row * columns);
        const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * step;
        const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * step;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(cell->transform())) rt->SetAnchoredPosition({x, y});
        cell->SetData(ItemSpriteFor(r), r.isMinuteComponent, r.amount, r.isShowInfinite);
    }
    // The panel stands `popupOffsetY` above the slot.
    engine::Vector3 at = posRect->position();
    // Placed on the slot in world space first, then read back as an anchored position, so the
    // clamp and offset below work in the parent's units.
    popupInfoPnl->SetPosition(at);
    engine::Vector2 p = popupInfoPnl->anchoredPosition();
    // Kept whole on screen: a slot near the edge moves the panel inwards.
    if (auto* area = dynamic_cast<engine::RectTransform*>(popupInfoPnl->parent())) {
        // In a parent 1080 wide, a panel of 656 may move (1080 - 656) / 2 = 212 to either side. A
        // panel wider than the parent gets no room and stays at 0. The range is symmetric, so it
        // counts on a panel anchored at the parent's middle.
        const float room = std::max(0.0f, (area->rect().width - width) * 0.5f);
        p.x = std::clamp(p.x, -room, room);
    }
    // Half the height is added because the position is that of the panel's centre: a panel 340
    // high goes 30 + 170 = 200 up.
    popupInfoPnl->SetAnchoredPosition({p.x, p.y + popupOffsetY + height * 0.5f});
    engine::GameTrace::Emit("ferrow_chest_info", {{"rewards", shown}});
}

// The one way to close, shared by Awake, OnDisable, the outside tap and the second tap on a slot.
// It can run on a closed panel, and clearing the id lets the same slot open it again.
void ChestInfoPopupManager::ResetPopup() {
    _prevInstanceId = 0;
    if (popupInfoPnl) {
        engine::Tweens::Kill(popupInfoPnl.get());
        popupInfoPnl->gameObject()->SetActive(false);
    }
    if (checkOutSideClickPnl) checkOutSideClickPnl->SetActive(false);
}

void ChestInfoPopupManager::SetSpriteForInfoPnl(engine::SpritePtr sprite) {
    // A null sprite keeps the picture the panel already has.
    if (ownImg && sprite) ownImg->sprite = std::move(sprite);
}

void ChestInfoPopupManager::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<ChestInfoPopupManager>();
    ctx.Part<engine::RectTransform>(fields, "popupInfoPnl", c, [c](engine::RectTransform* p) { c->popupInfoPnl = p; });
    ctx.Part<engine::Image>(fields, "ownImg", c, [c](engine::Image* p) { c->ownImg = p; });
    ctx.Part<engine::GameObject>(fields, "checkOutSideClickPnl", c,
                                 [c](engine::GameObject* p) { c->checkOutSideClickPnl = p; });
    // Only these two numbers come from the layout; cellSize and cellSpacing keep the values set in
    // the class.
    ctx.Read(fields, "rewardPerRow", c->rewardPerRow);
    ctx.Read(fields, "popupOffsetY", c->popupOffsetY);
}

void ChestInfoOutClickDetect::Awake() {
    // Needs a Button on the same object; without one, taps here close nothing.
    if (auto* b = gameObject()->GetComponent<engine::Button>())
        b->onClick.AddListener([] {
            if (ChestInfoPopupManager* m = engine::FindObjectOfType<ChestInfoPopupManager>()) m->ResetPopup();
        });
}

void ChestInfoOutClickDetect::ReadLayout(engine::GameObject* go, const nlohmann::json&, game::LayoutContext&) {
    go->AddComponent<ChestInfoOutClickDetect>();
}

// ---------------------------------------------------------------- background effects

void BgBackLightRotate::InitAnim() {
    if (!rect) return;
    // Each loop adds a full turn, so a restart meets the angle where the last one ended and, with
    // linear easing, shows no jump. At the default 10 s that is 36 degrees a second.
    engine::DORotate(rect.get(), {0, 0, rotateToRight ? -360.0f : 360.0f}, rotateDurationTimePerRound,
                     engine::RotateMode::WorldAxisAdd)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetEase(engine::Ease::Linear);
}

void BgBackLightRotate::ResetAnim() {
    if (!rect) return;
    // Killed before the rotation is set, or the running tween would turn the light again.
    engine::Tweens::Kill(rect.get());
    rect->SetLocalRotation(engine::Quaternion::identity());
}

// Each light takes 3.5 s up and 3.5 s down, starting from its present alpha. ResetAnim leaves that
// at 0, so a restart begins dark.
void BgBlinkLightFadeFx::Init() {
    for (auto& g : lightCanvasGroup)
        if (g) engine::DOFade(g.get(), 1, 3.5f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::Linear);
}

void BgBlinkLightFadeFx::ResetAnim() {
    for (auto& g : lightCanvasGroup)
        if (g) {
            engine::Tweens::Kill(g.get());
            g->alpha = 0;
        }
}

void BgTitleFx::InitEffect() {
    if (!titleRect || !ribbonRect) return;
    // The resting places are taken only once, and the moves below aim at fixed offsets from them,
    // so reopening the popup doesn't make the title or ribbon drift.
    if (!_recorded) {
        _titlePos = titleRect->localPosition();
        _ribbonPos = ribbonRect->localPosition();
        _recorded = true;
    }
    engine::DOLocalMoveY(titleRect.get(), _titlePos.y + 15, upDownDurationTime)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::Linear);
    // The ribbon sinks 15 while the title rises 15, in the same time, so the two part and meet in
    // step.
    engine::DOLocalMoveY(ribbonRect.get(), _ribbonPos.y - 15, upDownDurationTime)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::Linear);
    engine::DOScale(ribbonRect.get(), 1.05f, upDownDurationTime)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::Linear);
}

void BgTitleFx::ResetAnim() {
    // Before the first InitEffect no resting places are known, and restoring them would send both
    // parts to unset positions.
    if (!titleRect || !ribbonRect || !_recorded) return;
    engine::Tweens::Kill(titleRect.get());
    engine::Tweens::Kill(ribbonRect.get());
    titleRect->SetLocalPosition(_titlePos);
    ribbonRect->SetLocalPosition(_ribbonPos);
    // The ribbon is also scaled by a tween, so its scale is restored along with its position.
    ribbonRect->SetLocalScale(1.0f);
}

// The effect classes have no OnEnable of their own; being in one of these lists is what starts
// them.
void BackgroundFxController::OnEnable() {
    for (auto& l : backLightList)
        if (l) l->InitAnim();
    for (auto& b : blinkLightFxList)
        if (b) b->Init();
    for (auto& t : titleFxList)
        if (t) t->InitEffect();
}

// Mirrors OnEnable list by list. A new kind of effect needs its reset here too, because its loops
// have no end of their own.
void BackgroundFxController::OnDisable() {
    for (auto& l : backLightList)
        if (l) l->ResetAnim();
    for (auto& b : blinkLightFxList)
        if (b) b->ResetAnim();
    for (auto& t : titleFxList)
        if (t) t->ResetAnim();
}

void BackgroundFxController::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                        game::LayoutContext& ctx) {
    auto* c = go->AddComponent<BackgroundFxController>();
    if (fields.contains("backLights") && fields["backLights"].is_array())
        for (const auto& light : fields["backLights"]) {
            if (!light.is_object()) continue;
            // The effect component sits on the controller's own object, and only its rect points
            // to the light it turns.
            auto* fx = go->AddComponent<BgBackLightRotate>();
            ctx.Read(light, "rotateToRight", fx->rotateToRight);
            ctx.Read(light, "seconds", fx->rotateDurationTimePerRound);
            ctx.Part<engine::Transform>(light, "rect", c, [fx](engine::Transform* t) { fx->rect = t; });
            c->backLightList.emplace_back(fx);
        }
    if (fields.contains("blinkLights") && fields["blinkLights"].is_array()) {
        auto* blink = go->AddComponent<BgBlinkLightFadeFx>();
        for (const auto& path : fields["blinkLights"])
            if (path.is_string())
                ctx.Part<engine::CanvasGroup>(nlohmann::json{{"p", path}}, "p", c, [blink](engine::CanvasGroup* g) {
                    blink->lightCanvasGroup.emplace_back(g);
                });
        c->blinkLightFxList.emplace_back(blink);
    }
    // Both are required, as BgTitleFx does nothing with only one of them. Its "seconds" is read
    // from the top level, whereas each back light carries its own.
    if (fields.contains("title") && fields.contains("ribbon")) {
        auto* title = go->AddComponent<BgTitleFx>();
        ctx.Part<engine::Transform>(fields, "title", c, [title](engine::Transform* t) { title->titleRect = t; });
        ctx.Part<engine::Transform>(fields, "ribbon", c, [title](engine::Transform* t) { title->ribbonRect = t; });
        ctx.Read(fields, "seconds", title->upDownDurationTime);
        c->titleFxList.emplace_back(title);
    }
}

}  // namespace FerrowPlugin
