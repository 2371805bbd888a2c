/*
 * Checks the variant type Value, its binary encoding and its conversion to and from JSON. Sample
 * builds one tree with many kinds and awkward values, which the round-trip test encodes and
 * decodes and the damage test cuts short. Integer width is part of a value's identity throughout.
 */
#include "engine/io/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using engine::Value;

namespace {

Value Sample() {
    // The values are picked to expose lossy storage: 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, and -0.0f equals 0 but has its own sign bit. Empty containers and a null are
    // nested inside as well.
    Value::Map entry{{"text", "h\xC3\xA9llo"},
                     {"int64", 9007199254740993LL},
                     {"double", 0.1},
                     {"float", -0.0f},
                     {"bool", true},
                     {"list", Value::List{1, "two", Value::List{}, Value::Map{}}},
                     {"map", Value::Map{{"a", nullptr}}}};
    // The last string is given its length of 8, because a plain literal would end at the embedded
    // zero byte after "with".
    return Value::List{Value(entry),
                       Value(std::numeric_limits<int32_t>::min()),
                       Value(engine::Timestamp{1700000000, 999999999}),
                       Value(engine::ServerTimestamp{}),
                       Value(engine::FieldDelete{}),
                       Value(Value::ObjectMap{{Value(1), "one"}, {Value(true), Value(2.5)}}),
                       Value(std::numeric_limits<double>::infinity()),
                       Value(std::string("with\0nul", 8))};
}

}  // namespace

TEST(ValueTest, IntegerWidthsStayDistinct) {
    Value small(5), big(5LL);
    int i = 0;
    int64_t l = 0;
    EXPECT_EQ(small.type(), Value::Type::Int32);
    EXPECT_EQ(big.type(), Value::Type::Int64);
    // TryGetIntValue and TryGet want the exact kind, so even a 5 stored as Int64 is refused as an
    // int. TryGetInt64 accepts both widths.
    EXPECT_TRUE(small.TryGetIntValue(i));
    EXPECT_FALSE(big.TryGetIntValue(i));
    EXPECT_FALSE(small.TryGet<int64_t>(l));
    EXPECT_TRUE(small.TryGetInt64(l));
    EXPECT_TRUE(big.TryGetInt64(l));
    EXPECT_NE(small, big);
    double d = 0;
    EXPECT_TRUE(Value(1.5f).TryGetNumber(d));
    EXPECT_EQ(d, 1.5);
    EXPECT_FALSE(Value("1").TryGetNumber(d));
    EXPECT_EQ(Value(12).KeyText(), "12");
    EXPECT_EQ(Value(0.5).KeyText(), "0.5");
    EXPECT_EQ(Value(true).KeyText(), "True");
}

TEST(ValueTest, BinaryTreeRoundTripsEveryKindExactly) {
    Value v = Sample();
    std::string bytes = engine::EncodeValue(v);
    EXPECT_EQ(bytes.substr(0, 4), std::string("SVT\x01", 4));
    auto back = engine::DecodeValue(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, v);
    // Encoding again compares bytes, which catches differences that value equality would overlook.
    EXPECT_EQ(engine::EncodeValue(*back), bytes);
    // Starts positive, so a set sign bit can only come from the decoded value. Equality above
    // cannot prove this, as -0.0f == 0.0f.
    float negZero = 1;
    ASSERT_TRUE(back->AsList()->at(0).Find("float")->TryGet(negZero));
    EXPECT_TRUE(std::signbit(negZero));
    // NaN keeps its bits even though it never compares equal.
    float nan = std::nanf("0x123");
    auto nanBack = engine::DecodeValue(engine::EncodeValue(Value(nan)));
    float got = 0;
    ASSERT_TRUE(nanBack && nanBack->TryGet(got));
    EXPECT_EQ(std::memcmp(&got, &nan, sizeof nan), 0);
}

TEST(ValueTest, DamagedBytesReadAsNone) {
    std::string good = engine::EncodeValue(Sample());
    // Tries each shorter prefix, from no bytes at all to one byte missing.
    for (size_t cut = 0; cut < good.size(); ++cut) EXPECT_FALSE(engine::DecodeValue(good.substr(0, cut))) << cut;
    EXPECT_FALSE(engine::DecodeValue(good + "x"));
    std::string other = good;
    other[3] = 2;  // another version
    EXPECT_FALSE(engine::DecodeValue(other));
    EXPECT_FALSE(engine::DecodeValue(std::string("SVT\x01\x63", 5)));                       // unknown kind
    // The announced count has no elements behind it, so the decoder must refuse it.
    EXPECT_FALSE(engine::DecodeValue(std::string("SVT\x01\x0A\xFF\xFF\xFF\xFF\x0F", 10)));  // huge count
    // Each added pair wraps one more level around the final zero byte. 100 levels are refused
    // while 60, built the same way below, must decode, so the depth limit lies between them.
    std::string deep("SVT\x01", 4);
    for (int i = 0; i < 100; ++i) deep += std::string("\x0A\x01", 2);
    deep.push_back('\0');
    EXPECT_FALSE(engine::DecodeValue(deep));
    std::string ok("SVT\x01", 4);
    for (int i = 0; i < 60; ++i) ok += std::string("\x0A\x01", 2);
    ok.push_back('\0');
    EXPECT_TRUE(engine::DecodeValue(ok));
}

TEST(ValueTest, JsonBridge) {
    // 4294967296 is 2^32, too large for 32 bits, so "b" must become Int64 while "a" stays Int32.
    auto node = engine::Json::Parse(R"({"a":1,"b":4294967296,"c":0.5,"d":[true,null,"x"],"e":{"f":-1}})");
    ASSERT_TRUE(node);
    Value v = Value::FromJson(*node);
    EXPECT_EQ(v.Find("a")->type(), Value::Type::Int32);
    EXPECT_EQ(v.Find("b")->type(), Value::Type::Int64);
    EXPECT_EQ(v.Find("c")->type(), Value::Type::Double);
    EXPECT_EQ(v.Find("d")->AsList()->size(), 3u);
    EXPECT_EQ(v.Find("missing"), nullptr);
    EXPECT_EQ(engine::Json::Dump(v.ToJson()), R"({"a":1,"b":4294967296,"c":0.5,"d":[true,null,"x"],"e":{"f":-1}})");
    // JSON has no timestamp kind, so it is written as a plain object and its kind is lost.
    EXPECT_EQ(engine::Json::Dump(Value(engine::Timestamp{5, 6}).ToJson()), R"({"seconds":5,"nanoseconds":6})");
}
