/*
 * Builds the local clipboard and drives the one open session of the on-screen keyboard. Open hands
 * out a shared session that Type and Backspace edit in place. Submit and Cancel write the final
 * status before dropping current_, so a caller still holding the session can read the outcome.
 */
#include "services/device/clipboard.h"

namespace services {

std::shared_ptr<IClipboard> IClipboard::CreateLocal() { return std::make_shared<LocalClipboard>(); }
std::shared_ptr<IScreenKeyboard> IScreenKeyboard::CreateLocal() { return std::make_shared<LocalScreenKeyboard>(); }

std::shared_ptr<KeyboardSession> LocalScreenKeyboard::Open(const std::string& text, KeyboardType type,
                                                           bool autocorrection, bool multiline, bool secure) {
    Cancel();
    current_ = std::make_shared<KeyboardSession>(KeyboardSession{text, type, autocorrection, multiline, secure});
    return current_;
}

void LocalScreenKeyboard::Type(const std::string& text) {
    if (!current_) return;
    for (char c : text) {
        // Submit resets current_, so the loop must stop here; the text after the newline is
        // dropped.
        if (c == '\n' && !current_->multiline) return Submit();
        current_->text += c;
    }
}

void LocalScreenKeyboard::Backspace() {
    if (!current_ || current_->text.empty()) return;
    std::string& t = current_->text;
    // With the bytes C3 A9 at the end, A9 is a continuation byte, so i steps back to C3 and both
    // go.
    size_t i = t.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;  // whole UTF-8 character
    t.erase(i);
}

void LocalScreenKeyboard::Submit() {
    if (!current_) return;
    current_->status = KeyboardStatus::Done;
    current_.reset();
}

void LocalScreenKeyboard::Cancel() {
    if (!current_) return;
    current_->status = KeyboardStatus::Canceled;
    current_.reset();
}

}  // namespace services
