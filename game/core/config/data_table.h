#pragma once
// `Yondo::DataTable`: an ordered table of entries (key, declared type, value text or custom data asset), the built-in
// defaults of the remote configuration. Typed look-ups take the first entry with the key and convert its text to the
// asked type whatever the declared type; `GetAllValue` walks every entry by its declared type (later keys win).
//
// Contract:
// - Numbers are read in the invariant format ("." decimal point) on every device: the stored defaults must not read
//   differently under a decimal-comma locale.
// - A Data entry's custom asset is set in code (`CustomData`) or named in the table's JSON by resource path
//   (`"CustomData": "RemoteDefaults/LevelDesignSO"`): a JSON file whose "Data" member is the record.
// - Decided: a Path entry whose text resource is missing reads as "" with the error
//   "Yondo: Path resource not found: " + path (typed getters); `GetAllValue` logs and skips it.
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/io/json_record.h"

namespace Yondo {

// A custom data asset of a Data entry: the object whose public fields form the entry's JSON text.
class DataCustom {
  public:
    virtual ~DataCustom() = default;
    // The JSON object of the asset's record.
    virtual engine::OrderedJson GetData() const = 0;
};

// A custom data asset authored as a JSON file; its "Data" member is the record.
class JsonDataCustom : public DataCustom {
  public:
    engine::OrderedJson Data = engine::OrderedJson::object();
    engine::OrderedJson GetData() const override { return Data; }
    static const engine::RecordFields<JsonDataCustom>& Fields();
};

// A custom data asset made from a typed record (`LevelDesignSO` and the like derive from it).
template <typename TRecord>
class RecordDataCustom : public DataCustom {
  public:
    TRecord Data{};
    engine::OrderedJson GetData() const override { return engine::Json::ToValue(Data); }
    static const engine::RecordFields<RecordDataCustom>& Fields() {
        static const engine::RecordFields<RecordDataCustom> f{engine::Field("Data", &RecordDataCustom::Data)};
        return f;
    }
};

// One entry of a table.
class TableEntry {
  public:
    // The declared type of the value.
    enum class ValueType { Bool = 0, Int = 1, String = 2, Path = 3, Data = 4, Double = 5 };

    std::string key;
    ValueType type = ValueType::Bool;
    std::string value;
    // The custom asset of a Data entry; loaded from `CustomDataAsset` on first use when not set in code.
    mutable std::shared_ptr<DataCustom> CustomData;
    // Resource path of the custom asset, as the table's JSON names it.
    std::string CustomDataAsset;

    // The value text parsed as an integer; 0 with "Yondo: Your key is not integer" when it is not one.
    int GetIntValue() const;
    // The value text parsed as a double (invariant); 0 with an error log when it is not one.
    double GetDoubleValue() const;
    // The text by declared type: Data -> JSON of the custom asset, Path -> the text resource, else the value.
    std::string GetStringValue() const;
    // True or false in any case with surrounding blanks; false with "Yondo: Your key is not bool" otherwise.
    bool GetBoolValue() const;
    // The custom asset, or null.
    DataCustom* GetData() const;
    // Debug aid: logs "Remote:" + the value of Bool, Int, String and Path entries.
    void ShowLog() const;

    static const engine::RecordFields<TableEntry>& Fields();
};

// The editor-ordered list of entries.
using TableEntryList = std::vector<TableEntry>;

// A boxed value of `GetAllValue`.
using TableValue = std::variant<bool, int, double, std::string>;

class DataTable {
  public:
    TableEntryList entries;

    // Typed reads of the first entry with `key`; a missing key logs "Yondo: Your key is not inited" and answers
    // -1, -1, "" or false.
    int GetInt(const std::string& key) const;
    double GetDouble(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    // Every entry's value by its declared type; a later duplicate key replaces the earlier value.
    std::map<std::string, TableValue> GetAllValue() const;

    static const engine::RecordFields<DataTable>& Fields();

  private:
    const TableEntry* Find(const std::string& key) const;
};

// The three remote keys of the Yondo layer.
struct RemoteDefines {
    static inline const std::string DIFFICULT_LEVEL = "DifficultLevel";
    static inline const std::string LEVEL_DESIGN = "LevelDesign";
    static inline const std::string CUP_APPEAR_RATIO = "CupAppearRatio";
};

}  // namespace Yondo
