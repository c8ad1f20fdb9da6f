// Stand-in readers of the sections declared in exchanges.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/exchanges.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readExchangeList(const ordered_json& value, std::vector<Exchange>& target, const ReadContext& context,
                      std::string_view path) {
    (void)target;
    checkSectionIsArray(value, context, path);
}

}  // namespace bw
