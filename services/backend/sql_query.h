#pragma once
// SQL text for queries over the JSON column, shared by the SQLite and PostgreSQL engines. Field paths are checked
// (letters, digits, "_") before they are written into SQL as literals; values are always bound parameters.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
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

// A whole statement of a query and its parameters.
struct SqlStatement {
    std::string text;
    std::vector<SqlParam> params;
};

// Checks a query before an engine runs it; false (logged as "<engine>: query refused: ...") when it may not.
bool QueryAllowed(const StoreQuery& query, const char* engine);
// The documents of a checked query: columns id, data (as `dataColumn` reads it), version.
SqlStatement QueryStatement(const StoreQuery& query, const SqlDialect& dialect, const std::string& dataColumn);
// How many documents a checked query finds (one row, one column).
SqlStatement CountStatement(const StoreQuery& query, const SqlDialect& dialect);

// A stored document's JSON text as a map; an unreadable one (logged, naming `engine`) reads as empty.
Json ParseStoredData(const std::string& text, const char* engine);

// A document a commit touches: as the engine read it (`exists`, `version`, `raw`), then as the writes leave it.
struct TouchedDocument {
    bool exists = false;
    int64_t version = 0;
    std::string raw;
    std::optional<Json> doc;  // parsed or written; none when deleted
    bool dirty = false;       // written
};
using TouchedDocuments = std::map<std::pair<std::string, std::string>, TouchedDocument>;
// Applies `writes` in order over the documents `load` reads (once each, into the engine's `TouchedDocuments`),
// resolving markers with `nowNanos` and checking every result; `Invalid` with the fault when one cannot apply, `Ok`
// otherwise. The engine then stores the dirty ones.
CommitResult PlanWrites(
    const std::vector<DocumentWrite>& writes, int64_t nowNanos,
    const std::function<TouchedDocument&(const std::string& collection, const std::string& id)>& load,
    const char* engine);

// The kind name of a value for type tests.
std::string KindOf(const Json& value);
// The WHERE and ORDER BY of a checked query; the collection is parameter 1.
SqlText BuildQuerySql(const StoreQuery& query, const SqlDialect& dialect);
// Stable short name of a field's index.
std::string IndexName(const std::string& field);
// The statement of one index over several fields (collection first, id last), partial on the last field.
std::string CompositeIndexSql(const std::vector<std::string>& fields, const SqlDialect& dialect);

}  // namespace services::backend
