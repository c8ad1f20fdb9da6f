// Reads arbitrary JSON as the shared content records (conditions, effects, kits and the smaller
// records) and validates them: nothing may crash, throw, leak or recurse without bound, a read
// tree is never deeper than the read limit, and reading the same value again changes nothing.
// fuzz links: bw_content bw_schema
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/field_checks.hpp"
#include "engine/content/shared/attack_profile.hpp"
#include "engine/content/shared/condition.hpp"
#include "engine/content/shared/effects.hpp"
#include "engine/content/shared/id_value.hpp"
#include "engine/content/shared/job_text.hpp"
#include "engine/content/shared/kit.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

using bw::fuzz::EvenResolver;
using bw::fuzz::require;

std::size_t depthOf(const bw::Condition& c) {
    std::size_t deepest = 0;
    for (const auto* list : {&c.all, &c.any, &c.none}) {
        for (const auto& child : *list) deepest = std::max(deepest, depthOf(child) + 1);
    }
    return deepest;
}

// Reads `value` into a fresh record and again into the result: the second read must neither
// change the record nor report differently. Then validates with and without a resolver.
template <class R, class Reader>
R readTwiceAndValidate(const bw::ordered_json& value, Reader read) {
    bw::Diagnostics first;
    bw::Diagnostics second;
    R record{};
    read(value, record, bw::ReadContext{first, "fuzz.json"}, "");
    R again = record;
    read(value, again, bw::ReadContext{second, "fuzz.json"}, "");
    require(again == record);
    require(first == second);

    const EvenResolver refs;
    bw::Diagnostics checked;
    bw::validateFields(record, bw::ValidationContext{&refs, &checked, "fuzz.json"}, "");
    bw::Diagnostics syntaxOnly;
    bw::validateFields(record, bw::ValidationContext{nullptr, &syntaxOnly, "fuzz.json"}, "");
    require(checked.warningCount() == 0 && syntaxOnly.size() <= checked.size());
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bw::Diagnostics parsed;
    const auto value = bw::parseJsonText(text, parsed, "fuzz.json");
    if (!value) return 0;

    const auto condition = readTwiceAndValidate<bw::Condition>(*value, bw::readCondition);
    require(depthOf(condition) < bw::kMaxReadDepth);
    readTwiceAndValidate<bw::Effects>(*value, bw::readEffects);
    readTwiceAndValidate<bw::Kit>(*value, bw::readKit);
    readTwiceAndValidate<bw::AttackProfile>(*value, bw::readAttackProfile);
    readTwiceAndValidate<bw::JobText>(*value, bw::readJobText);
    readTwiceAndValidate<bw::IdValue>(*value, bw::readIdValue);
    return 0;
}
