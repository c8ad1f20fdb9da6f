// Reading the library document.
#include "launcher/library.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include "launcher/json_fields.hpp"
#include "launcher/rules.hpp"
#include "platform/message_text.hpp"

namespace bw::launcher {

namespace {

// The text fields of an entry: the key, the member, and whether the value may differ per platform.
struct TextField {
    const char* key;
    std::string GameEntry::*member;
    bool perPlatform;
};

constexpr TextField kTextFields[] = {
    {"id", &GameEntry::id, false},
    {"title", &GameEntry::title, false},
    {"tagline", &GameEntry::tagline, false},
    {"description", &GameEntry::description, false},
    {"length", &GameEntry::length, false},
    {"cover", &GameEntry::cover, false},
    {"art", &GameEntry::art, false},
    {"manifest", &GameEntry::manifest, true},
    {"exe", &GameEntry::exe, true},
    {"saveFolder", &GameEntry::saveFolder, true},
    {"page", &GameEntry::page, false},
};

bool isHttps(std::string_view url) { return url.substr(0, 8) == "https://"; }

// The `schema` number, or the text it shows in the refusal. A number beyond 32 bits is compared
// as it stands: cutting 4294967297 down to 32 bits would make it pass as 1.
Result<std::int32_t> readSchema(const json& root) {
    const auto found = root.find("schema");
    if (found == root.end()) return 1;
    auto newer = [](const std::string& shown) {
        return fail("the library is a newer kind (schema " + shown + "): update the launcher");
    };
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        if (value != 1) return newer(std::to_string(value));
        return 1;
    }
    if (found->is_number_integer()) {
        const auto value = found->get<std::int64_t>();
        if (value != 1) return newer(std::to_string(value));
        return 1;
    }
    if (found->is_number_float()) {
        // The fraction is dropped, as for any number converted to an integer.
        const double value = std::trunc(found->get<double>());
        if (value != 1.0) {
            char shown[400];
            std::snprintf(shown, sizeof shown, "%.0f", value);
            return newer(shown);
        }
        return 1;
    }
    return fail("the library's schema isn't a number");
}

// One entry, checked in a fixed order so that an entry with several faults always gets the same
// message. `seen` collects the ids of the entries before it.
Result<GameEntry> readEntry(const json& element, std::string_view platform, std::set<std::string>& seen) {
    if (!element.is_object()) return fail("a game in the library isn't an object");
    GameEntry entry;
    for (const TextField& field : kTextFields)
        entry.*field.member = field.perPlatform ? platformField(element, field.key, platform)
                                                : stringField(element, field.key);
    const std::string& id = entry.id;
    if (!isValidGameId(id)) return fail("a game in the library has a bad id: '" + platform::quotedName(id) + "'");
    if (!seen.insert(id).second) return fail("the library lists " + id + " twice");
    if (entry.title.empty()) return fail(id + " has no title");
    const std::string availability = stringField(element, "availability");
    if (availability.empty() || availability == "free") entry.availability = Availability::Free;
    else if (availability == "in_development") entry.availability = Availability::InDevelopment;
    else return fail(id + ": unknown availability '" + platform::quotedName(availability) + "'");
    if (!entry.manifest.empty() && !isHttps(entry.manifest)) return fail(id + ": its manifest isn't an https address");
    if (!entry.page.empty() && !isHttps(entry.page)) return fail(id + ": its page isn't an https address");
    if (!entry.exe.empty() && !isSafeRelativePath(entry.exe)) return fail(id + ": its program's path isn't inside its folder");
    return entry;
}

}  // namespace

Result<Library> parseLibrary(std::string_view text, std::string_view platform) {
    const std::optional<json> root = parseObject(text);
    if (!root) return fail("the library isn't JSON");
    Result<std::int32_t> schema = readSchema(*root);
    if (!schema) return schema.failure();
    const auto games = root->find("games");
    if (games == root->end() || !games->is_array()) return fail("the library lists no games");

    Library library;
    library.schema = *schema;
    std::set<std::string> seen;
    for (const json& element : *games) {
        Result<GameEntry> entry = readEntry(element, platform, seen);
        if (!entry) return entry.failure();
        library.games.push_back(std::move(*entry));
    }
    return library;
}

}  // namespace bw::launcher
