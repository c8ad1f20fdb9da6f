// The state's text and hash are written straight from its field lists; the dumps of its JSON value
// are what they were first made from, and must stay byte for byte what they give.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/state/state_writer.hpp"

namespace bw::test {

inline void expectTextIsTheValuesDump(const GameState& state, const std::string& name) {
    ordered_json value = ordered_json::object();
    writeGameState(state, value);
    EXPECT_EQ(stateToJsonText(state), dumpJsonPretty(value)) << name;
    EXPECT_EQ(stateHash(state), fnv1a64(dumpJsonCompact(value))) << name;
}

}  // namespace bw::test
