// The NPC template of an entity on the current map, or of a party member: the template of the
// placement it came from, with that placement's overrides applied.
#pragma once

#include <memory>
#include <optional>

#include "engine/content/db/content_db.hpp"
#include "engine/content/types/npc_template.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/rules/placement_templates.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// A companion's comes from its home placement (through its active party entry); a player's
// character has none; any other NPC's from its placement in the live view of the current map, or
// in the content map when the view hides it. None when the placement or its template is missing.
std::optional<NpcTemplate> npcTemplateFor(const GameState& state, const ContentDB& db, const Entity& entity);

// The same, shared from the templates kept per placement (placement_templates.hpp), with `view`
// the current map's view the caller holds (`currentMapDoc` of the state) and, for a caller that
// asks for many NPCs while the content stays as it is, its pass; null for none.
std::shared_ptr<const NpcTemplate> npcTemplateIn(const MapView& view, const GameState& state, const ContentDB& db,
                                                 const Entity& entity, const TemplatePass* pass = nullptr);

// A party member's template, whatever its status and wherever its entity is: its home placement's
// template with the overrides (as its companion entity would have it), else the stored template of
// its id when that placement is gone. None for an unknown template.
std::optional<NpcTemplate> partyMemberTemplate(const ContentDB& db, const PartyMember& member);

}  // namespace bw
