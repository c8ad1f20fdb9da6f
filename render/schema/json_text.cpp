// Parsing JSON text without exceptions and writing the pretty and compact forms.
#include "render/schema/json_text.hpp"

namespace bw {

std::optional<ordered_json> parseJsonText(std::string_view text, Diagnostics& diagnostics, std::string_view file) {
    ordered_json value = ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false,
                                             /*ignore_comments=*/false);
    if (value.is_discarded()) {
        diagnostics.error(std::string(file), "", "invalid JSON (syntax error)");
        return std::nullopt;
    }
    return value;
}

std::string dumpJsonPretty(const ordered_json& value) {
    return value.dump(2, ' ', /*ensure_ascii=*/false, ordered_json::error_handler_t::replace) + "\n";
}

std::string dumpJsonCompact(const ordered_json& value) {
    return value.dump(-1, ' ', /*ensure_ascii=*/false, ordered_json::error_handler_t::replace);
}

}  // namespace bw
