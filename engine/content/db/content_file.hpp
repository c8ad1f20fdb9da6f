// The envelope every content file shares (a JSON object with "schemaVersion" 1) and the loading of
// one record folder: each "<id>.json" read, checked, and filed under its id in a table.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/map/map_doc.hpp"
#include "schema/content_source.hpp"
#include "schema/schema.hpp"

namespace bw {

// A table of records by id, in byte-wise id order. Lookups take a view, so finding allocates nothing.
template <class T>
using RecordTable = std::map<std::string, T, std::less<>>;

// The newest content format this engine reads.
inline constexpr std::int64_t kContentSchemaVersion = 1;

// The most a content file may hold. The largest real document (a 512 x 512 map with everything on
// it) is under 2 MB; a stray file past this is turned away before it is read or parsed.
inline constexpr std::uint64_t kMaxContentFileBytes = std::uint64_t{64} << 20;

// Whether a file the source lacks is reported ("file not found") or left out without a word.
enum class IfAbsent { Report, Skip };

// Reads `path` from the source and checks its envelope; on any failure one error with `path` as
// its file ("file not found" unless skipped, a size past kMaxContentFileBytes, the parser's
// message, "top level must be a JSON object", or a schemaVersion message at "schemaVersion") and
// none.
std::optional<ordered_json> readContentFile(const IContentSource& source, std::string_view path,
                                            Diagnostics& diagnostics, IfAbsent ifAbsent = IfAbsent::Report);

// The envelope checks on a text already read.
std::optional<ordered_json> parseContentFile(std::string_view text, std::string_view path, Diagnostics& diagnostics);

// Every listed name ending in ".json" (case-sensitive) is read as "<folder>/<name>" in the
// source's order; a record whose id differs from the name less ".json" is reported and dropped,
// and an id already in the table keeps its first record.
template <class T>
void loadRecordDir(const IContentSource& source, std::string_view folder, RecordTable<T>& table,
                   Diagnostics& diagnostics, ReadFn<T> read);

// One folder of map documents (maps/ or prefabs/), loaded as any record folder with readMapDoc.
void loadMapDir(const IContentSource& source, std::string_view folder, RecordTable<MapDoc>& table,
                Diagnostics& diagnostics);

// ---- Definitions --------------------------------------------------------------------------------

namespace detail {
// The stem of a content file's name, or none for a name that is no content file.
std::optional<std::string_view> contentFileStem(std::string_view name);
// A detached table node holding a default-made record under the empty key.
template <class T>
typename RecordTable<T>::node_type freshNode() {
    RecordTable<T> one;
    one.try_emplace(std::string());
    return one.extract(one.begin());
}
// The id-mismatch error, or nothing when the record's id is its file's stem.
bool recordIdMatches(std::string_view id, std::string_view stem, Diagnostics& diagnostics, const std::string& path);
}  // namespace detail

template <class T>
void loadRecordDir(const IContentSource& source, std::string_view folder, RecordTable<T>& table,
                   Diagnostics& diagnostics, ReadFn<T> read) {
    std::string path;  // one buffer for every file's path
    for (const std::string& name : source.list(folder)) {
        const auto stem = detail::contentFileStem(name);
        if (!stem) continue;
        path.assign(folder).append("/").append(name);
        const std::optional<ordered_json> document = readContentFile(source, path, diagnostics);
        if (!document) continue;
        // Read straight into a table node, re-keyed once the id is known: records run to kilobytes,
        // and moving each one into the table would copy it all once more.
        auto node = detail::freshNode<T>();
        T& record = node.mapped();
        read(*document, record, ReadContext{diagnostics, path}, "");
        if (!detail::recordIdMatches(record.id, *stem, diagnostics, path)) continue;
        node.key() = record.id;
        table.insert(std::move(node));  // a name listed twice keeps its first record
    }
}

}  // namespace bw
