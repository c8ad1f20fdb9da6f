// Validation of records already read: the three field checks (integer range, id syntax and
// reference, required text), the word for each reference kind, and `FieldValidator`, the visitor
// that walks a record's field list and hands every member to the check of its kind. Every finding
// is an error at the member's path with the context's file; nothing is ever changed or skipped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ref_resolver.hpp"
#include "schema/schema.hpp"

namespace bw {

inline constexpr std::string_view kRequiredIdEmptyMessage = "required id is empty";
inline constexpr std::string_view kRequiredFieldEmptyMessage = "required field is empty";
inline constexpr std::string_view kRequiredFieldMissingMessage = "required field is missing";
inline constexpr std::string_view kMustNotBeEmptyMessage = "must not be empty";

// "tile", "NPC template", ...; "reference" for None and for any value past the last kind.
std::string_view refKindName(RefKind kind);

// The field's min and max, both inclusive, each reported on its own ("at least" first). Takes
// 64 bits so an unsigned 32-bit member above 2^31 is compared as the number it is.
void checkIntRange(std::int64_t value, const FieldInfo& field, const ValidationContext& context, std::string_view path);

// Empty: an error only when required. Otherwise the id syntax (a-z first, then a-z, 0-9, '_', '.'),
// then, when the field names a kind and the context has a resolver, whether the id exists.
void checkId(std::string_view id, const FieldInfo& field, const ValidationContext& context, std::string_view path);

// A required free text must not be empty; nothing else about a text is checked.
void checkRequiredString(std::string_view text, const FieldInfo& field, const ValidationContext& context,
                         std::string_view path);

// Lists of plain values: "must not be empty" when the field is required and the list is, then each
// element at path[i] under the list's own FieldInfo (its required flag, range and kind apply to
// every element).
void checkIdList(const std::vector<std::string>& ids, const FieldInfo& field, const ValidationContext& context,
                 std::string_view path);
void checkStringList(const std::vector<std::string>& texts, const FieldInfo& field, const ValidationContext& context,
                     std::string_view path);
void checkIntList(const std::vector<std::int32_t>& values, const FieldInfo& field, const ValidationContext& context,
                  std::string_view path);

// A grid cell: its two coordinates carry no limits, so a cell never reports here; whether it lies
// on a grid is the check of the record that holds it.
void checkTilePos(const TilePos& pos, const ValidationContext& context, std::string_view path);

// Absent: "required field is missing" when the field is required; present: the field's range.
void checkOptionalInt(const std::optional<std::int32_t>& value, const FieldInfo& field,
                      const ValidationContext& context, std::string_view path);

// Walks R's field list at `path` (empty for a file's top-level record).
template <Reflected R>
void validateFields(const R& record, const ValidationContext& context, std::string_view path);

// A list of records: the non-empty rule, then every element's fields at path[i].
template <Reflected R>
void checkNonEmpty(const std::vector<R>& records, const FieldInfo& field, const ValidationContext& context,
                   std::string_view path);

// An optional value: absent and required is "required field is missing"; a present record is
// walked at the same path (no key added); a present integer is range-checked; a present
// enumeration needs nothing.
template <class T>
void checkRequired(const std::optional<T>& value, const FieldInfo& field, const ValidationContext& context,
                   std::string_view path);

// The visitor: each row handed to it is checked on `record` at joinKeyPath(path, key). `depth`
// counts enclosing records; a tree deeper than reading ever builds (kMaxReadDepth) is refused
// with one error rather than walked, so a record built in code can't exhaust the stack here.
template <class R>
struct FieldValidator {
    const R& record;
    const ValidationContext& context;
    std::string_view path;
    std::uint32_t depth = 0;

