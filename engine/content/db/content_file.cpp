// The content file envelope and the small rules of record folders.
#include "engine/content/db/content_file.hpp"

#include <cstdint>
#include <string>

namespace bw {

namespace {

// Turns a source's file into a checked JSON object, or into nothing. readContentFile guards the
// size on both sides of the read, then hands the text to parseContentFile, which checks the top
// level before the version. The helpers in `detail` tie a record's id to its file name for
// loadRecordDir.
bool tooLarge(std::uint64_t bytes, std::string_view path, Diagnostics& diagnostics) {
    // The limit itself is allowed: 67108864 bytes pass, 67108865 do not.
    if (bytes <= kMaxContentFileBytes) return false;
    diagnostics.error(std::string(path), "",
                      "file is " + std::to_string(bytes) + " bytes, a content file may be at most " +
                          std::to_string(kMaxContentFileBytes));
    return true;
}

}  // namespace

std::optional<ordered_json> readContentFile(const IContentSource& source, std::string_view path,
                                            Diagnostics& diagnostics, IfAbsent ifAbsent) {
    // Asked first so that an oversized file is never pulled into memory. A source that can't tell
    // the size gives none, and the read goes ahead.
    if (const std::optional<std::uint64_t> size = source.size(path); size && tooLarge(*size, path, diagnostics))
        return std::nullopt;
    const std::optional<std::string> text = source.read(path);
    // Only none means absent. An empty text goes on to the parser: FolderSource returns one for a
    // file that exists but can't be read, so it isn't taken for a missing file.
    if (!text) {
        if (ifAbsent == IfAbsent::Report) diagnostics.error(std::string(path), "", "file not found");
        return std::nullopt;
    }
    // Measured now when the source couldn't tell before, or the file grew since: still not parsed.
    if (tooLarge(text->size(), path, diagnostics)) return std::nullopt;
    return parseContentFile(*text, path, diagnostics);
}

std::optional<ordered_json> parseContentFile(std::string_view text, std::string_view path, Diagnostics& diagnostics) {
    std::optional<ordered_json> document = parseJsonText(text, diagnostics, path);
    if (!document) return std::nullopt;
    if (!document->is_object()) {
        diagnostics.error(std::string(path), "", "top level must be a JSON object");
        return std::nullopt;
    }
    const ordered_json* version = findMember(*document, "schemaVersion");
    // A version written as 1.0 is refused too, since nlohmann holds it as a float.
    if (version == nullptr || !version->is_number_integer()) {
        diagnostics.error(std::string(path), "schemaVersion", "missing or not an integer");
        return std::nullopt;
    }
    // nlohmann keeps every non-negative integer unsigned: compared in its own type, a huge version
    // is a newer format, never a wrapped-round negative one.
    bool tooNew = false, tooOld = false;
    std::string shown;
    // For example, 18446744073709551615 read as a signed number would be -1 and be called too old.
    // Unsigned, it is rightly too new.
    if (version->is_number_unsigned()) {
        const auto v = version->get<std::uint64_t>();
        tooNew = v > static_cast<std::uint64_t>(kContentSchemaVersion);
        tooOld = v < 1;
        shown = std::to_string(v);
    } else {
        // Parsed text comes here only with a negative version, which ends as too old.
        const auto v = version->get<std::int64_t>();
        tooNew = v > kContentSchemaVersion;
        tooOld = v < 1;
        shown = std::to_string(v);
    }
    if (tooNew) {
        diagnostics.error(std::string(path), "schemaVersion",
                          "file is schema version " + shown + ", this engine reads up to " +
                              std::to_string(kContentSchemaVersion));
        return std::nullopt;
    }
    if (tooOld) {
        diagnostics.error(std::string(path), "schemaVersion", "must be 1 or higher");
        return std::nullopt;
    }
    return document;
}

void loadMapDir(const IContentSource& source, std::string_view folder, RecordTable<MapDoc>& table,
                Diagnostics& diagnostics) {
    loadRecordDir(source, folder, table, diagnostics, readMapDoc);
}

namespace detail {

// "guard.json" gives "guard", and a bare ".json" gives an empty stem, not none. The view points
// into `name`, which must outlive it.
std::optional<std::string_view> contentFileStem(std::string_view name) {
    constexpr std::string_view kSuffix = ".json";
    if (name.size() < kSuffix.size() || !name.ends_with(kSuffix)) return std::nullopt;
    return name.substr(0, name.size() - kSuffix.size());
}

// On false, loadRecordDir drops the record before it reaches the table, so a record's key is also
// its file's stem.
bool recordIdMatches(std::string_view id, std::string_view stem, Diagnostics& diagnostics, const std::string& path) {
    if (id == stem) return true;
    diagnostics.error(path, "id",
                      "id '" + std::string(id) + "' does not match the file name '" + std::string(stem) + "'");
    return false;
}

}  // namespace detail

}  // namespace bw
