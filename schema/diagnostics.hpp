// The one list every asset reader, content reader and validator reports into: what is wrong with
// the input, where (file and key path) and how bad. Reading never stops at a problem; callers count
// errors afterwards and decide whether the result is usable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum class Severity : std::int32_t { Warning = 0, Error = 1 };

struct Diagnostic {
    Severity severity = Severity::Error;
    std::string file;     // as the reader named it; may be empty
    std::string path;     // keys joined by dots, indices in brackets; empty for the whole document
    std::string message;  // plain lower-case English

    // "error: file: path: message", leaving out an empty file or path together with its ": ".
    std::string toText() const;

    bool operator==(const Diagnostic&) const = default;
};

class Diagnostics {
public:
    // Strings are taken by value so a reader that built its path and message hands them over
    // without a copy.
    void error(std::string file, std::string path, std::string message);
    void warning(std::string file, std::string path, std::string message);

    std::size_t errorCount() const;
    std::size_t warningCount() const;

    // True when some entry's message or path holds the text; the file is not searched, so a
    // file name never makes a message look relevant. The empty text matches any non-empty list.
    bool containsText(std::string_view text) const;

    // Copies every entry of `other`, in order, to the end of this list.
    void append(const Diagnostics& other);

    const std::vector<Diagnostic>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Diagnostic& operator[](std::size_t i) const { return entries_[i]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const Diagnostics&) const = default;

private:
    std::vector<Diagnostic> entries_;
};

}  // namespace bw
