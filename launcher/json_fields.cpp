// Non-throwing parsing and string accessors for the store's documents.
#include "launcher/json_fields.hpp"

namespace bw::launcher {

std::optional<json> parseObject(std::string_view text) {
    json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false,
                            /*ignore_comments=*/false);
    if (!root.is_object()) return std::nullopt;  // a failed parse gives a "discarded" value
    return root;
}

std::string stringField(const json& value, std::string_view key) {
    if (!value.is_object()) return {};
    const auto found = value.find(key);
    if (found == value.end() || !found->is_string()) return {};
    return found->get<std::string>();
}

std::string platformField(const json& object, std::string_view key, std::string_view platform) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    if (found == object.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    if (found->is_object()) return stringField(*found, platform);
    return {};
}

}  // namespace bw::launcher
