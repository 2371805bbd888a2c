#pragma once
// The parameters of an analytics event: an ordered, text-keyed dictionary of typed values.
//
// Contract: `Set` overwrites a key in place (its position stays) or appends a new one, so the parameters reach the
// services in the order the caller filled them. A value is absent, text, 32-bit or 64-bit integer, float, double or
// bool; the back ends convert each kind by their own rule (`FirebaseAnalytics::ParseParameter`).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// A parameter value; `std::monostate` is an absent value (sent as empty text).
using TrackingValue = std::variant<std::monostate, std::string, int32_t, int64_t, float, double, bool>;

class TrackingParams {
  public:
    using Entry = std::pair<std::string, TrackingValue>;

    TrackingParams() = default;
    TrackingParams(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }

    // Sets `key` (in place when present, else appended).
    void Set(const std::string& key, TrackingValue value) {
        for (auto& e : entries_)
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        entries_.emplace_back(key, std::move(value));
    }
    // Appends without looking for the key: for builders that know their keys are new.
    void Append(std::string key, TrackingValue value) { entries_.emplace_back(std::move(key), std::move(value)); }
    bool Has(const std::string& key) const { return Find(key) != nullptr; }
    // The value of `key`, or null.
    const TrackingValue* Find(const std::string& key) const {
        for (const auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(size_t n) { entries_.reserve(n); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
};

// The text form of a value as the attribution service gets it ("True"/"False" for a bool, "" when absent).
std::string TrackingText(const TrackingValue& value);

}  // namespace game
