// The one table from a command's kind to its validator and applier: every command is found from
// its name here, and each family's file holds the pair side by side.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

struct CommandHandlers {
    std::uint32_t tag = 0;
    std::string_view name;  // the alternative's type name, for texts about the command itself
    CommandVerdict (*validate)(const CommandContext& context, const Command& command) = nullptr;
    EventList (*apply)(const ApplyContext& context, const Command& command) = nullptr;
};

// A family's typed pair, seen through the whole `Command`. The pipeline looks the entry up by the
// command's own tag, so the alternative held is always `C`.
template <class C, CommandVerdict (*Validate)(const CommandContext&, const C&),
          EventList (*Apply)(const ApplyContext&, const C&)>
constexpr CommandHandlers commandEntry(std::string_view name) {
    return {kCommandTag<C>, name,
            [](const CommandContext& context, const Command& command) { return Validate(context, std::get<C>(command)); },
            [](const ApplyContext& context, const Command& command) { return Apply(context, std::get<C>(command)); }};
}


// The entry of a kind; the tag must be below kCommandKinds.
const CommandHandlers& commandHandlers(std::uint32_t tag);

}  // namespace bw
