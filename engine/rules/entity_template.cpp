// Finding an entity's placement and resolving its template with the placement's overrides.
#include "engine/rules/entity_template.hpp"

#include "engine/content/find_by_id.hpp"
#include "engine/content/types/npc_instancing.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {

std::optional<NpcTemplate> npcTemplateFor(const GameState& state, const ContentDB& db, const Entity& entity) {
    if (!entity.companion && entity.instance.empty()) return std::nullopt;
    const MapView view = entity.companion ? MapView{} : currentMapDoc(state, db);  // holds the live copy
    const NpcPlacement* placement = view.live ? findById(view.live->npcs, entity.instance) : nullptr;
    if (!placement) placement = contentPlacementOf(state, db, entity);
    if (!placement) return std::nullopt;
    Diagnostics scratch;
    return resolveNpcTemplate(db, *placement, scratch, "", "");
}

std::optional<NpcTemplate> partyMemberTemplate(const ContentDB& db, const PartyMember& member) {
    const MapDoc* home = db.findMap(member.homeMap);
    const NpcPlacement* placement = home ? findById(home->npcs, member.homeInstance) : nullptr;
    if (placement && placement->template_ == member.npc) {
        Diagnostics scratch;
        return resolveNpcTemplate(db, *placement, scratch, "", "");
    }
    const NpcTemplate* stored = db.findNpcTemplate(member.npc);
    return stored ? std::optional<NpcTemplate>(*stored) : std::nullopt;
}

}  // namespace bw
