// Helpers for testing a record's field list (not the reading mechanism, which has its own tests):
// a document with every key set to null, the diagnostics reading it must give, and diagnostics as
// text lines so a failing comparison prints readably. Header-only; no test framework needed.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "schema/record_reader.hpp"

namespace bw {

// {"key": null, ...} with every key of R's list, in list order.
template <Reflected R>
ordered_json nullsDocument() {
    ordered_json document = ordered_json::object();
    R::reflect([&document](const auto& row) { document[std::string(row.info.key)] = nullptr; });
    return document;
}

namespace detail {
template <class K>
struct NullMessage {
    static constexpr std::string_view expected = "";  // null is taken silently (optional, raw JSON)
};
template <> struct NullMessage<kind::Int32> { static constexpr std::string_view expected = "an integer"; };
template <> struct NullMessage<kind::UInt32> { static constexpr std::string_view expected = "an integer"; };
template <> struct NullMessage<kind::Bool> { static constexpr std::string_view expected = "true or false"; };
template <> struct NullMessage<kind::Id> { static constexpr std::string_view expected = "an id string"; };
template <> struct NullMessage<kind::Text> { static constexpr std::string_view expected = "a string"; };
template <> struct NullMessage<kind::IdList> { static constexpr std::string_view expected = "an array"; };
template <> struct NullMessage<kind::TextList> { static constexpr std::string_view expected = "an array"; };
template <> struct NullMessage<kind::IntList> { static constexpr std::string_view expected = "an array"; };
template <> struct NullMessage<kind::RecordList> { static constexpr std::string_view expected = "an array"; };
template <> struct NullMessage<kind::Record> { static constexpr std::string_view expected = "an object"; };
template <> struct NullMessage<kind::Enum> { static constexpr std::string_view expected = "a string"; };
template <class>
inline constexpr bool kIsCustom = false;
template <class M>
inline constexpr bool kIsCustom<kind::Custom<M>> = true;
}  // namespace detail

// What reading nullsDocument<R>() at `path` must report: one error per field, in list order, at
// the field's path, worded by the field's kind ("expected an id string, got null"). Optional and
// raw-JSON fields take null without a word. A custom field reports whatever its reader says of
// null. Comparing this with a real read catches a mistyped key, a wrong kind and a wrong order.
template <Reflected R>
Diagnostics expectedNullDiagnostics(std::string_view file, std::string_view path = "") {
    Diagnostics expected;
    R::reflect([&](const auto& row) {
        using Row = std::remove_cvref_t<decltype(row)>;
        using K = typename Row::Kind;
        const std::string at = joinKeyPath(path, row.info.key);
        if constexpr (detail::kIsCustom<K>) {
            typename Row::Member scratch{};
            readMember(row.kind, ordered_json(nullptr), scratch, ReadContext{expected, file, 1}, at);
        } else if constexpr (!detail::NullMessage<K>::expected.empty()) {
            expected.error(std::string(file), at,
                           "expected " + std::string(detail::NullMessage<K>::expected) + ", got null");
        }
    });
    return expected;
}

// One line per entry, as toText writes it.
inline std::vector<std::string> diagnosticLines(const Diagnostics& diagnostics) {
    std::vector<std::string> lines;
    for (const auto& entry : diagnostics) lines.push_back(entry.toText());
    return lines;
}

}  // namespace bw
