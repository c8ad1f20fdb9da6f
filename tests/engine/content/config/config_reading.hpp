// Test helpers for config.json: read a document given as text or as a fixture into a fresh
// GameConfig, with its diagnostics as text lines (no file name, so a line is "error: path: message").
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/config/game_config.hpp"
#include "schema/schema_testing.hpp"

namespace bw::test {

struct ConfigRead {
    GameConfig config;
    std::vector<std::string> lines;
};

inline ordered_json parseForTest(std::string_view text) {
    Diagnostics parseErrors;
    auto document = parseJsonText(text, parseErrors, "");
    EXPECT_TRUE(document.has_value()) << "test document doesn't parse: " << text;
    return document.value_or(ordered_json());
}

inline ConfigRead readConfigJson(const ordered_json& document) {
    ConfigRead read;
    Diagnostics diagnostics;
    readGameConfig(document, read.config, ReadContext{diagnostics, ""}, "");
    read.lines = diagnosticLines(diagnostics);
    return read;
}

inline ConfigRead readConfigText(std::string_view text) { return readConfigJson(parseForTest(text)); }

inline std::string configFixture(std::string_view name) {
    std::ifstream in(std::string(BW_TEST_DATA_DIR) + "/content/config/" + std::string(name), std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A FieldInfo row as a table writes it: designated initialisers of every member, none left
// uninitialised (FieldInfo's optional bounds have no initialisers of their own).
struct Row {
    std::string_view key;
    std::string_view label;
    bool notOverridable = false;
    bool required = false;
    std::optional<std::int64_t> min = std::nullopt;
    std::optional<std::int64_t> max = std::nullopt;
    RefKind refKind = RefKind::None;
    const char* help = nullptr;
    bool omitIfDefault = false;
};

inline FieldInfo fieldInfo(const Row& row) {
    FieldInfo info;
    info.key = row.key;
    info.label = row.label;
    info.notOverridable = row.notOverridable;
    info.required = row.required;
    info.min = row.min;
    info.max = row.max;
    info.refKind = row.refKind;
    info.help = row.help;
    info.omitIfDefault = row.omitIfDefault;
    return info;
}

// One edge case: a whole config.json, the diagnostic lines it must give in order, and what the
// config must hold afterwards.
struct ConfigCase {
    const char* name;
    const char* json;
    std::vector<std::string> lines;
    void (*check)(const GameConfig&) = nullptr;
};

inline void runConfigCases(const std::vector<ConfigCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = readConfigText(c.json);
        EXPECT_EQ(read.lines, c.lines);
        if (c.check) c.check(read.config);
    }
}

}  // namespace bw::test
