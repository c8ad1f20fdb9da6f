// Reading the store's JSON documents: parsing without exceptions, and the string accessors every
// reader uses, so that a missing key and a value of the wrong type both read as the empty text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bw::launcher {

using json = nlohmann::json;

// The text as a JSON object (no comments); nothing when it doesn't parse or isn't an object.
std::optional<json> parseObject(std::string_view text);

// The string under `key` of an object; the empty text in every other case.
std::string stringField(const json& value, std::string_view key);

// A per-platform value: a string applies to every platform, an object gives its `platform` string;
// anything else is the empty text.
std::string platformField(const json& object, std::string_view key, std::string_view platform);

}  // namespace bw::launcher
