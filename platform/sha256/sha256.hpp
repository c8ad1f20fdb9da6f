// SHA-256 (FIPS 180-4) of memory and of files, reported as 64 lower-case hexadecimal digits: the
// form manifests and receipts store digests in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace bw::platform {

// The running state of one digest.
struct Sha256 {
    std::array<std::uint32_t, 8> hash{0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u, 0xa54ff53au,
                                      0x510e527fu, 0x9b05688cu, 0x1f83d9abu, 0x5be0cd19u};
    std::array<std::uint8_t, 64> block{};
    std::uint64_t buffered = 0;   // bytes of `block` filled, 0 to 63 between calls
    std::uint64_t bitLength = 0;  // all input so far, in bits

    void update(const void* data, std::size_t size);
    // Pads, and answers the digest; the state is used up afterwards.
    std::string finishHex();
};

std::string sha256Hex(std::string_view bytes);

// The digest of a regular file's bytes; the empty text when it isn't a regular file or can't be
// read to its end.
std::string sha256File(const std::filesystem::path& path);

}  // namespace bw::platform
