// Cutting long outside text for messages without splitting a UTF-8 character, and keeping it to
// what one line of the status line and the log can show.
#include "platform/message_text.hpp"

#include "platform/path_text.hpp"

namespace bw::platform {

std::string quotedName(std::string_view text) {
    if (text.size() <= kQuotedNameBytes) return std::string(text);
    std::size_t cut = kQuotedNameBytes;
    // Back over continuation bytes to the start of the character that the cut would split; text
    // that isn't UTF-8 has runs of them, and a character has at most three.
    for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string printableText(std::string_view text) {
    const bool utf8 = isValidUtf8(text);
    std::string shown(text);
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || (!utf8 && byte >= 0x80)) c = '?';
    }
    return shown;
}

}  // namespace bw::platform
