#pragma once
// A drop-down list of text options.
//
// Contract (tested in tests/engine/ui/controls_test.cpp):
// - A click on the closed control shows the list: `listTemplate` is activated and filled with one button row per
//   option (label text = the option's text), stacked from the top, `itemHeight` each. A click on a row selects that
//   option and closes the list; a click on the open control closes it.
// - `value` is clamped to the options; a change raises `onValueChanged` once (not from `SetValueWithoutNotify`), and
//   the caption shows the selected option's text.
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class Dropdown : public Cloneable<Dropdown, Selectable>, public IPointerClickHandler {
  public:
    Dropdown() = default;
    Dropdown(const Dropdown& other);

    struct OptionData {
        std::string text;
        SpritePtr image;
    };

    std::vector<OptionData> options;
    PartRef<Text> captionText;
    // The list shown while open (inactive while closed); its rows are made at each opening.
    PartRef<RectTransform> listTemplate;
    float itemHeight = 60;
    UIEvent<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();
    bool IsExpanded() const;
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& e) override;
    void Awake() override;
    void Start() override;

  private:
    void Set(int v, bool notify);
    int value_ = 0;
};

}  // namespace engine
