// The named reader of an object template.
#include "engine/content/types/object_template.hpp"

namespace bw {

void readObjectTemplate(const ordered_json& value, ObjectTemplate& target, const ReadContext& context,
                        std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
