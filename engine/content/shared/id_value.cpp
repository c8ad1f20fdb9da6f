// Readers of id-value pairs and their lists.
#include "engine/content/shared/id_value.hpp"

namespace bw {

void readIdValue(const ordered_json& value, IdValue& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readIdValueList(const ordered_json& value, std::vector<IdValue>& target, const ReadContext& context,
                     std::string_view path) {
    readArray(value, target, context, path);
}

}  // namespace bw
