/*
 * Answers typed look-ups over a list of entries whose values are kept as text and converted when
 * read. A `DataTable` getter finds the entry by key and hands over to that entry's own getter,
 * while `GetAllValue` walks the list and picks the conversion from each entry's `type`. Failures
 * are logged and answered with a fallback value. Custom data is loaded on first use and then kept
 * in the entry, so even a const read can change its state.
 */
#include "game/core/config/data_table.h"

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/text/number.h"

namespace Yondo {
namespace {

const char* kNotInited = "Yondo: Your key is not inited";

// Accepts just the two words, in any case and with white space around them; "1" or "yes" fails and
// leaves `out` untouched.
bool ParseBool(std::string_view text, bool& out) {
    std::string_view t = engine::TrimWhite(text);
    // The comma operator assigns first and then returns success. Returning the assignment alone
    // would report a valid "false" below as a failed parse.
    if (engine::detail::EqualsIgnoreCase(t, "true")) return out = true, true;
    if (engine::detail::EqualsIgnoreCase(t, "false")) return out = false, true;
    return false;
}

}  // namespace

const engine::RecordFields<JsonDataCustom>& JsonDataCustom::Fields() {
    static const engine::RecordFields<JsonDataCustom> f{engine::Field("Data", &JsonDataCustom::Data)};
    return f;
}

// Converts the text without looking at `type`, so a String entry holding "12" also reads as 12.
int TableEntry::GetIntValue() const {
    int32_t v = 0;
    if (!engine::TryParseInt(value, v)) {
        engine::Log::Error("Yondo: Your key is not integer");
        return 0;
    }
    return v;
}

double TableEntry::GetDoubleValue() const {
    double v = 0;
    if (!engine::TryParseDouble(value, v)) {
        engine::Log::Error("Yondo: Your key is not double");
        return 0;
    }
    return v;
}

bool TableEntry::GetBoolValue() const {
    bool v = false;
    if (!ParseBool(value, v)) {
        engine::Log::Error("Yondo: Your key is not bool");
        return false;
    }
    return v;
}

// The entry keeps ownership of the returned object. After a failed load the slot stays null, so
// the next call tries again.
DataCustom* TableEntry::GetData() const {
    if (!CustomData && !CustomDataAsset.empty()) {
        CustomData = engine::Resources::Load<JsonDataCustom>(CustomDataAsset);  // a lazy slot
    }
    return CustomData.get();
}

std::string TableEntry::GetStringValue() const {
    switch (type) {
        case ValueType::Data: {
            DataCustom* data = GetData();
            if (!data) {
                engine::Log::Error("SOS: Custom data is null");
                return "";
            }
            // Custom data comes back as JSON text, not as the raw `value`.
            return engine::Json::Dump(data->GetData());
        }
        case ValueType::Path: {
            auto text = engine::Resources::LoadText(value);
            if (!text) {
                engine::Log::Error("Yondo: Path resource not found: " + value);
                return "";
            }
            return *text;
        }
        // Bool, Int, Double and String entries return their text unconverted.
        default:
            return value;
    }
}

void TableEntry::ShowLog() const {
    switch (type) {
        case ValueType::Bool:
            engine::Log::Info(std::string("Remote:") + (GetBoolValue() ? "True" : "False"));
            break;
        case ValueType::Int:
            engine::Log::Info("Remote:" + std::to_string(GetIntValue()));
            break;
        case ValueType::String:
        case ValueType::Path:
            engine::Log::Info("Remote:" + GetStringValue());
            break;
        default:
            break;
    }
}

const engine::RecordFields<TableEntry>& TableEntry::Fields() {
    using E = TableEntry;
    static const engine::RecordFields<E> f{engine::Field("key", &E::key), engine::Field("type", &E::type),
                                           engine::Field("value", &E::value),
                                           engine::Field("CustomData", &E::CustomDataAsset)};
    return f;
}

const engine::RecordFields<DataTable>& DataTable::Fields() {
    static const engine::RecordFields<DataTable> f{engine::Field("entries", &DataTable::entries)};
    return f;
}

// A linear scan in which the first of several equal keys wins. The pointer refers into `entries`,
// so it must not be kept across a change to that list.
const TableEntry* DataTable::Find(const std::string& key) const {
    for (const TableEntry& e : entries)
        if (e.key == key) return &e;
    engine::Log::Error(kNotInited);
    return nullptr;
}

// A missing key gives -1 but unreadable text gives 0, and a stored "-1" or "0" looks the same to
// the caller; the log tells them apart.
int DataTable::GetInt(const std::string& key) const {
    const TableEntry* e = Find(key);
    return e ? e->GetIntValue() : -1;
}

double DataTable::GetDouble(const std::string& key) const {
    const TableEntry* e = Find(key);
    return e ? e->GetDoubleValue() : -1;
}

std::string DataTable::GetString(const std::string& key) const {
    const TableEntry* e = Find(key);
    return e ? e->GetStringValue() : "";
}

bool DataTable::GetBool(const std::string& key) const {
    const TableEntry* e = Find(key);
    return e ? e->GetBoolValue() : false;
}

// Later duplicates overwrite earlier ones, whereas `Find` stops at the first: with "a" stored as 1
// and then 2, the map holds 2 but `GetInt` returns 1.
std::map<std::string, TableValue> DataTable::GetAllValue() const {
    std::map<std::string, TableValue> out;
    for (const TableEntry& e : entries) {
        switch (e.type) {
            case TableEntry::ValueType::Bool:
                out[e.key] = e.GetBoolValue();
                break;
            case TableEntry::ValueType::Int:
                out[e.key] = e.GetIntValue();
                break;
            case TableEntry::ValueType::String:
                out[e.key] = e.value;
                break;
            case TableEntry::ValueType::Path: {
                // Loaded directly instead of through `GetStringValue`, which would turn a missing
                // resource into an empty string that looks like a real value.
                auto text = engine::Resources::LoadText(e.value);
                if (!text) {
                    engine::Log::Error("Load data entry path id: " + e.key + " value:" + e.value +
                                       " with~ exception: resource not found");
                    // Leaves the switch, not the loop: this entry adds nothing to the map and the
                    // remaining entries are still read.
                    break;
                }
                out[e.key] = *text;
                break;
            }
            case TableEntry::ValueType::Data:
                out[e.key] = e.GetStringValue();
                break;
            case TableEntry::ValueType::Double:
                out[e.key] = e.GetDoubleValue();
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace Yondo
