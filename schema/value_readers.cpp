// Reading single values and plain lists: integers with their ranges, flags, ids, texts, lists of
// them and raw JSON values.
#include "schema/value_readers.hpp"

#include "schema/key_path.hpp"

#include <limits>
#include <utility>

namespace bw {

// Turns parsed JSON values into plain C++ values and reports what doesn't fit through the context,
// at the path the caller gives. The public readers are thin: integers go through one range-checked
// template, both kinds of string through one helper, and lists through a template that hands each
// element back to a single-value reader. A target is written only after its value has passed the
// type check, so a refused value leaves whatever the caller had there. Raw JSON is measured for
// depth before it is copied.
void reportTypeMismatch(const ReadContext& context, std::string_view path, std::string_view expected,
                        const ordered_json& found) {
    std::string message = "expected ";
    message.append(expected);
    message += ", got ";
    // type_name() says "number" for integers and fractions alike, so 16.0 gives "expected an
    // integer, got number".
    message += found.type_name();
    context.error(std::string(path), std::move(message));
}

namespace {

// nlohmann keeps every non-negative integer as unsigned and a negative one as signed, and a value
// built in code may be signed and non-negative: both sides are compared in their own type, so a
// huge unsigned value is never seen through a signed cast (where 18446744073709551615 reads -1).
template <class T>
void readCheckedInteger(const ordered_json& value, T& target, const ReadContext& context, std::string_view path) {
    // For an unsigned T this is 0, which is what turns negative numbers away below.
    constexpr auto low = static_cast<std::int64_t>(std::numeric_limits<T>::min());
    constexpr auto high = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    // This test must come first: is_number_integer() is also true for unsigned values, so the
    // signed branch would take them too.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= high) {
            target = static_cast<T>(number);
        } else {
            context.error(std::string(path), "number " + std::to_string(number) + " is out of range");
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        // The number < 0 test keeps a negative from being cast to a huge unsigned value. For
        // int32, -5 passes on it; for uint32, -5 already fails against low.
        if (number >= low && (number < 0 || static_cast<std::uint64_t>(number) <= high)) {
            target = static_cast<T>(number);
        } else {
            context.error(std::string(path), "number " + std::to_string(number) + " is out of range");
        }
    } else {
        reportTypeMismatch(context, path, "an integer", value);
    }
}

// The expected wording is the only difference between ids and texts; both accept the same strings,
// empty ones included.
void readString(const ordered_json& value, std::string& target, const ReadContext& context, std::string_view path,
                std::string_view expected) {
    if (value.is_string()) {
        target = value.get_ref<const std::string&>();
    } else {
        reportTypeMismatch(context, path, expected, value);
    }
}

// The shared shape of the plain list readers: one fresh element per array element, read in place.
template <class T, class ReadElement>
void readPlainList(const ordered_json& value, std::vector<T>& target, const ReadContext& context, std::string_view path,
                   ReadElement readElement) {
    if (!value.is_array()) {
        reportTypeMismatch(context, path, "an array", value);
        return;
    }
    // Cleared only once the value is known to be an array, so an empty array empties the list.
    target.clear();
    target.reserve(value.size());
    ChildPathBuilder paths(path);
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Made anew on each pass, so a refused element leaves a default value: [1, "a", 3] read as
        // integers gives 1, 0, 3 and one error.
        T element{};
        readElement(value[i], element, context, paths.index(i));
        target.push_back(std::move(element));
    }
}

// Iterative, so a value nested far too deeply is measured without recursing over it.
bool nestedDeeperThan(const ordered_json& value, std::uint32_t limit) {
    // Holds pointers into value, each with its depth; the outermost value is at depth 0.
    std::vector<std::pair<const ordered_json*, std::uint32_t>> pending{{&value, 0}};
    while (!pending.empty()) {
        // Copied out, not bound by reference, because pop_back() destroys the entry.
        auto [node, depth] = pending.back();
        pending.pop_back();
        // Scalars are skipped before the depth test, so only arrays and objects count, even empty
        // ones. With limit 1, [1] passes but [[]] is too deep.
        if (!node->is_structured()) continue;
        if (depth >= limit) return true;
        for (const auto& child : *node) pending.emplace_back(&child, depth + 1);
    }
    return false;
}

}  // namespace

void readIntInRange(const ordered_json& value, std::int32_t& target, const ReadContext& context, std::string_view path) {
    readCheckedInteger(value, target, context, path);
}

// 4294967295 is accepted; 4294967296 and -1 are both reported as out of range.
void readUnsignedInRange(const ordered_json& value, std::uint32_t& target, const ReadContext& context,
                         std::string_view path) {
    readCheckedInteger(value, target, context, path);
}

void readBool(const ordered_json& value, bool& target, const ReadContext& context, std::string_view path) {
    if (value.is_boolean()) {
        target = value.get<bool>();
    } else {
        reportTypeMismatch(context, path, "true or false", value);
    }
}

void readIdString(const ordered_json& value, std::string& target, const ReadContext& context, std::string_view path) {
    readString(value, target, context, path, "an id string");
}

void readText(const ordered_json& value, std::string& target, const ReadContext& context, std::string_view path) {
    readString(value, target, context, path, "a string");
}

void readStringList(const ordered_json& value, std::vector<std::string>& target, const ReadContext& context,
                    std::string_view path) {
    readPlainList(value, target, context, path, readText);
}

void readIdList(const ordered_json& value, std::vector<std::string>& target, const ReadContext& context,
                std::string_view path) {
    readPlainList(value, target, context, path, readIdString);
}

// The range holds for each element: [1, 2147483648] gives 1, 0 and an error at index 1.
void readIntList(const ordered_json& value, std::vector<std::int32_t>& target, const ReadContext& context,
                 std::string_view path) {
    readPlainList(value, target, context, path, readIntInRange);
}

void readJsonValue(const ordered_json& value, ordered_json& target, const ReadContext& context, std::string_view path) {
    // Depth is counted from this value, not from the root of the document it lies in.
    if (nestedDeeperThan(value, kMaxReadDepth)) {
        context.error(std::string(path), std::string(kTooDeepMessage));
        return;
    }
    target = value;
}

// The result points into object, so it is good only while object lives unchanged. A key holding
// null gives a pointer to that null value, not a null pointer.
const ordered_json* findMember(const ordered_json& object, std::string_view key) {
    // Needed before the loop, since key() throws on an iterator over anything but an object.
    if (!object.is_object()) return nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == key) return &it.value();
    }
    return nullptr;
}

}  // namespace bw
