// JSON text written as it goes, token by token, in exactly the bytes of the two fixed forms of
// json_text.hpp (`dumpJsonPretty`, `dumpJsonCompact`), with no JSON value built on the way: the
// game state is written and hashed this way, and its hash is pinned, so every separator, indent,
// escape and digit here must stay as the library writes them.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "schema/json_text.hpp"

namespace bw {

enum class JsonLayout : std::uint8_t { Compact, Pretty };

// The writer keeps the nesting and the separators; the caller opens, fills and closes each object
// and array in order. Either the whole text is kept (`take`), or pieces of it are handed to a
// consumer whenever a bounded buffer fills and once more at `finish`, so text of any length costs
// a buffer of a fixed size (hashing the state needs the bytes once, in order, and never whole).
class JsonTextOut {
public:
    // Keeps the whole text, in a buffer made for `expectedBytes` at once (a text of that length
    // never makes it grow), growing it as needed past that.
    explicit JsonTextOut(JsonLayout layout, std::size_t expectedBytes = 0);
    JsonTextOut(JsonLayout layout, std::function<void(std::string_view)> consumer);

    // An object: `openObject`, then per member `key` and its value, then `closeObject`.
    void openObject() { open('{'); }
    void key(std::string_view key);
    // The same for a key known to need no escape (printable ASCII without `"` and `\`): field
    // list keys, checked when the list is compiled.
    void plainKey(std::string_view key);
    void closeObject() { close('}'); }
    // An array: `openArray`, then per element `item` and its value, then `closeArray`.
    void openArray() { open('['); }
    void item() { separate(0); }
    void closeArray() { close(']'); }

    void value(bool v) { v ? raw("true") : raw("false"); }
    void value(std::int64_t v);
    void value(std::uint64_t v);
    void value(std::int32_t v) { value(static_cast<std::int64_t>(v)); }
    void value(std::uint32_t v) { value(static_cast<std::uint64_t>(v)); }
    // A string as the library writes it with UTF-8 kept: `"` `\` and the control characters
    // escaped (\b \t \n \f \r by letter, the rest as \u00xx), invalid UTF-8 replaced by U+FFFD.
    void value(std::string_view v);
    void value(const char* v) { value(std::string_view(v)); }
    // Any JSON value, as the library writes it at this place in the text.
    void json(const ordered_json& v);

    // The whole text (the pretty form with its final "\n"); the writer is spent.
    std::string take();
    // Hands the rest of the text (the pretty form's final "\n" included) to the consumer.
    void finish();

private:
    static constexpr std::size_t kIndentStep = 2;

    bool pretty() const { return layout_ == JsonLayout::Pretty; }
    // Room for `bytes` more at the end of the text; with a consumer, a full buffer is handed over
    // first. No step asks for more than kMaxOverAsk bytes beyond what it then writes.
    static constexpr std::size_t kMaxOverAsk = 20;
    char* room(std::size_t bytes) {
        return used_ + bytes <= buffer_.size() ? buffer_.data() + used_ : grow(bytes);
    }
    char* grow(std::size_t bytes);
    void commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }
    // The comma, line break and indent before a member or an element, with room for `more` bytes after.
    char* separate(std::size_t more);
    void open(char bracket);
    void close(char bracket);
    void raw(std::string_view bytes);
    void escaped(std::string_view v);

    JsonLayout layout_;
    std::function<void(std::string_view)> consumer_;
    std::string buffer_;  // sized, not reserved: [0, used_) is the text not yet handed over
    std::size_t used_ = 0;
    std::size_t depth_ = 0;  // objects and arrays open
    bool first_ = false;     // no member or element yet in the innermost open one
};

// ---- The frequent steps, inline: a state's text is a few million of them -------------------------

namespace detail {
// The bytes copied to `at`, and the end of them; an empty view may have no data at all.
inline char* copyText(char* at, std::string_view bytes) {
    if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
    return at + bytes.size();
}
}  // namespace detail

inline void JsonTextOut::raw(std::string_view bytes) {
    commit(detail::copyText(room(bytes.size()), bytes));
}

inline char* JsonTextOut::separate(std::size_t more) {
    const std::size_t spaces = pretty() ? depth_ * kIndentStep : 0;
    char* at = room(2 + spaces + more);
    if (!first_) *at++ = ',';
    if (pretty()) {
        *at++ = '\n';
        std::memset(at, ' ', spaces);
        at += spaces;
    }
    first_ = false;
    commit(at);
    return at;
}

inline void JsonTextOut::open(char bracket) {
    *room(1) = bracket;
    ++used_;
    ++depth_;
    first_ = true;
}

inline void JsonTextOut::close(char bracket) {
    --depth_;
    // An empty one closes at once ("{}", "[]"); otherwise the bracket gets a line of its own.
    const std::size_t spaces = !first_ && pretty() ? depth_ * kIndentStep : 0;
    char* at = room(2 + spaces);
    if (!first_ && pretty()) {
        *at++ = '\n';
        std::memset(at, ' ', spaces);
        at += spaces;
    }
    *at++ = bracket;
    commit(at);
    first_ = false;  // whatever encloses it holds at least this value now
}

inline void JsonTextOut::plainKey(std::string_view key) {
    char* at = separate(key.size() + 4);
    *at++ = '"';
    at = detail::copyText(at, key);
    *at++ = '"';
    *at++ = ':';
    if (pretty()) *at++ = ' ';
    commit(at);
}

inline void JsonTextOut::value(std::int64_t v) {
    char* at = room(20);  // "-9223372036854775808"
    commit(std::to_chars(at, at + 20, v).ptr);
}

inline void JsonTextOut::value(std::uint64_t v) {
    char* at = room(20);  // "18446744073709551615"
    commit(std::to_chars(at, at + 20, v).ptr);
}

inline void JsonTextOut::value(std::string_view v) {
    for (const char c : v) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80) {
            escaped(v);
            return;
        }
    }
    char* at = room(v.size() + 2);
    *at++ = '"';
    at = detail::copyText(at, v);
    *at++ = '"';
    commit(at);
}

}  // namespace bw
