// Arbitrary bytes read as an NPC template and as an object template: the readers must neither
// crash nor throw, whatever the document holds, and reading the same value twice must agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/content/types/npc_template.hpp"
#include "engine/content/types/object_template.hpp"

namespace {

template <class R>
void readTwice(const bw::ordered_json& value,
               void (*reader)(const bw::ordered_json&, R&, const bw::ReadContext&, std::string_view)) {
    bw::Diagnostics first, second;
    R a, b;
    reader(value, a, bw::ReadContext{first, "fuzz.json"}, "");
    reader(value, b, bw::ReadContext{second, "fuzz.json"}, "");
    if (!(a == b) || !(first == second)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bw::Diagnostics parse;
    const auto value =
        bw::parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), parse, "fuzz.json");
    if (!value) return 0;
    readTwice<bw::NpcTemplate>(*value, bw::readNpcTemplate);
    readTwice<bw::ObjectTemplate>(*value, bw::readObjectTemplate);
    return 0;
}
