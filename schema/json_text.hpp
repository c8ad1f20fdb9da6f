// Between JSON text and the order-keeping JSON value of assets, content, maps and the game state:
// a parser that reports instead of throwing, and the two fixed written forms (the compact one is
// what the game state's hash is computed over, so its bytes must never drift).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "schema/diagnostics.hpp"

namespace bw {

// Objects keep their members in document order, so unknown-key warnings and written files follow it.
using ordered_json = nlohmann::ordered_json;

// Arrays and objects nested deeper than this are refused whole by the parser: values that deep can't
// be copied, compared or written without risking the stack, and no document of ours comes close.
inline constexpr std::size_t kMaxJsonDepth = 512;
inline constexpr std::string_view kJsonTooDeepMessage = "invalid JSON (nested more than 512 levels deep)";

// The value of the text, whatever its type; on any syntax error (trailing text and an empty text
// included) one error "invalid JSON (syntax error)" with the file and an empty path, and none.
// Comments are syntax errors. A text nesting past kMaxJsonDepth gets kJsonTooDeepMessage instead.
std::optional<ordered_json> parseJsonText(std::string_view text, Diagnostics& diagnostics, std::string_view file);

// Indent 2, UTF-8 left as is, invalid UTF-8 replaced by U+FFFD, one "\n" at the end.
std::string dumpJsonPretty(const ordered_json& value);

// No whitespace at all and no trailing newline; otherwise as the pretty form.
std::string dumpJsonCompact(const ordered_json& value);

}  // namespace bw
