// Readers and writers of conditions, lists of conditions, optional conditions and the stat names.
#include "engine/content/shared/condition.hpp"

namespace bw {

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

}  // namespace bw
