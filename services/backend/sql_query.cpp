/*
 * Turns a store query into SQL text with a matching parameter list, and works out what a batch of
 * writes leaves behind before an engine stores it. An engine first passes the query through
 * `QueryAllowed`, then asks `QueryStatement` or `CountStatement`, which both wrap `BuildQuerySql`;
 * the dialect's callbacks spell each engine-specific fragment. The builders do not check the query
 * themselves, and field names go into the text, so that order matters. `PlanWrites` runs no SQL:
 * it changes the documents its `load` callback hands out and marks them dirty.
 */
#include "services/backend/sql_query.h"

#include <cstdio>

#include "engine/core/log.h"

namespace services::backend {

std::string KindOf(const Json& value) {
    // Tested first because a time stamp travels as an object holding "$ts" and would otherwise be
    // named "object".
    if (IsTimestampWire(value)) return "timestamp";
    switch (value.type()) {
        case Json::value_t::string:
            return "string";
        case Json::value_t::boolean:
            return "bool";
        case Json::value_t::null:
            return "null";
        case Json::value_t::array:
            return "array";
        case Json::value_t::object:
            return "object";
        default:
            return "number";
    }
}

std::string IndexName(const std::string& field) {
    // Unsigned arithmetic wraps, so a name gives the same hash on every run. Changing either
    // constant renames every index, and IF NOT EXISTS would then build a second set beside the old
    // one.
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : field) h = (h ^ c) * 1099511628211ULL;
    char buf[32];
    std::snprintf(buf, sizeof buf, "ix_%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string CompositeIndexSql(const std::vector<std::string>& fields, const SqlDialect& d) {
    std::string name, columns;
    // `fields` must not be empty, since `back()` is read below. Order counts: {a, b} is hashed as
    // "a+b" and {b, a} as "b+a", giving two indexes.
    for (const auto& f : fields) {
        name += (name.empty() ? "" : "+") + f;
        columns += "(" + d.fieldExpr(f) + "), ";
    }
    return "CREATE INDEX IF NOT EXISTS " + IndexName(name) + " ON documents(collection, " + columns + "id) WHERE (" +
           d.fieldExpr(fields.back()) + ") IS NOT NULL";
}

SqlText BuildQuerySql(const StoreQuery& query, const SqlDialect& d) {
    SqlText out;
    out.params.push_back({SqlParam::Kind::Text, query.collection});
    // The parameter is pushed before its placeholder is made, so the new size is its 1-based
    // number: the collection holds 1, the next value gets 2.
    auto bind = [&](const Json& v) {
        out.params.push_back(d.param(v));
        return d.placeholder(static_cast<int>(out.params.size()), out.params.back());
    };
    auto bindText = [&](const std::string& text) {
        out.params.push_back({SqlParam::Kind::Text, text});
        return d.placeholder(static_cast<int>(out.params.size()), out.params.back());
    };
    std::string where = "collection = " + d.placeholder(1, out.params[0]);
    if (query.onlyId) where += " AND id = " + bindText(*query.onlyId);
    for (const auto& f : query.filters) {
        std::string kind = KindOf(f.value);
        std::string e = d.fieldExpr(f.field);
        std::string cond;
        // SQL comparisons with NULL are never true, so null filters use type tests and bind
        // nothing. Ordering against null matches no row.
        if (kind == "null") {
            cond = f.op == FilterOp::Equal ? d.typeTest(f.field, "null")
                   : f.op == FilterOp::NotEqual
                       ? "(" + d.presentTest(f.field) + " AND NOT " + d.typeTest(f.field, "null") + ")"
                       : "1 = 0";
        } else {
            std::string p = bind(f.value);
            // Without the guard, values of different types could match: SQLite sorts any text
            // above any number, and the SQLite dialect binds true as 1, which equals the number 1.
            std::string guard = d.typeTest(f.field, kind);
            switch (f.op) {
                case FilterOp::Equal:
                    cond = "(" + e + " = " + p + " AND " + guard + ")";
                    break;
                case FilterOp::NotEqual:
                    // A type test may itself be NULL. For a stored number 5 against a time stamp
                    // of 5, SQLite's test finds no "$ts" and yields NULL; COALESCE makes that
                    // FALSE, so the document counts as different. A missing field still fails the
                    // presence test.
                    cond = "(" + d.presentTest(f.field) + " AND COALESCE(" + e + " = " + p + " AND " + guard +
                           ", FALSE) = FALSE)";
                    break;
                case FilterOp::Greater:
                    cond = "(" + e + " > " + p + " AND " + guard + ")";
                    break;
                case FilterOp::GreaterOrEqual:
                    cond = "(" + e + " >= " + p + " AND " + guard + ")";
                    break;
                case FilterOp::Less:
                    cond = "(" + e + " < " + p + " AND " + guard + ")";
                    break;
                case FilterOp::LessOrEqual:
                    cond = "(" + e + " <= " + p + " AND " + guard + ")";
                    break;
            }
        }
        where += " AND " + cond;
    }
    bool lastDesc = !query.orders.empty() && query.orders.back().descending;
    for (const auto& o : query.orders) where += " AND " + d.fieldExpr(o.field) + " IS NOT NULL";
    if (query.startAfter) {
        // Lexicographic "after" over the order fields, then the id.
        std::string any;
        std::string equalPrefix;
        // Ordering by a descending with no filters gives "(a < ?2) OR (a = ?2 AND id < ?3)". Each
        // placeholder is reused in the later steps' equality prefix, which relies on numbered
        // parameters.
        auto add = [&](const std::string& expr, const std::string& param, bool desc) {
            std::string step = "(" + equalPrefix + expr + (desc ? " < " : " > ") + param + ")";
            any += (any.empty() ? "" : " OR ") + step;
            equalPrefix += expr + " = " + param + " AND ";
        };
        for (const auto& o : query.orders) {
            const Json* v = FindField(query.startAfter->data, o.field);
            Json value = v ? *v : Json();
            // A start document without the field matches nothing after it in that order.
            std::string p = bind(value.is_null() ? Json() : value);
            add(d.fieldExpr(o.field), p, o.descending);
        }
        add("id", bindText(query.startAfter->id), lastDesc);
        where += " AND (" + any + ")";
    }
    out.where = where;
    // The id comes last, in the direction of the last order field, so ties have a fixed order and
    // a page continued with `startAfter` neither repeats nor skips them.
    for (const auto& o : query.orders) out.orderBy += d.fieldExpr(o.field) + (o.descending ? " DESC, " : " ASC, ");
    out.orderBy += lastDesc ? "id DESC" : "id ASC";
    return out;
}

bool QueryAllowed(const StoreQuery& query, const char* engine) {
    if (auto fault = CheckQuery(query); !fault.empty()) {
        engine::Log::Warning(std::string(engine) + ": query refused: " + fault);
        return false;
    }
    return true;
}

SqlStatement QueryStatement(const StoreQuery& query, const SqlDialect& dialect, const std::string& dataColumn) {
    SqlText sql = BuildQuerySql(query, dialect);
    std::string text =
        "SELECT id, " + dataColumn + ", version FROM documents WHERE " + sql.where + " ORDER BY " + sql.orderBy;
    // A negative limit means none; 0 is a real limit and returns no rows.
    if (query.limit >= 0) text += " LIMIT " + std::to_string(query.limit);
    return {std::move(text), std::move(sql.params)};
}

SqlStatement CountStatement(const StoreQuery& query, const SqlDialect& dialect) {
    SqlText sql = BuildQuerySql(query, dialect);
    std::string text = "SELECT id FROM documents WHERE " + sql.where;
    // A limited count counts the documents the limited query would answer.
    if (query.limit >= 0) text += " ORDER BY " + sql.orderBy + " LIMIT " + std::to_string(query.limit);
    // The limit has to stay in the inner select: the outer one yields a single row, so a limit of
    // 10 there would still count all 250 matches.
    return {"SELECT COUNT(*) FROM (" + text + ") AS q", std::move(sql.params)};
}

Json ParseStoredData(const std::string& text, const char* engine) {
    // With exceptions off, bad text comes back as a discarded value. Valid JSON that is not an
    // object, such as "[1]", is treated the same way.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error(std::string(engine) + ": unreadable document data, read as empty");
        return Json::object();
    }
    return j;
}

