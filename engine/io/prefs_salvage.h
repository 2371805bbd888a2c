#pragma once
// Reads what a damaged preference store still holds, before a fresh one replaces it.
//
// Contract:
// - Two passes over the file (and its "-wal" beside it): SQLite reads the table row by row, stepping over rows it
//   cannot read; when that cannot finish, the file's pages are read directly and every table row of the store's
//   shape (key text, kind 0..2, value) found in them is taken for keys the first pass did not find.
// - Never writes to the files; never throws.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::detail {

using PrefValue = std::variant<int32_t, float, std::string>;

struct SalvagedPrefs {
    std::map<std::string, PrefValue> values;
    bool complete = false;  // the table read through without a damaged row
};

SalvagedPrefs SalvagePrefs(const std::string& path);

// One column of a table row found in a SQLite file's pages (texts and blobs point into the bytes given).
struct PageColumn {
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    int64_t integer = 0;
    double real = 0;
    std::string_view bytes;
};
using PageRecordFn = std::function<void(const std::vector<PageColumn>&)>;
// Hands over every whole row of every table leaf page of a SQLite file's bytes, then of its write-ahead log's in
// frame order (later frames last); rows spilling onto overflow pages are left out. Any bytes at all are safe.
void ForEachPageRecord(std::string_view file, std::string_view wal, const PageRecordFn& take);
// The start of a regular file for the page pass (at most 64 MiB); "" for anything else, never waiting on a pipe.
std::string ReadPageFile(const std::string& path);
// The page pass over the bytes of a store file and of its write-ahead log (either may be empty or anything at all).
std::map<std::string, PrefValue> SalvagePages(std::string_view file, std::string_view wal);

}  // namespace engine::detail
