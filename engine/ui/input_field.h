#pragma once
// A one-line (or multi-line) text entry box.
//
// Contract (tested in tests/engine/ui/controls_test.cpp):
// - A click focuses it; while focused it takes the text typed each frame (`Input::inputString`), Backspace removes
//   the last character, Return ends the edit (unless multi-line, where it adds a line break). Selecting anything
//   else ends the edit. Ending raises `onEndEdit` with the text.
// - Every change of the text (typing or `SetText`) raises `onValueChanged` once; `SetTextWithoutNotify` does not.
// - `characterLimit` > 0 caps the length in characters (code points); longer input is cut. Content types filter
//   typed characters (digits for numbers, letters and digits for alphanumeric); a password shows '*' per character.
// - The label shows the text (or nothing) and the placeholder is enabled exactly while the text is empty.
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class InputField : public Cloneable<InputField, Selectable>, public IPointerClickHandler {
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    InputField() = default;
    InputField(const InputField& other);

    PartRef<Text> textComponent;
    PartRef<Graphic> placeholder;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool multiLine = false;
    bool readOnly = false;
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override;
    void Update() override;
    void Awake() override;
    void Start() override { UpdateLabel(); }

  private:
    void Set(std::string value, bool notify);
    bool Accepts(uint32_t cp) const;
    void UpdateLabel();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
