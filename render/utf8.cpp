// Lenient UTF-8 decoding and character lengths.
#include "render/utf8.hpp"

namespace bw {

namespace {

// Continuation bytes a lead byte announces and the payload bits it carries; extra < 0 for a byte
// that cannot lead.
struct Lead {
    int extra;
    std::uint32_t payload;
};

Lead leadOf(unsigned char b) {
    if (b < 0x80) return {0, b};
    if ((b & 0xE0) == 0xC0) return {1, b & 0x1Fu};
    if ((b & 0xF0) == 0xE0) return {2, b & 0x0Fu};
    if ((b & 0xF8) == 0xF0) return {3, b & 0x07u};
    return {-1, 0};
}

}  // namespace

std::uint32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    const Lead lead = leadOf(static_cast<unsigned char>(text[pos]));
    if (lead.extra < 0) {
        ++pos;
        return '?';
    }
    std::uint32_t cp = lead.payload;
    for (int i = 1; i <= lead.extra; ++i) {
        // A sequence cut off by the end is as bad as one broken by a foreign byte: only its lead
        // is consumed, so valid characters among the remaining bytes are still read.
        if (pos + i >= text.size() || !isUtf8Continuation(static_cast<unsigned char>(text[pos + i]))) {
            ++pos;
            return '?';
        }
        cp = cp << 6 | (static_cast<unsigned char>(text[pos + i]) & 0x3Fu);
    }
    pos += static_cast<std::size_t>(lead.extra) + 1;
    return cp;
}

std::size_t utf8CharLength(std::string_view text, std::size_t pos) {
    const Lead lead = leadOf(static_cast<unsigned char>(text[pos]));
    if (lead.extra <= 0) return 1;
    for (int i = 1; i <= lead.extra; ++i) {
        if (pos + i >= text.size()) return text.size() - pos;
        if (!isUtf8Continuation(static_cast<unsigned char>(text[pos + i]))) return 1;
    }
    return static_cast<std::size_t>(lead.extra) + 1;
}

}  // namespace bw
