// Checks arbitrary JSON as a map document and as a condition: nothing may crash, throw or read out
// of bounds (rows are bytes, UTF-8 or not), the two runs agree, and only the two findings that are
// warnings ever come out as warnings.
// fuzz links: bw_content bw_schema
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/map/map_checks.hpp"
#include "engine/content/shared/condition_checks.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

using bw::fuzz::EvenResolver;
using bw::fuzz::require;

bool isMapWarning(const bw::Diagnostic& d) {
    return d.message == "object stands on an empty cell" || d.message.starts_with("no base object '");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bw::Diagnostics parsed;
    const auto value = bw::parseJsonText(text, parsed, "fuzz.json");
    if (!value) return 0;

    bw::Diagnostics read;
    bw::MapDoc map;
    bw::readMapDoc(*value, map, bw::ReadContext{read, "maps/fuzz.json"}, "");
    const EvenResolver refs;
    bw::Diagnostics checked;
    bw::validateMap(map, &refs, checked, "maps/fuzz.json");
    bw::Diagnostics again;
    bw::validateMap(map, &refs, again, "maps/fuzz.json");
    require(checked == again);
    for (const auto& d : checked) require((d.severity == bw::Severity::Warning) == isMapWarning(d));
    bw::Diagnostics syntaxOnly;
    bw::validateMap(map, nullptr, syntaxOnly, "maps/fuzz.json");
    require(syntaxOnly.size() <= checked.size());

    bw::Condition condition;
    bw::readCondition(*value, condition, bw::ReadContext{read, "fuzz.json"}, "");
    bw::Diagnostics structure;
    bw::validateCondition(condition, structure, "fuzz.json", "when");
    require(structure.warningCount() == 0);
    return 0;
}
