#pragma once
// The support desk's own screens, drawn with the engine's UI so the windowed program shows them and headless tests can
// tap them: the questions screen (a header "Help", then each question in bold over its answer, in a list that
// scrolls) and the conversation screen (a header "Contact us" over the desk's note).
//
// Contract: `HelpDeskOverlay::Install()` creates one overlay object ("HelpDesk", kept across scene loads) whose
// canvas sorts above the game (order 30010, over an ad's) and blocks every tap below while shown. The questions come
// from the resource "HelpDesk/FAQs" ({"title", "questions": [{"question", "answer"}], "conversationTitle",
// "conversation"}); a missing or malformed file is logged once and the screen shows its title and the line
// "No questions yet." instead. The close button ("buttonClose", labelled "X") hides the screen and runs the closing
// action given to `Show`.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Button;
class Canvas;
class RectTransform;
class Text;
}  // namespace engine

namespace services {

struct HelpDeskQuestion {
    std::string question;
    std::string answer;
};

class HelpDeskOverlay : public engine::Component {
  public:
    enum class Screen { Questions, Conversation };

    // The overlay, created on first call.
    static HelpDeskOverlay* Install();
    // The desk's questions as the resource holds them; empty (logged) when it is missing or malformed.
    static std::vector<HelpDeskQuestion> LoadQuestions(std::string* title, std::string* conversationTitle,
                                                       std::string* conversation);

    void Show(Screen screen, std::function<void()> onClosed);
    void Close();

    bool shown() const;
    engine::Button* closeButton() const { return close_; }
    engine::Text* titleText() const { return title_; }
    // The list's rows, one text each: a question, then its answer.
    engine::RectTransform* list() const { return list_; }

  private:
    void Build();
    void Fill(Screen screen);
    engine::Canvas* canvas_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Button* close_ = nullptr;
    engine::RectTransform* list_ = nullptr;
    std::function<void()> onClosed_;
};

}  // namespace services
