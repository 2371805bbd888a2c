#include "engine/io/prefs_salvage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace engine::detail {
namespace {

enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

// How much of a damaged file the page pass reads at most: a store is far smaller, and the start must stay quick.
constexpr off_t kMaxScanBytes = 64 * 1024 * 1024;

std::optional<PrefValue> ValueOf(int kind, sqlite3_stmt* st, int column) {
    switch (kind) {
        case kInt:
            return PrefValue(static_cast<int32_t>(sqlite3_column_int(st, column)));
        case kFloat:
            return PrefValue(static_cast<float>(sqlite3_column_double(st, column)));
        case kText: {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
            return PrefValue(std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, column))));
        }
        default:
            return std::nullopt;
    }
}

// Reads the table in rowid order; a row SQLite cannot read is stepped over by seeking past it, further each time.
bool SqlPass(const std::string& path, std::map<std::string, PrefValue>& out) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    bool complete = false;
    if (sqlite3_prepare_v2(db, "SELECT rowid, key, kind, value FROM prefs WHERE rowid > ?1 ORDER BY rowid", -1, &st,
                           nullptr) == SQLITE_OK) {
        sqlite3_int64 after = INT64_MIN;
        sqlite3_int64 step = 1;
        bool damaged = false;
        for (int attempt = 0; attempt < 256; ++attempt) {
            sqlite3_reset(st);
            sqlite3_bind_int64(st, 1, after);
            int rc;
            int rows = 0;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                ++rows;
                after = sqlite3_column_int64(st, 0);
                const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                if (!k) continue;
                std::string key(k, static_cast<size_t>(sqlite3_column_bytes(st, 1)));
                if (auto v = ValueOf(sqlite3_column_int(st, 2), st, 3)) out[key] = std::move(*v);
            }
            if (rc == SQLITE_DONE) {
                complete = !damaged;
                break;
            }
            damaged = true;
            if (after == INT64_MIN) break;  // not even the first row: the page pass does better
            step = rows > 0 ? 1 : step * 2;
            if (after > INT64_MAX - step) break;
            after += step;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return complete;
}

struct Bytes {
    const uint8_t* p;
    size_t size;
};

// A SQLite varint at `at` (1..9 bytes, big-endian groups of 7 bits, the ninth byte whole).
bool Varint(Bytes b, size_t& at, uint64_t& v) {
    v = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= b.size) return false;
        uint8_t c = b.p[at++];
        if (i == 8) {
            v = (v << 8) | c;
            return true;
        }
        v = (v << 7) | (c & 0x7f);
        if (!(c & 0x80)) return true;
    }
    return true;
}

// One column of a record: its serial type and body.
struct Column {
    uint64_t type = 0;
    size_t at = 0;
    size_t size = 0;
};

size_t BodySize(uint64_t type) {
    static const size_t sizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0};
    if (type < 12) return sizes[type];
    return static_cast<size_t>((type - 12) / 2);
}

bool IsInteger(uint64_t type) { return (type >= 1 && type <= 6) || type == 8 || type == 9; }

int64_t IntegerOf(Bytes b, const Column& c) {
    if (c.type == 8) return 0;
    if (c.type == 9) return 1;
    int64_t v = static_cast<int8_t>(b.p[c.at]);  // sign from the first byte
    for (size_t i = 1; i < c.size; ++i) v = (v << 8) | b.p[c.at + i];
    return v;
}

double DoubleOf(Bytes b, const Column& c) {
    uint64_t bits = 0;
    for (size_t i = 0; i < 8; ++i) bits = (bits << 8) | b.p[c.at + i];
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// The columns of a record in `payload`; false when it is not a whole record.
bool ParseRecord(Bytes payload, std::vector<PageColumn>& out) {
    out.clear();
    size_t at = 0;
    uint64_t headerSize = 0;
    if (!Varint(payload, at, headerSize) || headerSize > payload.size || headerSize < 2) return false;
    size_t body = static_cast<size_t>(headerSize);
    while (at < headerSize) {
        Column c;
        if (!Varint(payload, at, c.type) || c.type == 10 || c.type == 11 || out.size() >= 64) return false;
        c.at = body;
        c.size = BodySize(c.type);
        if (c.size > payload.size - body) return false;
        body += c.size;
        PageColumn col;
        if (c.type == 0) {
            col.kind = PageColumn::Kind::Null;
        } else if (IsInteger(c.type)) {
            col.kind = PageColumn::Kind::Integer;
            col.integer = IntegerOf(payload, c);
        } else if (c.type == 7) {
            col.kind = PageColumn::Kind::Real;
            col.real = DoubleOf(payload, c);
        } else {
            col.kind = c.type % 2 == 1 ? PageColumn::Kind::Text : PageColumn::Kind::Blob;
            col.bytes = std::string_view(reinterpret_cast<const char*>(payload.p + c.at), c.size);
        }
        out.push_back(col);
    }
    return at == headerSize;
}

// A record of the store's shape (key text, kind 0..2, a value of that kind).
void TakeRecord(const std::vector<PageColumn>& cols, std::map<std::string, PrefValue>& out) {
    using K = PageColumn::Kind;
    if (cols.size() != 3 || cols[0].kind != K::Text || cols[1].kind != K::Integer) return;
    std::string key(cols[0].bytes);
    if (key.empty()) return;
    const PageColumn& v = cols[2];
    switch (cols[1].integer) {
        case kInt:
            if (v.kind == K::Integer) out[key] = static_cast<int32_t>(v.integer);
            break;
        case kFloat:
            if (v.kind == K::Real) out[key] = static_cast<float>(v.real);
            if (v.kind == K::Integer) out[key] = static_cast<float>(v.integer);
            break;
        case kText:
            if (v.kind == K::Text) out[key] = std::string(v.bytes);
            break;
        default:
            break;
    }
}

// The rows of one table leaf page; `headerAt` is 100 on the first page of the file.
void TakeLeafPage(Bytes page, size_t headerAt, size_t usable, const PageRecordFn& take) {
    std::vector<PageColumn> cols;
    if (page.size < headerAt + 8 || page.p[headerAt] != 0x0D) return;
    size_t cells = (static_cast<size_t>(page.p[headerAt + 3]) << 8) | page.p[headerAt + 4];
    for (size_t i = 0; i < cells; ++i) {
        size_t ptr = headerAt + 8 + 2 * i;
        if (ptr + 2 > page.size) return;
        size_t at = (static_cast<size_t>(page.p[ptr]) << 8) | page.p[ptr + 1];
        uint64_t payloadSize = 0, rowid = 0;
        if (at >= page.size || !Varint(page, at, payloadSize) || !Varint(page, at, rowid)) continue;
        // Rows that spill onto overflow pages are far larger than any preference; they are left out.
        if (payloadSize > usable - 35 || payloadSize > page.size - at) continue;
        if (ParseRecord(Bytes{page.p + at, static_cast<size_t>(payloadSize)}, cols)) take(cols);
    }
}

}  // namespace

