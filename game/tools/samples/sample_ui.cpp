/*
 * Gives the samples forgiving access to their layouts and a short on-screen log. The path helpers
 * look a part up on each call and do nothing, or return an empty string, when it is missing. The
 * console keeps its recent lines in one shared state, apart from the text that displays them, so
 * lines can be logged before a text is attached.
 */
#include "game/tools/samples/sample_ui.h"

#include <deque>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/config/social_logger.h"
#include "game/social/client/user_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace Plexa::Demo::Basic {
namespace {

constexpr size_t kConsoleLines = 9;

struct ConsoleState {
    engine::Ref<engine::Text> text;
    std::vector<std::string> lines;
};
ConsoleState& Console() {
    static ConsoleState s;
    return s;
}
engine::StaticReset g_reset{[] { Console() = ConsoleState{}; }};

// Keeps the newest nine lines: a tenth pushes out the first. The lines are stored even without a
// text, and the whole block is then rebuilt, since the text holds one string.
void Show(const std::string& line) {
    ConsoleState& c = Console();
    c.lines.push_back(line);
    if (c.lines.size() > kConsoleLines) c.lines.erase(c.lines.begin());
    if (!c.text) return;
    std::string all;
    for (const std::string& l : c.lines) all += (all.empty() ? "" : "\n") + l;
    c.text->SetText(all);
}

}  // namespace

std::string TextOf(const engine::Value::Map& map, const std::string& key) {
    auto it = map.find(key);
    if (it == map.end()) return "";
    std::string out;
    // A value that does not read as a string falls back to its key text, so a number still gives
    // something to show.
    return it->second.TryGet(out) ? out : it->second.KeyText();
}

std::string UserText(const char* key) {
    const auto& user = Plexa::UserManager::CurrentUser();
    return user ? TextOf(*user, key) : std::string();
}

void OnClick(engine::Component* owner, const std::string& path, std::function<void()> action) {
    if (auto* button = game::FindPart<engine::Button>(owner, path)) button->onClick.AddListener(std::move(action));
}

void SetShown(engine::GameObject* root, const std::string& path, bool shown) {
    if (auto* go = game::LayoutContext::FindIn<engine::GameObject>(root, path)) go->SetActive(shown);
}

void SetText(engine::GameObject* root, const std::string& path, const std::string& text) {
    if (auto* t = game::LayoutContext::FindIn<engine::Text>(root, path)) t->SetText(text);
}

std::string InputText(engine::GameObject* root, const std::string& path) {
    auto* field = game::LayoutContext::FindIn<engine::InputField>(root, path);
    return field ? field->text() : std::string();
}

void ClearInput(engine::GameObject* root, const std::string& path) {
    if (auto* field = game::LayoutContext::FindIn<engine::InputField>(root, path)) field->SetTextWithoutNotify("");
}

void ClearRows(engine::Transform* content) {
    if (!content) return;
    // The rows are collected before any is detached, because detaching shifts the child indexes.
    // With three rows, detaching inside the index loop would take the first and third and skip the
    // second.
    std::vector<engine::GameObject*> rows;
    for (int i = 0; i < content->childCount(); ++i) rows.push_back(content->GetChild(i)->gameObject());
    for (engine::GameObject* row : rows) {
        // Hidden now: a row waiting for its destruction is neither drawn nor found by path.
        row->SetActive(false);
        row->transform()->SetParent(nullptr);
        engine::Destroy(row);
    }
}

engine::GameObject* AddRow(engine::GameObject* row, engine::Transform* content, const std::string& name) {
    if (!row || !content) return nullptr;
    engine::GameObject* made = engine::Instantiate(row, content);
    made->name = name;
    // The copy is switched on explicitly because the template it comes from is kept inactive.
    made->SetActive(true);
    return made;
}

void SampleConsole::Log(const std::string& line) {
    Logger::Log(line);
    Show(line);
}

void SampleConsole::LogError(const std::string& line) {
    Logger::LogError(line);
    Show(line);
}

// Attaching blanks the text but keeps the stored lines, so earlier ones reappear with the next
// logged line. Null detaches the console, and lines go on being stored.
void SampleConsole::Attach(engine::Text* text) {
    Console().text = text;
    if (text) text->SetText("");
}

const std::vector<std::string>& SampleConsole::Lines() { return Console().lines; }

}  // namespace Plexa::Demo::Basic
