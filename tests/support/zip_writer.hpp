// Writes zip archives for tests: stored and deflated entries, and archives broken on purpose
// (wrong sizes, unknown methods, raw payloads) by overriding what goes into the records.
//
//   bw::test::writeZip(path, {{"game/run.sh", "#!/bin/sh\n", bw::test::ZipMethod::Deflated, 0755},
//                             {"game/data/"}});
//
// Names are written as given (bytes, '/' separators; a trailing '/' makes a folder entry). CRC-32
// values are real, so the archives also open with `unzip`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw::test {

enum class ZipMethod : std::uint16_t { Stored = 0, Deflated = 8 };

struct ZipEntry {
    std::string name;
    std::string data;
    ZipMethod method = ZipMethod::Stored;
    // When not 0: the entry is marked as made on Unix, with this mode (e.g. 0755) in the high half
    // of its external attributes; a regular-file type is added when the mode has none.
    std::uint32_t unixMode = 0;

    // Faults on purpose; each replaces what the writer would put there.
    std::optional<std::uint16_t> methodField = std::nullopt;       // the method number in both headers
    std::optional<std::string> payload = std::nullopt;             // the entry's data bytes as they stand
    std::optional<std::uint32_t> compressedSize = std::nullopt;    // the central record's sizes
    std::optional<std::uint32_t> uncompressedSize = std::nullopt;
};

// Raw deflate data (no zlib header) of `data`, at zlib's default level.
std::string deflateRaw(std::string_view data);

// The whole archive: local headers with data, the central directory, the end record and `comment`.
std::string zipBytes(const std::vector<ZipEntry>& entries, std::string_view comment = {});

// zipBytes written to `path` (its folder must exist); throws std::runtime_error when it can't write.
void writeZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries,
              std::string_view comment = {});

}  // namespace bw::test
