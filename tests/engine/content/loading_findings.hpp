// Test helper for what loading reports: the database's constructor ends with the validate-all pass,
// whose findings close its list. Tests of reading and filing look at the entries before them; the
// helper checks that the rest is exactly what the pass gives when run again.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/db/content_db.hpp"
#include "engine/content/checks/validate_content.hpp"

namespace bw::test {

inline std::vector<Diagnostic> loadingFindings(const ContentDB& db) {
    Diagnostics pass;
    validateContent(db, pass);
    const std::vector<Diagnostic>& all = db.diagnostics.entries();
    const std::size_t loaded = all.size() - std::min(all.size(), pass.size());
    EXPECT_TRUE(std::equal(pass.begin(), pass.end(), all.begin() + static_cast<std::ptrdiff_t>(loaded), all.end()))
        << "the database's list must end with the findings of the pass";
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(loaded)};
}

inline std::vector<std::string> loadingLines(const ContentDB& db) {
    std::vector<std::string> lines;
    for (const Diagnostic& entry : loadingFindings(db)) lines.push_back(entry.toText());
    return lines;
}

}  // namespace bw::test
