// The generic writers of the schema: a record into a JSON object through its field list
// (`writeFields`, the visitor `FieldWriter`), lists of records and of strings, enumerations by name.
// Keys come out in list order, so a written document has exactly the reader's keys in the reader's
// order. A member is left out only when it is an absent optional (never written as null), or when
// its field is flagged omit-if-default and the member equals that of the type's default-made record.
// Writing checks nothing and never fails on content: ids, limits and required fields are the
// validator's.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "schema/field.hpp"
#include "schema/json_text.hpp"

namespace bw {

// The default-made record of a type, the one every omit-if-default test compares with: made once, on
// first use (thread-safely), never changed, so a left-out member costs no allocation.
template <Reflected R>
const R& defaultRecord() {
    static const R value{};
    return value;
}

// Fills `out` (an empty object the caller owns) with R's fields in list order.
template <Reflected R>
void writeFields(const R& record, ordered_json& out);

// A record as a new JSON object.
template <Reflected R>
ordered_json writeRecord(const R& record);

// A list of records as an array of objects, one per record in list order; an empty list is [].
template <Reflected R>
ordered_json writeRecordList(const std::vector<R>& records);

// A list of strings as an array of the strings as held, in list order; empty strings and repeats
// are kept. The id-list twin is the same array (ids are not checked on the way out).
inline ordered_json writeStringList(const std::vector<std::string>& list) { return ordered_json(list); }
inline ordered_json writeIdList(const std::vector<std::string>& ids) { return writeStringList(ids); }

// An enumeration value as its JSON name; a value outside the names table is the empty string, which
// its reader then refuses.
template <NamedEnum E>
ordered_json writeEnum(E value) {
    return std::string(enumName(value));
}

// ---- Writing one member by its kind -------------------------------------------------------------
// One overload per kind; the field writer picks them by the kind's type. Absent optionals never get
// here: the field writer leaves their keys out.

inline ordered_json writeMember(kind::Int32, std::int32_t v) { return v; }
inline ordered_json writeMember(kind::UInt32, std::uint32_t v) { return v; }
inline ordered_json writeMember(kind::Bool, bool v) { return v; }
inline ordered_json writeMember(kind::Id, const std::string& v) { return v; }
inline ordered_json writeMember(kind::Text, const std::string& v) { return v; }
inline ordered_json writeMember(kind::IdList, const std::vector<std::string>& v) { return writeIdList(v); }
inline ordered_json writeMember(kind::TextList, const std::vector<std::string>& v) { return writeStringList(v); }
inline ordered_json writeMember(kind::IntList, const std::vector<std::int32_t>& v) { return ordered_json(v); }
inline ordered_json writeMember(kind::Json, const ordered_json& v) { return v; }
template <Reflected R>
ordered_json writeMember(kind::Record, const R& v) {
    return writeRecord(v);
}
template <Reflected R>
ordered_json writeMember(kind::RecordList, const std::vector<R>& v) {
    return writeRecordList(v);
}
template <NamedEnum E>
ordered_json writeMember(kind::Enum, E v) {
    return writeEnum(v);
}
template <class Inner, class T>
ordered_json writeMember(kind::Optional<Inner> k, const std::optional<T>& v) {
    return writeMember(k.inner, *v);
}

namespace detail {

// Whether a member's C++ type alone says how to write it: the types `field` accepts.
template <class M>
struct WritableByType
    : std::bool_constant<std::is_same_v<M, bool> || std::is_same_v<M, std::int32_t> ||
                         std::is_same_v<M, std::uint32_t> || NamedEnum<M> || std::is_same_v<M, ordered_json> ||
                         Reflected<M>> {};
template <class A>
struct WritableByType<std::vector<std::int32_t, A>> : std::true_type {};
template <class T, class A>
struct WritableByType<std::vector<T, A>> : std::bool_constant<Reflected<T>> {};
template <class T>
struct WritableByType<std::optional<T>>
    : std::bool_constant<!std::is_same_v<T, std::string> && WritableByType<T>::value> {};

// Whether a row's member can be written at all: a custom field needs its write function unless its
// type is writable by type. A custom member that can't be written is left out.
template <class M, class K>
bool canWrite(const K&) {
    return true;
}
template <class M>
bool canWrite(const kind::Custom<M>& k) {
    return k.write != nullptr || WritableByType<M>::value;
}

}  // namespace detail

template <class M>
ordered_json writeMember(kind::Custom<M> k, const M& v) {
    if (k.write) return k.write(v);
    if constexpr (detail::WritableByType<M>::value) {
        return writeMember(decltype(detail::deduceKind<M>()){}, v);
    } else {
        return ordered_json::object();  // unreachable: the field writer asks canWrite first
    }
}

// ---- The visitor --------------------------------------------------------------------------------

namespace detail {
// Whether a row's member gets a key: not an absent optional, not a flagged member at its default,
// and writable at all.
template <class R, class Owner, class M, class K>
bool isWritten(const Field<Owner, M, K>& row, const R& record) {
    static_assert(std::equality_comparable<M>, "a written member is compared with its default: give it ==");
    const M& member = row.of(record);
    if constexpr (IsOptional<M>::value) {
        if (!member.has_value()) return false;
    }
    if (row.info.omitIfDefault && member == row.of(defaultRecord<R>())) return false;
    return canWrite<M>(row.kind);
}
}  // namespace detail

// Appends each field handed to it, taken from `record`, to `out` under the field's key.
template <class R>
struct FieldWriter {
    const R& record;
    ordered_json& out;

    template <class Owner, class M, class K>
    void operator()(const Field<Owner, M, K>& row) const {
        if (!detail::isWritten(row, record)) return;
        out[std::string(row.info.key)] = writeMember(row.kind, row.of(record));
    }
};

// ---- Definitions --------------------------------------------------------------------------------

template <Reflected R>
void writeFields(const R& record, ordered_json& out) {
    if (out.is_null()) out = ordered_json::object();
    // An order-keeping object is a vector of (const key, value) pairs; the const key makes their
    // move a copy, so every growth of the vector would deep-copy the members already written (whole
    // lists of entities for the state). Room for exactly the members to come means it never grows
    // and holds no unused slots.
    if (out.is_object()) {
        std::size_t written = 0;
        R::reflect([&](const auto& row) { written += detail::isWritten(row, record) ? 1 : 0; });
        auto& members = out.get_ref<ordered_json::object_t&>();
        members.reserve(members.size() + written);
    }
    R::reflect(FieldWriter<R>{record, out});
}

template <Reflected R>
ordered_json writeRecord(const R& record) {
    ordered_json out = ordered_json::object();
    writeFields(record, out);
    return out;
}

template <Reflected R>
ordered_json writeRecordList(const std::vector<R>& records) {
    ordered_json out = ordered_json::array();
    out.get_ref<ordered_json::array_t&>().reserve(records.size());
    for (const R& record : records) out.push_back(writeRecord(record));
    return out;
}

}  // namespace bw
