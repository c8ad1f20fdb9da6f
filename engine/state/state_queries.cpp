// GameState's lookups of entities, players, party members and decorations, and the few lookups
// that also read the content.
#include "engine/state/state_queries.hpp"

#include <algorithm>

#include "engine/content/db/content_db.hpp"
#include "engine/content/find_by_id.hpp"

namespace bw {
namespace {

// One body for the read-only and the writable form of each lookup.
template <class State>
auto entityIn(State& state, std::uint32_t id) -> decltype(&state.entities[0]) {
    // The binary search relies on the entities standing in ascending id order; an entity added out
    // of order could be missed by every lookup here.
    auto& list = state.entities;
    const auto it = std::lower_bound(list.begin(), list.end(), id,
                                     [](const Entity& e, std::uint32_t key) { return e.id < key; });
    // The search stops at the first id not below the one asked for, so equality still has to be
    // checked: with ids 2, 5 and 9, asking for 6 lands on 9 and gives null.
    return it != list.end() && it->id == id ? &*it : nullptr;
}

// Goes through the party in list order and tests the status before the match, so a dismissed entry
// for the same NPC is passed over and a later active one can still be found.
template <class State, class Match>
auto activeMemberIn(State& state, Match match) -> decltype(&state.party[0]) {
    for (auto& member : state.party)
        if (member.status == PartyStatus::Active && match(member)) return &member;
    return nullptr;
}

// Takes a null map as "no placement", which lets callers hand over the result of a map lookup
// unchecked.
const NpcPlacement* placementIn(const MapDoc* map, std::string_view id) {
    return map ? findById(map->npcs, id) : nullptr;
}

template <class Party>
auto dismissedIn(Party& party, std::string_view npc) -> decltype(&party[0]) {
    for (auto& member : party)
        if (member.status == PartyStatus::Dismissed && member.npc == npc) return &member;
    return nullptr;
}

// A plain scan, so decorations need no id order, unlike entities; with a repeated id the first one
// wins.
template <class State>
auto decorationIn(State& state, std::int32_t id) -> decltype(&state.decor[0]) {
    for (auto& d : state.decor)
        if (d.id == id) return &d;
    return nullptr;
}

}  // namespace

const Entity* GameState::findEntity(std::uint32_t id) const { return entityIn(*this, id); }
Entity* GameState::findEntity(std::uint32_t id) { return entityIn(*this, id); }

const PlayerSlot* GameState::findPlayer(std::uint8_t index) const {
    // Matches the slot's own id, not its position in the list.
    for (const PlayerSlot& slot : players)
        if (slot.id == index) return &slot;
    return nullptr;
}

const Entity* GameState::playerCharacter(std::uint8_t index) const {
    // Two lookups in a row, slot then entity: null comes back when the index has no slot and also
    // when the slot names an entity that is not in the state.
    const PlayerSlot* slot = findPlayer(index);
    return slot ? findEntity(slot->entity) : nullptr;
}
Entity* GameState::playerCharacter(std::uint8_t index) {
    const PlayerSlot* slot = findPlayer(index);
    return slot ? findEntity(slot->entity) : nullptr;
}

const PlayerSlot* GameState::playerOf(std::uint32_t entity) const {
    // Id 0 stands for nobody; without this check it would match a slot whose entity is 0.
    if (entity == 0) return nullptr;
    for (const PlayerSlot& slot : players)
        if (slot.entity == entity) return &slot;
    return nullptr;
}

bool GameState::isCoop() const { return players.size() > 1; }

bool GameState::isAlone() const {
    // Dismissed members stay in the list, so an empty-list test would not do: a party holding only
    // dismissed entries still counts as alone. Other players are not considered.
    return std::none_of(party.begin(), party.end(),
                        [](const PartyMember& member) { return member.status == PartyStatus::Active; });
}

const PartyMember* GameState::findPartyMember(std::string_view npc) const {
    return activeMemberIn(*this, [&](const PartyMember& m) { return m.npc == npc; });
}
PartyMember* GameState::findPartyMember(std::string_view npc) {
    return activeMemberIn(*this, [&](const PartyMember& m) { return m.npc == npc; });
}

const PartyMember* GameState::findPartyMemberByEntity(std::uint32_t entity) const {
    return activeMemberIn(*this, [&](const PartyMember& m) { return m.entity == entity; });
}
PartyMember* GameState::findPartyMemberByEntity(std::uint32_t entity) {
    return activeMemberIn(*this, [&](const PartyMember& m) { return m.entity == entity; });
}

const PartyMember* findDismissedMember(const std::vector<PartyMember>& party, std::string_view npc) {
    return dismissedIn(party, npc);
}
PartyMember* findDismissedMember(std::vector<PartyMember>& party, std::string_view npc) {
    return dismissedIn(party, npc);
}

bool GameState::hasPartyMemberEntity(std::uint32_t entity) const { return findPartyMemberByEntity(entity) != nullptr; }

const Decoration* GameState::findDecoration(std::int32_t id) const { return decorationIn(*this, id); }
Decoration* GameState::findDecoration(std::int32_t id) { return decorationIn(*this, id); }

bool isQuestItem(const ContentDB& db, std::string_view item) {
    // An item id the content does not know gives a null definition and so counts as no quest item.
    const ItemDef* def = db.findItem(item);
    return def && def->category == ItemCategory::Quest;
}

std::string_view questStage(const GameState* state, std::string_view quest) {
    if (state) {
        for (const QuestProgress& progress : state->quests)
            if (progress.quest == quest) return progress.stage;
    }
    return kQuestNotStarted;
}

const NpcPlacement* contentPlacementOf(const GameState& state, const ContentDB& db, const Entity& entity) {
    // A companion is looked up by the home map and instance kept in its party entry, since the
    // current map need not be its home. Without an active entry the answer is null; its own
    // `instance` is not tried instead.
    if (entity.companion) {
        const PartyMember* member = state.findPartyMemberByEntity(entity.id);
        return member ? placementIn(db.findMap(member->homeMap), member->homeInstance) : nullptr;
    }
    if (entity.instance.empty()) return nullptr;
    return placementIn(db.findMap(state.map), entity.instance);
}

ConditionContext conditionContextOf(const GameState& state, const ContentDB& db, std::uint32_t entity) {
    ConditionContext context;
    context.db = &db;
    context.state = &state;
    // Both pointers lead into the entity inside the state, so the context must not outlive the
    // state or a change to its entity list.
    if (const Entity* found = entity != 0 ? state.findEntity(entity) : nullptr) {
        context.sheet = found->sheet ? &*found->sheet : nullptr;
        context.inventory = found->inventory ? &*found->inventory : nullptr;
    }
    return context;
}

ConditionContext conditionContext(const GameState& state, const ContentDB& db) { return conditionContext(state, db, 0); }

ConditionContext conditionContext(const GameState& state, const ContentDB& db, std::uint8_t player) {
    // An index without a slot becomes entity 0, which leaves sheet and inventory unset while
    // content and state are still filled in.
    const PlayerSlot* slot = state.findPlayer(player);
    return conditionContextOf(state, db, slot ? slot->entity : 0);
}

}  // namespace bw
