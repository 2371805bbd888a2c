// The server clock and time helpers, the word filter, share links, the cache format, and the provider helpers.
#include "../social_fixture.h"
#include "engine/core/time.h"
#include "engine/io/data_folder.h"
#include "engine/time/clock.h"
#include "game/social/client/object_serialize.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/client/profanity_filter.h"
#include "game/social/client/provider_managers.h"
#include "game/social/client/share_manager.h"
#include "services/core/service_port.h"
#include "services/signin/signin_providers.h"

namespace {

using namespace Plexa;
using engine::DateTime;
using engine::DateTimeKind;

// 9 March 2025 is a Sunday, so it shares a week with Monday 3 March but not with Monday 10 March.
// The third pair lies one minute apart and still falls in two weeks: the boundary is midnight
// before Monday, not a distance of seven days.
TEST(PlexaUtilsTest, WeeksRunFromMondayMidnightUtc) {
    struct Case {
        DateTime a, b;
        bool same;
    } cases[] = {
        {DateTime(2025, 3, 9, 12, 0, 0, 0, DateTimeKind::Utc), DateTime(2025, 3, 3, 0, 0, 0, 0, DateTimeKind::Utc),
         true},
        {DateTime(2025, 3, 9, 12, 0, 0, 0, DateTimeKind::Utc), DateTime(2025, 3, 10, 0, 0, 0, 0, DateTimeKind::Utc),
         false},
        {DateTime(2025, 3, 9, 23, 59, 0, 0, DateTimeKind::Utc), DateTime(2025, 3, 10, 0, 0, 0, 0, DateTimeKind::Utc),
         false},
        {DateTime(2025, 3, 5, 1, 0, 0, 0, DateTimeKind::Utc), DateTime(2025, 3, 5, 1, 0, 0, 0, DateTimeKind::Utc),
         true},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::AreDatesInSameWeek(c.a, c.b), c.same);
}

TEST(PlexaUtilsTest, ConversionsKeepWholeSecondsAndDropFractions) {
    // 1.9 seconds gives 1, so the fraction is cut off and not rounded up to 2.
    EXPECT_EQ(Utils::ConvertDateTimeToLong(DateTime(1970, 1, 1, 0, 0, 1, 900, DateTimeKind::Utc)), 1);
    EXPECT_EQ(Utils::ConvertDateTimeToLong(Utils::ConvertLongToDateTime(0)), 0);
    EXPECT_EQ(Utils::ConvertFirestoreTimestampToLong(Utils::ConvertToFirestoreTimestamp(int64_t{1234567})), 1234567);
    // The clock is static and shared by the whole process, so UseSystem at the end has to undo
    // this. The checks in between are EXPECT and not ASSERT, which lets the test reach that line
    // after a failure too.
    engine::Clock::Set(DateTime(2030, 5, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    // A marker not yet written back reads as the device's now.
    EXPECT_EQ(Utils::ConvertToFirestoreTimestamp(Utils::CurrentFirestoreTimestamp()).seconds, Utils::CurrentTime());
    // Nobody signed in: the server clock is the device's clock, even when it is wrong.
    EXPECT_EQ(TimeServer::CurrentUnixSeconds(), Utils::CurrentTime());
    // The argument counts hours and the result is a moment, not a length: 720 hours times 3600 is
    // 2,592,000 seconds, or 30 days, added to the present time.
    EXPECT_EQ(TimeServer::GetTTL(720), Utils::CurrentTime() + 2'592'000);
    engine::Clock::UseSystem();
}

// Masking works in two stages: a whole-word match that ignores case finds the texts, then each
// found text is replaced wherever it stands, one mask character for each of its characters.
// "badly" alone finds nothing, so it stays.
TEST(ProfanityFilterTest, WholeWordsAreMaskedWhereverTheFoundTextStands) {
    ProfanityFilter f;
    f.ReplaceValue = "#";
    f.ProfanityWords = {"bad", "worse"};
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"badly worse", "badly #####"},
                 {"BAD, bad!", "###, ###!"},
                 {"bad", "###"},
                 {"so bad", "so ###"},
                 {"nothing", "nothing"}};
    for (const auto& c : cases) EXPECT_EQ(f.ReplaceAll(c.in), c.out) << c.in;
    f.ProfanityWords = {"cat"};
    // The whole word "cat" is found first, and the same three letters inside "concatenate" are
    // then masked with it.
    EXPECT_EQ(f.ReplaceAll("cat concatenate"), "### con###enate");
    // The second stage respects case. The found text is "Cat", so the "cat" in "category" does not
    // match it and stays.
    EXPECT_EQ(f.ReplaceAll("Cat category"), "### category");
    // Matches come back in text order, with their own case and with repeats.
    EXPECT_EQ(f.GetWords("cat CAT dog cat"), (std::vector<std::string>{"cat", "CAT", "cat"}));
    // Each word is a small pattern, still matched as a whole word.
    f.ProfanityWords = {"a.b", "c[0-9]+", "fo{2}", "h\\d?y|zz"};
    // "fooo" is no whole-word match; the "foo" found beside it is masked inside it too, as every found text is.
    EXPECT_EQ(f.ReplaceAll("axb a.b c12 c foo fooo hy h7y zz"), "### ### ### c ### ###o ## ### ##");
    // Neither text is a match by itself: "fooo" has one letter too many for fo{2}, and "c" lacks
    // the digit that c[0-9]+ needs. This shows that "fooo" was masked above only because "foo"
    // stood beside it.
    EXPECT_EQ(f.GetWords("fooo c"), std::vector<std::string>{});
    // The group around the alternatives matters. Without it the first boundary would bind only to
    // the first word and the last boundary only to the last word.
    EXPECT_EQ(f.Pattern(), "\\b(?:a.b|c[0-9]+|fo{2}|h\\d?y|zz)\\b");
    // What the small syntax cannot read stands as written.
    f.ProfanityWords = {"(x"};
    // The boundary lies between "z" and the bracket, so the two characters after "z" are masked.
    EXPECT_EQ(f.ReplaceAll("z(x"), "z##");
    EXPECT_EQ(f.ReplaceAll("a (x"), "a (x");  // no word character before it: no boundary, as in a pattern
    f.ProfanityWords.clear();
    EXPECT_EQ(f.ReplaceAll("bad"), "bad");
    EXPECT_FALSE(f.Contains("bad"));
    // An empty list has a marker of its own here. An empty group between two boundaries would
    // instead match at the edge of every word.
    EXPECT_EQ(f.Pattern(), "*");
}

TEST(ProfanityFilterTest, TheShippedListLoadsAndMasksWithStars) {
    ProfanityFilter* f = ProfanityFilter::I();
    ASSERT_TRUE(f);
    // This has to be an ASSERT, because the next line reads element 0.
    ASSERT_FALSE(f->ProfanityWords.empty());
    // The word comes from the list itself, so the list can change freely as long as its first
    // entry is plain text that matches itself. An entry such as "fo{2}" in first place would fail
    // below, since it does not match its own spelling.
    std::string word = f->ProfanityWords[0];
    EXPECT_EQ(f->ReplaceAll("oh " + word), "oh " + std::string(word.size(), '*'));
}

// The rows fix the parsing rules: a repeated name keeps its last value, a value ends at a second
// equals sign, the fragment is dropped, a name without an equals sign is left out, and percent
// escapes stay as written. Text that is no link gives an empty map even with a question mark in
// it.
TEST(ShareUtilsTest, QueryParametersOfALink) {
    struct Case {
        const char* url;
        std::map<std::string, std::string> params;
    } cases[] = {{"https://x.io/p?a=1&b=2", {{"a", "1"}, {"b", "2"}}},
                 {"https://x.io/p?a=1&a=2", {{"a", "2"}}},
                 {"https://x.io/p?x=1=2#frag", {{"x", "1"}}},
                 {"https://x.io/p?flag&a=%20", {{"a", "%20"}}},
                 {"https://x.io/p", {}},
                 {"not a link?a=1", {}}};
    for (const auto& c : cases) EXPECT_EQ(ShareUtils::GetParametersFromUrl(c.url), c.params) << c.url;
}

class CacheFormatTest : public engine::TestEngine {
  protected:
    testing_support::TempDataFolder folder;
};

TEST_F(CacheFormatTest, AValueTreeRoundTripsAndAnythingElseIsRejected) {
    // The tree holds the cases most easily lost on the way: text beyond ASCII, an integer too
    // large for 32 bits, a fraction, a null inside a list and an empty list inside a map.
    engine::Value tree(engine::Value::Map{{"text", "hé"},
                                          {"n", 7},
                                          {"big", 1LL << 40},
                                          {"d", 0.5},
                                          {"flags", engine::Value::List{true, false, nullptr}},
                                          {"nested", engine::Value::Map{{"x", engine::Value::List{}}}}});
    auto bytes = ObjectSerialize::Serialize(tree);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(ObjectSerialize::Deserialize(*bytes), tree);
    // Kinds outside the format are not written.
    EXPECT_FALSE(ObjectSerialize::Serialize(engine::Value(engine::Timestamp{1, 0})));
    // Truncated, trailing, another version, a foreign file, too deep: rejected with a reason.
    std::string why;
    // These shortened bytes are used again further down as the content of a damaged file.
    std::vector<uint8_t> cut(bytes->begin(), bytes->end() - 3);
    EXPECT_FALSE(ObjectSerialize::Deserialize(cut, &why));
    EXPECT_EQ(why, "truncated");
    std::vector<uint8_t> trailing = *bytes;
    trailing.push_back(0);
    EXPECT_FALSE(ObjectSerialize::Deserialize(trailing, &why));
    std::vector<uint8_t> version = *bytes;
    // The version follows the four-byte tag, so index 4 is its first byte. The tag stays intact,
    // which makes the version the reason for the refusal.
    version[4] = 9;
    EXPECT_FALSE(ObjectSerialize::Deserialize(version, &why));
    EXPECT_EQ(why, "format version 9");
    EXPECT_FALSE(ObjectSerialize::Deserialize(std::vector<uint8_t>(100, 0xAB), &why));
    engine::Value deep = 1;
    // The loop wraps the number in kMaxDepth + 2 lists, one inside the other. Here the writer
    // refuses, so a tree this deep yields no bytes at all.
    for (int i = 0; i < ObjectSerialize::kMaxDepth + 2; ++i) deep = engine::Value(engine::Value::List{deep});
    EXPECT_FALSE(ObjectSerialize::Serialize(deep));
    // A list that claims more items than the file holds.
    std::vector<uint8_t> liar = {'P', 'X', 'V', 'T', 1, 0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0x00};
    // The buffer ends right after the claimed count, so not one of the promised items is there to
    // read.
    EXPECT_FALSE(ObjectSerialize::Deserialize(liar, &why));
    // Files: written whole, read back; a damaged file is a log line and nothing.
    ASSERT_TRUE(ObjectSerialize::SerializeToFile(tree, "cache.bin"));
    EXPECT_EQ(ObjectSerialize::DeserializeFromFile("cache.bin"), tree);
    // The damaged bytes replace a file that was just read successfully, so only the content can
    // cause the empty result. A missing file gives the same empty result.
    engine::DataFolder::WriteBytes("cache.bin", cut);
    EXPECT_FALSE(ObjectSerialize::DeserializeFromFile("cache.bin"));
    EXPECT_FALSE(ObjectSerialize::DeserializeFromFile("missing.bin"));
}

struct Record {
    std::string name;
    int32_t count = 0;
    std::optional<engine::Timestamp> ttl;
};

TEST(ValueFieldsTest, ExplicitFieldsWithTypeChecksAndUnknownKeysIgnored) {
    ValueFields<Record> fields;
    // The table ties each key to a member pointer, and Read and Write both go through it. A key
    // that is not registered here cannot reach the record.
    fields.Text("name", &Record::name).Int("count", &Record::count).Time("ttl", &Record::ttl);
    Record r;
    std::string bad;
    // "isAdmin" has no entry in the table and is skipped without making Read fail. The plain
    // integer 86400 is taken as whole seconds for the time field.
    EXPECT_TRUE(fields.Read({{"name", "a"}, {"count", 3}, {"ttl", 86400LL}, {"isAdmin", true}}, r));
    EXPECT_EQ(r.name, "a");
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.ttl, (engine::Timestamp{86400, 0}));
    // A value of the wrong type leaves the field as it was and is reported.
    EXPECT_FALSE(fields.Read({{"count", "lots"}, {"Name", "b"}}, r, &bad));
    EXPECT_EQ(bad, "count");
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.name, "a");  // names are exact
    // The second argument names keys to leave out. ttl still holds 86400 seconds here, so its
    // absence from the result comes from that list and not from an empty field.
    engine::Value::Map out = fields.Write(r, {"ttl"});
    EXPECT_EQ(out, (engine::Value::Map{{"name", "a"}, {"count", 3}}));
}

