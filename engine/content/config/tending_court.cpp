// Stand-in readers of the sections declared in tending_court.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/tending_court.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readTendingRuleList(const ordered_json& value, std::vector<TendingRule>& target, const ReadContext& context,
                         std::string_view path) {
    (void)target;
    checkSectionIsArray(value, context, path);
}

void readCourtConfig(const ordered_json& value, CourtConfig& target, const ReadContext& context, std::string_view path) {
    (void)target;
    checkSectionIsObject(value, context, path);
}

}  // namespace bw
