// Fuzzes the field validation of a whole config.json: any bytes are parsed, read into a fresh
// GameConfig and validated three ways. Nothing may crash; every finding is an error of config.json at a
// member's path; without a resolver the findings are those of a resolver that knows every id; and a
// resolver that knows only some ids adds reference findings and nothing else, each in its place.
// fuzz links: bw_content bw_schema
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/config/game_config_field_checks.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

using bw::fuzz::require;

class KnowsEverything final : public bw::RefResolver {
public:
    bool exists(bw::RefKind, std::string_view) const override { return true; }
};

bw::Diagnostics validate(const bw::GameConfig& config, const bw::RefResolver* refs) {
    bw::Diagnostics found;
    bw::validateGameConfigFields(config, bw::ValidationContext{refs, &found, "config.json"}, "");
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bw::Diagnostics read;
    const auto document = bw::parseJsonText(text, read, "config.json");
    if (!document) return 0;
    bw::GameConfig config;
    bw::readGameConfig(*document, config, bw::ReadContext{read, "config.json"}, "");

    const bw::fuzz::EvenResolver some;
    const KnowsEverything everything;
    const bw::Diagnostics syntaxOnly = validate(config, nullptr);
    const bw::Diagnostics checked = validate(config, &some);
    require(validate(config, &everything) == syntaxOnly);
    require(validate(config, &some) == checked);

    std::size_t matched = 0;
    for (const auto& d : checked) {
        require(d.severity == bw::Severity::Error && d.file == "config.json" && !d.path.empty());
        if (matched < syntaxOnly.size() && d == syntaxOnly[matched]) {
            ++matched;
        } else {
            require(d.message.starts_with("unknown "));
        }
    }
    require(matched == syntaxOnly.size());
    return 0;
}
