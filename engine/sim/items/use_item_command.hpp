// Using an item (`UseItem`): its effects, with medicine making a heal stronger, and for chems and
// drinks the dose that starts working and the habit it may leave. Validator and applier side by side.
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/sim/event.hpp"

namespace bw {

CommandVerdict validateUseItem(const CommandContext& context, const UseItem& command);
EventList applyUseItem(const ApplyContext& context, const UseItem& command);

// A heal made stronger by the medicine skill: heal x (b / 100 + 100) / 100, b = medicinePercent x
// (skill - medicinePivot) when that difference is at least 1, else 0. In 64 bits, clamped.
std::int32_t medicineHeal(const ContentDB& db, const CharacterSheet& sheet, std::int32_t heal);

}  // namespace bw
