/*
 * Edits a line or block of text from keyboard input while focused. A click or ActivateInputField
 * gives focus, Update gathers the frame's typing and passes it to Set, and Set limits, stores,
 * shows and announces the text in that order. Return in a single-line field, or losing the
 * selection, ends the edit through DeactivateInputField.
 */
#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/ui/font.h"

namespace engine {
namespace {

// Counts as DecodeUtf8 reads, so each invalid byte is one unit, and Head cuts by the same measure.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        DecodeUtf8(s, i);
        ++n;
    }
    return n;
}

// The first `count` code points of `s`.
std::string Head(const std::string& s, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < s.size(); ++n) DecodeUtf8(s, i);
    return s.substr(0, i);
}

// Steps back over continuation bytes (10xxxxxx) to the lead byte. For 61 C3 A9 it stops at C3 and
// leaves 61, never half a character.
void PopCodePoint(std::string& s) {
    if (s.empty()) return;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

}  // namespace

InputField::InputField(const InputField& o)
    : Cloneable<InputField, Selectable>(o),
      characterLimit(o.characterLimit),
      contentType(o.contentType),
      multiLine(o.multiLine),
      readOnly(o.readOnly),
      text_(o.text_) {
    // The references are carried over in two steps: copied here with the source field given, then
    // rebound to this field in Awake.
    textComponent.CopyFrom(o.textComponent, &o);
    placeholder.CopyFrom(o.placeholder, &o);
}

void InputField::Awake() {
    Selectable::Awake();
    textComponent.Rebind(this);
    placeholder.Rebind(this);
}

void InputField::Set(std::string value, bool notify) {
    // Cut before the comparison below: with a limit of 3, "abc" plus a typed "d" becomes "abc"
    // again, which counts as no change and fires no event.
    if (characterLimit > 0 && CodePoints(value) > static_cast<size_t>(characterLimit))
        value = Head(value, static_cast<size_t>(characterLimit));
    if (value == text_) return;
    // Text and label are up to date before the event, so a listener reads the new value and may
    // call SetText itself.
    text_ = std::move(value);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string value) { Set(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

void InputField::UpdateLabel() {
    if (Text* t = textComponent.get()) {
        if (contentType == ContentType::Password)
            t->SetText(std::string(CodePoints(text_), '*'));
        else
            t->SetText(text_);
        t->richText = false;  // typed text shows as typed
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

// Filters typed characters only; SetText applies the length limit but not the content type.
bool InputField::Accepts(uint32_t cp) const {
    // Newline passes this test because the default case decides it by `multiLine`; the number and
    // alphanumeric cases refuse it.
    if (cp < 0x20 && cp != '\n') return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
            return (cp >= '0' && cp <= '9') || (cp == '-' && text_.empty());
        case ContentType::DecimalNumber:
            return (cp >= '0' && cp <= '9') || (cp == '-' && text_.empty()) ||
                   (cp == '.' && text_.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
        default:
            return cp != '\n' || multiLine;
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || readOnly) return;
    focused_ = true;
    // After Return the object can still be selected though unfocused; clicking it then only
    // restores the focus.
    if (EventSystem::currentSelectedGameObject() != gameObject()) EventSystem::SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates again, or a later OnDeselect, does
    // not end the same edit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    // Changes collect in a copy and are set once, so several characters typed in one frame raise
    // one change event.
    std::string next = text_;
    if (Input::GetKeyDown(KeyCode::Backspace)) PopCodePoint(next);
    const std::string& typed = Input::inputString();
    for (size_t i = 0; i < typed.size();) {
        size_t start = i;
        uint32_t cp = DecodeUtf8(typed, i);
        // Tested ahead of Accepts, which would refuse it as a control character.
        if (cp == '\b') {
            PopCodePoint(next);
            continue;
        }
        // Appends the original bytes from `start` to `i`, so nothing has to be encoded back to
        // UTF-8.
        if (Accepts(cp)) next += typed.substr(start, i - start);
    }
    SetText(next);
    // Handled after the typed text is stored, so onEndEdit receives characters typed in the same
    // frame.
    if (Input::GetKeyDown(KeyCode::Return)) {
        if (multiLine)
            SetText(text_ + "\n");
        else
            DeactivateInputField();
    }
}

}  // namespace engine
