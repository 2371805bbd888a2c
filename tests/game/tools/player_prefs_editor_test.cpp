// The stored-value editor: any key read as text, int or float with the sentinel defaults, and typed values stored
// only when they read as the chosen kind.
#include "game/tools/player_prefs_editor.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/ui/input_field.h"
#include "game/core/config/cheat_keys.h"
#include "test_engine.h"

namespace game {
namespace {

using Type = PlayerPrefsValueType;

// Wires the editor to three input fields by hand, as a scene would: the key, the value to store
// and the value currently stored.
class PlayerPrefsEditorTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        // Has to come before the editor is added, because outside a developer run the editor
        // removes its own object.
        CheatKeys::SetDeveloperRun(true);
        go = engine::GameObject::Create("PrefsEditor");
        editor = go->AddComponent<PlayerPrefsEditor>();
        editor->inputKey = Field("Key");
        editor->inputValue = Field("Value");
        editor->inputCurrentValue = Field("Current");
    }
    engine::InputField* Field(const char* name) {
        return engine::GameObject::Create(name, go->transform())->AddComponent<engine::InputField>();
    }
    std::string Current() { return editor->inputCurrentValue->text(); }
    engine::GameObject* go = nullptr;
    PlayerPrefsEditor* editor = nullptr;
};

TEST_F(PlayerPrefsEditorTest, EachKindReadsItsOwnValueAndTheSentinelsShowNoData) {
    engine::Prefs::SetInt("level", 11);
    // A stored value equal to the default used for "nothing there" cannot be told apart from a
    // missing one, so it is shown as no data although the key exists.
    engine::Prefs::SetInt("lowest", std::numeric_limits<int>::min());
    engine::Prefs::SetFloat("volume", 0.5f);
    engine::Prefs::SetFloat("lowestFloat", std::numeric_limits<float>::lowest());
    engine::Prefs::SetString("name", "Ann");
    struct Case {
        const char* key;
        Type type;
        const char* shown;
    } cases[] = {{"level", Type::INT, "11"},
                 {"level", Type::STRING, "NO DATA!!!"},
                 {"level", Type::FLOAT, "NO DATA!!!"},
                 {"lowest", Type::INT, "NO DATA!!!"},
                 {"volume", Type::FLOAT, "0.5"},
                 {"name", Type::STRING, "Ann"},
                 {"name", Type::INT, "NO DATA!!!"},
                 {"lowestFloat", Type::FLOAT, "NO DATA!!!"},
                 {"volume", Type{3}, "DATA NOT FOUND!!!"}};  // a slider reaching past FLOAT
    // The key is set first because UpdateValueType refreshes the shown text from whatever key the
    // field holds at that moment.
    for (const Case& c : cases) {
        editor->inputKey->SetText(c.key);
        // The fraction shows that the value is cut and not rounded: FLOAT arrives as 2.7 and must
        // stay 2, where rounding would give 3.
        editor->UpdateValueType(static_cast<float>(c.type) + 0.7f);  // the slider's value, cut to a whole number
        EXPECT_EQ(Current(), c.shown) << c.key << " as " << PlayerPrefsEditor::NameOf(c.type);
    }
    editor->inputKey->SetText("absent");
    editor->UpdatePlayerPrefsValue();
    // The expected text is left over from the last case of the table, so that case has to remain
    // last for this check to mean "unchanged".
    EXPECT_EQ(Current(), "DATA NOT FOUND!!!") << "a key not stored leaves the field as it was";
}

TEST_F(PlayerPrefsEditorTest, AnEditStoresOnlyATextOfTheChosenKind) {
    engine::Prefs::SetFloat("volume", 0.5f);
    editor->inputKey->SetText("volume");
    editor->UpdateValueType(2);
    editor->inputValue->SetText("abc");
    editor->OnEditValue();
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("volume", 0), 0.5f);
    // The shown value stays the stored one, not the rejected text.
    EXPECT_EQ(Current(), "0.5");
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Warning, "PlayerPrefsEditor: \"abc\" is no FLOAT for volume, nothing stored"));
    editor->inputValue->SetText("0.25");
    editor->OnEditValue();
    EXPECT_EQ(Current(), "0.25");

    editor->inputKey->SetText("coins");
    editor->UpdateValueType(1);
    editor->inputValue->SetText("12x");
    editor->OnEditValue();
    // "12x" begins with digits, but the whole text has to read as an int; a parser that stopped at
    // the x would have stored 12.
    EXPECT_FALSE(engine::Prefs::HasKey("coins"));
    editor->inputValue->SetText("120");
    editor->OnEditValue();
    EXPECT_EQ(engine::Prefs::GetInt("coins", 0), 120);
    EXPECT_EQ(Current(), "120");

    // Kind 3 lies past FLOAT, and "7" would be a valid int, so it is the kind and not the text
    // that prevents the store.
    editor->UpdateValueType(3);
    editor->inputValue->SetText("7");
    editor->OnEditValue();
    EXPECT_EQ(engine::Prefs::GetInt("coins", 0), 120) << "a kind past FLOAT stores nothing";
}

TEST_F(PlayerPrefsEditorTest, OutsideADeveloperRunTheEditorRemovesItself) {
    CheatKeys::SetDeveloperRun(false);
    // In a developer build the switch above does not turn the developer run off, so there is no
    // removal to test.
    if (CheatKeys::IsDeveloperRun()) GTEST_SKIP() << "a developer build keeps it";
    // The reference turns false once the object is destroyed, which the raw go pointer cannot
    // show.
    engine::Ref<engine::GameObject> ref(go);
    Step(2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace game
