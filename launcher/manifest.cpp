// Reading a manifest: every field is checked before any of it names a file or is compared.
#include "launcher/manifest.hpp"

#include "launcher/json_fields.hpp"
#include "launcher/rules.hpp"

namespace bw::launcher {

namespace {

bool isPlainZipName(std::string_view name) {
    return isSafePathSegment(name) && name.size() >= 5 && name.substr(name.size() - 4) == ".zip";
}

// Only ASCII capitals change; any other byte stays, so a non-hexadecimal text still fails.
std::string asciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

Result<Manifest> parseManifest(std::string_view text) {
    const std::optional<json> root = parseObject(text);
    if (!root) return fail("the manifest isn't JSON");
    Manifest manifest;
    manifest.version = stringField(*root, "version");
    if (!isValidVersion(manifest.version)) return fail("the manifest's version doesn't look like one");
    manifest.zip = stringField(*root, "zip");
    if (!isPlainZipName(manifest.zip)) return fail("the manifest's zip isn't a plain .zip name");
    manifest.sha256 = asciiLower(stringField(*root, "sha256"));
    if (!isLowerHexSha256(manifest.sha256)) return fail("the manifest has no SHA-256 for its zip");
    // Only a plain non-negative integer is a size; anything else switches the size checks off.
    const auto size = root->find("size");
    if (size != root->end() && size->is_number_unsigned()) manifest.size = size->get<std::uint64_t>();
    manifest.exe = stringField(*root, "exe");
    if (!manifest.exe.empty() && !isSafeRelativePath(manifest.exe))
        return fail("the manifest's program isn't inside the game's folder");
    return manifest;
}

}  // namespace bw::launcher
