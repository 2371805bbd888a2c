/*
 * Builds the support desk's page in code and fills it from a JSON resource. Install finds or
 * creates the single overlay and runs Build once, which leaves the canvas hidden. Show then
 * activates the canvas and has Fill replace the rows for the chosen screen, and Close hides it and
 * runs the stored action. The canvas's active flag is the only record of whether the desk is open,
 * so shown, Show and Close all depend on it.
 */
#include "services/helpdesk/help_desk_overlay.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "services/core/overlay_canvas.h"

namespace services {

namespace {

constexpr const char* kQuestionsResource = "HelpDesk/FAQs";
const engine::Color kInk(0.14f, 0.2f, 0.31f, 1);
const engine::Color kSoftInk(0.3f, 0.36f, 0.46f, 1);

// Labels ignore raycasts so that a tap or drag on the text reaches the graphic behind it, such as
// the close button's image.
engine::Text* Label(engine::RectTransform* rt, float fontSize, bool bold, engine::Color color,
                    engine::TextAnchor alignment) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->bold = bold;
    text->alignment = alignment;
    text->color = color;
    text->raycastTarget = false;
    return text;
}

// A missing key and a value that is not a string both read as empty, so callers have a single case
// to handle.
std::string TextField(const engine::OrderedJson& node, const char* key) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Keeps what can be used: a bad entry is skipped and the rest still load. The title texts are set
// before the list is checked, so they survive a missing "questions" list. Each of the three
// pointers may be null when the caller does not need that text.
std::vector<HelpDeskQuestion> HelpDeskOverlay::LoadQuestions(std::string* title, std::string* conversationTitle,
                                                             std::string* conversation) {
    // The flag is shared by all reasons and all calls, so only the first problem found in a run is
    // logged.
    static bool warned = false;
    auto warn = [](const std::string& why) {
        if (!warned) engine::Log::Warning(std::string("HelpDesk: ") + kQuestionsResource + ": " + why);
        warned = true;
    };
    std::vector<HelpDeskQuestion> out;
    std::optional<engine::OrderedJson> root = engine::Resources::LoadJson(kQuestionsResource);
    // This return leaves the caller's strings untouched. Fill passes empty ones and so falls back
    // to its built-in titles.
    if (!root || !root->is_object()) {
        warn("missing or not an object; the questions screen shows none");
        return out;
    }
    if (title) *title = TextField(*root, "title");
    if (conversationTitle) *conversationTitle = TextField(*root, "conversationTitle");
    if (conversation) *conversation = TextField(*root, "conversation");
    auto list = root->find("questions");
    if (list == root->end() || !list->is_array()) {
        warn("no \"questions\" list; the questions screen shows none");
        return out;
    }
    for (const engine::OrderedJson& entry : *list) {
        HelpDeskQuestion q;
        // An entry that is not an object leaves q empty and is skipped by the same check as one
        // without a question. An empty answer is accepted.
        if (entry.is_object()) q = {TextField(entry, "question"), TextField(entry, "answer")};
        if (q.question.empty()) {
            warn("a question without its text is left out");
            continue;
        }
        out.push_back(std::move(q));
    }
    return out;
}

// The search passes true to take in inactive objects as well. The overlay is kept across scene
// loads, so later calls find it again and Build does not run twice.
HelpDeskOverlay* HelpDeskOverlay::Install() {
    if (auto* existing = engine::FindObjectOfType<HelpDeskOverlay>(true)) return existing;
    auto* go = engine::GameObject::Create("HelpDesk");
    engine::DontDestroyOnLoad(go);
    auto* overlay = go->AddComponent<HelpDeskOverlay>();
    overlay->Build();
    return overlay;
}

void HelpDeskOverlay::Build() {
    canvas_ = OverlayCanvas("HelpDeskCanvas", gameObject()->transform(), 30010);
    engine::GameObject* root = canvas_->gameObject();

    // A plain support page: light paper under a blue header, as the desk shows it in every app.
    auto* panel = OverlayRect("Panel", root->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->gameObject()->AddComponent<engine::Image>()->color = engine::Color(0.95f, 0.96f, 0.98f, 1);
    // The header is 220 high and its centre lies 110 below the top edge, so it sits flush with the
    // top of the panel.
    auto* header = OverlayRect("Header", panel, {0, 1}, {1, 1}, {0, 220}, {0, -110});
    header->gameObject()->AddComponent<engine::Image>()->color = engine::Color(0.18f, 0.37f, 0.72f, 1);
    auto* titleRect = OverlayRect("Title", header, {0, 0}, {1, 1}, {-360, 0}, {0, -20});
    title_ = Label(titleRect, 64, true, engine::Color::white(), engine::TextAnchor::MiddleCenter);
    auto* closeRect = OverlayRect("buttonClose", header, {1, 0.5f}, {1, 0.5f}, {140, 140}, {-100, -20});
    closeRect->gameObject()->AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0.2f);
    close_ = closeRect->gameObject()->AddComponent<engine::Button>();
    auto* cross = OverlayRect("Label", closeRect, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Label(cross, 72, true, engine::Color::white(), engine::TextAnchor::MiddleCenter)->SetText("X");
    // The listener holds a Ref instead of a bare pointer and tests it on each click, so it does
    // nothing once the overlay is gone.
    engine::Ref<HelpDeskOverlay> self(this);
    close_->onClick.AddListener([self] {
        if (self) self->Close();
    });

    // The area is 260 shorter than the panel and its centre is moved down by 130. It therefore
    // reaches the bottom edge and starts 260 below the top, 40 under the header. The width is 80
    // less, a margin of 40 on each side.
    auto* view = OverlayRect("Scroll", panel, {0, 0}, {1, 1}, {-80, -260}, {0, -130});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // The empty graphic takes the drags between the rows.
    view->gameObject()->AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    list_ = OverlayRect("List", view, {0, 1}, {1, 1}, {0, 0}, {0, 0});
    // With the pivot on the top edge the list grows downwards when the fitter changes its height,
    // and position 0 shows the first row.
    list_->SetPivot({0.5f, 1});
    auto* group = list_->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    group->spacing = 18;
    group->padding = {0, 0, 30, 60};
    group->childForceExpandHeight = false;
    auto* fitter = list_->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = list_;
    scroll->viewport = view;
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // Hidden from the start, so shown() is false until the first Show.
    root->SetActive(false);
}

// Rebuilds the rows from nothing on each Show. The old ones must be destroyed immediately, because
// the loop ends only when the child count has dropped to zero.
void HelpDeskOverlay::Fill(Screen screen) {
    while (list_->childCount() > 0) engine::DestroyImmediate(list_->GetChild(0)->gameObject());
    std::string title, conversationTitle, conversation;
    std::vector<HelpDeskQuestion> questions = LoadQuestions(&title, &conversationTitle, &conversation);
    // Rows are created with no height or position of their own; the list's layout group places
    // them in the order they are added.
    auto row = [this](const std::string& name, const std::string& value, float size, bool bold, engine::Color c) {
        auto* rt = OverlayRect(name, list_, {0, 1}, {1, 1}, {0, 0}, {0, 0});
        Label(rt, size, bold, c, engine::TextAnchor::UpperLeft)->SetText(value);
    };
    if (screen == Screen::Conversation) {
        title_->SetText(conversationTitle.empty() ? "Contact us" : conversationTitle);
        row("Note", conversation.empty() ? "Write to us and we will answer soon." : conversation, 42, false, kInk);
    } else {
        title_->SetText(title.empty() ? "Help" : title);
        if (questions.empty()) row("Empty", "No questions yet.", 42, false, kSoftInk);
        for (size_t i = 0; i < questions.size(); ++i) {
            row("Question" + std::to_string(i + 1), questions[i].question, 46, true, kInk);
            // The added line break and space put a blank line under each answer, setting it apart
            // from the next question.
            row("Answer" + std::to_string(i + 1), questions[i].answer + "\n ", 38, false, kSoftInk);
        }
    }
    // Goes back to the top, since the list may still be scrolled from the last time it was open.
    list_->SetAnchoredPosition({0, 0});
    // The layout is computed now, so the rows have their sizes when Show returns.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list_);
}

// Does nothing before Build has made the canvas. When the desk is already open, the earlier
// closing action is replaced without being run.
void HelpDeskOverlay::Show(Screen screen, std::function<void()> onClosed) {
    if (!canvas_) return;
    onClosed_ = std::move(onClosed);
    canvas_->gameObject()->SetActive(true);
    Fill(screen);
}

void HelpDeskOverlay::Close() {
    if (!shown()) return;
    canvas_->gameObject()->SetActive(false);
    // The canvas is already hidden and onClosed_ is emptied before the action runs. The action may
    // therefore call Show again without its new closing action being lost, and a second Close
    // cannot run the old one twice.
    if (auto done = std::exchange(onClosed_, nullptr)) done();
}

bool HelpDeskOverlay::shown() const { return canvas_ && canvas_->gameObject()->activeSelf(); }

}  // namespace services
