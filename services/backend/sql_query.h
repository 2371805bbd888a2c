#pragma once
// SQL text for queries over the JSON column, shared by the SQLite and PostgreSQL engines. Field paths are checked
// (letters, digits, "_") before they are written into SQL as literals; values are always bound parameters.
#include <functional>
#include <string>
#include <vector>

#include "services/backend/document_store.h"

namespace services::backend {

// A bound parameter: its JSON value (the engine binds scalars by kind).
struct SqlParam {
    enum class Kind { Text, Int, Real, Null, Json };
    Kind kind = Kind::Null;
    std::string text;
    int64_t integer = 0;
    double real = 0;
};

// How one engine spells the pieces.
struct SqlDialect {
    // The comparable value of a field (time stamps as their nanoseconds).
    std::function<std::string(const std::string& field)> fieldExpr;
    // The JSON type name test of a field: "string", "number", "bool", "null", "object", "array", "timestamp".
    std::function<std::string(const std::string& field, const std::string& kind)> typeTest;
    // Whether the field is present at all.
    std::function<std::string(const std::string& field)> presentTest;
    // The n-th (1-based) parameter placeholder for that parameter.
    std::function<std::string(int n, const SqlParam& param)> placeholder;
    // A parameter for a JSON value compared with `fieldExpr`.
    std::function<SqlParam(const Json& value)> param;
};

struct SqlText {
    std::string where;    // without "WHERE"
    std::string orderBy;  // without "ORDER BY"
    std::vector<SqlParam> params;
};

// The kind name of a value for type tests.
std::string KindOf(const Json& value);
// The WHERE and ORDER BY of a checked query; the collection is parameter 1.
SqlText BuildQuerySql(const StoreQuery& query, const SqlDialect& dialect);
// Stable short name of a field's index.
std::string IndexName(const std::string& field);
// The statement of one index over several fields (collection first, id last), partial on the last field.
std::string CompositeIndexSql(const std::vector<std::string>& fields, const SqlDialect& dialect);

}  // namespace services::backend
