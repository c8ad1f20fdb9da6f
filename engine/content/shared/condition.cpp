// Readers, writers and field checks of conditions, lists of conditions, optional conditions and the
// stat names, and the count of a condition's subjects.
#include "engine/content/shared/condition.hpp"

#include "engine/content/field_checks.hpp"

namespace bw {

std::int32_t Condition::subjectCount() const {
    std::int32_t count = 0;
    for (const std::string* id : {&attribute, &skill, &perk, &var, &item, &quest, &faction, &companion, &background,
                                  &equipped, &tag, &met, &visited, &dead}) {
        if (!id->empty()) ++count;
    }
    if (stat) ++count;
    if (!placed.empty() || !placedTag.empty()) ++count;
    if (isPlayerZoneCondition()) ++count;
    return count;
}

bool Condition::isPlayerZoneCondition() const { return !zone.empty() && placed.empty() && placedTag.empty(); }

void readCondition(const ordered_json& value, Condition& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readConditionList(const ordered_json& value, std::vector<Condition>& target, const ReadContext& context,
                       std::string_view path) {
    readArray(value, target, context, path);
}

void readOptionalCondition(const ordered_json& value, std::optional<Condition>& target, const ReadContext& context,
                           std::string_view path) {
    readOptional(value, target, context, path);
}

void readConditionStat(const ordered_json& value, ConditionStat& target, const ReadContext& context,
                       std::string_view path) {
    readEnum(value, target, context, path);
}

ordered_json writeCondition(const Condition& condition) { return writeRecord(condition); }

ordered_json writeConditionList(const std::vector<Condition>& conditions) { return writeRecordList(conditions); }

ordered_json writeConditionStat(ConditionStat stat) { return writeEnum(stat); }

void validateConditionFields(const Condition& condition, const ValidationContext& context, std::string_view path) {
    validateFields(condition, context, path);
}

void checkOptionalCondition(const std::optional<Condition>& condition, const FieldInfo& field,
                            const ValidationContext& context, std::string_view path) {
    checkRequired(condition, field, context, path);
}

}  // namespace bw
