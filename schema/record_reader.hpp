// The generic readers of the schema: a record from a JSON object through its field list
// (`readObject`), lists of records, optional members, enumerations by name, and the key check.
// Reading never throws and never stops early: every field, element and key is visited, each
// problem is one entry at the value's key path, and a member that failed keeps its value.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "schema/field.hpp"
#include "schema/key_path.hpp"
#include "schema/read_context.hpp"
#include "schema/value_readers.hpp"

namespace bw {

inline constexpr std::string_view kUnknownKeyMessage = "unknown key, ignored (typo?)";

// A record: not an object -> "expected an object", record untouched. Otherwise each field of the
// list in list order (absent keys leave their members alone), then a warning for every key of the
// object the list doesn't know, in document order.
template <Reflected R>
void readObject(const ordered_json& value, R& target, const ReadContext& context, std::string_view path);

// A list of records: not an array -> "expected an array", list untouched. Otherwise exactly one
// element per array element, each a fresh R{} read at path[i], kept also when it had errors.
template <Reflected R>
void readArray(const ordered_json& value, std::vector<R>& target, const ReadContext& context, std::string_view path);

// An optional record, list, integer or enumeration: null empties it; any other value is read into
// a fresh T{} that is then stored, also when reading it reported errors.
template <class T>
void readOptional(const ordered_json& value, std::optional<T>& target, const ReadContext& context,
                  std::string_view path);

// An enumeration by its JSON name: not a string -> "expected a string"; a name outside the table
// -> "unknown value 'x' (allowed: a, b, c)"; either way the member keeps its value.
template <NamedEnum E>
void readEnum(const ordered_json& value, E& target, const ReadContext& context, std::string_view path);

// Whether a JSON key is the key of one of R's fields (exact, case-sensitive).
template <Reflected R>
bool isKnownKey(std::string_view key);

// ---- Reading one member by its kind -------------------------------------------------------------
// One overload per kind; the field reader and the optional reader pick them by the kind's type.

inline void readMember(kind::Int32, const ordered_json& v, std::int32_t& m, const ReadContext& c, std::string_view p) {
    readIntInRange(v, m, c, p);
}
inline void readMember(kind::UInt32, const ordered_json& v, std::uint32_t& m, const ReadContext& c,
                       std::string_view p) {
    readUnsignedInRange(v, m, c, p);
}
inline void readMember(kind::Bool, const ordered_json& v, bool& m, const ReadContext& c, std::string_view p) {
    readBool(v, m, c, p);
}
inline void readMember(kind::Id, const ordered_json& v, std::string& m, const ReadContext& c, std::string_view p) {
    readIdString(v, m, c, p);
}
inline void readMember(kind::Text, const ordered_json& v, std::string& m, const ReadContext& c, std::string_view p) {
    readText(v, m, c, p);
}
inline void readMember(kind::IdList, const ordered_json& v, std::vector<std::string>& m, const ReadContext& c,
                       std::string_view p) {
    readIdList(v, m, c, p);
}
inline void readMember(kind::TextList, const ordered_json& v, std::vector<std::string>& m, const ReadContext& c,
                       std::string_view p) {
    readStringList(v, m, c, p);
}
inline void readMember(kind::IntList, const ordered_json& v, std::vector<std::int32_t>& m, const ReadContext& c,
                       std::string_view p) {
    readIntList(v, m, c, p);
}
inline void readMember(kind::Json, const ordered_json& v, ordered_json& m, const ReadContext& c, std::string_view p) {
    readJsonValue(v, m, c, p);
}
template <Reflected R>
void readMember(kind::Record, const ordered_json& v, R& m, const ReadContext& c, std::string_view p) {
    readObject(v, m, c, p);
}
template <Reflected R>
void readMember(kind::RecordList, const ordered_json& v, std::vector<R>& m, const ReadContext& c, std::string_view p) {
    readArray(v, m, c, p);
}
template <NamedEnum E>
void readMember(kind::Enum, const ordered_json& v, E& m, const ReadContext& c, std::string_view p) {
    readEnum(v, m, c, p);
}
template <class M>
void readMember(kind::Custom<M> k, const ordered_json& v, M& m, const ReadContext& c, std::string_view p) {
    if (k.read) k.read(v, m, c, p);
}
template <class Inner, class T>
void readMember(kind::Optional<Inner> k, const ordered_json& v, std::optional<T>& m, const ReadContext& c,
                std::string_view p) {
    if (v.is_null()) {
        m.reset();
        return;
    }
    T fresh{};
    readMember(k.inner, v, fresh, c, p);
    m = std::move(fresh);
}

// ---- The two visitors of this library -----------------------------------------------------------

// Reads each field handed to it from `object` into `record`; the fields' paths hang off `path`.
template <class R>
struct FieldReader {
    const ordered_json& object;
    R& record;
    const ReadContext& context;
    std::string_view path;

    template <class Owner, class M, class K>
    void operator()(const Field<Owner, M, K>& row) const {
        const ordered_json* value = findMember(object, row.info.key);
        if (value == nullptr) return;
        readMember(row.kind, *value, row.of(record), context, joinKeyPath(path, row.info.key));
    }
};

// Remembers whether any field handed to it has the key sought.
struct KeyMatcher {
    bool found = false;
    std::string_view key;