    template <class Owner, class M, class K>
    void operator()(const Field<Owner, M, K>& row) const;
};

// ---- Definitions --------------------------------------------------------------------------------
// Every overload is declared before any is defined: they call one another through nested records.

namespace detail {

template <Reflected R>
void validateFieldsAt(const R& record, const ValidationContext& context, std::string_view path, std::uint32_t depth);
template <Reflected R>
void validateRecordList(const std::vector<R>& records, const FieldInfo& field, const ValidationContext& context,
                        std::string_view path, std::uint32_t depth);

inline void validateMember(kind::Int32, std::int32_t v, const FieldInfo& f, const ValidationContext& c,
                           std::string_view p, std::uint32_t) {
    checkIntRange(v, f, c, p);
}
inline void validateMember(kind::UInt32, std::uint32_t v, const FieldInfo& f, const ValidationContext& c,
                           std::string_view p, std::uint32_t) {
    checkIntRange(v, f, c, p);
}
inline void validateMember(kind::Id, const std::string& v, const FieldInfo& f, const ValidationContext& c,
                           std::string_view p, std::uint32_t) {
    checkId(v, f, c, p);
}
inline void validateMember(kind::Text, const std::string& v, const FieldInfo& f, const ValidationContext& c,
                           std::string_view p, std::uint32_t) {
    checkRequiredString(v, f, c, p);
}
inline void validateMember(kind::IdList, const std::vector<std::string>& v, const FieldInfo& f,
                           const ValidationContext& c, std::string_view p, std::uint32_t) {
    checkIdList(v, f, c, p);
}
inline void validateMember(kind::TextList, const std::vector<std::string>& v, const FieldInfo& f,
                           const ValidationContext& c, std::string_view p, std::uint32_t) {
    checkStringList(v, f, c, p);
}
inline void validateMember(kind::IntList, const std::vector<std::int32_t>& v, const FieldInfo& f,
                           const ValidationContext& c, std::string_view p, std::uint32_t) {
    checkIntList(v, f, c, p);
}
// Booleans, enumerations and raw JSON have nothing to check: a bad name was reported while reading.
template <class M>
void validateMember(kind::Bool, const M&, const FieldInfo&, const ValidationContext&, std::string_view, std::uint32_t) {}
template <class M>
void validateMember(kind::Enum, const M&, const FieldInfo&, const ValidationContext&, std::string_view, std::uint32_t) {}
template <class M>
void validateMember(kind::Json, const M&, const FieldInfo&, const ValidationContext&, std::string_view, std::uint32_t) {}
template <Reflected R>
void validateMember(kind::Record, const R& v, const FieldInfo&, const ValidationContext& c, std::string_view p,
                    std::uint32_t depth);
template <Reflected R>
void validateMember(kind::RecordList, const std::vector<R>& v, const FieldInfo& f, const ValidationContext& c,
                    std::string_view p, std::uint32_t depth);
template <class Inner, class T>
void validateMember(kind::Optional<Inner> k, const std::optional<T>& v, const FieldInfo& f,
                    const ValidationContext& c, std::string_view p, std::uint32_t depth);
template <class M>
void validateMember(kind::Custom<M>, const M& v, const FieldInfo& f, const ValidationContext& c, std::string_view p,
                    std::uint32_t depth);

template <Reflected R>
void validateMember(kind::Record, const R& v, const FieldInfo&, const ValidationContext& c, std::string_view p,
                    std::uint32_t depth) {
    validateFieldsAt(v, c, p, depth);
}

template <Reflected R>
void validateMember(kind::RecordList, const std::vector<R>& v, const FieldInfo& f, const ValidationContext& c,
                    std::string_view p, std::uint32_t depth) {
    validateRecordList(v, f, c, p, depth);
}

template <class Inner, class T>
void validateMember(kind::Optional<Inner> k, const std::optional<T>& v, const FieldInfo& f,
                    const ValidationContext& c, std::string_view p, std::uint32_t depth) {
    if (!v) {
        if (f.required) c.error(std::string(p), std::string(kRequiredFieldMissingMessage));
        return;
    }
    validateMember(k.inner, *v, f, c, p, depth);
}

// A custom reader says nothing about checks: go by the member's type.
template <class M>
void validateMember(kind::Custom<M>, const M& v, const FieldInfo& f, const ValidationContext& c, std::string_view p,
                    std::uint32_t depth) {
    if constexpr (Reflected<M>) {
        validateFieldsAt(v, c, p, depth);
    } else if constexpr (IsVector<M>::value) {
        if constexpr (Reflected<typename M::value_type>) validateRecordList(v, f, c, p, depth);
    } else if constexpr (IsOptional<M>::value) {
        if (!v) {
            if (f.required) c.error(std::string(p), std::string(kRequiredFieldMissingMessage));
        } else if constexpr (Reflected<typename M::value_type>) {
            validateFieldsAt(*v, c, p, depth);
        }
    }
}

template <Reflected R>
void validateRecordList(const std::vector<R>& records, const FieldInfo& field, const ValidationContext& context,
                        std::string_view path, std::uint32_t depth) {
    if (field.required && records.empty()) context.error(std::string(path), std::string(kMustNotBeEmptyMessage));
    for (std::size_t i = 0; i < records.size(); ++i) {
        validateFieldsAt(records[i], context, indexKeyPath(path, i), depth);
    }
}

template <Reflected R>
void validateFieldsAt(const R& record, const ValidationContext& context, std::string_view path, std::uint32_t depth) {
    if (depth >= kMaxReadDepth) {
        context.error(std::string(path), std::string(kTooDeepMessage));
        return;
    }
    R::reflect(FieldValidator<R>{record, context, path, depth + 1});
}

}  // namespace detail

template <class R>
template <class Owner, class M, class K>
void FieldValidator<R>::operator()(const Field<Owner, M, K>& row) const {
    const std::string at = joinKeyPath(path, row.info.key);
    detail::validateMember(row.kind, row.of(record), row.info, context, at, depth);
}

template <Reflected R>
void validateFields(const R& record, const ValidationContext& context, std::string_view path) {
    detail::validateFieldsAt(record, context, path, 0);
}

template <Reflected R>
void checkNonEmpty(const std::vector<R>& records, const FieldInfo& field, const ValidationContext& context,
                   std::string_view path) {
    detail::validateRecordList(records, field, context, path, 0);
}

template <class T>
void checkRequired(const std::optional<T>& value, const FieldInfo& field, const ValidationContext& context,
                   std::string_view path) {
    using K = decltype(detail::deduceKind<T>());
    detail::validateMember(kind::Optional<K>{}, value, field, context, path, 0);
}

}  // namespace bw
