// Cutting long outside text for messages without splitting a UTF-8 character.
#include "platform/message_text.hpp"

namespace bw::platform {

std::string quotedName(std::string_view text) {
    if (text.size() <= kQuotedNameBytes) return std::string(text);
    std::size_t cut = kQuotedNameBytes;
    // Back over continuation bytes to the start of the character that the cut would split; text
    // that isn't UTF-8 has runs of them, and a character has at most three.
    for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace bw::platform
