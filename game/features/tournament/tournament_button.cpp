/*
 * Runs the home screen's way into the tournament: it shows an open or a locked face, counts down,
 * writes the rank badge and plays the trophy's jump. ReadLayout adds the component and binds its
 * parts, Awake then wires the click and notes where the trophy rests, and Update polls the
 * manager's popup data for the time. ShowButton picks the face and may run before Awake, so both
 * gather the decorations through one guarded scan. The rank is read from the shared participant
 * list, after the popup controller has had its chance to refresh it.
 */
#include "game/features/tournament/tournament_button.h"

#include "engine/core/game_object.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/features/tournament/tour_element_animation.h"
#include "game/features/tournament/tour_screens_support.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/features/tournament/tournament_popup_controller.h"
#include "game/ui/rewards/home_effects.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

using namespace ScreensSupport;

// The flag is set before the scan, so whichever of Awake and ShowButton comes first does the work
// and the other returns at once. Decorations added below the button after that are not picked up.
void TournamentButton::CollectAnimations() {
    if (_animationsCollected) return;
    _animationsCollected = true;
    for (TourElementAnimation* a : gameObject()->GetComponentsInChildren<TourElementAnimation>(true)) {
        elementAnimationsList.emplace_back(a);
        // Compares the label objects, not their contents: if a decoration writes to this very
        // label, Update leaves it alone, as two writers would overwrite each other.
        if (auto* label = dynamic_cast<TourTimeText*>(a); label && label->text.get() == timeText.get())
            _labelShowsTime = true;
    }
}

void TournamentButton::Awake() {
    // Taken once and reused by each celebration. Reading the position at the start of a
    // celebration instead would let a jump cut short in mid-air become the new resting height.
    if (trophyRectTransform) _trophyRest = trophyRectTransform->localPosition();
    CollectAnimations();
    // Without an active panel or a child of this name, plusEffect stays empty, so its users have
    // to test it.
    if (engine::Transform* effect = activePanel ? activePanel->transform()->Find("PlusEffect") : nullptr) {
        plusEffect = effect->gameObject()->AddComponent<game::HomeButtonPlusEffect>();
        plusEffect->button = dynamic_cast<engine::RectTransform*>(transform());
        plusEffect->posFrom = dynamic_cast<engine::RectTransform*>(effect->Find("From"));
        plusEffect->posTo = dynamic_cast<engine::RectTransform*>(effect->Find("To"));
        for (engine::Transform* child : effect->children())
            if (auto* image = child->gameObject()->GetComponent<engine::Image>())
                plusEffect->images.emplace_back(image);
    }
    // The listener holds a Ref and tests it on each click instead of capturing a bare this, which
    // could outlive the component.
    engine::Ref<TournamentButton> self(this);
    if (raceButton)
        raceButton->onClick.AddListener([self] {
            if (self) self->OnClickButton();
        });
}

void TournamentButton::Update() {
    // The countdown label: the shared text once it has one.
    TournamentDataManager* m = Manager();
    // With a countdown element that owns the label, this method has nothing left to do.
    if (!m || !timeText || _labelShowsTime) return;
    const std::string& value = m->PopupData().TimeValue;
    // The placeholder is written just while nothing has been shown yet. If the shared time empties
    // later, as ResetAllParameter makes it, the label keeps the last time it showed.
    if (value.empty()) {
        if (_timeValue.empty()) {
            _timeValue = "Loading";
            timeText->SetText(_timeValue);
        }
        return;
    }
    // _timeValue mirrors what the label shows, so the text is set on a change and not on every
    // frame.
    if (value != _timeValue) {
        _timeValue = value;
        timeText->SetText(value);
    }
}

// Exactly one face is wanted at a time, so both panels and both buttons get opposite states from
// the same flag. It can be called repeatedly to switch between them.
void TournamentButton::ShowButton(bool isUnlock) {
    SetShown(activePanel.get(), isUnlock);
    SetShown(lockPanel.get(), !isUnlock);
    gameObject()->SetActive(true);
    if (raceButton) raceButton->SetInteractable(isUnlock);
    if (buttonLock) buttonLock->SetInteractable(!isUnlock);
    ShowRankText(isUnlock);
    // The event may show a button that has not woken yet: its decorations are found now.
    CollectAnimations();
    if (isUnlock)
        for (auto& a : elementAnimationsList) {
            // The list keeps Refs, and a decoration may be gone by now, hence the test before use.
            if (!a) continue;
            // The object is switched on before its animation starts. This sets the decoration's
            // own flag, so a parent that is off still hides it.
            if (!a->gameObject()->activeInHierarchy()) a->gameObject()->SetActive(true);
            a->StartAnimation();
        }
    if (!isUnlock) {
        SetShown(notificationImage.get(), false);
        TournamentDataManager* m = Manager();
        // With the default prefix and a LevelUnlock of 20 the label reads "Level 20". Until a
        // remote configuration is there, the label keeps its former text.
        if (m && m->ConfigValueFromRemote())
            SetText(lockText.get(), prefixUnlockText + std::to_string(m->ConfigValueFromRemote()->LevelUnlock));
    }
}

