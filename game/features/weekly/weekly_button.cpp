/*
 * Drives the weekly challenge's home button through its available, unavailable and offline looks.
 * Awake binds the parts by path and hides both faces; a caller then picks the look through one of
 * the Show...UI methods. The available and unavailable looks share PrepareFace and Flip, and the
 * remembered availability decides whether a flip runs, so a repeated call just refreshes the
 * contents. Update keeps the countdown texts moving while the button is active, and a click hands
 * the challenge manager a callback that raises the click hook.
 */
#include "game/features/weekly/weekly_button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/audio/audio_system.h"
#include "game/audio/vibrate_manager.h"
#include "game/data/game_data.h"
#include "game/data/minute_booster_data.h"
#include "game/features/weekly/weekly_challenge_action_implement.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/features/weekly/weekly_check_points.h"
#include "game/features/weekly/weekly_events.h"
#include "game/features/weekly/weekly_home.h"
#include "game/features/weekly/weekly_home_support.h"
#include "game/features/weekly/weekly_reward.h"
#include "game/level/game_ref_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace WeeklyChallenge {

using namespace HomeSupport;

void WeeklyButton::Awake() {
    using game::LayoutContext;
    engine::GameObject* go = gameObject();
    button = go->GetComponent<engine::Button>();
    timeGroup = LayoutContext::FindIn<engine::GameObject>(go, "Available/Time");
    textTimeLeft = LayoutContext::FindIn<engine::Text>(go, "Available/Time/Text");
    offlineUI = LayoutContext::FindIn<engine::GameObject>(go, "Available/Offline");
    objectUIAvailable = LayoutContext::FindIn<engine::GameObject>(go, "Available");
    objectUIUnavailable = LayoutContext::FindIn<engine::GameObject>(go, "Unavailable");
    levelUnlockText = LayoutContext::FindIn<engine::Text>(go, "Unavailable/Text");
    notUnlockedYetBorder = LayoutContext::FindIn<engine::Image>(go, "Unavailable/Border");
    blackBlurPnl = LayoutContext::FindIn<engine::Image>(go, "Blur");
    // The ribbon and the progress bar get their components here, when the layout has them. Without
    // them the pointers stay empty, which is why the Show...UI methods test both before use.
    if (engine::GameObject* ribbon = LayoutContext::FindIn<engine::GameObject>(go, "Available/DoubleCollect"))
        doubleCollect = ribbon->AddComponent<DoubleCollect>();
    backGroundBoxUI = go->GetComponent<engine::Image>();
    if (engine::GameObject* bar = LayoutContext::FindIn<engine::GameObject>(go, "Available/Progress")) {
        homeWeeklyProgress = bar->AddComponent<WeeklyProgress>();
        homeWeeklyProgress->foreProgressBarImg = LayoutContext::FindIn<engine::Image>(bar, "Fill");
        homeWeeklyProgress->numericalProgress = LayoutContext::FindIn<engine::Text>(bar, "Count");
        homeWeeklyProgress->objectIcon = LayoutContext::FindIn<engine::Image>(bar, "Object");
        if (engine::GameObject* reward = LayoutContext::FindIn<engine::GameObject>(bar, "Reward")) {
            homeWeeklyProgress->monoRewardIconHandler = reward->AddComponent<MonoRewardIconHandler>();
            homeWeeklyProgress->monoRewardIconHandler->Bind();
        }
    }
    // Neither face shows until a Show...UI call chooses one, so the button never starts on a state
    // nobody has decided.
    SetShown(objectUIAvailable.get(), false);
    SetShown(objectUIUnavailable.get(), false);
    if (button) {
        engine::Ref<WeeklyButton> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnClicked();
        });
    }
}

void WeeklyButton::OnEnable() { UpdateTimeLeft(); }

void WeeklyButton::Update() {
    if (!gameObject()->activeInHierarchy()) return;
    TickCountdown(_timer, UpdateInterval, textTimeLeft.get());
    // The completed face counts down to the next season on its own.
    if (_unavailableShown != BtnText::CompletedJourney) return;
    // Unscaled time keeps this countdown running while the game's time scale is zero. The timer
    // restarts at the full 0.5 s, so a long frame causes one rewrite, not several.
    _textTimer -= engine::Time::unscaledDeltaTime;
    if (_textTimer > 0) return;
    _textTimer = UpdateInterval;
    WriteUnavailableText(BtnText::CompletedJourney);
}

void WeeklyButton::UpdateTimeLeft() { WriteCountdown(textTimeLeft.get()); }

