/*
 * Exercises the data folder and the file helpers under it: where the root lies, which relative
 * paths are accepted, and how files are written, listed and removed. Each path is checked part by
 * part before it is joined to the root, and a refusal comes back as an empty result or an error
 * kind. Writes go to a temporary file that replaces the target on commit, so an abort or a kill
 * leaves the old content, and leftovers are swept by process id. Tests run in temporary folders so
 * the user's real data is not touched.
 */
#include "engine/io/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "temp_folder.h"

using engine::DataFolder;
using engine::FileError;
using engine::FileErrorKind;

TEST(DataFolderTest, DefaultRootFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(DataFolder::DefaultRoot(), "/tmp/xdg/sandlow");
    // A variable that is set but empty counts as unset, so the root falls back to the home
    // directory.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(DataFolder::DefaultRoot(), std::string(std::getenv("HOME")) + "/.local/share/sandlow");
    // Unset and empty are different states of the environment, so the variable is removed again if
    // it was not there before.
    if (oldXdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(DataFolderTest, SafeJoinRefusesNamesThatLeaveTheFolder) {
    struct Case {
        std::string name;
        bool ok;
    };
    // Dots are refused only as whole names: "..x" passes, ".." does not. The last case passes its
    // length of 3 because a plain literal would end at the embedded zero byte and become the valid
    // name "a".
    const Case cases[] = {{"bundle_1", true},
                          {"event.json", true},
                          {"..x", true},
                          {"a b", true},
                          {"", false},
                          {".", false},
                          {"..", false},
                          {"../x", false},
                          {"a/b", false},
                          {"/etc", false},
                          {std::string("a\0b", 3), false}};
    for (const Case& c : cases) {
        auto joined = DataFolder::SafeJoin("/base", c.name);
        EXPECT_EQ(joined.has_value(), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(*joined, "/base/" + c.name);
        }
    }
}

TEST(DataFolderTest, JoinChecksEveryPart) {
    testing_support::TempDataFolder folder;
    // Unlike SafeJoin, Join takes slashes between parts and maps the empty path to the root
    // itself.
    EXPECT_EQ(DataFolder::Join("GameEventSystem/e1.json"), folder / "GameEventSystem/e1.json");
    EXPECT_EQ(DataFolder::Join(""), folder.path());
    EXPECT_FALSE(DataFolder::Join("GameEventSystem/../../x"));
    EXPECT_FALSE(DataFolder::Join("/etc/passwd"));
    EXPECT_FALSE(DataFolder::Join(".."));
}

TEST(DataFolderTest, WriteReadListDelete) {
    testing_support::TempDataFolder folder;
    ASSERT_TRUE(DataFolder::WriteText("GameEventSystem/e1.json", "{\"a\":1}"));
    ASSERT_TRUE(DataFolder::WriteText("GameEventSystem/e2.json", "x"));
    EXPECT_TRUE(DataFolder::Exists("GameEventSystem/e1.json"));
    EXPECT_EQ(DataFolder::ReadText("GameEventSystem/e1.json"), "{\"a\":1}");
    ASSERT_TRUE(DataFolder::WriteText("GameEventSystem/e1.json", "replaced"));
    EXPECT_EQ(DataFolder::ReadText("GameEventSystem/e1.json"), "replaced");

    ASSERT_TRUE(DataFolder::WriteText("bom.txt", "\xEF\xBB\xBFtext"));
    EXPECT_EQ(DataFolder::ReadText("bom.txt"), "text");
    // The byte order mark is 3 bytes and "text" is 4. Reading as text drops the mark, while
    // reading as bytes keeps all 7.
    EXPECT_EQ(DataFolder::ReadBytes("bom.txt")->size(), 7u);

    std::vector<uint8_t> bytes = {0, 1, 255, 10};
    ASSERT_TRUE(DataFolder::WriteBytes("blob.bin", bytes));
    EXPECT_EQ(DataFolder::ReadBytes("blob.bin"), bytes);

    auto list = DataFolder::List("GameEventSystem");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);  // no temporary files left behind
    EXPECT_EQ((*list)[0].name, "e1.json");
    EXPECT_GT((*list)[0].creationUnixMs, 0);

    EXPECT_TRUE(DataFolder::Delete("GameEventSystem/e1.json"));
    EXPECT_FALSE(DataFolder::Exists("GameEventSystem/e1.json"));
    EXPECT_TRUE(DataFolder::Delete("GameEventSystem/e1.json"));  // already gone is fine
    EXPECT_TRUE(DataFolder::CreateDirectory("GameEventSystem/sub"));
    EXPECT_TRUE(DataFolder::DeleteAllFiles("GameEventSystem"));
    list = DataFolder::List("GameEventSystem");
    // Only the subdirectory is left: DeleteAllFiles removes the files directly in the folder and
    // keeps directories.
    ASSERT_EQ(list->size(), 1u);
    EXPECT_TRUE((*list)[0].isDirectory);
}

TEST(DataFolderTest, FailuresAreReportedWithTheirKind) {
    testing_support::TempDataFolder folder;
    FileError error;
    EXPECT_FALSE(DataFolder::ReadText("missing.txt", &error));
    EXPECT_EQ(error.kind, FileErrorKind::NotFound);
    EXPECT_FALSE(DataFolder::List("missing", &error));
    EXPECT_EQ(error.kind, FileErrorKind::NotFound);

    engine::LogCapture log;
    EXPECT_FALSE(DataFolder::WriteText("../escape.txt", "x", &error));
    EXPECT_EQ(error.kind, FileErrorKind::Other);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DataFolder: refused path \"../escape.txt\""));
    // Looks at the place the refused path would have reached, to show that nothing was written
    // there.
    EXPECT_FALSE(engine::Files::Exists(folder.path() + "/../escape.txt"));
}

