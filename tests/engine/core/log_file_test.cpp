#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "temp_folder.h"

namespace engine {
namespace {

class LogFileTest : public ::testing::Test {
  protected:
    void TearDown() override { Log::SetFile(""); }
    testing_support::TempFolder dir;
};

// The log file never holds the start: a pipe or a folder at its path is refused at once, and told.
TEST_F(LogFileTest, PipeOrFolderAtThePathIsRefusedWithoutBlocking) {
    const std::string path = dir / "sandlow.log";
    for (bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a folder");
        std::filesystem::remove_all(path);
        ASSERT_EQ(pipe ? ::mkfifo(path.c_str(), 0644) : ::mkdir(path.c_str(), 0755), 0);
        LogCapture log;
        Log::SetFile(path);  // a blocking open of a pipe with no reader would never return
        EXPECT_EQ(log.Count("Log: cannot write " + path + " ("), 1);
        Log::Info("after");  // and nothing is written anywhere odd
    }
}

// A log past its size starts again; the older part is kept once beside it.
TEST_F(LogFileTest, OversizedLogStartsAgainKeepingTheOlderPart) {
    const std::string path = dir / "sandlow.log";
    {
        std::ofstream out(path);
        out << std::string(9 * 1024 * 1024, 'x');
    }
    Log::SetFile(path);
    Log::Info("a new run");
    Log::SetFile("");
    EXPECT_EQ(std::filesystem::file_size(path + ".1"), 9u * 1024 * 1024);
    EXPECT_LT(std::filesystem::file_size(path), 4096u);
    EXPECT_NE(Files::ReadText(path).value_or("").find("[INFO] a new run"), std::string::npos);
}

}  // namespace
}  // namespace engine