void TournamentButton::PlayCelebrateAnimation() {
    engine::Transform* trophy = trophyRectTransform.get();
    if (!trophy) return;
    // Ends tweens still running on the trophy, an earlier celebration or its idle loop, so that
    // they do not pull against the new sequence.
    engine::Tweens::Kill(trophy);
    const engine::Vector3 rest = _trophyRest;
    // The steps run one after another for 0.9 seconds: squash, back to full size, jump, settle, a
    // softer squash, full size. With a rest height of 10 and the default jump of 40, the jump aims
    // at 50 and the next step returns to 10.
    engine::Sequence::Create()
        .Append(engine::DOScale(trophy, engine::Vector3{1.1f, 0.9f, 1}, 0.1f))
        .Append(engine::DOScale(trophy, 1.0f, 0.1f))
        .Append(engine::DOJump(trophy, {0, rest.y + jumpUpDistance, 0}, 3, 1, 0.3f))
        .Append(engine::DOLocalMoveY(trophy, rest.y, 0.1f))
        .Append(engine::DOScale(trophy, engine::Vector3{1.1f, 0.95f, 1}, 0.1f))
        .Append(engine::DOScale(trophy, 1.0f, 0.2f))
        .AppendCallback([self = engine::Ref<TournamentButton>(this)] {
            // The celebration took the trophy's own loop over: start the decorations again.
            if (self)
                for (auto& a : self->elementAnimationsList)
                    if (a) a->StartAnimation();
        });
    engine::GameTrace::Emit("tournament_celebrate", {});
}

// Adds to the listeners, so the rank refresh wired in Awake still runs. Without a raceButton the
// action is dropped, so call this after the layout has bound the button.
void TournamentButton::AddMethodToButtonPress(std::function<void()> action) {
    if (raceButton) raceButton->onClick.AddListener(std::move(action));
}

void TournamentButton::UpdateRankText() {
    TournamentDataManager* m = Manager();
    if (!m) return;
    // The controller goes first and the placement is read afterwards, so that changes it makes to
    // the shared list already count.
    if (TournamentPopupController* controller = m->GetTournamentPopup()) controller->ForceUpdateDataWhenAtHome();
    const int placement = m->PopupData().GetUserPlacement();
    // A placement of 4 shows "4"; the -1 that stands for no list or no player row shows "30".
    ForceUpdateRankText(placement < 1 ? 30 : placement);
}

// Writes the number as given; the fallback for a missing placement is applied in UpdateRankText.
void TournamentButton::ForceUpdateRankText(int rankToUpdate) {
    SetText(notificationText.get(), std::to_string(rankToUpdate));
}

void TournamentButton::ShowRankText(bool isShow) {
    TournamentDataManager* m = Manager();
    const bool shown = isShow && m && m->IsHasJoinRace();
    // The number is refreshed before the badge appears, so it does not come up with an old rank.
    if (shown) UpdateRankText();
    SetShown(notificationImage.get(), shown);
}

std::string TournamentButton::RankText() const { return notificationText ? notificationText->text() : ""; }

// The JSON keys equal the member names, except "trophy", which fills trophyRectTransform.
// jumpUpDistance is not read here, so a layout cannot change it through this method.
void TournamentButton::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<TournamentButton>();
    ctx.Part<engine::GameObject>(fields, "activePanel", b, [b](engine::GameObject* o) { b->activePanel = o; });
    ctx.Part<engine::Button>(fields, "raceButton", b, [b](engine::Button* o) { b->raceButton = o; });
    ctx.Part<engine::GameObject>(fields, "lockPanel", b, [b](engine::GameObject* o) { b->lockPanel = o; });
    ctx.Part<engine::Button>(fields, "buttonLock", b, [b](engine::Button* o) { b->buttonLock = o; });
    ctx.Part<engine::Text>(fields, "lockText", b, [b](engine::Text* o) { b->lockText = o; });
    ctx.Part<engine::GameObject>(fields, "notificationImage", b,
                                 [b](engine::GameObject* o) { b->notificationImage = o; });
    ctx.Part<engine::Text>(fields, "notificationText", b, [b](engine::Text* o) { b->notificationText = o; });
    ctx.Part<engine::Text>(fields, "timeText", b, [b](engine::Text* o) { b->timeText = o; });
    ctx.Part<engine::RectTransform>(fields, "trophy", b, [b](engine::RectTransform* o) { b->trophyRectTransform = o; });
    ctx.Read(fields, "prefixUnlockText", b->prefixUnlockText);
}

}  // namespace Tournament
