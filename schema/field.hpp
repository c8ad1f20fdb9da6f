// How a record type declares its fields: `Field<R, M, K>` binds one FieldInfo row to a member and
// to the kind that says how the member is read, checked and written; the factories below build
// the rows, and a record's static `reflect` hands them, in list order, to any visitor. Enumerations
// give their JSON names once through `EnumNames<E>`. See schema/README.md.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "schema/field_info.hpp"
#include "schema/read_context.hpp"

namespace bw {

// ---- Enumerations -------------------------------------------------------------------------------

// Specialise for each enumeration read by name, giving the JSON names in value order (value i is
// names[i]); messages list them in this order:
//   template <> struct EnumNames<ConditionStat> {
//       static constexpr std::string_view names[] = {"level", "xp", "water"};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { std::span<const std::string_view>(EnumNames<E>::names); };

template <NamedEnum E>
constexpr std::span<const std::string_view> enumNames() {
    return std::span<const std::string_view>(EnumNames<E>::names);
}

// The JSON name of a value; empty for a value outside the table.
template <NamedEnum E>
constexpr std::string_view enumName(E value) {
    const auto names = enumNames<E>();
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : std::string_view{};
}

// ---- Reflected records --------------------------------------------------------------------------

namespace detail {
struct AnyFieldSink {
    template <class F>
    constexpr void operator()(const F&) const {}
};
}  // namespace detail

// A record type with a field list: `template <class V> static constexpr void reflect(V&& visit)`
// calling `visit(row)` once per field, in list order.
template <class R>
concept Reflected = std::is_class_v<R> && requires { R::reflect(detail::AnyFieldSink{}); };

// ---- Member kinds -------------------------------------------------------------------------------

// The reader signature every reader of the system shares, named readers included (readKit, ...).
template <class M>
using ReadFn = void (*)(const ordered_json& value, M& target, const ReadContext& context, std::string_view path);

// The writer signature of a custom field: the member's JSON value, never null (writeMapLayers, ...).
template <class M>
using WriteFn = ordered_json (*)(const M& value);

// The same member written straight as text (field_text_writer.hpp), the twin of a WriteFn that
// gives the bytes of its value's dump; for members written often enough that building the value
// shows.
class JsonTextOut;
template <class M>
using TextWriteFn = void (*)(const M& value, JsonTextOut& out);

// How a member is read, checked and written. Fixed where the list is written (by the factory),
// not stored in the FieldInfo; visitors tell kinds apart by type (overloads or `if constexpr`).
namespace kind {
struct Int32 {};       // std::int32_t, a JSON integer in the signed 32-bit range
struct UInt32 {};      // std::uint32_t, a JSON integer in 0..4294967295
struct Bool {};        // bool, true or false only
struct Id {};          // std::string naming something ("expected an id string")
struct Text {};        // std::string of free text ("expected a string")
struct IdList {};      // std::vector<std::string> of ids
struct TextList {};    // std::vector<std::string> of texts
struct IntList {};     // std::vector<std::int32_t>
struct Record {};      // a Reflected record, read in place
struct RecordList {};  // std::vector of a Reflected record, one fresh element per array element
struct Enum {};        // a NamedEnum, read by name
struct Json {};        // ordered_json, any value stored as it is
// std::optional<T>: null empties it, any other value is read by Inner into a fresh T that is stored.
template <class Inner>
struct Optional {
    Inner inner{};
};
// Read by a named reader of the standard signature and, when one is given, written by a named
// writer. Validators, and writers when no write function is attached, look at the member's type
// (a Reflected member is walked as a record). A text writer only ever comes with a write function.
template <class M>
struct Custom {
    ReadFn<M> read = nullptr;
    WriteFn<M> write = nullptr;
    TextWriteFn<M> writeText = nullptr;
};
}  // namespace kind

// ---- One field ----------------------------------------------------------------------------------

template <class R, class M, class K>
struct Field {
    using Record = R;
    using Member = M;
    using Kind = K;

    FieldInfo info;
    M R::*member;
    [[no_unique_address]] K kind{};

    // The member inside a record (or a record derived from R).
    template <class T>
    constexpr auto& of(T& record) const {
        return record.*member;
    }

