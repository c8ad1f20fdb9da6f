// Parsing JSON text without exceptions and writing the pretty and compact forms.
#include "render/schema/json_text.hpp"

namespace bw {

namespace {

// Whether arrays and objects nest deeper than `limit` anywhere in the text. Brackets inside strings
// don't count; a text that isn't JSON may be miscounted, which is harmless as the parser refuses it.
bool nestsDeeperThan(std::string_view text, std::size_t limit) {
    // Nearly every document opens fewer brackets in all than the limit, which a plain count (that
    // the compiler can vectorise) settles without following strings and escapes.
    std::size_t opened = 0;
    for (const char c : text) opened += static_cast<std::size_t>(c == '[') + static_cast<std::size_t>(c == '{');
    if (opened <= limit) return false;
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<ordered_json> parseJsonText(std::string_view text, Diagnostics& diagnostics, std::string_view file) {
    // The library parses any depth, but copying a value recurses over it, and an order-keeping
    // object copies its members whenever it grows: a few thousand levels overflow the stack.
    if (nestsDeeperThan(text, kMaxJsonDepth)) {
        diagnostics.error(std::string(file), "", std::string(kJsonTooDeepMessage));
        return std::nullopt;
    }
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
