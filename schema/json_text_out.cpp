// Writing JSON text token by token in the library's own bytes: its separators and indents, its
// integer digits, its string escapes; a string that is not valid UTF-8 is left to the library, whose
// replacement rule (how many bytes one U+FFFD stands for) is the one the pinned hashes were made with.
#include "schema/json_text_out.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace bw {

namespace {

// What a full buffer holds before it is handed on: small enough to stay in cache while the
// consumer reads it back, large enough that handing over costs nothing next to the writing.
constexpr std::size_t kPieceBytes = std::size_t{64} * 1024;

// Well-formed UTF-8 as the library's decoder accepts it: no overlong forms, no surrogates, nothing
// past U+10FFFF, no sequence cut short.
bool isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (static_cast<std::size_t>(end - p) < length) return false;
        if (p[1] < low || p[1] > high) return false;
        for (std::size_t i = 2; i < length; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += length;
    }
    return true;
}

}  // namespace

JsonTextOut::JsonTextOut(JsonLayout layout, std::size_t expectedBytes)
    : layout_(layout), buffer_(std::max(expectedBytes + kMaxOverAsk, kPieceBytes), '\0') {}

JsonTextOut::JsonTextOut(JsonLayout layout, std::function<void(std::string_view)> consumer)
    : layout_(layout), consumer_(std::move(consumer)), buffer_(kPieceBytes, '\0') {}

char* JsonTextOut::grow(std::size_t bytes) {
    if (consumer_) {
        consumer_(std::string_view(buffer_.data(), used_));
        used_ = 0;
        if (bytes > buffer_.size()) buffer_.resize(bytes);
    } else {
        buffer_.resize(std::max(used_ + bytes, buffer_.size() * 2));
    }
    return buffer_.data() + used_;
}

void JsonTextOut::key(std::string_view key) {
    separate(0);
    value(key);
    raw(pretty() ? std::string_view(": ") : std::string_view(":"));
}

void JsonTextOut::escaped(std::string_view v) {
    if (!isValidUtf8(v)) {
        raw(dumpJsonCompact(ordered_json(std::string(v))));
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    const auto letterOf = [](unsigned char c) -> char {
        switch (c) {
            case '\b': return 'b';
            case '\t': return 't';
            case '\n': return 'n';
            case '\f': return 'f';
            case '\r': return 'r';
            case '"': return '"';
            case '\\': return '\\';
            default: return 0;
        }
    };
    // Exactly the room it takes, so that a buffer made for the text's measured length never grows.
    std::size_t length = 2;
    for (const char ch : v) {
        const auto c = static_cast<unsigned char>(ch);
        length += letterOf(c) != 0 ? 2 : c < 0x20 ? 6 : 1;
    }
    char* const start = room(length);
    char* at = start;
    *at++ = '"';
    for (const char ch : v) {
        const auto c = static_cast<unsigned char>(ch);
        const char letter = letterOf(c);
        if (letter != 0) {
            *at++ = '\\';
            *at++ = letter;
        } else if (c < 0x20) {
            std::memcpy(at, "\\u00", 4);
            at[4] = kHex[c >> 4];
            at[5] = kHex[c & 0xF];
            at += 6;
        } else {
            *at++ = ch;  // UTF-8 stays as it is
        }
    }
    *at++ = '"';
    used_ += static_cast<std::size_t>(at - start);
}

void JsonTextOut::json(const ordered_json& v) {
    if (!pretty()) {
        raw(dumpJsonCompact(v));
        return;
    }
    // The library indents a value from the left margin; here it starts `depth_` levels in. Every
    // line break in its text is one of its own (a string's are escaped), so each takes the indent.
    const std::string text = v.dump(static_cast<int>(kIndentStep), ' ', /*ensure_ascii=*/false,
                                    ordered_json::error_handler_t::replace);
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        raw(std::string_view(text).substr(from, at + 1 - from));
        const std::size_t spaces = depth_ * kIndentStep;
        std::memset(room(spaces), ' ', spaces);
        used_ += spaces;
        from = at + 1;
    }
    raw(std::string_view(text).substr(from));
}

std::string JsonTextOut::take() {
    if (pretty()) raw("\n");
    buffer_.resize(used_);
    used_ = 0;
    return std::move(buffer_);
}

void JsonTextOut::finish() {
    if (pretty()) raw("\n");
    if (consumer_ && used_ > 0) consumer_(std::string_view(buffer_.data(), used_));
    used_ = 0;
}

}  // namespace bw
