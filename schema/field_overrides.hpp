// Overriding a record through its field list: a JSON object whose members replace whole members
// of a stored record (an NPC placement's overrides of its template). The override syntax is the
// record's own file syntax, member for member, because each value is read by the member's own
// reader into the member of a default-made record; members the object doesn't name keep the
// stored values, which is what writing the record, replacing members and reading it back gives.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "schema/diagnostics.hpp"
#include "schema/field.hpp"
#include "schema/field_writer.hpp"
#include "schema/json_text.hpp"
#include "schema/key_path.hpp"
#include "schema/read_context.hpp"
#include "schema/record_reader.hpp"
#include "schema/value_readers.hpp"

namespace bw {

inline constexpr std::string_view kOverridesNotObjectMessage = "overrides must be an object";
inline constexpr std::string_view kNotOverridableMessage = "not an overridable field";

// Remembers whether a row with exactly the key sought, and without the not-overridable flag, went by.
struct OverridableKeyMatcher {
    std::string_view key;
    bool overridable = false;

    template <class F>
    constexpr void operator()(const F& row) {
        if (!overridable && row.info.key == key && !row.info.notOverridable) overridable = true;
    }
};

// True when an override may set the member of this key (exact, case-sensitive): a field of R's list
// without the not-overridable flag. Misspelt and unknown keys are not overridable.
template <Reflected R>
bool isOverridableField(std::string_view key) {
    OverridableKeyMatcher matcher{key};
    R::reflect(matcher);
    return matcher.overridable;
}

// The visitor: each overridable row whose key the overrides object holds gets a fresh member, the
// default-made record's, read from the override value by the row's reader and then put in place of
// the record's member whole (an object given for a nested record is not merged with the old one).
template <class R>
struct FieldOverrider {
    const ordered_json& overrides;  // an object
    R& record;
    const ReadContext& context;  // the context of R's fields (one level below the record)
    std::string_view path;       // where the overrides object stands

    template <class Owner, class M, class K>
    void operator()(const Field<Owner, M, K>& row) const {
        if (row.info.notOverridable) return;
        const ordered_json* value = findMember(overrides, row.info.key);
        if (value == nullptr) return;
        M fresh = row.of(defaultRecord<R>());
        readMember(row.kind, *value, fresh, context, joinKeyPath(path, row.info.key));
        row.of(record) = std::move(fresh);
    }
};

// The stored record with the overrides applied, reporting into `diagnostics` under `file`:
// - null: a copy of the stored record, no word;
// - any other non-object: "overrides must be an object" at `path`, a copy of the stored record;
// - an object: first, in document order, "not an overridable field" at path.key for each key that
//   isn't overridable (those members are skipped, the rest still apply); then what reading the
//   overriding values reports, at path.key...; when that reading found an error, none of the
//   overrides applies and the result is a copy of the stored record. Warnings alone don't count.
// Values are read, never checked: ranges, ids and references are the validator's, on the result.
template <Reflected R>
R applyFieldOverrides(const R& stored, const ordered_json& overrides, Diagnostics& diagnostics, std::string_view file,
                      std::string_view path) {
    if (overrides.is_null()) return stored;
    if (!overrides.is_object()) {
        diagnostics.error(std::string(file), std::string(path), std::string(kOverridesNotObjectMessage));
        return stored;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        if (!isOverridableField<R>(it.key()))
            diagnostics.error(std::string(file), joinKeyPath(path, it.key()), std::string(kNotOverridableMessage));
    }
    Diagnostics reading;
    const ReadContext context = ReadContext{reading, file}.deeper();
    R result = stored;
    R::reflect(FieldOverrider<R>{overrides, result, context, path});
    diagnostics.append(reading);
    if (reading.errorCount() > 0) return stored;
    return result;
}

}  // namespace bw
