// A record written straight to JSON text through its field list (`writeRecordText`, the visitor
// `FieldTextWriter`), giving the bytes that dumping `writeRecord`'s value gives, without the value:
// the same keys in the same order, left out by the same rule (`detail::isWritten`), each kind in
// the library's own form. A custom field writes through its text function when it has one, else
// through its value function, else by its type, as the value writer does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "schema/field.hpp"
#include "schema/field_writer.hpp"
#include "schema/json_text_out.hpp"
#include "schema/record_reader.hpp"

namespace bw {

template <Reflected R>
[[gnu::noinline, gnu::flatten]] void writeRecordText(const R& record, JsonTextOut& out);

// ---- Writing one member by its kind -------------------------------------------------------------
// The twins of field_writer.hpp's `writeMember`, one per kind.

inline void writeStringListText(const std::vector<std::string>& list, JsonTextOut& out) {
    out.openArray();
    for (const std::string& s : list) {
        out.item();
        out.value(s);
    }
    out.closeArray();
}

inline void writeMemberText(kind::Int32, std::int32_t v, JsonTextOut& out) { out.value(v); }
inline void writeMemberText(kind::UInt32, std::uint32_t v, JsonTextOut& out) { out.value(v); }
inline void writeMemberText(kind::Bool, bool v, JsonTextOut& out) { out.value(v); }
inline void writeMemberText(kind::Id, const std::string& v, JsonTextOut& out) { out.value(v); }
inline void writeMemberText(kind::Text, const std::string& v, JsonTextOut& out) { out.value(v); }
inline void writeMemberText(kind::IdList, const std::vector<std::string>& v, JsonTextOut& out) {
    writeStringListText(v, out);
}
inline void writeMemberText(kind::TextList, const std::vector<std::string>& v, JsonTextOut& out) {
    writeStringListText(v, out);
}
inline void writeMemberText(kind::IntList, const std::vector<std::int32_t>& v, JsonTextOut& out) {
    out.openArray();
    for (const std::int32_t n : v) {
        out.item();
        out.value(n);
    }
    out.closeArray();
}
inline void writeMemberText(kind::Json, const ordered_json& v, JsonTextOut& out) { out.json(v); }
template <Reflected R>
void writeMemberText(kind::Record, const R& v, JsonTextOut& out) {
    writeRecordText(v, out);
}
template <Reflected R>
void writeMemberText(kind::RecordList, const std::vector<R>& v, JsonTextOut& out) {
    out.openArray();
    for (const R& record : v) {
        out.item();
        writeRecordText(record, out);
    }
    out.closeArray();
}
template <NamedEnum E>
void writeMemberText(kind::Enum, E v, JsonTextOut& out) {
    out.value(enumName(v));
}
template <class Inner, class T>
void writeMemberText(kind::Optional<Inner> k, const std::optional<T>& v, JsonTextOut& out) {
    writeMemberText(k.inner, *v, out);
}
template <class M>
void writeMemberText(kind::Custom<M> k, const M& v, JsonTextOut& out) {
    if (k.writeText) {
        k.writeText(v, out);
    } else if (k.write) {
        out.json(k.write(v));
    } else if constexpr (detail::WritableByType<M>::value) {
        writeMemberText(decltype(detail::deduceKind<M>()){}, v, out);
    }
    // else unreachable: the field writer asks canWrite first
}

// ---- The visitor --------------------------------------------------------------------------------

namespace detail {
// Whether every key of R's list goes into the text as it is, with nothing to escape.
template <Reflected R>
consteval bool keysArePlain() {
    bool plain = true;
    R::reflect([&plain](const auto& row) {
        for (const char c : row.info.key) plain = plain && c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    return plain;
}
}  // namespace detail

// Writes each field handed to it, taken from `record`, as a member of the object open in `out`.
template <class R>
struct FieldTextWriter {
    const R& record;
    JsonTextOut& out;

    template <class Owner, class M, class K>
    void operator()(const Field<Owner, M, K>& row) const {
        if (!detail::isWritten(row, record)) return;
        out.plainKey(row.info.key);
        writeMemberText(row.kind, row.of(record), out);
    }
};

// One function per record type, each with its whole list folded in: the rows of a list are built
// anew on every walk, and only inlined all the way down do they cost nothing but the members'
// own writing (otherwise building them took as long as writing). A nested record's writer stays a
// call of its own.
template <Reflected R>
[[gnu::noinline, gnu::flatten]] void writeRecordText(const R& record, JsonTextOut& out) {
    // A value object given one key twice keeps the first place and the last value; text would
    // write both, so a list that names a key twice is refused here rather than written two ways.
    static_assert(detail::keysAreUnique<R>(), "a field list names a key twice");
    static_assert(detail::keysArePlain<R>(), "a field list key needs escaping");
    out.openObject();
    R::reflect(FieldTextWriter<R>{record, out});
    out.closeObject();
}

}  // namespace bw
