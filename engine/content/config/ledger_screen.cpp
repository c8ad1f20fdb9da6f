// Stand-in readers of the sections declared in ledger_screen.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/ledger_screen.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readLedgerScreen(const ordered_json& value, LedgerScreen& target, const ReadContext& context, std::string_view path) {
    (void)target;
    checkSectionIsObject(value, context, path);
}

}  // namespace bw