std::string ReadPageFile(const std::string& path) {
    std::string out;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return out;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        out.resize(static_cast<size_t>(std::min<off_t>(st.st_size, kMaxScanBytes)));
        ssize_t n = ::pread(fd, out.data(), out.size(), 0);
        out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    }
    ::close(fd);
    return out;
}

void ForEachPageRecord(std::string_view fileText, std::string_view walText, const PageRecordFn& out) {
    Bytes file{reinterpret_cast<const uint8_t*>(fileText.data()), fileText.size()};
    Bytes wal{reinterpret_cast<const uint8_t*>(walText.data()), walText.size()};
    size_t pageSize = 4096, reserved = 0;
    if (file.size >= 100 && std::memcmp(file.p, "SQLite format 3", 16) == 0) {
        size_t declared = (static_cast<size_t>(file.p[16]) << 8) | file.p[17];
        if (declared == 1) declared = 65536;
        if (declared >= 512 && declared <= 65536 && (declared & (declared - 1)) == 0) pageSize = declared;
        if (file.p[20] < pageSize / 2) reserved = file.p[20];
    }
    size_t usable = pageSize - reserved;
    for (size_t at = 0; at < file.size; at += pageSize) {
        size_t size = std::min(pageSize, file.size - at);
        TakeLeafPage(Bytes{file.p + at, size}, at == 0 ? 100 : 0, usable, out);
    }
    if (wal.size < 32) return;
    size_t walPage = (static_cast<size_t>(wal.p[8]) << 24) | (static_cast<size_t>(wal.p[9]) << 16) |
                     (static_cast<size_t>(wal.p[10]) << 8) | wal.p[11];
    if (walPage < 512 || walPage > 65536 || (walPage & (walPage - 1)) != 0) walPage = pageSize;
    for (size_t at = 32; at + 24 + walPage <= wal.size; at += 24 + walPage) {
        uint32_t pageNo = (static_cast<uint32_t>(wal.p[at]) << 24) | (static_cast<uint32_t>(wal.p[at + 1]) << 16) |
                          (static_cast<uint32_t>(wal.p[at + 2]) << 8) | wal.p[at + 3];
        TakeLeafPage(Bytes{wal.p + at + 24, walPage}, pageNo == 1 ? 100 : 0, walPage - std::min(reserved, walPage / 2),
                     out);
    }
}

// Reads every table leaf page of the file, then of its write-ahead log in frame order (later frames win).
std::map<std::string, PrefValue> SalvagePages(std::string_view fileText, std::string_view walText) {
    std::map<std::string, PrefValue> out;
    ForEachPageRecord(fileText, walText, [&out](const std::vector<PageColumn>& cols) { TakeRecord(cols, out); });
    return out;
}

SalvagedPrefs SalvagePrefs(const std::string& path) {
    SalvagedPrefs r;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return r;  // a folder or a pipe holds no rows
    // SQLite would block on a pipe beside the store: then only the pages are read.
    bool plainFiles = true;
    for (const char* suffix : {"-wal", "-shm"})
        if (::stat((path + suffix).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) plainFiles = false;
    r.complete = plainFiles && SqlPass(path, r.values);
    if (r.complete) return r;
    std::map<std::string, PrefValue> pages = SalvagePages(ReadPageFile(path), ReadPageFile(path + "-wal"));
    for (auto& [key, value] : pages) r.values.emplace(key, std::move(value));  // what SQLite read wins
    return r;
}

}  // namespace engine::detail
