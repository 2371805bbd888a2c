/*
 * Saves, replaces, loads and deletes a named credential in the data folder, and checks the
 * permissions of the file and its directory. Names that would leave the credentials folder are
 * refused, and no logged line may carry a stored value.
 */
#include "engine/io/credential_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "temp_folder.h"

using engine::CredentialStore;

TEST(CredentialStoreTest, SavesLoadsAndDeletesUserOnlyFiles) {
    testing_support::TempDataFolder folder;
    engine::LogCapture log;
    EXPECT_FALSE(CredentialStore::Load("Plexa_GoogleIdToken"));
    ASSERT_TRUE(CredentialStore::Save("Plexa_GoogleIdToken", "secret-1"));
    ASSERT_TRUE(CredentialStore::Save("Plexa_GoogleIdToken", "secret-2"));
    EXPECT_EQ(CredentialStore::Load("Plexa_GoogleIdToken"), "secret-2");

    struct stat st {};
    ASSERT_EQ(::stat((folder / "credentials/Plexa_GoogleIdToken").c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permissions: owner read and write for the
    // file, plus search for the directory below.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((folder / "credentials").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(engine::Prefs::HasKey("Plexa_GoogleIdToken"));  // kept apart from the preference store

    EXPECT_TRUE(CredentialStore::Delete("Plexa_GoogleIdToken"));
    EXPECT_FALSE(CredentialStore::Load("Plexa_GoogleIdToken"));
    // Deleting a name that is already gone still succeeds.
    EXPECT_TRUE(CredentialStore::Delete("Plexa_GoogleIdToken"));

    EXPECT_FALSE(CredentialStore::Save("../Plexa_AppleIdToken", "secret-3"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CredentialStore: refused name"));
    // All three test values share this stem, so one search covers them.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
}
