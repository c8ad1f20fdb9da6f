// Finding an entity's placement and resolving its template with the placement's overrides.
#include "engine/rules/entity_template.hpp"

namespace bw {

// Returns a copy of the shared template, so the result stays usable after the view built here is
// gone. Callers that ask for many NPCs avoid the repeated view and copy by calling npcTemplateIn
// directly.
std::optional<NpcTemplate> npcTemplateFor(const GameState& state, const ContentDB& db, const Entity& entity) {
    if (!entity.companion && entity.instance.empty()) return std::nullopt;
    // A companion is resolved through its home map, so it gets an empty view and the cost of
    // building the current one is skipped.
    const MapView view = entity.companion ? MapView{} : currentMapDoc(state, db);  // holds the live copy
    const std::shared_ptr<const NpcTemplate> npc = npcTemplateIn(view, state, db, entity);
    return npc ? std::optional<NpcTemplate>(*npc) : std::nullopt;
}

std::shared_ptr<const NpcTemplate> npcTemplateIn(const MapView& view, const GameState& state, const ContentDB& db,
                                                 const Entity& entity, const TemplatePass* pass) {
    if (entity.companion) {
        const PartyMember* member = state.findPartyMemberByEntity(entity.id);
        const MapDoc* home = member ? db.findMap(member->homeMap) : nullptr;
        // The home map is searched as the content has it, so a visibility condition on that map
        // can't take a companion's template away.
        const NpcPlacement* placement = home ? findPlacement(db, *home, member->homeInstance) : nullptr;
        return placement ? placementTemplate(db, *home, *placement, pass) : nullptr;
    }
    if (entity.instance.empty()) return nullptr;
    if (view.live) {
        // A placement found here settles the answer, even when its template turns out null; only a
        // placement missing from the live copy falls through to the content map.
        if (const NpcPlacement* placement = findPlacement(db, *view.live, entity.instance))
            return placementTemplate(db, *view.live, *placement, pass);
    }
    // Hidden in the live view, or no live view: the placement as the content map has it (the
    // view's content map is the current map's).
    const MapDoc* content = view.content != nullptr ? view.content : db.findMap(state.map);
    const NpcPlacement* placement = content ? findPlacement(db, *content, entity.instance) : nullptr;
    return placement ? placementTemplate(db, *content, *placement, pass) : nullptr;
}

std::optional<NpcTemplate> partyMemberTemplate(const ContentDB& db, const PartyMember& member) {
    const MapDoc* home = db.findMap(member.homeMap);
    const NpcPlacement* placement = home ? findPlacement(db, *home, member.homeInstance) : nullptr;
    // The instance id alone is not enough: if the home placement now names another template than
    // the member's, its overrides belong to a different NPC and the stored template is used
    // instead.
    if (placement && placement->template_ == member.npc) {
        const std::shared_ptr<const NpcTemplate> npc = placementTemplate(db, *home, *placement);
        return npc ? std::optional<NpcTemplate>(*npc) : std::nullopt;
    }
    const NpcTemplate* stored = db.findNpcTemplate(member.npc);
    return stored ? std::optional<NpcTemplate>(*stored) : std::nullopt;
}

}  // namespace bw
