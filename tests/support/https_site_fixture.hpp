// A GoogleTest fixture that shares one local HTTPS test site among the tests of a suite and starts
// each test with no faults and an empty request log:
//
//   class StoreDownload : public bw::test::HttpsSiteTest {};
//   TEST_F(StoreDownload, Resumes) { site->put("a.zip", bytes); ... site->requests() ... }
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/https_site.hpp"

namespace bw::test {

class HttpsSiteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { site = std::make_unique<HttpsSite>(); }
    static void TearDownTestSuite() { site.reset(); }
    void SetUp() override {
        site->clearFaults();
        site->clearLog();
    }

    inline static std::unique_ptr<HttpsSite> site;
};

}  // namespace bw::test
