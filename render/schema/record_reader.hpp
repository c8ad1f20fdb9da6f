// The generic readers of the schema: a record from a JSON object through its field list
// (`readObject`), lists of records, optional members, enumerations by name, and the key check.
// Reading never throws and never stops early: every field, element and key is visited, each
// problem is one entry at the value's key path, and a member that failed keeps its value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/schema/field.hpp"
#include "render/schema/key_path.hpp"
#include "render/schema/read_context.hpp"
#include "render/schema/value_readers.hpp"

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

// ---- Definitions --------------------------------------------------------------------------------

template <Reflected R>
bool isKnownKey(std::string_view key) {
    KeyMatcher matcher{false, key};
    R::reflect(matcher);
    return matcher.found;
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
    const ReadContext inner = context.deeper();
    R::reflect(FieldReader<R>{value, target, inner, path});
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
    for (std::size_t i = 0; i < value.size(); ++i) {
        R element{};
        readObject(value[i], element, context, indexKeyPath(path, i));
        target.push_back(std::move(element));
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
