#pragma once
// Reads what a damaged preference store still holds, before a fresh one replaces it.
//
// Contract:
// - Two passes over the file (and its "-wal" beside it): SQLite reads the table row by row, stepping over rows it
//   cannot read; when that cannot finish, the file's pages are read directly and every table row of the store's
//   shape (key text, kind 0..2, value) found in them is taken for keys the first pass did not find.
// - Never writes to the files; never throws.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine::detail {

using PrefValue = std::variant<int32_t, float, std::string>;

struct SalvagedPrefs {
    std::map<std::string, PrefValue> values;
    bool complete = false;  // the table read through without a damaged row
};

SalvagedPrefs SalvagePrefs(const std::string& path);
// The page pass over the bytes of a store file and of its write-ahead log (either may be empty or anything at all).
std::map<std::string, PrefValue> SalvagePages(std::string_view file, std::string_view wal);

}  // namespace engine::detail