void WeeklyButton::Hide() { SetShown(gameObject(), false); }
void WeeklyButton::Show() { SetShown(gameObject(), true); }

void WeeklyButton::PrepareFace(engine::GameObject* face, float height, float overlayAlpha) {
    if (face) {
        SetShown(face, true);
        // A tween still running on this face would overwrite the height set below. Width and depth
        // keep their current values, since the flip scales just the height.
        engine::Tweens::Kill(face->transform());
        engine::Vector3 scale = face->transform()->localScale();
        face->transform()->SetLocalScale({scale.x, height, scale.z});
    }
    if (blackBlurPnl) {
        engine::Tweens::Kill(blackBlurPnl.get());
        blackBlurPnl->SetAlpha(overlayAlpha);
    }
}

void WeeklyButton::Flip(engine::GameObject* from, engine::GameObject* to, bool flash, std::function<void()> onHidden) {
    engine::Ref<WeeklyButton> self(this);
    // The callbacks run after the start delay or later, when the button or a face may already be
    // destroyed. References are captured instead of raw pointers so that each can be tested first.
    engine::Ref<engine::GameObject> hide(from), show(to);
    auto grow = [self, hide, show, flash, onHidden] {
        if (!self) return;
        if (hide) hide->SetActive(false);
        if (onHidden) onHidden();
        if (show) engine::DOScaleY(show->transform(), 1, self->flipAnimDuration);
        if (flash && self->blackBlurPnl) {
            const float d = self->flipAnimDuration;
            engine::Image* overlay = self->blackBlurPnl.get();
            // Starting from the 0.8 alpha set by ShowAvailableUI, the overlay fades to 0.1, rises
            // to 0.5 and clears. With d = 0.3 that takes 0.24 + 0.18 + 0.3 = 0.72 s, outlasting
            // the 0.3 s growth. The target ties the sequence to the overlay, so the Kill in
            // PrepareFace finds it.
            engine::Sequence::Create()
                .Append(engine::DOFade(overlay, 0.1f, 0.8f * d))
                .Append(engine::DOFade(overlay, 0.5f, 0.6f * d))
                .Append(engine::DOFade(overlay, 0, d))
                .SetTarget(overlay);
        }
    };
    // With no outgoing face there is no shrink to complete, so the growth is scheduled directly
    // after the start delay.
    if (!hide) {
        engine::Tweens::DelayedCall(delayToStartAnimDuration, grow);
        return;
    }
    // With the default durations the shrink runs from 0.5 s to 0.8 s, and the incoming face is
    // full height at 1.1 s.
    engine::Tweens::Kill(hide->transform());
    engine::DOScaleY(hide->transform(), 0, flipAnimDuration).SetDelay(delayToStartAnimDuration).OnComplete(grow);
}

void WeeklyButton::ShowAvailableUI() {
    _unavailableShown.reset();
    bool flash = true;
    if (_firstUpdateUI) {
        _firstUpdateUI = false;
        // The first call shows the face at full height without a flash. Marking the button as not
        // available lets the call pass the early return below and still run Flip, which
        // deactivates the other face.
        _isButtonAvailable = false;
        flash = false;
        PrepareFace(objectUIAvailable.get(), 1, 0);
    } else if (!_isButtonAvailable) {
        PrepareFace(objectUIAvailable.get(), 0, 0.8f);
    }
    SetShown(offlineUI.get(), false);
    if (backGroundBoxUI) backGroundBoxUI->SetEnabled(true);
    if (button) button->SetInteractable(true);
    SetShown(timeGroup.get(), true);
    if (homeWeeklyProgress) homeWeeklyProgress->BlurredOutProgressUI(false);
    if (doubleCollect) doubleCollect->ShowTimer();
    // Already available: the ribbon, time group and interaction above have been refreshed, and the
    // flip must not replay.
    if (_isButtonAvailable) return;
    _isButtonAvailable = true;
    Flip(objectUIUnavailable.get(), objectUIAvailable.get(), flash, nullptr);
}

std::string WeeklyButton::UnavailableText(BtnText textType) const {
    std::string text;
    switch (textType) {
        case BtnText::StartLevel:
            text = Replace(needUnlockAtLevelText, "{lvl}", std::to_string(WeeklyChallengeManager::kUnlockDisplayLevel));
            break;
        case BtnText::EndTime:
            text = endOfTimeJourneyText;
            break;
        case BtnText::CompletedJourney: {
            WeeklyChallengeManager* wm = WeeklyChallengeManager::instance();
            // Without a manager the placeholder becomes empty text, leaving "Done!" and "Next in"
            // over a blank line.
            text = Replace(completedJourneyText, "{time}", wm ? wm->UpdateTimeToNextSeason() : "");
            break;
        }
        case BtnText::NoInternet:
            text = noInternetText;
            break;
        // An unknown reason is logged and gives an empty text, so the face still shows, but
        // without words.
        default:
            engine::Log::Error("Something Wrong!! " + std::to_string(static_cast<int>(textType)));
    }
    return text;
}

