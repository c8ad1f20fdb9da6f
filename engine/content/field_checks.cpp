// The field checks every validator ends in, and the words for reference kinds in their messages.
#include "engine/content/field_checks.hpp"

#include <array>

namespace bw {

namespace {

// Tests single values against their FieldInfo and reports each broken rule to the context, at the
// path the caller passes. Integers, ids and texts have a check each; the list checks send every
// element to one of these through checkPlainList, and an optional integer goes back through the
// header's templates to the range check. Nothing is returned and no state is kept between calls,
// so the checks can run in any order.
constexpr std::array<std::string_view, 15> kRefKindNames = {
    "reference",     "tile",  "object",        "map",   "palette",   "palette colour",
    "attribute",     "skill", "perk",          "NPC template",       "world-state variable",
    "dialogue",      "item",  "quest",         "faction",
};

// Content ids: a lower-case letter, then lower-case letters, digits, '_' and '.'. Tested byte by
// byte, so every byte of a non-ASCII character fails.
bool isValidId(std::string_view id) {
    // The first byte has its own test because the loop would also let a digit, '_' or '.' lead:
    // "9lives" fails here, "lives9" passes. Testing for empty comes first, since front() needs a
    // character.
    if (id.empty() || id.front() < 'a' || id.front() > 'z') return false;
    for (const char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::string_view refKindName(RefKind kind) {
    // The enumerator's value is the index, so the names must stay in the order of RefKind; a new
    // kind needs its word at the same position.
    const auto index = static_cast<std::size_t>(kind);
    return index < kRefKindNames.size() ? kRefKindNames[index] : kRefKindNames[0];
}

void checkIntRange(std::int64_t value, const FieldInfo& field, const ValidationContext& context, std::string_view path) {
    if (field.min && value < *field.min) {
        context.error(std::string(path), "must be at least " + std::to_string(*field.min));
    }
    if (field.max && value > *field.max) {
        context.error(std::string(path), "must be at most " + std::to_string(*field.max));
    }
}

void checkId(std::string_view id, const FieldInfo& field, const ValidationContext& context, std::string_view path) {
    if (id.empty()) {
        if (field.required) context.error(std::string(path), std::string(kRequiredIdEmptyMessage));
        return;
    }
    // A malformed id ends the check here, so "Sand" gets the syntax error alone and the resolver
    // is never asked about it. One id yields at most one error.
    if (!isValidId(id)) {
        context.error(std::string(path),
                      "'" + std::string(id) + "' is not a valid id (lowercase a-z, 0-9, '_' and '.')");
        return;
    }
    // Without a resolver, or for a field that names no kind, correct syntax is all that is asked
    // of an id.
    if (field.refKind == RefKind::None || context.refs == nullptr) return;
    if (!context.refs->exists(field.refKind, id)) {
        context.error(std::string(path),
                      "unknown " + std::string(refKindName(field.refKind)) + " '" + std::string(id) + "'");
    }
}

void checkRequiredString(std::string_view text, const FieldInfo& field, const ValidationContext& context,
                         std::string_view path) {
    if (field.required && text.empty()) context.error(std::string(path), std::string(kRequiredFieldEmptyMessage));
}

namespace {

template <class T, class Check>
void checkPlainList(const std::vector<T>& list, const FieldInfo& field, const ValidationContext& context,
                    std::string_view path, Check check) {
    if (field.required && list.empty()) context.error(std::string(path), std::string(kMustNotBeEmptyMessage));
    // Elements are checked under the list's own field: for a required text list {"a", ""} the list
    // rule passes and the one error lands on path[1]. An empty list never enters the loop.
    for (std::size_t i = 0; i < list.size(); ++i) check(list[i], field, context, indexKeyPath(path, i));
}

}  // namespace

void checkIdList(const std::vector<std::string>& ids, const FieldInfo& field, const ValidationContext& context,
                 std::string_view path) {
    checkPlainList(ids, field, context, path, [](const std::string& id, const FieldInfo& f,
                                                  const ValidationContext& c, std::string_view p) { checkId(id, f, c, p); });
}

void checkStringList(const std::vector<std::string>& texts, const FieldInfo& field, const ValidationContext& context,
                     std::string_view path) {
    checkPlainList(texts, field, context, path,
                   [](const std::string& text, const FieldInfo& f, const ValidationContext& c, std::string_view p) {
                       checkRequiredString(text, f, c, p);
                   });
}

void checkTilePos(const TilePos& pos, const ValidationContext& context, std::string_view path) {
    validateFields(pos, context, path);
}

void checkOptionalInt(const std::optional<std::int32_t>& value, const FieldInfo& field,
                      const ValidationContext& context, std::string_view path) {
    // The header's template unwraps the value, so a present integer ends in checkIntRange under
    // the same field and path.
    checkRequired(value, field, context, path);
}

void checkIntList(const std::vector<std::int32_t>& values, const FieldInfo& field, const ValidationContext& context,
                  std::string_view path) {
    checkPlainList(values, field, context, path,
                   [](std::int32_t value, const FieldInfo& f, const ValidationContext& c, std::string_view p) {
                       checkIntRange(value, f, c, p);
                   });
}

}  // namespace bw
