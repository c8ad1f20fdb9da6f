// Stand-in readers of the sections declared in writ_book.hpp: the JSON type is checked, nothing inside is read.
#include "engine/content/config/writ_book.hpp"

#include "engine/content/config/section_placeholder.hpp"

namespace bw {

void readWritBook(const ordered_json& value, WritBook& target, const ReadContext& context, std::string_view path) {
    (void)target;
    checkSectionIsObject(value, context, path);
}

}  // namespace bw
