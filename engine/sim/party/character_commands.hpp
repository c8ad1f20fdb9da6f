// Shaping a character once at the start of a game (`CreateCharacter`) and growing it later
// (`RaiseSkill`, `PickPerk`): each command's validator and applier side by side, and `raiseStat`,
// the one way a base attribute or skill value moves by an amount.
#pragma once

#include <string_view>
#include <vector>

#include "engine/content/shared/id_value.hpp"
#include "engine/content/types/stats_file.hpp"
#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

namespace refusal {
inline constexpr std::string_view kNoSheet = "player has no character sheet";
}  // namespace refusal

CommandVerdict validateCreateCharacter(const CommandContext& context, const CreateCharacter& command);
EventList applyCreateCharacter(const ApplyContext& context, const CreateCharacter& command);

CommandVerdict validateRaiseSkill(const CommandContext& context, const RaiseSkill& command);
EventList applyRaiseSkill(const ApplyContext& context, const RaiseSkill& command);

CommandVerdict validatePickPerk(const CommandContext& context, const PickPerk& command);
EventList applyPickPerk(const ApplyContext& context, const PickPerk& command);

// The stat's base value (the entry, else the declaration's default) plus the change, worked out in
// 64 bits and clamped, set on every entry of the id; appended when the list has none. Changes of
// one stat add up.
void raiseStat(std::vector<IdValue>& values, const std::vector<StatDef>& declarations, const IdValue& change);

}  // namespace bw
