// The SHA-256 compression function: a portable version and one on the processor's SHA
// instructions, chosen once at run time. Internal to the hashing code and its tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace bw::platform::sha256_blocks {

using State = std::array<std::uint32_t, 8>;

// Compresses `count` consecutive 64-byte blocks into the chaining value.
void compressPortable(State& state, const std::uint8_t* data, std::size_t count);

// The same on the SHA instructions; call only when `hasShaInstructions` says so.
void compressShaInstructions(State& state, const std::uint8_t* data, std::size_t count);

// Whether this processor has the SHA instructions (and SSSE3 and SSE4.1, which the code uses too).
bool hasShaInstructions();

// The fastest version this processor runs.
void compress(State& state, const std::uint8_t* data, std::size_t count);

}  // namespace bw::platform::sha256_blocks