CommitResult PlanWrites(const std::vector<DocumentWrite>& writes, int64_t nowNanos,
                        const std::function<TouchedDocument&(const std::string&, const std::string&)>& load,
                        const char* engine) {
    for (const auto& w : writes) {
        TouchedDocument& t = load(w.collection, w.id);
        std::optional<Json> current;
        if (w.kind == WriteKind::Merge || w.kind == WriteKind::Update) {
            // Parsed only when a write needs the old content. The `dirty` test keeps a document
            // deleted earlier in the batch from coming back out of `raw`, so a merge after a
            // delete sees no document.
            if (!t.doc && t.exists && !t.dirty) t.doc = ParseStoredData(t.raw, engine);
            current = t.doc;
        }
        std::string error;
        auto next = ApplyWrite(current, w, nowNanos, error);
        // Earlier writes have already changed their touched documents, so the caller must discard
        // them all on a fault.
        if (!error.empty()) return {CommitStatus::Invalid, error};
        if (next) {
            if (auto fault = CheckDocument(*next, false); !fault.empty()) return {CommitStatus::Invalid, fault};
        }
        // `version` stays as read; the SQLite engine adds one when storing, so three writes to a
        // document at version 4 leave it at 5.
        t.doc = std::move(next);
        t.dirty = true;
    }
    return {};
}

}  // namespace services::backend