    // Modifiers, chained after a factory: idField(...).required().ref(RefKind::Item)
    constexpr Field required(bool on = true) const { return with([&](FieldInfo& i) { i.required = on; }); }
    constexpr Field notOverridable(bool on = true) const {
        return with([&](FieldInfo& i) { i.notOverridable = on; });
    }
    constexpr Field omitIfDefault(bool on = true) const { return with([&](FieldInfo& i) { i.omitIfDefault = on; }); }
    constexpr Field atLeast(std::int64_t low) const { return with([&](FieldInfo& i) { i.min = low; }); }
    constexpr Field atMost(std::int64_t high) const { return with([&](FieldInfo& i) { i.max = high; }); }
    constexpr Field range(std::int64_t low, std::int64_t high) const { return atLeast(low).atMost(high); }
    constexpr Field ref(RefKind target) const { return with([&](FieldInfo& i) { i.refKind = target; }); }
    constexpr Field help(const char* text) const { return with([&](FieldInfo& i) { i.help = text; }); }

private:
    template <class Change>
    constexpr Field with(Change change) const {
        Field copy = *this;
        change(copy.info);
        return copy;
    }
};

// ---- Factories ----------------------------------------------------------------------------------

namespace detail {
template <class>
inline constexpr bool kAlwaysFalse = false;
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The kind a member's C++ type implies; texts must say whether they are ids or free text.
template <class M>
constexpr auto deduceKind() {
    if constexpr (std::is_same_v<M, bool>) {
        return kind::Bool{};
    } else if constexpr (std::is_same_v<M, std::int32_t>) {
        return kind::Int32{};
    } else if constexpr (std::is_same_v<M, std::uint32_t>) {
        return kind::UInt32{};
    } else if constexpr (std::is_enum_v<M>) {
        static_assert(NamedEnum<M>, "specialise bw::EnumNames<E> with the JSON names in value order");
        return kind::Enum{};
    } else if constexpr (std::is_same_v<M, ordered_json>) {
        return kind::Json{};
    } else if constexpr (std::is_same_v<M, std::string>) {
        static_assert(kAlwaysFalse<M>, "a text member is an id or a free text: use idField or textField");
    } else if constexpr (IsOptional<M>::value) {
        static_assert(!std::is_same_v<typename M::value_type, std::string>,
                      "an optional text holds an id or a free text: use optionalIdField or optionalTextField");
        return kind::Optional<decltype(deduceKind<typename M::value_type>())>{};
    } else if constexpr (IsVector<M>::value) {
        using E = typename M::value_type;
        if constexpr (std::is_same_v<E, std::string>) {
            static_assert(kAlwaysFalse<M>, "a list of texts holds ids or free texts: use idListField or textListField");
        } else if constexpr (std::is_same_v<E, std::int32_t>) {
            return kind::IntList{};
        } else {
            static_assert(Reflected<E>, "a list's element type needs a static reflect");
            return kind::RecordList{};
        }
    } else {
        static_assert(Reflected<M>, "no field kind for this member type: give it a static reflect, or use customField");
        return kind::Record{};
    }
}

constexpr FieldInfo infoOf(std::string_view key, std::string_view label) {
    FieldInfo info;
    info.key = key;
    info.label = label;
    return info;
}
}  // namespace detail

// A member whose C++ type says how it is read: int32, uint32, bool, a NamedEnum, a Reflected
// record, a list of records, a list of int32, ordered_json, or std::optional of one of these.
template <class R, class M>
constexpr auto field(M R::*member, FieldInfo info) {
    return Field<R, M, decltype(detail::deduceKind<M>())>{info, member};
}
template <class R, class M>
constexpr auto field(M R::*member, std::string_view key, std::string_view label) {
    return field(member, detail::infoOf(key, label));
}

// Texts: an id and a free text are both std::string but differ in message and check.
template <class R>
constexpr auto idField(std::string R::*member, FieldInfo info) {
    return Field<R, std::string, kind::Id>{info, member};
}
template <class R>
constexpr auto idField(std::string R::*member, std::string_view key, std::string_view label) {
    return idField(member, detail::infoOf(key, label));
}
template <class R>
constexpr auto textField(std::string R::*member, FieldInfo info) {
    return Field<R, std::string, kind::Text>{info, member};
}
template <class R>
constexpr auto textField(std::string R::*member, std::string_view key, std::string_view label) {
    return textField(member, detail::infoOf(key, label));
}
template <class R>
constexpr auto idListField(std::vector<std::string> R::*member, FieldInfo info) {
    return Field<R, std::vector<std::string>, kind::IdList>{info, member};
}
template <class R>
constexpr auto idListField(std::vector<std::string> R::*member, std::string_view key, std::string_view label) {
    return idListField(member, detail::infoOf(key, label));
}
template <class R>
constexpr auto textListField(std::vector<std::string> R::*member, FieldInfo info) {
    return Field<R, std::vector<std::string>, kind::TextList>{info, member};
}
template <class R>
constexpr auto textListField(std::vector<std::string> R::*member, std::string_view key, std::string_view label) {
    return textListField(member, detail::infoOf(key, label));
}
template <class R>
constexpr auto optionalIdField(std::optional<std::string> R::*member, std::string_view key, std::string_view label) {
    return Field<R, std::optional<std::string>, kind::Optional<kind::Id>>{detail::infoOf(key, label), member};
}
template <class R>
constexpr auto optionalTextField(std::optional<std::string> R::*member, std::string_view key, std::string_view label) {
    return Field<R, std::optional<std::string>, kind::Optional<kind::Text>>{detail::infoOf(key, label), member};
}

// A member read by a named reader of the standard signature, for a shape no kind covers. Give the
// named writer too unless the member's type alone says how to write it (field_writer.hpp).
template <class R, class M>
constexpr auto customField(M R::*member, FieldInfo info, ReadFn<M> read, WriteFn<M> write = nullptr) {
    return Field<R, M, kind::Custom<M>>{info, member, kind::Custom<M>{read, write}};
}
template <class R, class M>
constexpr auto customField(M R::*member, std::string_view key, std::string_view label, ReadFn<M> read,
                           WriteFn<M> write = nullptr) {
    return customField(member, detail::infoOf(key, label), read, write);
}

// ---- Looking at a list --------------------------------------------------------------------------

// The rows of a record's list, in list order: for tests comparing a list with the rows they write
// out, and for tools that show a schema.
template <Reflected R>
std::vector<FieldInfo> fieldInfosOf() {
    std::vector<FieldInfo> infos;
    R::reflect([&infos](const auto& row) { infos.push_back(row.info); });
    return infos;
}

}  // namespace bw
