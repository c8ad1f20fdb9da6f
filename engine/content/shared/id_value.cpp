// Readers of id-value pairs and their lists, and the summing merge of bonus lists.
#include "engine/content/shared/id_value.hpp"

#include <algorithm>

#include "engine/content/clamped_int32.hpp"

namespace bw {

// Sums bonus lists by id and hands the reading of pairs to the schema's object and array readers.
// The merge searches the growing target for each source entry: [a 2] merged with [a 3, b 1, b 4]
// gives [a 5, b 5], as the second b finds the first one appended.
void mergeIdValues(std::vector<IdValue>& target, const std::vector<IdValue>& source) {
    for (const IdValue& entry : source) {
        auto it = std::find_if(target.begin(), target.end(), [&](const IdValue& held) { return held.id == entry.id; });
        if (it != target.end())
            it->value = clampedSum(it->value, entry.value);
        else
            target.push_back(entry);
    }
}

void readIdValue(const ordered_json& value, IdValue& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readIdValueList(const ordered_json& value, std::vector<IdValue>& target, const ReadContext& context,
                     std::string_view path) {
    readArray(value, target, context, path);
}

}  // namespace bw
