// Refusing a command: a refusal always says why.
#include "engine/sim/command/command_verdict.hpp"

#include <cassert>

namespace bw {

CommandVerdict CommandVerdict::refuse(std::string_view reason) {
    assert(!reason.empty() && "a refusal says why");
    return CommandVerdict{false, std::string(reason)};
}

}  // namespace bw
