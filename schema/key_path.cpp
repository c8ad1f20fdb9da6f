// Building key paths for diagnostics.
#include "schema/key_path.hpp"

#include <charconv>

namespace bw {

std::string joinKeyPath(std::string_view parent, std::string_view key) {
    std::string path;
    path.reserve(parent.size() + 1 + key.size());
    path.append(parent);
    if (!parent.empty()) path += '.';
    path.append(key);
    return path;
}

std::string indexKeyPath(std::string_view parent, std::uint64_t index) {
    std::string path(parent);
    path += '[';
    path += std::to_string(index);
    path += ']';
    return path;
}

void ChildPathBuilder::startChild(char separator) {
    // After index(3) under "glyphs", text_ is "glyphs[3]" and prefixSize_ 7, so index(4) cuts back
    // to "glyphs["; a switch between key and index changes the separator and rebuilds the prefix.
    if (prefixSize_ != 0 && text_[prefixSize_ - 1] == separator) {
        text_.resize(prefixSize_);
        return;
    }
    text_.assign(parent_);
    text_ += separator;
    prefixSize_ = text_.size();
}

std::string_view ChildPathBuilder::key(std::string_view key) {
    // This view refers to the caller's characters, not text_, so it lasts only as long as they do.
    if (parent_.empty()) return key;
    startChild('.');
    text_.append(key);
    return text_;
}

std::string_view ChildPathBuilder::index(std::uint64_t index) {
    // The largest 64-bit index has 20 digits, so to_chars cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    startChild('[');
    text_.append(digits, end);
    text_ += ']';
    return text_;
}

}  // namespace bw
