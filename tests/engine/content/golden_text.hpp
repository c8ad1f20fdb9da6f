// Golden texts of the writer tests: the bytes of a fixture under tests/data/content/writers/, and
// the fixture parsed (which must succeed) for reading it back through a record's reader.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "schema/json_text.hpp"

namespace bw::test {

inline std::string goldenText(std::string_view name) {
    std::ifstream in(std::string(BW_TEST_DATA_DIR) + "/content/writers/" + std::string(name), std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline ordered_json goldenJson(std::string_view name) {
    Diagnostics errors;
    auto document = parseJsonText(goldenText(name), errors, name);
    EXPECT_TRUE(document.has_value()) << "fixture doesn't parse: " << name;
    return document.value_or(ordered_json());
}

}  // namespace bw::test
