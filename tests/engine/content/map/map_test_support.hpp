// Helpers for the map document tests: read a map from a text or from a fixture file into a
// default-made document, with its diagnostics as lines ("error: content/sample.json: path: message").
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/map/map_doc.hpp"
#include "tests/engine/content/shared/read_cases.hpp"

namespace bw::test {

struct MapRead {
    MapDoc map;
    std::vector<std::string> lines;
};

inline MapRead readMapText(std::string_view text) {
    MapRead read;
    Diagnostics diagnostics;
    Diagnostics parse;
    const auto value = parseJsonText(text, parse, kFile);
    EXPECT_TRUE(value.has_value()) << "fixture is not JSON: " << text;
    readMapDoc(value.value_or(ordered_json{}), read.map, ReadContext{diagnostics, kFile}, "");
    read.lines = diagnosticLines(diagnostics);
    return read;
}

inline std::string mapFixture(std::string_view name) {
    std::ifstream in(std::string(BW_TEST_DATA_DIR) + "/content/map/" + std::string(name), std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace bw::test
