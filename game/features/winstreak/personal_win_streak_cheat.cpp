/*
 * Ties the cheat panel's widgets to handlers: ReadLayout adds the component, stores the input
 * field and gives four buttons a member function each. Wins and losses are reported through static
 * GameEventManager calls, so they need no event object. The effect and the cloud text go to the
 * event itself, which Event() fetches on first need and keeps.
 */
#include "game/features/winstreak/personal_win_streak_cheat.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "game/features/winstreak/ge_personal_win_streak_game_event.h"
#include "game/liveevents/game_event_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace PersonalWinStreak {

// The lookup repeats for as long as the kept reference is empty, so an event created after the
// panel is still found. The result can be null, and callers test it.
GEPersonalWinStreakGameEvent* PersonalWinStreakCheat::Event() {
    if (!gameEvent) gameEvent = GEPersonalWinStreakGameEvent::Instance();
    return gameEvent.get();
}

// from_chars skips no blanks and the end check refuses leftovers: "12" gives 12, while "12a", "
// 12" and a number too large for int give none. A minus sign is accepted, so "-3" gives -3.
std::optional<int> PersonalWinStreakCheat::ParseWins(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

void PersonalWinStreakCheat::IncreaseScoreCheat() {
    const std::string text = inputField ? inputField->text() : "";
    const auto wins = ParseWins(text);
    if (!wins) {
        engine::Log::Warning("PersonalWinStreakCheat: \"" + text + "\" is no whole number");
        return;
    }
    game::GameEventManager::OnAddProgress("level", *wins);
    engine::GameTrace::Emit("win_streak_cheat", {{"wins", *wins}});
}

void PersonalWinStreakCheat::LoseLevel() {
    game::GameEventManager::OnLevelFail();
    engine::GameTrace::Emit("win_streak_cheat", {{"lose", true}});
}

void PersonalWinStreakCheat::PlayIncreaseEffect() {
    if (auto* e = Event()) e->PlayButtonIncreaseAnimation();
}

void PersonalWinStreakCheat::GetData() {
    // Built and dropped: the text is the player's saved progress and is not logged.
    if (auto* e = Event()) (void)e->GetData();
}

void PersonalWinStreakCheat::ShowGameEventPopup() { engine::Log::Info("Show Game Event"); }

void PersonalWinStreakCheat::HideGameEventPopup() { engine::Log::Info("Hide Game Event"); }

void PersonalWinStreakCheat::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* cheat = go->AddComponent<PersonalWinStreakCheat>();
    ctx.Part<engine::InputField>(f, "inputField", cheat, [cheat](engine::InputField* i) { cheat->inputField = i; });
    // The listeners run long after this call, so they hold a Ref and test it before calling the
    // handler.
    engine::Ref<PersonalWinStreakCheat> self(cheat);
    auto bind = [&](const char* name, void (PersonalWinStreakCheat::*action)()) {
        ctx.Part<engine::Button>(f, name, cheat, [self, action](engine::Button* b) {
            b->onClick.AddListener([self, action] {
                if (self) (self.get()->*action)();
            });
        });
    };
    bind("buttonAddWins", &PersonalWinStreakCheat::IncreaseScoreCheat);
    bind("buttonLose", &PersonalWinStreakCheat::LoseLevel);
    bind("buttonEffect", &PersonalWinStreakCheat::PlayIncreaseEffect);
    bind("buttonCloudText", &PersonalWinStreakCheat::GetData);
}

}  // namespace PersonalWinStreak
