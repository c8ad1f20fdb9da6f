// The reader of a death style.
#include "engine/content/types/death_style.hpp"

namespace bw {

void readDeathStyle(const ordered_json& value, DeathStyle& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
