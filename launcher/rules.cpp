// Game-id, version and path rules, version order, sibling URLs and size texts.
#include "launcher/rules.hpp"

#include <algorithm>
#include <cstdio>

namespace bw::launcher {

namespace {

// Plain ranges, unlike std::isdigit and its kin, don't depend on the locale, and a negative char
// simply answers false.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
bool isAsciiLetter(char c) { return isLowerLetter(c) || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool isValidGameId(std::string_view text) {
    if (text.empty() || text.size() > 40) return false;
    for (const char c : text)
        if (!isLowerLetter(c) && !isDigit(c) && c != '_' && c != '-') return false;
    return true;
}

bool isValidVersion(std::string_view text) {
    if (text.empty() || text.size() > 32) return false;
    if (!isDigit(text.front()) || text.back() == '.') return false;
    // With a digit first and no final dot, this leaves no empty part between dots: "1..2" is
    // refused, "1.0-rc.1" passes.
    if (text.find("..") != std::string_view::npos) return false;
    for (const char c : text)
        if (!isAsciiLetter(c) && !isDigit(c) && c != '-' && c != '.') return false;
    return true;
}

bool isSafePathSegment(std::string_view text) {
    if (text.empty() || text.size() > 200) return false;
    if (text == "." || text == "..") return false;
    for (const char c : text) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
        // there, compare below 0x20 and be refused as a control byte.
        if (static_cast<unsigned char>(c) < 0x20) return false;
        if (std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos) return false;
    }
    return true;
}

bool isSafeRelativePath(std::string_view text) {
    if (text.empty() || text.size() > 400) return false;
    if (text.front() == '/' || text.back() == '/') return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = text.find('/', start);
        // When no slash is left, npos serves as the length and substr takes the rest. A doubled
        // slash, as in "a//b", yields an empty segment and is refused here.
        if (!isSafePathSegment(text.substr(start, slash == std::string_view::npos ? slash : slash - start)))
            return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

bool isLowerHexSha256(std::string_view text) {
    if (text.size() != 64) return false;
    for (const char c : text)
        if (!isDigit(c) && !(c >= 'a' && c <= 'f')) return false;
    return true;
}

// Splits without validating: "1.10-beta.2" gives {1, ""}, {10, "-beta"}, {2, ""}, and empty text
// still gives one part with number 0.
std::vector<VersionPart> parseVersion(std::string_view text) {
    std::vector<VersionPart> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = text.find('.', start);
        const std::string_view piece = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        VersionPart part;
        size_t i = 0;
        for (; i < piece.size() && isDigit(piece[i]); ++i)
            part.number = part.number * 10 + static_cast<std::uint64_t>(piece[i] - '0');  // wraps by design
        part.suffix = std::string(piece.substr(i));
        parts.push_back(std::move(part));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

int compareVersions(std::string_view a, std::string_view b) {
    const std::vector<VersionPart> left = parseVersion(a), right = parseVersion(b);
    // Stands for the parts the shorter version lacks, so "1.2" and "1.2.0" rank equal though their
    // texts differ.
    const VersionPart none;
    const size_t count = std::max(left.size(), right.size());
    for (size_t i = 0; i < count; ++i) {
        const VersionPart& x = i < left.size() ? left[i] : none;
        const VersionPart& y = i < right.size() ? right[i] : none;
        // Numbers decide before suffixes and are compared by value: "1.10" beats "1.9" because 10
        // > 9, where a text comparison would say the opposite.
        if (x.number != y.number) return x.number > y.number ? 1 : -1;
        if (x.suffix == y.suffix) continue;
        if (x.suffix.empty()) return 1;
        if (y.suffix.empty()) return -1;
        // std::string compares bytes as unsigned, and a prefix ranks below the longer text.
        return x.suffix.compare(y.suffix) > 0 ? 1 : -1;
    }
    return 0;
}

// Keeps the base up to and including its last slash: "games/a/manifest.json" with "a.zip" gives
// "games/a/a.zip". The name isn't checked here; parseManifest has already refused a zip name
// containing a slash.
std::string siblingUrl(std::string_view base, std::string_view name) {
    const size_t slash = base.rfind('/');
    if (slash == std::string_view::npos) return std::string(name);
    std::string url(base.substr(0, slash + 1));
    url += name;
    return url;
}

std::string formatBytes(std::uint64_t bytes) {
    char text[32];
    // Units are tested from the largest down, so 1,500,000 stops at the second test and prints
    // "1.5 MB". Even the largest 64-bit value, "18446744073.7 GB", fits the 32 bytes.
    if (bytes >= 1000000000ull)
        std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / 1e9);
    else if (bytes >= 1000000ull)
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1000000.0);
    else if (bytes >= 1000ull)
        std::snprintf(text, sizeof text, "%.0f KB", static_cast<double>(bytes) / 1000.0);
    else
        std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
    return text;
}

}  // namespace bw::launcher