TEST(AppleSignInTest, NonceNameAndHash) {
    std::string nonce = AppleManager::GenerateRandomString(32);
    EXPECT_EQ(nonce.size(), 32u);
    // The set has 64 characters: ten digits, 25 capitals (there is no W), 26 small letters and
    // three signs. A generator that used any other character would fail here.
    EXPECT_EQ(nonce.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._"),
              std::string::npos);
    // Two draws of 32 characters from 64 agree with a chance of 1 in 2 to the power 192, so this
    // check does not fail by accident.
    EXPECT_NE(AppleManager::GenerateRandomString(32), nonce);
    EXPECT_THROW(AppleManager::GenerateRandomString(0), std::invalid_argument);
    EXPECT_EQ(AppleManager::GenerateSHA256NonceFromRawNonce(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // The fifth field leads and the sixth ends the full name, and empty parts leave no extra
    // space. The fourth is used when it stands alone, as in "Bo", but gives way to the others in
    // "Dr Ann Lee".
    struct Case {
        std::optional<AppleFullName> name;
        const char* full;
    } cases[] = {{std::nullopt, ""},
                 {AppleFullName{"", "", "", "Bo", "", ""}, "Bo"},
                 {AppleFullName{"Ann", "", "", "", "", "Jr"}, "Ann Jr"},
                 {AppleFullName{"Ann", "", "Lee", "Bo", "Dr", ""}, "Dr Ann Lee"}};
    for (const auto& c : cases) EXPECT_EQ((AppleCredential{"u", "t", "n", c.name}.GetFullName()), c.full);
}

class FacebookAvatarTest : public social_test::SocialTest {};

TEST_F(FacebookAvatarTest, RequestsForOneIdShareOneDownloadAndBadIdsNeverLeave) {
    auto providers = std::make_shared<services::signin::LocalSignInProviders>(services::signin::SignInSettings{});
    // The test keeps its own pointer to the bound object so that it can read the download count
    // later.
    services::ServicePort<services::signin::ISignInProviders>::Bind(providers);
    auto* fb = engine::GameObject::Create("Managers")->AddComponent<FacebookManager>();
    std::vector<int> order;
    // All three requests are made before the first step, so they meet while the picture is still
    // on its way. The callbacks must then run in the order of the requests.
    for (int i = 0; i < 3; ++i)
        fb->FetchAvatar(
            "1001",
            [&order, i](bool ok, const std::string& id, const std::shared_ptr<AvatarImage>& image) {
                EXPECT_TRUE(ok);
                EXPECT_EQ(id, "1001");
                EXPECT_TRUE(image && image->width == 128);
                order.push_back(i);
            },
            128, 128);
    ASSERT_TRUE(StepUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(providers->pictureDownloads(), 1);
    // No step follows the call, so the refusal has to arrive inside FetchAvatar. The callback also
    // holds a reference to a variable that ends with each round of the loop.
    for (const char* bad : {"", "../me", "12/34", "1001?x=1"}) {
        std::optional<bool> answer;
        fb->FetchAvatar(
            bad, [&](bool ok, const std::string&, const std::shared_ptr<AvatarImage>&) { answer = ok; }, 128, 128);
        EXPECT_EQ(answer, std::optional<bool>(false)) << bad;
    }
    // The id is the one that just worked, so the size alone causes this refusal.
    std::optional<bool> huge;
    fb->FetchAvatar(
        "1001", [&](bool ok, const std::string&, const std::shared_ptr<AvatarImage>&) { huge = ok; }, 100000, 100000);
    EXPECT_EQ(huge, std::optional<bool>(false));
    // The count is still 1, so none of the refused requests caused a download.
    EXPECT_EQ(providers->pictureDownloads(), 1);
    EXPECT_EQ(FacebookManager::ProfilePath(std::nullopt), "/me?fields=id,name");
    EXPECT_EQ(FacebookManager::AvatarPath("42", 128, 64),
              std::optional<std::string>("/42/picture?width=128&height=64"));
}

}  // namespace