// The unavailable face's text in the season's font material and colour, where the theme has them.
void WeeklyButton::WriteUnavailableText(BtnText textType) {
    const std::string text = UnavailableText(textType);
    WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
    const std::string material = m ? m->GetPopupWeeklyNotificationFontMaterial() : std::string();
    if (levelUnlockText) {
        levelUnlockText->SetText(material.empty() ? text : "<material=" + material + ">" + text + "</material>");
        levelUnlockText->SetFontSize(40);
        // Size 40 where it fits, else shrunk to the button. A text broken into lines by its writer keeps those lines
        // ("Done!" over its countdown), so no word is left wider than the button.
        levelUnlockText->fontSizeMax = 40;
        levelUnlockText->enableAutoSizing = true;
        // A line break counts whether it is a real newline or the two characters backslash and n.
        // "Season over" has neither and may wrap; the completed text has newlines and may not.
        levelUnlockText->enableWordWrapping =
            text.find('\n') == std::string::npos && text.find("\\n") == std::string::npos;
        if (std::optional<engine::Color> c = m ? m->GetWeeklyButtonLevelUnlockTextColor() : std::nullopt)
            levelUnlockText->color = *c;
    }
}

void WeeklyButton::ShowUnavailableUI(BtnText textType) {
    if (_firstUpdateUI) {
        _firstUpdateUI = false;
        // The mirror of the first call in ShowAvailableUI: the flag starts false, so without this
        // the early return below would skip Flip and leave the background box enabled.
        _isButtonAvailable = true;
        PrepareFace(objectUIUnavailable.get(), 1, 0);
    } else if (_isButtonAvailable) {
        PrepareFace(objectUIUnavailable.get(), 0, 0);
    }
    _unavailableShown = textType;
    // The text is written right away below, so Update's next rewrite is due a full interval later.
    _textTimer = UpdateInterval;
    SetShown(offlineUI.get(), false);
    if (button) button->SetInteractable(false);
    WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
    // Written before the early return, so a new reason, such as the season's end after a lost
    // connection, replaces the old one without a flip.
    WriteUnavailableText(textType);
    if (notUnlockedYetBorder)
        if (engine::SpritePtr border = m ? m->GetWeeklyButtonNotUnlockedYetBorder() : nullptr) {
            notUnlockedYetBorder->overrideSprite = std::move(border);
            notUnlockedYetBorder->color = engine::Color::white();  // clear until a season gives its border
        }
    if (!_isButtonAvailable) return;
    _isButtonAvailable = false;
    engine::Ref<WeeklyButton> self(this);
    // The background box sits on the button's own object and the time group inside the available
    // face. Both stay until that face has shrunk away, while clicks are already blocked above.
    Flip(objectUIAvailable.get(), objectUIUnavailable.get(), false, [self] {
        if (!self) return;
        if (self->backGroundBoxUI) self->backGroundBoxUI->SetEnabled(false);
        SetShown(self->timeGroup.get(), false);
    });
}

void WeeklyButton::ShowOfflineUI() {
    _unavailableShown.reset();
    if (backGroundBoxUI) backGroundBoxUI->SetEnabled(true);
    // The offline marker is a child of the available face, so that face has to be active for the
    // marker to be seen. The switch is immediate, without a flip.
    SetShown(objectUIAvailable.get(), true);
    SetShown(objectUIUnavailable.get(), false);
    SetShown(offlineUI.get(), true);
    if (button) button->SetInteractable(false);
    SetShown(timeGroup.get(), false);
    if (homeWeeklyProgress) homeWeeklyProgress->BlurredOutProgressUI(true);
    if (doubleCollect) doubleCollect->HideTimer();
}

void WeeklyButton::OnClicked() {
    WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
    if (!m) return;
    // The hook is raised from the manager's callback, not directly by the click; without a manager
    // the click does nothing.
    m->OnOpenPopupWeeklyChallenge([] { WeeklyChallengeActionImplement::OnClickOnButtonWeeklyChallenge().Raise(); });
}

}  // namespace WeeklyChallenge
