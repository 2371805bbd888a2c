#pragma once
// Annotation of a component's data field for the authoring tools' property panel: show the field only when another
// field has one of the given values. The game itself never reads it.
#include <any>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct ShowWhenAttribute {
    // Shown when the named field is set.
    explicit ShowWhenAttribute(std::string conditionField) : conditionFieldName(std::move(conditionField)) {}
    // Shown when the named field equals `value`.
    ShowWhenAttribute(std::string conditionField, std::any value)
        : conditionFieldName(std::move(conditionField)), comparationValue(std::move(value)) {}
    // Shown when the named field equals one of `values`.
    ShowWhenAttribute(std::string conditionField, std::vector<std::any> values)
        : conditionFieldName(std::move(conditionField)), comparationValueArray(std::move(values)) {}

    std::string conditionFieldName;               // the field that decides
    std::any comparationValue;                    // the value to compare it with
    std::vector<std::any> comparationValueArray;  // several values to compare it with
};

}  // namespace game
