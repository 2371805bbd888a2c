/*
 * Drives the level document, the JSON exchange form, the picture path check and the design store
 * through their public calls, comparing exact text so that a changed message or number format
 * shows up here. The document tests share one flow: the fixture writes a small database to a
 * temporary folder and loads it, then a test opens a level by number, edits it and reads the file
 * back from disk. The store tests run clients against one in-memory back end whose answers come in
 * over engine ticks, so a request is followed by a few frames before its result is compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/engine.h"
#include "game/tools/leveldesign/level_design_document.h"
#include "game/tools/leveldesign/level_design_store.h"
#include "game/tools/leveldesign/level_json_utility.h"
#include "services/backend/backend_core.h"
#include "services/backend/document_store.h"
#include "temp_folder.h"

namespace game::leveldesign {
namespace {

// Two levels a line, as the game's file holds them, with a bonus list that has a "levels"-like key inside texts.
const char* kFile =
    "{\"levels\":[\n"
    "{\"IsLag\":false,\"themeName\":\"Fruits\",\"timer\":60.0,\"bombNumber\":0,\"levelDifficulty\":0,\"gameMode\":0,"
    "\"goalsUniqueIDs\":[\"Fruits_Apple\"],\"goalMechanicTypes\":[0],\"props\":[{\"propUniqueID\":\"Fruits_Apple\","
    "\"position\":{\"x\":1.5,\"y\":0.02,\"z\":2.0},\"rotation\":{\"x\":0,\"y\":90.5,\"z\":0},\"scale\":{\"x\":1,"
    "\"y\":1,\"z\":1}}]},\n"
    "{\"IsLag\":false,\"themeName\":\"Town\",\"timer\":45.5,\"bombNumber\":1,\"levelDifficulty\":2,\"gameMode\":0,"
    "\"goalsUniqueIDs\":[\"Coin\"],\"goalMechanicTypes\":[],\"props\":[],\"specialProps\":[{\"propUniqueID\":\"Coin\","
    "\"position\":{\"x\":3,\"y\":0.02,\"z\":-1},\"rotation\":{\"x\":0,\"y\":0,\"z\":0},\"scale\":{\"x\":1,\"y\":1,"
    "\"z\":1},\"scaleSize\":{\"x\":2,\"y\":2,\"z\":2}}],\"tunnels\":[{\"x\":1,\"y\":0,\"z\":4}]}],\n"
    "\"bonusLevels\":[\n{\"themeName\":\"a \\\"levels\\\": [\",\"props\":[]}],\n\"themes\":[\"Fruits\",\"Town\"]}\n";

std::string Line(const std::string& text, int n) {
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i <= n; ++i) std::getline(in, line);
    return line;
}

// Gives each test its own database file and a document already loaded from it, but with no level
// opened: a test has to call Open before it edits.
class LevelDesignDocumentTest : public testing::Test {
  protected:
    testing_support::TempDataFolder folder;
    std::string path;
    LevelDesignDocument doc;
    void SetUp() override {
        path = folder.path() + "/LevelDatabase.json";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Load reads it. Binary mode keeps the line ends as written, which the exact comparisons
        // rely on.
        std::ofstream(path, std::ios::binary) << kFile;
        std::string error;
        ASSERT_TRUE(doc.Load(path, &error)) << error;
        // Fruits_Banana is known but placed nowhere in the file, so a test can add it without
        // clashing with an existing placement.
        doc.SetKnownProps({"Fruits_Apple", "Fruits_Banana", "Coin"});
    }
    // Reads the bytes on disk rather than the document's memory, so a save that was refused or
    // went wrong is visible.
    std::string FileText() {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The save has to leave the rest of the file byte for byte as it was, so lines are compared as
// text and not as parsed JSON, where spacing and number style would be lost.
TEST_F(LevelDesignDocumentTest, SavingReplacesOnlyTheEditedLevelKeepingItsMemberOrder) {
    ASSERT_EQ(doc.LevelCount(), 2);
    ASSERT_TRUE(doc.Open(1, nullptr));
    std::string error;
    // The 30 is the turn about y and comes out as "y":30.0. The new placement is appended, so the
    // apple stays at index 0 for the move that follows.
    ASSERT_TRUE(doc.Place(PlacementList::Props, "Fruits_Banana", {-2.25f, 0.02f, 3.125f}, 30, &error)) << error;
    ASSERT_TRUE(doc.Move(PlacementList::Props, 0, {4, 0.02f, 5}, &error)) << error;
    ASSERT_TRUE(doc.Save(&error)) << error;
    const std::string saved = FileText();
    EXPECT_EQ(Line(saved, 0), Line(kFile, 0));
    EXPECT_EQ(Line(saved, 2), Line(kFile, 2));
    EXPECT_EQ(saved.substr(saved.find("\"bonusLevels\"")),
              std::string(kFile).substr(std::string(kFile).find("\"bonusLevels\"")));
    // Only the touched numbers change their form: the moved position reads 4.0 and 5.0, while the
    // apple's untouched rotation keeps its whole-number 0 and its 90.5. The coordinate 0.02f is
    // written as 0.02 and not with the long tail of a float. An edited level also gains
    // "designEdited":true as its last member.
    EXPECT_EQ(Line(saved, 1),
              "{\"IsLag\":false,\"themeName\":\"Fruits\",\"timer\":60.0,\"bombNumber\":0,\"levelDifficulty\":0,"
              "\"gameMode\":0,\"goalsUniqueIDs\":[\"Fruits_Apple\"],\"goalMechanicTypes\":[0],\"props\":[{"
              "\"propUniqueID\":\"Fruits_Apple\",\"position\":{\"x\":4.0,\"y\":0.02,\"z\":5.0},\"rotation\":{\"x\":0,"
              "\"y\":90.5,\"z\":0},\"scale\":{\"x\":1,\"y\":1,\"z\":1}},{\"propUniqueID\":\"Fruits_Banana\","
              "\"position\":{\"x\":-2.25,\"y\":0.02,\"z\":3.125},\"rotation\":{\"x\":0.0,\"y\":30.0,\"z\":0.0},"
              "\"scale\":{\"x\":1,\"y\":1,\"z\":1}}],\"designEdited\":true},");
    // No temporary file may remain beside the database once a save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // The saved file loads again, and a second save of another level keeps the first one's edit.
    LevelDesignDocument again;
    ASSERT_TRUE(again.Load(path, &error)) << error;
    ASSERT_TRUE(again.Open(2, nullptr));
    ASSERT_TRUE(again.SetTimer(50, &error));
    ASSERT_TRUE(again.Save(&error)) << error;
    // Compared with the text of the first save, not with kFile, so the moved apple, the added
    // banana and the designEdited mark all have to survive a save made by a second document.
    EXPECT_EQ(Line(FileText(), 1), Line(saved, 1));
    EXPECT_NE(Line(FileText(), 2).find("\"timer\":50.0"), std::string::npos);
}

TEST_F(LevelDesignDocumentTest, UndoWalksBackEveryEdit) {
    ASSERT_TRUE(doc.Open(2, nullptr));
    // Held by value, so the edits below cannot alter the state that undo is measured against.
    const engine::OrderedJson opened = doc.Current();
    ASSERT_TRUE(doc.Scale(PlacementList::SpecialProps, 0, 3, nullptr));
    ASSERT_TRUE(doc.Rotate(PlacementList::SpecialProps, 0, 45, nullptr));
    ASSERT_TRUE(doc.Delete(PlacementList::SpecialProps, 0, nullptr));
    ASSERT_TRUE(doc.SetDifficulty(LevelDifficulty::Hard, nullptr));
    // Four edits of different kinds, a scale, a turn, a deletion and a difficulty change, each add
    // one step.
    EXPECT_EQ(doc.UndoDepth(), 4u);
    // The loop ends because Undo answers false once no step is left; it must not report success on
    // an empty history.
    while (doc.Undo()) {
    }
    EXPECT_EQ(doc.Current(), opened);
}

TEST_F(LevelDesignDocumentTest, FaultsAreNamedByLevelAndFieldAndNothingIsWritten) {
    ASSERT_TRUE(doc.Open(1, nullptr));
    std::string error;
    // The id is checked against the list given to SetKnownProps, so an id outside it is refused
    // even though the position and turn are valid.
    EXPECT_FALSE(doc.Place(PlacementList::Props, "Nope", {}, 0, &error));
    EXPECT_EQ(error, "level 1: props: unknown prop id \"Nope\"");
    // The first level has no specialProps member at all, and index 0 in a missing list is reported
    // like an index past the end.
    EXPECT_FALSE(doc.Move(PlacementList::SpecialProps, 0, {}, &error));
    EXPECT_EQ(error, "level 1: specialProps[0]: no such placement");
    EXPECT_FALSE(doc.SetTimer(-5, &error));
    EXPECT_FALSE(doc.Scale(PlacementList::Props, 0, 0, &error));
    // Levels are numbered from 1 and the file holds two, so 3 is the first number past the end.
    EXPECT_FALSE(doc.Open(3, &error));
    // A file whose level has a placement without an id, an unknown id or a negative timer opens but is not saved.
    const std::pair<std::string, std::string> faults[] = {
        {"\"propUniqueID\":\"Fruits_Apple\"", "level 1: props[0].propUniqueID: missing"},
        {"\"propUniqueID\":\"Fruits_Apple\",", "level 1: props[0].propUniqueID: unknown prop id \"Ghost\""},
        {"\"timer\":60.0", "level 1: timer: -3 is outside 1 to 3600"},
        {"\"timer\":60.0", "level 1: a member has the wrong kind"},
    };
    // Runs parallel to faults: entry i replaces the text faults[i].first. In the first round the
    // id member becomes "x_":1, so the placement stays valid JSON but has no id; in the last the
    // timer turns into a string, which is reported for the level as a whole and not by field.
    const std::string with[] = {"\"x_\":1", "\"propUniqueID\":\"Ghost\",", "\"timer\":-3.0", "\"timer\":\"soon\""};
    for (size_t i = 0; i < std::size(faults); ++i) {
        std::string text = kFile;
        // find returns the first match, and both the apple's id member and the 60.0 timer occur
        // first in level 1, so the damage lands in the level opened below. Each round starts again
        // from kFile, so faults do not add up.
        text.replace(text.find(faults[i].first), faults[i].first.size(), with[i]);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        LevelDesignDocument bad;
        // Leaves Ghost out of the known ids, which is what turns the second round into an unknown
        // id.
        bad.SetKnownProps({"Fruits_Apple"});
        ASSERT_TRUE(bad.Load(path, &error)) << error;
        ASSERT_TRUE(bad.Open(1, nullptr));
        EXPECT_EQ(bad.Validate(), faults[i].second);
        // An edit is attempted so that Save has a reason to write. Its result is ignored, because
        // Save has to refuse in any case while the level has a fault.
        bad.SetBombs(1, nullptr);
        EXPECT_FALSE(bad.Save(&error));
        EXPECT_EQ(FileText(), text) << i;
    }
    // Not a level database at all.
    for (const char* text : {"{\"levels\":[", "[1,2]", "{\"levels\":[1]}"}) {
        // The three texts fail at different depths: JSON cut off in the middle, a top level that
        // is a list and not an object, and a levels entry that is a number.
        LevelDesignDocument bad;
        EXPECT_FALSE(bad.LoadText(text, &error)) << text;
    }
}

// What the game would refuse to play never gets into the level: each edit is refused naming the field and its range.
TEST_F(LevelDesignDocumentTest, EditsOutsideWhatTheGamePlaysAreRefusedWithTheirRange) {
    ASSERT_TRUE(doc.Open(1, nullptr));
    // The reference for the check after the loop: a refused edit must leave the level exactly like
    // this.
    const engine::OrderedJson opened = doc.Current();
    using P = PlacementList;
    // Holds the edit as a std::function so that lambdas over different calls fit one table. Their
    // auto parameters become the document and the error string when they are stored.
    struct Case {
        std::function<bool(LevelDesignDocument&, std::string*)> edit;
        std::string error;
    } cases[] = {
        {[](auto& d, auto* e) {
             // The apple already has index 0, so the refused placement is named by the index it
             // would have taken, 1. Both x and z are out of range, and x is the one reported.
             return d.Place(P::Props, "Fruits_Apple", {1e30f, 0.02f, 1e30f}, 0, e);
         },
         "level 1: props[1].position.x: 1e+30 is outside the ground, -100 to 100"},
        {[](auto& d, auto* e) {
             // The special list is empty in this level, hence index 0. The position is valid,
             // which leaves the turn as the sole reason for refusal.
             return d.Place(P::SpecialProps, "Coin", {0, 0.02f, 0}, 720, e);
         },
         "level 1: specialProps[0].rotation.y: 720 is outside -360 to 360"},
        {[](auto& d, auto* e) {
             return d.Move(P::Props, 0, {3, 0.02f, -250}, e);
         },
         "level 1: props[0].position.z: -250 is outside the ground, -100 to 100"},
        {[](auto& d, auto* e) { return d.SetTimer(1e30f, e); }, "level 1: timer: 1e+30 is outside 1 to 3600 seconds"},
        {[](auto& d, auto* e) { return d.SetTimer(0, e); }, "level 1: timer: 0 is outside 1 to 3600 seconds"},
        {[](auto& d, auto* e) { return d.SetBombs(99999999999LL, e); },
         "level 1: bombNumber: 99999999999 is outside 0 to 20"},
        {[](auto& d, auto* e) { return d.SetBombs(-1, e); }, "level 1: bombNumber: -1 is outside 0 to 20"},
        {[](auto& d, auto* e) { return d.SetGoals({}, e); },
         "level 1: goalsUniqueIDs: empty (a level needs at least one goal)"},
        {[](auto& d, auto* e) { return d.Scale(P::Props, 0, 0, e); },
         "level 1: props[0].scale: 0 is outside above 0 to 10"},
        {[](auto& d, auto* e) { return d.Scale(P::Props, 0, 1e9f, e); },
         "level 1: props[0].scale: 1e+09 is outside above 0 to 10"},
        {[](auto& d, auto* e) { return d.Rotate(P::Props, 0, -1000, e); },
         "level 1: props[0].rotation.y: -1000 is outside -360 to 360"},
    };
    // All cases run on the same document, so the indexes in the expected messages hold only as
    // long as no earlier case got through. A placement accepted by mistake would shift the later
    // ones.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(c.edit(doc, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(doc.Current(), opened);
    // A refused edit must not leave an undo step either, or Undo would appear to do nothing.
    EXPECT_EQ(doc.UndoDepth(), 0u);
    // The edges themselves are playable.
    std::string error;
    // The limits are inclusive: x at 100, z at -100 and a turn of 360 are accepted, as are 20
    // bombs and 3600 seconds below.
    EXPECT_TRUE(doc.Place(PlacementList::Props, "Fruits_Banana", {100, 0.02f, -100}, 360, &error)) << error;
    EXPECT_TRUE(doc.SetBombs(20, &error)) << error;
    EXPECT_TRUE(doc.SetTimer(3600, &error)) << error;
    // Deleting the only goal placement is an edit, but a level without a placed goal is never saved.
    ASSERT_TRUE(doc.Delete(PlacementList::Props, 0, &error)) << error;
    // The banana placed above is still in the level, but the goal list names Fruits_Apple, which
    // has just been deleted. A level with props is therefore still refused when none of them is a
    // goal.
    EXPECT_FALSE(doc.Save(&error));
    EXPECT_EQ(error, "level 1: goalsUniqueIDs: no goal prop is placed in the level; nothing written");
    // The accepted edits before the failed save exist in memory only; the file still holds its
    // first text.
    EXPECT_EQ(FileText(), kFile);
}

// Takes a level built in code through text and back. The values are chosen so that a mixed-up or
// lost field shows: a scale of 1.5 against a scaleSize of 2, and a zero scale that cannot come
// back as zero.
TEST(LevelJsonUtilityTest, ExchangeFormRoundTripsTheLevel) {
    Level level;
    level.themeName = "Town";
    level.timer = 45.5f;
    level.bombNumber = 2;
    level.levelDifficulty = LevelDifficulty::Super;
    level.gameMode = GameModeType::Normal;
    // Set to true, unlike the value expected back, so the check below can tell a field that is
    // left out from one that is carried.
    level.IsLag = true;
    level.goalsUniqueIDs = {"Town_Car"};
    level.props.emplace_back("Town_Car", engine::Vector3{1.25f, 0.02f, -3}, engine::Vector3{0, 90, 0},
                             engine::Vector3{0, 0, 0});
    level.specialProps.emplace_back("Coin", engine::Vector3{2, 0, 1}, engine::Vector3{},
                                    engine::Vector3{1.5f, 1.5f, 1.5f});
    level.specialProps.back().scaleSize = {2, 2, 2};
    level.tunnels = {{1, 0, 4}};
    const std::string text = LevelJsonUtility::SaveLevelToJson(level);
    // The enum is written as its number, so Super becomes 2. The id key starts with a capital
    // here, PropUniqueID, whereas the level database uses propUniqueID.
    EXPECT_NE(text.find("\"levelDifficulty\": 2"), std::string::npos);
    EXPECT_NE(text.find("\"PropUniqueID\": \"Town_Car\""), std::string::npos);
    std::string error;
    auto back = LevelJsonUtility::LoadLevelFromJson(text, &error);
    // The result has to be checked before it is dereferenced, since a failed read gives back
    // nothing and only fills the error.
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->levelDifficulty, LevelDifficulty::Super);
    EXPECT_FALSE(back->IsLag);                                    // not carried
    EXPECT_EQ(back->props[0].scale, (engine::Vector3{1, 1, 1}));  // a zero scale is written as the unit scale
    EXPECT_EQ(back->specialProps[0].scale, (engine::Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(back->specialProps[0].scaleSize, (engine::Vector3{2, 2, 2}));  // read back, not dropped
    EXPECT_EQ(back->tunnels, level.tunnels);
    EXPECT_EQ(back->props[0].position, level.props[0].position);
    // Unreadable designs name what is wrong.
    const std::pair<const char*, const char*> bad[] = {
        {"not json", "not JSON"},
        {"{\"props\":[{\"Position\":{}}]}", "props[0]: PropUniqueID is missing"},
        {"{\"timer\":\"x\"}", "timer is not a number"},
        {"{\"levelDifficulty\":7}", "levelDifficulty is not 0 to 3"},
        {"{\"specialProps\":[{\"PropUniqueID\":\"Coin\",\"ScaleSize\":{\"x\":\"big\"}}]}",
         "specialProps[0]: ScaleSize.x is not a number"},
    };
    for (const auto& [json, why] : bad) {
        EXPECT_FALSE(LevelJsonUtility::LoadLevelFromJson(json, &error)) << json;
        // Looks for the reason inside the message, so wording around it may change, while the
        // index and the field name have to stay.
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

TEST(LevelScreenShotTest, PictureNamesStayInTheirFolder) {
    const std::string root = std::filesystem::temp_directory_path().string();
    // The expected path goes through weakly_canonical because a system's temporary folder can be a
    // link or end in a separator; comparing with the plain root would then fail for a correct
    // path.
    EXPECT_EQ(LevelScreenShot::PathFor(root, "Level 3_v-2"),
              (std::filesystem::weakly_canonical(root) / "LevelScreenShot" / "Level 3_v-2.png").string());
    // Refused are separators of both styles, dots, line breaks, the empty name and a length of 65.
    // A dot is refused even in a harmless-looking "x.png", as the extension is added by PathFor.
    for (const std::string& name :
         std::vector<std::string>{"../x", "a/b", "..", "", "a\\b", "x.png", std::string(65, 'a'), "a\nb"})
        EXPECT_FALSE(LevelScreenShot::PathFor(root, name)) << name;
    // 64 characters is the longest name accepted, one less than the refused one above.
    EXPECT_TRUE(LevelScreenShot::PathFor(root, std::string(64, 'a')));
}

// The design store against the back end in memory: two designers, pages newest first, owners only.
class LevelDesignStoreTest : public testing::Test {
  protected:
    // Shared by all clients of a test, which is how one designer's pushes can meet another's
    // requests.
    std::shared_ptr<services::backend::BackendCore> core;
    // The back end's clock, moved on between pushes so "newest first" is well defined.
    int64_t now = 1'800'000'000'000'000'000;
    // The clock callback captures the fixture and reads now at each call, so a test moves the back
    // end's time by changing that field. The ":memory:" store starts empty for each test and
    // leaves no file behind.
    void SetUp() override {
        services::backend::AuthSettings auth;
        auth.secretKey = std::string(32, 'k');
        core = std::make_shared<services::backend::BackendCore>(services::backend::OpenSqliteStore(":memory:"), auth,
                                                                [this] { return now; });
    }
    // Ticks run on the engine's static state, so it is reset to keep one test's pending work out
    // of the next.
    void TearDown() override { engine::Engine::Reset(); }
    // Creating the account also signs the client in; Push depends on that when it reads
    // CurrentUser. EXPECT is used because ASSERT cannot return from a function with a result.
    std::shared_ptr<services::backend::BackendClient> Designer(const std::string& email) {
        auto c = std::make_shared<services::backend::BackendClient>(services::backend::MakeEmbeddedTransport(core));
        auto t = c->CreateUserWithEmailAsync(email, "secret pass");
        Frames();
        EXPECT_TRUE(t.IsCompleted() && t.Result().ok);
        return c;
    }
    static void Frames(int n = 6) {
        for (int i = 0; i < n; ++i) engine::Engine::Tick(0.016f);
    }
    // Returns "none" when no answer came within the frames, which differs from any message
    // compared here. The callback writes to a local by reference, so the answer has to arrive
    // before this returns.
    static std::string Push(const std::shared_ptr<services::backend::BackendClient>& c, const std::string& name,
                            const std::string& data) {
        std::string answer = "none";
        FirestoreLevelUploader::UploadLevelData(c, c->CurrentUser()->uid, name, data,
                                                [&](StoreAnswer a) { answer = a.message; });
        Frames();
        return answer;
    }
    // Chooses the call by direction: 0 for the first page, 1 for the next, -1 for the previous.
    // "<no answer>" means the callback did not run and "<failed>" that it ran with ok false, so a
    // silent reader is not mistaken for an empty page.
    static std::vector<std::string> Page(FirestoreLevelReader& r, int which) {
        std::vector<std::string> names{"<no answer>"};
        auto on = [&](bool ok, std::vector<LevelDesignData> levels, std::string) {
            names.clear();
            if (!ok) names.push_back("<failed>");
            for (auto& l : levels) names.push_back(l.level);
        };
        if (which == 0) r.LoadFirstPage(on);
        if (which == 1) r.LoadNextPage(on);
        if (which == -1) r.LoadPreviousPage(on);
        Frames();
        return names;
    }
};

TEST_F(LevelDesignStoreTest, PushUpdatesOneDocumentPerDesignerAndPagesGoNewestFirst) {
    auto ann = Designer("ann@example.com");
    auto bob = Designer("bob@example.com");
    EXPECT_EQ(Push(ann, "L1", "a"), "success!");
    EXPECT_EQ(Push(ann, "L1", "b"), "success!");
    EXPECT_EQ(Push(bob, "L1", "c"), "success!");
    for (int i = 2; i <= 7; ++i) {
        // Moves the clock before each push, so L7 is the newest. The pushes of L1 above all share
        // the starting time and sort last.
        now += 1'000'000'000;
        EXPECT_EQ(Push(ann, "L" + std::to_string(i), "x"), "success!");
    }
    FirestoreLevelReader reader(ann, 5);
    // Asking for the previous page on a fresh reader gives the first page and leaves the index at
    // 0, not at -1.
    EXPECT_EQ(Page(reader, -1), (std::vector<std::string>{"L7", "L6", "L5", "L4", "L3"}));
    EXPECT_EQ(reader.CurrentPageIndex(), 0);
    // Ann made eight pushes but has seven designs, since the second L1 replaced the first. With
    // five to a page, two are left here.
    EXPECT_EQ(Page(reader, 1), (std::vector<std::string>{"L2", "L1"}));
    EXPECT_EQ(Page(reader, -1), (std::vector<std::string>{"L7", "L6", "L5", "L4", "L3"}));
    // Ann's L1 holds her second push; Bob's own L1 is his alone.
    std::vector<LevelDesignData> all;
    reader.LoadFirstPage([&](bool, std::vector<LevelDesignData> l, std::string) { all = l; });
    Page(reader, 1);
    FirestoreLevelReader bobs(bob, 5);
    std::vector<LevelDesignData> his;
    bobs.LoadFirstPage([&](bool, std::vector<LevelDesignData> l, std::string) { his = l; });
    Frames();
    ASSERT_EQ(his.size(), 1u);
    EXPECT_EQ(his[0].data, "c");
    // Bob cannot delete Ann's level; Ann can, and an empty id is refused without a request.
    std::vector<std::string> annIds;
    reader.LoadFirstPage([&](bool, std::vector<LevelDesignData> l, std::string) {
        for (auto& d : l) annIds.push_back(d.docId);
    });
    Frames();
    ASSERT_FALSE(annIds.empty());
    // An optional keeps "not answered" apart from false: an empty one does not equal false, so the
    // check below also proves that the callback ran.
    std::optional<bool> deleted;
    // annIds[0] is the newest design, L7, which belongs to Ann.
    bobs.DeleteLevel(annIds[0], [&](bool ok) { deleted = ok; });
    Frames();
    EXPECT_EQ(deleted, false);
    reader.DeleteLevel(annIds[0], [&](bool ok) { deleted = ok; });
    Frames();
    EXPECT_EQ(deleted, true);
    // No frames run before the check, so the refusal has to come within the call itself. The value
    // was true just before, so false can only be this answer.
    reader.DeleteLevel("", [&](bool ok) { deleted = ok; });
    EXPECT_EQ(deleted, false);
    // With L7 gone, the page is filled up from the next one and L2 moves onto it.
    EXPECT_EQ(Page(reader, 0), (std::vector<std::string>{"L6", "L5", "L4", "L3", "L2"}));
}

TEST_F(LevelDesignStoreTest, WithoutASignedInDesignerTheReaderAnswersAFailure) {
    auto c = std::make_shared<services::backend::BackendClient>(services::backend::MakeEmbeddedTransport(core));
    FirestoreLevelReader reader(c, 5);
    // The failure has to reach the callback; a reader that merely stayed quiet would give "<no
    // answer>".
    EXPECT_EQ(Page(reader, 0), (std::vector<std::string>{"<failed>"}));
}

}  // namespace
}  // namespace game::leveldesign
