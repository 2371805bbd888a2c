// The screens' side of the hard-level rules: multiplier labels and the play button's look per difficulty.
#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/level_difficulty_reward_ctrl.h"

namespace game {

namespace {
// A list shorter than the difficulty's number gives a default value, a null sprite or an empty
// string, so with three entries Bonus (3) gets the default instead of reading past the end.
template <typename T>
T At(const std::vector<T>& list, LevelDifficulty d) {
    size_t i = static_cast<size_t>(d);
    return i < list.size() ? list[i] : T{};
}
}  // namespace

// Works on either the pre-level or the fail-screen set of objects. Without a label nothing in the
// set is touched; the other three objects are optional. A null sprite keeps the label's present
// one.
void LevelDifficultyRewardCtrl::ChangeLabelObject(bool isActive, bool isFromPreBooster, const engine::SpritePtr& sprite,
                                                  bool isLastSibling, bool isFirstTry) {
    engine::Image* label = isFromPreBooster ? preBoosterMultiplyLabel.get() : failMultiplyLabel.get();
    engine::Text* text = isFromPreBooster ? preBoosterMultiplyText.get() : failMultiplyText.get();
    engine::RectTransform* reward = isFromPreBooster ? preRewardTMPRect.get() : failRewardTMPRect.get();
    engine::GameObject* firstTryObject = isFromPreBooster ? preFirstTryObject.get() : failFirstTryObject.get();
    if (!label) return;
    label->gameObject()->SetActive(isActive);
    if (sprite) label->sprite = sprite;
    if (isLastSibling) label->transform()->SetAsLastSibling();
    // A hidden label needs no text or layout, so those keep their last values until it is shown
    // again.
    if (!isActive) return;
    if (text) {
        text->SetText("x" + std::to_string(WinHardLevelReward));
        text->SetFontSize(isFirstTry ? 60.0f : 75.0f);
        if (auto* rt = text->gameObject()->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPositionY(isFirstTry ? posYMultiForFirstTry : posYMultiForNotFirst);
    }
    if (firstTryObject) firstTryObject->SetActive(isFirstTry);
    if (reward) reward->SetAnchoredPositionY(isFirstTry ? posYRewardForFirstTry : posYRewardForNotFirst);
}

void LevelDifficultyRewardCtrl::UpdateMultiplyLabel(bool isFromPreBooster) {
    bool firstTryLayout = true;
    // Has to come first, since it sets the WinHardLevelReward that ChangeLabelObject prints, for
    // example "x3".
    if (!ComputeMultiplyLabel(firstTryLayout)) {
        ChangeLabelObject(false, isFromPreBooster, nullptr, false, true);
        return;
    }
    // Showing the label takes two calls: this one activates it and moves it to the last sibling,
    // keeping its sprite; the one below sets the sprite and replaces the first-try layout with the
    // computed one.
    ChangeLabelObject(true, isFromPreBooster, nullptr, true, true);
    LevelDifficulty d = GetLevelDifficulty();
    engine::SpritePtr sprite;
    if (d == LevelDifficulty::Hard)
        sprite = firstTryLayout ? hardMultiplyFirstTrySprite : hardMultiplySprite;
    else
        sprite = firstTryLayout ? superHardMultiplyFirstTrySprite : superHardMultiplySprite;
    ChangeLabelObject(true, isFromPreBooster, sprite, false, firstTryLayout);
}

// Only the wording of the description is chosen here. ApplyButtonState decides whether it is
// visible, so on normal and bonus levels the old wording may stay in the hidden object.
void LevelDifficultyRewardCtrl::UpdateButtonsAndTags(bool isDoBtnFx) {
    LevelDifficulty d = GetLevelDifficulty();
    SetupHomeLevelBtn(d, isDoBtnFx);
    if (hardDescriptionTMP) {
        if (d == LevelDifficulty::Hard)
            hardDescriptionTMP->SetText(hardDes);
        else if (d == LevelDifficulty::Super)
            hardDescriptionTMP->SetText(extraHardDes);
    }
}

void LevelDifficultyRewardCtrl::SetupHomeLevelBtn(LevelDifficulty d, bool isDoBtnFx) {
    if (playButton) originPosBtnHome = playButton->transform()->localPosition();
    _isChangingBtn = true;
    // Without a play button there is nothing to animate, so the new state is applied at once,
    // still passing the effect flag on so that the particles can play.
    if (!isDoBtnFx || !playButton) {
        ApplyButtonState(d, isDoBtnFx);
    } else {
        engine::Transform* t = playButton->transform();
        engine::Ref<LevelDifficultyRewardCtrl> self(this);
        // The squash takes 0.2 s and the rebound 0.8 s. The callback at 0.3 s therefore changes
        // the look 0.1 s into the rebound, and it tests self because it runs after this method has
        // returned.
        engine::Sequence::Create()
            .Append(engine::DOScale(t, engine::Vector3{1.1f, 0.5f, 1.0f}, 0.2f).SetEase(engine::Ease::Linear))
            .Append(engine::DOScale(t, 1.0f, 0.8f).SetEase(engine::Ease::OutElastic))
            .InsertCallback(0.3f, [self, d] {
                if (self) self->ApplyButtonState(d, true);
            });
    }
    // These buttons, panels and texts change immediately, even when the play button's own change
    // waits for the callback.
    for (auto& img : prePlayButtons)
        if (img) img->overrideSprite = At(buttonSpriteList, d);
    for (auto& img : pnlImgList)
        if (img) img->sprite = At(panelSpriteList, d);
    for (auto& text : prePlayBtnTMP)
        if (text) text->material = At(homeBtnTextLightMatList, d);
}

void LevelDifficultyRewardCtrl::ApplyButtonState(LevelDifficulty d, bool isDoBtnFx) {
    // Stops particles left from the previous state; they start again at the end only for an effect
    // on a level that is not Normal.
    if (homeBtnPs) homeBtnPs->Stop();
    bool hard = d == LevelDifficulty::Hard || d == LevelDifficulty::Super;
    if (hardDescriptionTMP) hardDescriptionTMP->gameObject()->SetActive(hard);
    if (LevelTMP) {
        if (auto* rt = LevelTMP->gameObject()->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({originPosLvlText.x, originPosLvlText.y + (hard ? 26.0f : 0.0f)});
        if (d == LevelDifficulty::Bonus)
            UpdateTextLevel("<color=#FFD700>" + bonusLevelDes + "</color>");
        else
            UpdateTextLevel(std::nullopt);
        LevelTMP->material = At(homeBtnTextStrokeMatList, d);
    }
    if (hardDescriptionTMP) hardDescriptionTMP->material = At(homeBtnTextStrokeMatList, d);
    if (playButton) playButton->sprite = At(buttonSpriteList, d);
    if (isDoBtnFx && d != LevelDifficulty::Normal && homeBtnPs) homeBtnPs->Play();
    // With the effect this is reached in the callback, so the flag stays true for the first 0.3 s
    // of the animation.
    _isChangingBtn = false;
}

}  // namespace game
