// Stand-in readers of the sections declared in gambling_tables.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/gambling_tables.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readGamblingTableList(const ordered_json& value, std::vector<GamblingTable>& target, const ReadContext& context,
                           std::string_view path) {
    (void)target;
    checkSectionIsArray(value, context, path);
}

}  // namespace bw