    template <class F>
    constexpr void operator()(const F& row) {
        if (!found && row.info.key == key) found = true;
    }
};

// ---- The field table of a record type ------------------------------------------------------------
// Reading looks a JSON member's field up in a table made once per record type: the keys sorted at
// compile time, and a reader per field made on first use. Walking the field list instead (once to
// read each field, once more per member to find unknown keys) builds every row of the list each
// time and made reading cost several times the parse.

namespace detail {

struct KeyPosition {
    std::string_view key;
    std::size_t position = 0;  // in the record's list
};

inline constexpr std::size_t kNoField = static_cast<std::size_t>(-1);

// Shorter keys first, then byte order: most steps of a search end at comparing two lengths.
constexpr bool keyBefore(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

template <Reflected R>
consteval std::size_t fieldCount() {
    std::size_t count = 0;
    R::reflect([&count](const auto&) { ++count; });
    return count;
}

template <Reflected R>
consteval auto sortedKeys() {
    std::array<KeyPosition, fieldCount<R>()> keys{};
    std::size_t position = 0;
    R::reflect([&](const auto& row) {
        keys[position] = KeyPosition{row.info.key, position};
        ++position;
    });
    std::sort(keys.begin(), keys.end(), [](const KeyPosition& a, const KeyPosition& b) { return keyBefore(a.key, b.key); });
    return keys;
}

template <Reflected R>
inline constexpr auto kSortedKeys = sortedKeys<R>();

template <Reflected R>
consteval bool keysAreUnique() {
    const auto& keys = kSortedKeys<R>;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (keys[i].key == keys[i - 1].key) return false;
    return true;
}

// The position in R's list of the field with exactly this key, or kNoField.
template <Reflected R>
std::size_t fieldPosition(std::string_view key) {
    const auto& keys = kSortedKeys<R>;
    const auto it = std::lower_bound(keys.begin(), keys.end(), key, [](const KeyPosition& entry, std::string_view sought) {
        return keyBefore(entry.key, sought);
    });
    return it != keys.end() && it->key == key ? it->position : kNoField;
}

template <class R>
using FieldReadFn = std::function<void(const ordered_json&, R&, const ReadContext&, std::string_view)>;

// By list position: each field's key and its reader.
template <Reflected R>
struct FieldTable {
    std::array<std::string_view, fieldCount<R>()> keys{};
    std::array<FieldReadFn<R>, fieldCount<R>()> readers{};
};

// Made on the first read of an R (thread-safe), then only read.
template <Reflected R>
const FieldTable<R>& fieldTableOf() {
    static const FieldTable<R> table = [] {
        FieldTable<R> made;
        std::size_t position = 0;
        R::reflect([&](const auto& row) {
            made.keys[position] = row.info.key;
            made.readers[position] = [row](const ordered_json& v, R& r, const ReadContext& c, std::string_view p) {
                readMember(row.kind, v, row.of(r), c, p);
            };
            ++position;
        });
        return made;
    }();
    return table;
}

}  // namespace detail

// ---- Definitions --------------------------------------------------------------------------------

template <Reflected R>
bool isKnownKey(std::string_view key) {
    return detail::fieldPosition<R>(key) != detail::kNoField;
}

template <Reflected R>
void readObject(const ordered_json& value, R& target, const ReadContext& context, std::string_view path) {
    if (!value.is_object()) {
        reportTypeMismatch(context, path, "an object", value);
        return;
    }
    if (context.depth >= kMaxReadDepth) {
        context.error(std::string(path), std::string(kTooDeepMessage));
        return;
    }
    static_assert(detail::keysAreUnique<R>(), "a record's field list names each key once");
    // Each field's member, the first with its key in document order, found in one pass.
    std::array<const ordered_json*, detail::fieldCount<R>()> members{};
    bool unknownKeys = false;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::size_t position = detail::fieldPosition<R>(it.key());
        if (position == detail::kNoField) {
            unknownKeys = true;
        } else if (members[position] == nullptr) {
            members[position] = &it.value();
        }
    }
    const auto& fields = detail::fieldTableOf<R>();
    const ReadContext inner = context.deeper();
    ChildPathBuilder paths(path);
    for (std::size_t position = 0; position < members.size(); ++position) {
        if (members[position] != nullptr)
            fields.readers[position](*members[position], target, inner, paths.key(fields.keys[position]));
    }
    if (!unknownKeys) return;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!isKnownKey<R>(it.key())) context.warning(joinKeyPath(path, it.key()), std::string(kUnknownKeyMessage));
    }
}

template <Reflected R>
void readArray(const ordered_json& value, std::vector<R>& target, const ReadContext& context, std::string_view path) {
    if (!value.is_array()) {
        reportTypeMismatch(context, path, "an array", value);
        return;
    }
    target.clear();
    target.reserve(value.size());
    ChildPathBuilder paths(path);
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Read in place: records with conditions and effects are costly to move.
        readObject(value[i], target.emplace_back(), context, paths.index(i));
    }
}

template <class T>
void readOptional(const ordered_json& value, std::optional<T>& target, const ReadContext& context,
                  std::string_view path) {
    readMember(kind::Optional<decltype(detail::deduceKind<T>())>{}, value, target, context, path);
}

template <NamedEnum E>
void readEnum(const ordered_json& value, E& target, const ReadContext& context, std::string_view path) {
    if (!value.is_string()) {
        reportTypeMismatch(context, path, "a string", value);
        return;
    }
    const auto& name = value.get_ref<const std::string&>();
    const auto names = enumNames<E>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            target = static_cast<E>(i);
            return;
        }
    }
    std::string message = "unknown value '" + name + "' (allowed: ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) message += ", ";
        message.append(names[i]);
    }
    message += ")";
    context.error(std::string(path), std::move(message));
}

}  // namespace bw
