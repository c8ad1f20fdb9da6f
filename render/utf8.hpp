// Lenient UTF-8 reading for text drawing: bad bytes become '?', nothing is rejected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bw {

// The code point at pos, moving pos past what was read. A byte that cannot start or continue a
// sequence, and the lead byte of a sequence that is broken or cut off by the end of the text,
// give '?' and move on by one byte, so the characters after a bad byte still come out.
// Overlong forms, surrogates and values above 0x10FFFF are passed through.
std::uint32_t decodeUtf8(std::string_view text, std::size_t& pos);

// Bytes of the character at pos for splitting text without cutting a sequence: one valid
// sequence; one byte for an invalid lead or a broken continuation; a sequence cut off by the
// end of the text takes the rest of it.
std::size_t utf8CharLength(std::string_view text, std::size_t pos);

constexpr bool isUtf8Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace bw
