/*
 * Keeps a list of the looks found among the direct children and switches between them by turning
 * their objects on and off. Clicks travel upward: a look raises its own event with its id, and the
 * parent passes that id on through its single event. `Setup` has to run before the id lookups, as
 * they search the stored list and not the live children.
 */
#include "game/ui/widgets/ui_component_multi_state.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"

namespace game {

using engine::Vector3;

namespace {
constexpr float kFadeDuration = 0.5f;
constexpr float kSquashDuration = 0.2318f;
constexpr float kParticleDelay = 0.1f;  // real time
constexpr float kSpringDuration = 0.9272f;
// Counted from the start of the sequence: 0.3477 - 0.2318 puts the swap 0.1159 s into the spring,
// while the element is moving fast.
constexpr float kSwapAt = 0.3477f;
}  // namespace

void UIComponentState::Awake() { _canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>(); }

void UIComponentState::Show() { gameObject()->SetActive(true); }

void UIComponentState::Hide() { gameObject()->SetActive(false); }

void UIComponentState::PlayAnimShow() {
    if (_canvasGroup) engine::DOFade(_canvasGroup.get(), 1, kFadeDuration);
}

// Fades only; the object stays active, so `CurrentStateShowed` can still answer a look that has
// faded out.
void UIComponentState::PlayAnimHide() {
    if (_canvasGroup) engine::DOFade(_canvasGroup.get(), 0, kFadeDuration);
}

void UIComponentState::OnClick() {
    if (EventOnClick.listenerCount() > 0) EventOnClick.Invoke(_id);
}

// Adds a listener per look on each call, so a second call on the same looks would forward one
// click twice.
void UIComponentMultiState::Setup() {
    UpdateListState();
    for (auto& s : _states) {
        if (!s) continue;
        engine::Ref<UIComponentMultiState> self(this);
        s->EventOnClick.AddListener([self](std::string id) {
            if (self && self->EventListenOnClickState.listenerCount() > 0) self->EventListenOnClickState.Invoke(id);
        });
    }
}

void UIComponentMultiState::UpdateListState() {
    _states.clear();
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* s = t->GetChild(i)->gameObject()->GetComponent<UIComponentState>()) _states.emplace_back(s);
}

void UIComponentMultiState::ShowStateForID(const std::string& id) {
    for (auto& s : _states)
        if (s) s->SetVisibility(s->ID() == id);
}

void UIComponentMultiState::HideStateForID(const std::string& id) {
    for (auto& s : _states)
        if (s && s->ID() == id) s->Hide();
}

UIComponentState* UIComponentMultiState::GetUI(const std::string& id) const {
    for (auto& s : _states)
        if (s && s->ID() == id) return s.get();
    return nullptr;
}

// The first active look in child order; null when all are hidden.
UIComponentState* UIComponentMultiState::CurrentStateShowed() const {
    for (auto& s : _states)
        if (s && s->gameObject()->activeSelf()) return s.get();
    return nullptr;
}

void UIComponentMultiState::TrySetInteractableUiComponent(bool status) {
    for (auto* b : gameObject()->GetComponentsInChildren<engine::Button>(false)) b->SetInteractable(status);
}

// `onCompleted` runs at the swap, not when the spring has settled, and not at all when `fromID`
// names no look.
void UIComponentMultiState::PlayAnimChangeState(const std::string& fromID, const std::string& toID,
                                                std::function<void()> onCompleted) {
    engine::Ref<UIComponentState> from = GetUI(fromID);
    if (!from) return;
    engine::Ref<UIComponentState> to = GetUI(toID);
    if (to) to->Hide();
    engine::Transform* t = transform();
    engine::Ref<UIComponentMultiState> self(this);
    auto seq = engine::Sequence::Create();
    seq.Append(engine::DOScaleY(t, 0.5f, kSquashDuration).SetEase(engine::Ease::Linear));
    seq.Join(engine::DOScaleX(t, 1.1f, kSquashDuration).SetEase(engine::Ease::Linear));
    seq.AppendCallback([self] {
        if (!self) return;
        engine::Tweens::DelayedCall(
            kParticleDelay,
            [self] {
                if (self && self->_particleEffect) self->_particleEffect->Play();
            },
            true);
    });
    seq.Append(engine::DOScale(t, Vector3{1, 1, 1}, kSpringDuration).SetEase(engine::Ease::OutElastic));
    // The references are tested again because a look may be destroyed before the swap. Hiding
    // comes before showing, so with equal ids the look ends up visible.
    seq.InsertCallback(kSwapAt, [from, to, onCompleted] {
        if (from) from->Hide();
        if (to) to->Show();
        if (onCompleted) onCompleted();
    });
    seq.SetTarget(this);
}

// The flag turns away a nested call made while the child is being built. The list is read again so
// that the new look is included.
void UIComponentMultiState::GenerateNewState() {
    if (_isGenState) return;
    _isGenState = true;
    engine::GameObject* go = engine::GameObject::Create("NewState", transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetLocalPosition({0, 0, 0});
    rt->SetLocalRotation(engine::Quaternion::identity());
    go->AddComponent<UIComponentState>();
    UpdateListState();
    _isGenState = false;
}

}  // namespace game
