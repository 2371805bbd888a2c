/*
 * Checks the note that tells each cache to pull its data again after a file was damaged or
 * salvaged. MarkFor writes the note, Pending reads it per cache, and Done strikes off one cache,
 * with the file deleted once the last is done.
 */
#include "engine/io/cache_repull.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "temp_folder.h"

namespace engine {
namespace {

// The note lives in the data folder until every cache has pulled again, and one it cannot read counts as all of them.
TEST(CacheRepullTest, EveryCacheStaysPendingUntilItsOwnDone) {
    testing_support::TempDataFolder data;
    for (const std::string& cache : CacheRepull::All()) EXPECT_FALSE(CacheRepull::Pending(cache));
    // A path outside the data folder leaves no note.
    CacheRepull::MarkFor("/elsewhere/backend.db", "a test's file");
    EXPECT_FALSE(DataFolder::Exists(CacheRepull::kFile));

    CacheRepull::MarkFor(data / "backend/backend.db", "backend/backend.db was salvaged");
    CacheRepull::Done(CacheRepull::kChat);
    EXPECT_FALSE(CacheRepull::Pending(CacheRepull::kChat));
    EXPECT_TRUE(CacheRepull::Pending(CacheRepull::kSeasons));
    EXPECT_NE(DataFolder::ReadText(CacheRepull::kFile)->find("backend/backend.db was salvaged"), std::string::npos);
    CacheRepull::Done(CacheRepull::kSeasons);
    CacheRepull::Done(CacheRepull::kMail);
    EXPECT_FALSE(DataFolder::Exists(CacheRepull::kFile));

    // The inputs are valid JSON of the wrong shape, malformed text and an empty file.
    for (const char* damaged : {"{\"pending\": 3}", "not json", ""}) {
        SCOPED_TRACE(damaged);
        DataFolder::WriteText(CacheRepull::kFile, damaged);
        LogCapture log;
        EXPECT_TRUE(CacheRepull::Pending(CacheRepull::kMail));
        EXPECT_EQ(log.Count("CacheRepull: caches_repull.json cannot be read"), 1);
        // Done on an unreadable note must leave a readable one that still lists the other caches;
        // deleting it would lose their pending pulls.
        CacheRepull::Done(CacheRepull::kMail);
        EXPECT_FALSE(CacheRepull::Pending(CacheRepull::kMail));
        EXPECT_TRUE(CacheRepull::Pending(CacheRepull::kChat));
    }
}

}  // namespace
}  // namespace engine
