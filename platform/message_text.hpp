// Outside text (names from an archive, a document or the disk) as it can stand in a message: a
// name may be tens of thousands of bytes long, and the log and the status line need only its start
// and can't take its line breaks or stray bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bw::platform {

// The longest start of a name that messages quote whole, in bytes.
inline constexpr std::size_t kQuotedNameBytes = 160;

// `text` when it is at most kQuotedNameBytes long; otherwise its start, cut where no UTF-8
// character is split, followed by "...".
std::string quotedName(std::string_view text);

// `text` as it can stand in the status line and the log: control bytes, and every byte above 0x7F
// when the text isn't UTF-8, become '?'.
std::string printableText(std::string_view text);

}  // namespace bw::platform
