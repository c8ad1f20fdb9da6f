// NPC spawning on the current map, with the level scaling of the NPCs spawned.
#include "engine/rules/npc_spawning.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/character_sheets.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/rules/placement_templates.hpp"
#include "engine/state/npc_storage.hpp"

namespace bw {
namespace {

bool isActiveCompanion(const GameState& state, const Entity& entity) {
    return state.findPartyMemberByEntity(entity.id) != nullptr;
}

// Whether the placement's template may appear here as far as the party is concerned: a companion
// walks with the party and one who left or died stays away, but a dismissed one waits at home;
// crew never recruited has no place on the crew map. A template that left and was recruited again
// has an older entry that stays gone: its newer entry, the one still with the party or dismissed,
// is the one that decides.
bool partyLetsAppear(const GameState& state, const ContentDB& db, const NpcPlacement& placement) {
    const auto ofTemplate = [&](const PartyMember& m) { return m.npc == placement.template_; };
    auto member = std::find_if(state.party.begin(), state.party.end(), [&](const PartyMember& m) {
        return ofTemplate(m) && (m.status == PartyStatus::Active || m.status == PartyStatus::Dismissed);
    });
    if (member == state.party.end()) member = std::find_if(state.party.begin(), state.party.end(), ofTemplate);
    if (member == state.party.end()) {
        if (state.map != db.config.crewMap) return true;
        const NpcTemplate* stored = db.findNpcTemplate(placement.template_);
        return !(stored && stored->companion);
    }
    return member->status == PartyStatus::Dismissed && member->homeMap == state.map &&
           member->homeInstance == placement.id;
}

std::int32_t topPlayerLevel(const GameState& state) {
    std::int32_t top = 1;
    for (const PlayerSlot& slot : state.players)
        if (const Entity* character = state.playerCharacter(slot.id); character && character->sheet)
            top = std::max(top, character->sheet->level);
    return top;
}

std::int32_t scalingPercent(const GameState& state, const ContentDB& db) {
    const MapDoc* map = db.findMap(state.map);
    return map && map->scalePercent >= 0 ? map->scalePercent : db.config.combat.scalePercent;
}

Entity spawnedNpc(GameState& state, const ContentDB& db, const NpcPlacement& placement, const NpcTemplate& npc) {
    Entity entity;
    entity.id = state.nextEntityId++;
    entity.template_ = placement.template_;
    entity.instance = placement.id;
    entity.pos = placement.pos;
    entity.facing = placement.facing;
    entity.sheet = sheetFromTemplate(npc, db.stats);
    if (!npc.fixedLevel)
        scaleNpcLevel(*entity.sheet, scalingPercent(state, db), topPlayerLevel(state),
                      db.config.combat.scaleSkillPerLevel);
    entity.inventory = npc.inventory;
    entity.combat = makeCombatState(db, entity, npc.hostile);
    if (const NpcState* stored = findNpcState(state, state.map, placement.id)) {
        entity.pos = stored->pos;
        entity.facing = stored->facing;
        entity.sheet = stored->sheet;
        entity.inventory = stored->inventory;
        entity.combat = stored->combat;
    }
    return entity;
}

}  // namespace

void scaleNpcLevel(CharacterSheet& sheet, std::int32_t percent, std::int32_t topLevel, std::int32_t skillPerLevel) {
    if (percent <= 0 || topLevel <= sheet.level) return;
    const std::int64_t x = saturatedProduct(percent, std::int64_t(topLevel) - sheet.level);
    if (x < 100) return;
    const std::int64_t add = x / 100;
    sheet.level = clampedInt32(saturatedSum(sheet.level, add));
    const std::int64_t gain = saturatedProduct(add, skillPerLevel);
    for (IdValue& skill : sheet.skills)
        if (skill.value > 0)
            skill.value = clampedInt32(std::min<std::int64_t>(saturatedSum(skill.value, gain), kMaxScaledSkill));
}

void spawnMapNpcs(GameState& state, const ContentDB& db) {
    std::erase_if(state.entities,
                  [&](const Entity& entity) { return entity.companion && !isActiveCompanion(state, entity); });
    if (state.battle) return;

    const MapView view = currentMapDoc(state, db);
    const MapDoc* doc = view.map();
    if (!doc) return;

    // Which placements have their NPC, marked at the first placement of each id; an NPC whose
    // placement is gone leaves.
    std::vector<bool> present(doc->npcs.size(), false);
    std::vector<std::uint32_t> leaving;
    for (const Entity& entity : state.entities) {
        if (entity.instance.empty()) continue;
        if (const NpcPlacement* placement = findPlacement(db, *doc, entity.instance))
            present[static_cast<std::size_t>(placement - doc->npcs.data())] = true;
        else
            leaving.push_back(entity.id);
    }
    if (!leaving.empty()) {
        storeAndRemoveNpcsIf(state, [&](const Entity& entity) {
            return std::find(leaving.begin(), leaving.end(), entity.id) != leaving.end();
        });
    }

    const TemplatePass pass;
    for (std::size_t at = 0; at < doc->npcs.size(); ++at) {
        const NpcPlacement& placement = doc->npcs[at];
        const std::size_t first =
            present[at] ? at : static_cast<std::size_t>(findPlacement(db, *doc, placement.id) - doc->npcs.data());
        if (present[first] || !partyLetsAppear(state, db, placement)) continue;
        const NpcState* stored = findNpcState(state, state.map, placement.id);
        if (stored && stored->combat && stored->combat->fled) continue;
        const std::shared_ptr<const NpcTemplate> npc = placementTemplate(db, *doc, placement, &pass);
        if (!npc) continue;
        // Its id is the largest yet, so appending keeps the entities in id order.
        state.entities.push_back(spawnedNpc(state, db, placement, *npc));
        present[first] = true;
    }
}

}  // namespace bw
