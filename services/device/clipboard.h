#pragma once
// The system clipboard and the on-screen keyboard.
//
// Contract (local stand-ins):
// - The clipboard keeps its text in memory for the run (the windowed program may bind one that uses the desktop's
//   clipboard).
// - `Open` answers a keyboard session with the given text; on the desktop the typed text arrives through
//   `Type` and `Submit` (the windowed program's text input, or a test), and `Cancel` closes it without "done".
//   A new `Open` replaces the session before it (the old one reads as cancelled).
#include <memory>
#include <string>

namespace services {

class IClipboard {
  public:
    virtual ~IClipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
    static std::shared_ptr<IClipboard> CreateLocal();
};

class LocalClipboard : public IClipboard {
  public:
    void SetText(const std::string& text) override { text_ = text; }
    std::string GetText() const override { return text_; }

  private:
    std::string text_;
};

enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, EmailAddress };
enum class KeyboardStatus { Visible, Done, Canceled };

// One opening of the keyboard.
struct KeyboardSession {
    std::string text;
    KeyboardType type = KeyboardType::Default;
    bool autocorrection = false;
    bool multiline = false;
    bool secure = false;
    KeyboardStatus status = KeyboardStatus::Visible;
    bool done() const { return status == KeyboardStatus::Done; }
};

class IScreenKeyboard {
  public:
    virtual ~IScreenKeyboard() = default;
    virtual std::shared_ptr<KeyboardSession> Open(const std::string& text, KeyboardType type = KeyboardType::Default,
                                                  bool autocorrection = false, bool multiline = false,
                                                  bool secure = false) = 0;
    // The open session, or null.
    virtual std::shared_ptr<KeyboardSession> Current() const = 0;
    // Desktop input into the open session.
    virtual void Type(const std::string& text) = 0;
    virtual void Backspace() = 0;
    virtual void Submit() = 0;
    virtual void Cancel() = 0;
    static std::shared_ptr<IScreenKeyboard> CreateLocal();
};

class LocalScreenKeyboard : public IScreenKeyboard {
  public:
    std::shared_ptr<KeyboardSession> Open(const std::string& text, KeyboardType type, bool autocorrection,
                                          bool multiline, bool secure) override;
    std::shared_ptr<KeyboardSession> Current() const override { return current_; }
    void Type(const std::string& text) override;
    void Backspace() override;
    void Submit() override;
    void Cancel() override;

  private:
    std::shared_ptr<KeyboardSession> current_;
};

}  // namespace services
