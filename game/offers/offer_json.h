/*
 * Copies typed members of a parsed JSON object into variables that already hold their defaults.
 * The readers look a member up through `Member` and report a wrong kind through `Fail`; reading
 * goes on after a mistake, and `ok` tells at the end whether one occurred.
 */
#pragma once
// One reading pass over an offer's JSON text: members of the wrong kind are logged once, with their field, as
// "<prefix><what>: <field> is not <kind>"; absent or null members keep their defaults.
#include <climits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"

namespace OfferPlugins {

struct JsonFields {
    using json = nlohmann::json;
    std::string prefix;  // "Zantor: "
    std::string what;    // the text's name
    bool ok = true;

    // Nothing here sets `ok` back to true, so each text needs its own `JsonFields` to have its
    // first mistake logged.
    void Fail(const std::string& field, const char* expected) {
        if (ok) engine::Log::Error(prefix + what + ": " + field + " is not " + expected);
        ok = false;
    }
    // The answer points into `o` and is valid only as long as `o` lives unchanged.
    static const json* Member(const json& o, const char* name) {
        auto it = o.find(name);
        return it == o.end() || it->is_null() ? nullptr : &*it;
    }
    void Int(const json& o, const char* name, int& out, const std::string& at) {
        if (const json* v = Member(o, name)) {
            // The range is tested before the narrowing to int: 2147483648 is refused and `out`
            // keeps its value. 3.0 is refused too, since it is stored as a floating-point number.
            if (v->is_number_integer() && v->get<long long>() >= INT32_MIN && v->get<long long>() <= INT32_MAX)
                out = v->get<int>();
            else
                Fail(at + name, "a whole number");
        }
    }
    void Float(const json& o, const char* name, float& out, const std::string& at) {
        if (const json* v = Member(o, name)) {
            // Whole numbers pass as well, so 2 is read as 2.0.
            if (v->is_number())
                out = v->get<float>();
            else
                Fail(at + name, "a number");
        }
    }
    void Bool(const json& o, const char* name, bool& out, const std::string& at) {
        if (const json* v = Member(o, name)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                Fail(at + name, "true or false");
        }
    }
    void Text(const json& o, const char* name, std::string& out, const std::string& at) {
        if (const json* v = Member(o, name)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                Fail(at + name, "a text");
        }
    }
    // Null means absent or of the wrong kind; only the latter clears `ok`.
    const json* List(const json& o, const char* name, const std::string& at) {
        const json* v = Member(o, name);
        if (v && !v->is_array()) {
            Fail(at + name, "a list");
            return nullptr;
        }
        return v;
    }
    const json* Object(const json& o, const char* name, const std::string& at) {
        const json* v = Member(o, name);
        if (v && !v->is_object()) {
            Fail(at + name, "an object");
            return nullptr;
        }
        return v;
    }
};

}  // namespace OfferPlugins
