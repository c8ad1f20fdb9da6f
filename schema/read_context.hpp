// What every schema-driven read is handed: the diagnostics list, the file name and how deep in
// nested records the read is. Also the one wording of a wrong JSON type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "schema/diagnostics.hpp"
#include "schema/json_text.hpp"

namespace bw {

// Records nest through their own lists (a condition holds conditions), so input decides how deep a
// read recurses. Past this many enclosing records a record is not read: one error at its path.
// It also bounds the depth of every tree reading builds, so destroying one never recurses deeply.
inline constexpr std::uint32_t kMaxReadDepth = 64;

// The message of a record or raw value nested past kMaxReadDepth.
inline constexpr std::string_view kTooDeepMessage = "nested too deeply (more than 64 levels)";

struct ReadContext {
    Diagnostics& diagnostics;  // receives every message; not owned
    std::string_view file;     // recorded in every message; not owned
    std::uint32_t depth = 0;   // records enclosing the value being read

    void error(std::string path, std::string message) const {
        diagnostics.error(std::string(file), std::move(path), std::move(message));
    }
    void warning(std::string path, std::string message) const {
        diagnostics.warning(std::string(file), std::move(path), std::move(message));
    }
    // The context for the fields of a record read under this one.
    ReadContext deeper() const { return ReadContext{diagnostics, file, depth + 1}; }
};

// The error "expected <expected>, got <type name>", type names being "null", "object", "array",
// "string", "boolean" and "number" (whole or fractional, signed or not).
void reportTypeMismatch(const ReadContext& context, std::string_view path, std::string_view expected,
                        const ordered_json& found);

}  // namespace bw
