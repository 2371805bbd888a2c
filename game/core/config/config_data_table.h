#pragma once
// `ConfigDataTable<TDataRecord>`: a comma-separated table read into records, one column per field of the record's
// field table (`TDataRecord::Fields()`, declaration order), with indexes from a field's value to its records.
//
// Contract:
// - The first line is a header and is skipped (columns match by position). Lines are numbered from 1 after it; an
//   empty line ends the table. Cells are split at every "," (no quoting, no trimming, empty cells kept).
// - A line with fewer cells than columns is logged ("Load config " + path + " line " + n + " error " + cells + "," +
//   columns) and dropped; extra cells are ignored. A cell that does not convert leaves the field's default.
// - Cells convert under the invariant format (the field tables' text setters: "." decimal point, bools as true/false
//   in any case or "0"/"1", enums by case-insensitive trimmed name, "\n" pairs in texts become line breaks).
// - Each load appends to the records (a reload without `Clear` doubles them) and then calls `RebuildIndex`.
// - Indexes hold record positions, so they never dangle when later loads append.
// - Decided: an index over a field that does not exist (or has another type than the index) is a programming error;
//   it is logged ("Field [" + name + "] not found") and no index is built, since no exception leaves the module.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"
#include "engine/io/resources.h"

namespace game {

// What every configuration table offers its loader.
class IConfigDataTable {
  public:
    virtual ~IConfigDataTable() = default;
    // Reads the table at a resource path (from the install data folder first when `useAppDataPath`).
    virtual void LoadFromAssetPath(const std::string& path, bool useAppDataPath) = 0;
    // Empties the records and drops every index.
    virtual void Clear() = 0;
};

template <typename TDataRecord>
class ConfigDataTable : public IConfigDataTable {
  public:
    // Records grouped by the value of one field, in file order (record positions).
    template <typename TIndex>
    struct IndexField {
        std::map<TIndex, std::vector<size_t>> entries;
    };

    ConfigDataTable() : fields(TDataRecord::Fields()) {}

    // Set after a load.
    bool isLoaded = false;

    void LoadFromAssetPath(const std::string& path, bool useAppDataPath) override {
        if (fields.size() == 0) return;
        std::optional<std::string> text;
        if (useAppDataPath && !engine::Resources::Root().empty()) {
            std::string file = engine::Resources::Root() + "/" + path + ".txt";
            if (engine::Files::IsFile(file)) text = engine::Files::ReadText(file);
        }
        if (!text) text = engine::Resources::LoadText(path);
        if (!text) {
            engine::Log::Warning("not found or not readable");
            return;
        }
        Parse(*text, "Load config " + path);
    }

    // Reads a table from its text.
    void LoadFromTextAsset(const std::string& textAsset) {
        if (fields.size() == 0) return;
        Parse(textAsset, "Load textasset " + textAsset);
    }

    // The records in file order.
    const std::vector<TDataRecord>& Records() const { return records; }

    void Clear() override {
        records.clear();
        rebuildIndex.clear();
    }

    // Builds the table's indexes; called at the end of every load. Empty here.
    virtual void RebuildIndex() {}

    // Builds (or rebuilds) the index of one field; false when the field is missing or of another type.
    template <typename TIndex>
    bool RebuildIndexByField(const std::string& fieldName) {
        const engine::FieldInfo<TDataRecord>* field = fields.Find(fieldName);
        if (!field || field->type != std::type_index(typeid(TIndex))) {
            engine::Log::Error("Field [" + fieldName + "] not found");
            return false;
        }
        auto index = std::make_shared<Holder<TIndex>>();
        for (size_t i = 0; i < records.size(); ++i)
            index->value.entries[*field->template Get<TIndex>(records[i])].push_back(i);
        rebuildIndex[fieldName] = index;
        return true;
    }

    // The first record whose field has the value, or null (also when the field has no index).
    template <typename TIndex>
    const TDataRecord* GetRecordByIndex(const std::string& fieldName, const TIndex& compareValue) const {
        const std::vector<size_t>* list = Lookup(fieldName, compareValue);
        return list ? &records[list->front()] : nullptr;
    }

    // Every record whose field has the value, in file order; none when there are none.
    template <typename TIndex>
    std::optional<std::vector<const TDataRecord*>> GetRecordsByIndex(const std::string& fieldName,
                                                                     const TIndex& compareValue) const {
        const std::vector<size_t>* list = Lookup(fieldName, compareValue);
        if (!list) return std::nullopt;
        std::vector<const TDataRecord*> out;
        out.reserve(list->size());
        for (size_t i : *list) out.push_back(&records[i]);
        return out;
    }

    // A cell converted to a field type, or none when it does not convert.
    template <typename V>
    static std::optional<V> ConvertData(std::string_view value) {
        V out{};
        if (!engine::FieldCodec<V>::ParseText(value, out)) return std::nullopt;
        return out;
    }

  protected:
    struct IndexBase {
        virtual ~IndexBase() = default;
    };
    template <typename TIndex>
    struct Holder : IndexBase {
        IndexField<TIndex> value;
    };

    std::vector<TDataRecord> records;
    std::map<std::string, std::shared_ptr<IndexBase>> rebuildIndex;
    const engine::RecordFields<TDataRecord>& fields;

  private:
    template <typename TIndex>
    const std::vector<size_t>* Lookup(const std::string& fieldName, const TIndex& value) const {
        auto it = rebuildIndex.find(fieldName);
        if (it == rebuildIndex.end()) return nullptr;
        auto* holder = dynamic_cast<const Holder<TIndex>*>(it->second.get());
        if (!holder) return nullptr;
        auto found = holder->value.entries.find(value);
        if (found == holder->value.entries.end() || found->second.empty()) return nullptr;
        return &found->second;
    }

    void Parse(std::string_view text, const std::string& errorPrefix) {
        size_t pos = NextLine(text, 0, nullptr);  // header
        int lineNumber = 0;
        while (pos < text.size()) {
            std::string_view line;
            pos = NextLine(text, pos, &line);
            ++lineNumber;
            if (line.empty()) break;
            std::vector<std::string_view> cells = Split(line);
            if (cells.size() < fields.size()) {
                engine::Log::Error(errorPrefix + " line " + std::to_string(lineNumber) + " error " +
                                   std::to_string(cells.size()) + "," + std::to_string(fields.size()));
                continue;
            }
            TDataRecord record{};
            const auto& all = fields.All();
            for (size_t i = 0; i < all.size(); ++i) all[i].parseText(cells[i], record);
            records.push_back(std::move(record));
        }
        RebuildIndex();
        isLoaded = true;
    }

    // The line starting at `pos` (without "\r\n" / "\n"); returns the start of the next line.
    static size_t NextLine(std::string_view text, size_t pos, std::string_view* line) {
        size_t end = text.find('\n', pos);
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(pos, end - pos);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (line) *line = l;
        return next;
    }

    static std::vector<std::string_view> Split(std::string_view line) {
        std::vector<std::string_view> cells;
        size_t start = 0;
        while (true) {
            size_t comma = line.find(',', start);
            if (comma == std::string_view::npos) {
                cells.push_back(line.substr(start));
                return cells;
            }
            cells.push_back(line.substr(start, comma - start));
            start = comma + 1;
        }
    }
};

}  // namespace game
