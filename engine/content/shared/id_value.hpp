// An id with a number (`IdValue`): attribute and skill values and bonuses of backgrounds, NPC
// templates, items and characters, and the merge that sums bonus lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

struct IdValue {
    std::string id;  // no reference kind: the same lists mix attribute and skill ids
    std::int32_t value = 0;

    bool operator==(const IdValue&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&IdValue::id, "id", "ID"));
        visit(field(&IdValue::value, "value", "Value"));
    }
};

// Adds each source entry to the target entry of its id (the first one), or appends it when the target
// has none; appended entries take later source entries of their id. Sums are clamped to int32.
void mergeIdValues(std::vector<IdValue>& target, const std::vector<IdValue>& source);

void readIdValue(const ordered_json& value, IdValue& target, const ReadContext& context, std::string_view path);
void readIdValueList(const ordered_json& value, std::vector<IdValue>& target, const ReadContext& context,
                     std::string_view path);

}  // namespace bw
