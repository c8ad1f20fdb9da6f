// Readers of single values and plain lists: the leaves every record reader ends in. All share the
// reader signature (value, target, context, path), never throw, and on a wrong type or an
// out-of-range integer leave the target exactly as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schema/read_context.hpp"

namespace bw {

// A JSON integer within -2147483648..2147483647. Fractions and exponents ("16.0", "1e3") are not
// integers; a value outside the range is "number <its own digits> is out of range".
void readIntInRange(const ordered_json& value, std::int32_t& target, const ReadContext& context, std::string_view path);

// The same for 0..4294967295.
void readUnsignedInRange(const ordered_json& value, std::uint32_t& target, const ReadContext& context,
                         std::string_view path);

// true or false only; 0 and 1 are refused ("expected true or false").
void readBool(const ordered_json& value, bool& target, const ReadContext& context, std::string_view path);

// A string naming something ("expected an id string"); its syntax is validation's business.
void readIdString(const ordered_json& value, std::string& target, const ReadContext& context, std::string_view path);

// A free text ("expected a string").
void readText(const ordered_json& value, std::string& target, const ReadContext& context, std::string_view path);

// Lists keep one entry per array element so later indices still match the document: an element
// of the wrong type reports at its own path and leaves an empty text (or 0) in its place. A value
// that is not an array reports "expected an array" and leaves the list as it was.
void readStringList(const ordered_json& value, std::vector<std::string>& target, const ReadContext& context,
                    std::string_view path);
void readIdList(const ordered_json& value, std::vector<std::string>& target, const ReadContext& context,
                std::string_view path);
void readIntList(const ordered_json& value, std::vector<std::int32_t>& target, const ReadContext& context,
                 std::string_view path);

// Any JSON value, stored as it is (a placement's overrides). Only a value nested deeper than
// kMaxReadDepth is refused, since copying, comparing and writing such a value recurse.
void readJsonValue(const ordered_json& value, ordered_json& target, const ReadContext& context, std::string_view path);

// The member of `object` under exactly `key`, scanning in document order; null when absent.
const ordered_json* findMember(const ordered_json& object, std::string_view key);

}  // namespace bw