TEST(DataFolderTest, AtomicWriteLeavesTheOldFileWhenAborted) {
    testing_support::TempFolder dir;
    ASSERT_TRUE(engine::Files::WriteAtomic(dir / "save.json", "old"));
    {
        engine::AtomicFileWriter writer(dir / "save.json");
        ASSERT_TRUE(writer.IsOpen());
        writer.Write("partial new content");
    }  // destroyed without commit, like an aborted download
    EXPECT_EQ(engine::Files::ReadText(dir / "save.json"), "old");
    // One entry means that the save file is there and the temporary file is gone.
    EXPECT_EQ(engine::Files::List(dir.path())->size(), 1u);

    engine::AtomicFileWriter writer(dir / "save.json");
    writer.Write("new ");
    writer.Write("content");
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(engine::Files::ReadText(dir / "save.json"), "new content");
}

// A kill in the middle of an atomic write leaves "<file>.tmp<pid>_<n>"; the next start removes it, and only it.
TEST(DataFolderTest, StaleTemporaryFilesOfDeadWritersAreRemoved) {
    testing_support::TempFolder dir;
    engine::DataFolder::SetRoot(dir.path());
    // The child exits at once and is reaped by waitpid, which gives a real process id whose owner
    // has ended. _exit skips the exit handlers and buffers inherited from the test process.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);  // a process id that is surely gone
    const std::string dead = ".tmp" + std::to_string(child) + "_3";
    // Carries this process's own id, so it stands for a write still in progress that the sweep
    // must not touch.
    const std::string live = ".tmp" + std::to_string(::getpid()) + "_1";
    // The folder must exist before files are written into it below. It also makes the sweep prove
    // that it goes into subfolders.
    engine::Files::CreateDirectories(dir / "SaveGame");
    for (const std::string& name :
         std::vector<std::string>{"prefs.sqlite" + dead, "SaveGame/BasicUserData.json" + dead,
                                  "SaveGame/Live.json" + live, "notes.tmp", "a.tmp12", "keep.json", "x.tmp1_2b"})
        ASSERT_TRUE(engine::Files::WriteAtomic(dir / name, "x")) << name;
    engine::LogCapture log;
    EXPECT_EQ(engine::DataFolder::RemoveStaleTemporaryFiles(), 2);
    EXPECT_FALSE(engine::Files::Exists(dir / ("prefs.sqlite" + dead)));
    EXPECT_FALSE(engine::Files::Exists(dir / ("SaveGame/BasicUserData.json" + dead)));
    // Near misses of the pattern: no digits after ".tmp", no "_" and counter, no suffix at all,
    // and a counter with a trailing letter.
    for (const char* kept : {"notes.tmp", "a.tmp12", "keep.json", "x.tmp1_2b"})
        EXPECT_TRUE(engine::Files::Exists(dir / kept)) << kept;
    EXPECT_TRUE(engine::Files::Exists(dir / ("SaveGame/Live.json" + live)));
    EXPECT_EQ(log.Count("DataFolder: removed stale temporary file "), 2);
    // Drops the root set above, since the temporary folder goes away with this test.
    engine::DataFolder::SetRoot("");
}

TEST(DataFolderTest, WriteIntoReadOnlyFolderFails) {
    // Root may write regardless of the mode bits, so the expected failure would not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores permissions";
    testing_support::TempFolder dir;
    ::chmod(dir.path().c_str(), 0500);
    // The folder now has read and search rights but no write right, so the temporary file cannot
    // be created in it. Write permission is given back at the end so that the folder can be
    // cleaned up.
    FileError error;
    EXPECT_FALSE(engine::Files::WriteAtomic(dir / "x.txt", "x", &error));
    EXPECT_NE(error.kind, FileErrorKind::None);
    EXPECT_FALSE(error.message.empty());
    ::chmod(dir.path().c_str(), 0700);
}
