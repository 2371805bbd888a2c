/*
 * Shows the chosen option in a caption and opens a list of button rows to pick another. A click
 * toggles between Show, which builds the rows anew from the options, and Hide, which only
 * deactivates the list. A row's button calls SetValue, and both setters go through Set, which
 * clamps the index, updates the caption and then tells the listeners.
 */
#include "engine/ui/dropdown.h"

#include "engine/core/game_object.h"

namespace engine {

Dropdown::Dropdown(const Dropdown& o)
    : Cloneable<Dropdown, Selectable>(o), options(o.options), itemHeight(o.itemHeight), value_(o.value_) {
    captionText.CopyFrom(o.captionText, &o);
    listTemplate.CopyFrom(o.listTemplate, &o);
}

void Dropdown::Awake() {
    Selectable::Awake();
    captionText.Rebind(this);
    listTemplate.Rebind(this);
}

void Dropdown::Start() {
    if (listTemplate) listTemplate->gameObject()->SetActive(false);
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    // Three options turn 7 into 2 and -1 into 0. An empty list is handled apart because its upper
    // bound would be -1.
    v = options.empty() ? 0 : Mathf::Clamp(v, 0, static_cast<int>(options.size()) - 1);
    bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    // Runs last, so listeners see the new value and caption. Choosing the current option again
    // tells nobody.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Resets the index without invoking onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    // An index outside the options shows an empty caption.
    captionText->SetText(value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_].text : "");
}

bool Dropdown::IsExpanded() const { return listTemplate && listTemplate->gameObject()->activeSelf(); }

void Dropdown::Show() {
    RectTransform* list = listTemplate.get();
    if (!list || !IsInteractable()) return;
    // Goes backwards so that removing a child doesn't shift those still to come.
    for (int i = list->childCount() - 1; i >= 0; --i) DestroyImmediate(list->GetChild(i)->gameObject());
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* row = GameObject::Create("Item " + std::to_string(i) + ": " + options[i].text, list);
        auto* rt = row->AddComponent<RectTransform>();
        // Rows stretch across the list and hang from its top edge: with an item height of 40, row
        // 2 sits at y = -80.
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, itemHeight});
        rt->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        row->AddComponent<Image>();
        auto* button = row->AddComponent<Button>();
        int index = static_cast<int>(i);
        // The listener belongs to the row's button, so it holds a Ref it can test in case the
        // dropdown is gone by the time of the click.
        Ref<Dropdown> self(this);
        button->onClick.AddListener([self, index] {
            if (!self) return;
            self->SetValue(index);
            self->Hide();
        });
        GameObject* label = GameObject::Create("Item Label", rt);
        auto* lrt = label->AddComponent<RectTransform>();
        lrt->SetAnchors({0, 0}, {1, 1});
        lrt->SetSizeDelta({0, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText(options[i].text);
        // Keeps the label, which covers the row, from taking the hit meant for the button.
        text->raycastTarget = false;
    }
    list->gameObject()->SetActive(true);
}

void Dropdown::Hide() {
    if (listTemplate) listTemplate->gameObject()->SetActive(false);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

}  // namespace engine
