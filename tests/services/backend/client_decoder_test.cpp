// The client's answer decoders on answers of the wrong shape: a failed result, never an exception.
#include <gtest/gtest.h>

#include "services/backend/backend_client.h"

namespace {

using namespace services::backend;

TEST(ClientDecoderTest, WrongShapesAreFailedResults) {
    const char* answers[] = {
        R"({"ok": "providers"})",
        R"({"ok": true, "docs": [{"id": 5}]})",
        R"({"ok": true, "docs": {"id": "x"}})",
        R"({"ok": true, "docs": ["not a map"]})",
        R"({"ok": true, "doc": "not a map"})",
        R"({"ok": true, "doc": {"id": "x", "version": "7"}})",
        R"({"ok": true, "user": {"uid": 5}})",
        R"({"ok": true, "user": {"uid": "u", "providers": [1]}})",
        R"({"ok": false, "error": 5, "code": []})",
        R"([1, 2])",
        R"("text")",
    };
    // Each text goes through all three decoders, including those that look for another field, so a
    // bad "user" must not make the query decoder throw either.
    for (const char* text : answers) {
        Json answer = Json::parse(text);
        QueryResult q;
        DocumentResult d;
        AuthResult u;
        ASSERT_NO_THROW(q = DecodeQueryAnswer(answer)) << text;
        ASSERT_NO_THROW(d = DecodeGetAnswer(answer)) << text;
        ASSERT_NO_THROW(u = DecodeUserAnswer(answer)) << text;
        // One failure among the three is enough, since a bad "doc" need not trouble the decoder
        // that reads "user".
        EXPECT_FALSE(q.ok && d.ok && u.ok) << text;
        const BackendResult* results[] = {&q, &d, &u};
        for (const BackendResult* r : results) {
            // A failed result has to carry a code even when the answer has no usable one, as with
            // "code": [] or a bare array.
            if (!r->ok) {
                EXPECT_FALSE(r->code.empty()) << text;
            }
        }
    }
    // A good answer still decodes.
    QueryResult good = DecodeQueryAnswer(Json::parse(R"({"ok": true, "docs": [{"id": "a", "exists": true}]})"));
    // ASSERT ends the test on failure, so docs.at(0) is read only from a decoded answer.
    ASSERT_TRUE(good.ok);
    EXPECT_EQ(good.docs.at(0).id, "a");
}

}  // namespace
