// A child process writes keys and is killed with SIGKILL at random points; the store must then open cleanly and hold
// every key whose save the child had reported done.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "temp_folder.h"

using engine::Prefs;

namespace {

constexpr int kKeysPerSave = 5;

std::string Key(int round, int i) { return "r" + std::to_string(round) + "_k" + std::to_string(i); }

// Child: writes batches forever, acknowledging each finished Save on the pipe.
[[noreturn]] void WriteUntilKilled(const std::string& path, int round, int ackFd) {
    engine::Log::SetStderr(false);
    Prefs::Open(path);
    for (int batch = 0;; ++batch) {
        for (int j = 0; j < kKeysPerSave; ++j) {
            int i = batch * kKeysPerSave + j;
            Prefs::SetInt(Key(round, i), i);
            Prefs::SetString(Key(round, i) + "_s", std::string(static_cast<size_t>(i % 300), 'x'));
        }
        if (!Prefs::Save()) _exit(2);
        int32_t done = batch;
        if (::write(ackFd, &done, sizeof done) != sizeof done) _exit(3);
    }
}

}  // namespace

TEST(PrefsCrashTest, KilledWriterLeavesEverySavedKey) {
    testing_support::TempDataFolder folder;
    const std::string path = folder / "prefs.sqlite";
    std::random_device rd;
    const unsigned seed = rd();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::vector<int> lastAcked;  // per round: the last batch whose save was reported

    for (int round = 0; round < 8; ++round) {
        Prefs::Close();  // no connection may cross the fork
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriteUntilKilled(path, round, fds[1]);
        }
        ::close(fds[1]);

        // Let a random number of saves finish, then kill at a random moment of the next ones.
        int wanted = std::uniform_int_distribution<int>(1, 40)(rng);
        int last = -1;
        for (int n = 0; n < wanted; ++n) {
            int32_t done = 0;
            ASSERT_EQ(::read(fds[0], &done, sizeof done), static_cast<ssize_t>(sizeof done)) << "child died";
            last = done;
        }
        auto spinUntil = std::chrono::steady_clock::now() +
                         std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng));
        while (std::chrono::steady_clock::now() < spinUntil) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        int32_t done = 0;
        while (::read(fds[0], &done, sizeof done) == static_cast<ssize_t>(sizeof done)) last = done;
        ::close(fds[0]);
        lastAcked.push_back(last);

        engine::LogCapture log;
        ASSERT_TRUE(Prefs::Open(path));
        EXPECT_EQ(log.Count("Prefs:"), 0) << "store was not clean after the kill";
        for (int r = 0; r <= round; ++r) {
            int keys = (lastAcked[static_cast<size_t>(r)] + 1) * kKeysPerSave;
            for (int i = 0; i < keys; ++i) {
                ASSERT_EQ(Prefs::GetInt(Key(r, i), -1), i) << Key(r, i);
                ASSERT_EQ(Prefs::GetString(Key(r, i) + "_s", "?").size(), static_cast<size_t>(i % 300));
            }
        }
    }
}
