// The diagnostics list: appending entries, counting them and their one-line text form.
#include "schema/diagnostics.hpp"

#include <algorithm>

namespace bw {

std::string Diagnostic::toText() const {
    std::string text = severity == Severity::Error ? "error: " : "warning: ";
    // With file "a.json", an empty path and message "bad", an error reads "error: a.json: bad".
    if (!file.empty()) text += file + ": ";
    if (!path.empty()) text += path + ": ";
    text += message;
    return text;
}

void Diagnostics::error(std::string file, std::string path, std::string message) {
    // The braces fill Diagnostic by position, and file, path and message are all strings, so a
    // swapped order would still compile.
    entries_.push_back({Severity::Error, std::move(file), std::move(path), std::move(message)});
}

void Diagnostics::warning(std::string file, std::string path, std::string message) {
    entries_.push_back({Severity::Warning, std::move(file), std::move(path), std::move(message)});
}

std::size_t Diagnostics::errorCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Diagnostic& d) {
        return d.severity == Severity::Error;
    }));
}

// Right only while Severity has two values; a third would be counted here as a warning.
std::size_t Diagnostics::warningCount() const { return entries_.size() - errorCount(); }

bool Diagnostics::containsText(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [text](const Diagnostic& d) {
        // Case-sensitive, and each string is searched alone, so text spanning path and message
        // isn't found.
        return d.message.find(text) != std::string::npos || d.path.find(text) != std::string::npos;
    });
}

void Diagnostics::append(const Diagnostics& other) {
    // applyFieldOverrides counts the errors of its separate reading list, which lands here after
    // the key errors.
    entries_.insert(entries_.end(), other.entries_.begin(), other.entries_.end());
}

}  // namespace bw
